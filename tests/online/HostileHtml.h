#pragma once

#include <QString>
#include <QTest>

// HTML of shapes that cost Qt's layout far more than their size.
namespace hostile {

// depth tables, each in the cell of the one before, around inside.
inline QString nestedTables(int depth, const QString& inside = QStringLiteral("x"))
{
    return QStringLiteral("<table><tr><td>").repeated(depth) + inside
        + QStringLiteral("</td></tr></table>").repeated(depth);
}

// One word of length letters, with nowhere for a line to break.
inline QString oneWord(int length)
{
    return QString(length, QLatin1Char('w'));
}

// Words up to bytes of UTF-8.
inline QString manyWords(int bytes)
{
    return QStringLiteral("word ").repeated(bytes / 5);
}

// The columns html and shown (the first line a window shows of it; empty:
// nothing is shown), with the rows that every window of server HTML
// shows or refuses alike. Faults: 22 nested tables froze a window for
// over a minute, 10,000 crashed the program, a word of 1 MB froze it.
inline void addHostileRows()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");
    const QString tooLong = QStringLiteral("Not shown: the text is longer than 100000 characters.");
    QTest::newRow("22 nested tables")
        << nestedTables(22) << QStringLiteral("Shown as plain text: its tables nest 22 deep, more than 4.");
    QTest::newRow("10,000 nested tables") << nestedTables(10000) << tooLong;
    QTest::newRow("a word of 1 MB") << oneWord(1 << 20) << tooLong;
    QTest::newRow("a word of 5,000 letters") << "<p>" + oneWord(5000)
            + "</p>" << QStringLiteral("Not shown: a word of the text is longer than 1000 characters.");
}

} // namespace hostile
