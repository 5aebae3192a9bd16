#pragma once

#include "online/ServerText.h"

#include <QString>
#include <QTest>
#include <QVector>

// HTML and text from servers of shapes that cost Qt's layout far more than
// their size, each of which froze or crashed a window that laid it out.
namespace hostile {

// depth tables, each in the cell of the one before, around inside, their
// tags written with open before each name.
inline QString nestedTables(int depth, const QString& inside = QStringLiteral("x"),
    const QString& open = QStringLiteral("<"), const QString& table = QStringLiteral("table"))
{
    const QString start = QStringLiteral("%1%2>%1tr>%1td>").arg(open, table);
    return start.repeated(depth) + inside + QStringLiteral("</td></tr></table>").repeated(depth);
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

// count elements made from a pattern whose %1 is the element's number.
inline QString repeated(const QString& pattern, int count)
{
    QString html;
    for (int i = 0; i < count; ++i)
        html += pattern.arg(i);
    return html;
}

// characters of words in Hebrew, Latin and Arabic, mixed.
inline QString mixedScripts(int characters)
{
    const QString words[] = { QStringLiteral("שלום"), QStringLiteral("telemetry"), QStringLiteral("مرحبا"),
        QStringLiteral("update"), QStringLiteral("עולם"), QStringLiteral("سلام") };
    QString text;
    for (int i = 0; text.size() < characters; ++i)
        text += words[i % 6] + QLatin1Char(' ');
    return text.left(characters);
}

// characters of letters, each with marks combining marks on it.
inline QString markClusters(int characters, int marks)
{
    QString text;
    while (text.size() < characters) {
        text += QLatin1Char('a');
        for (int i = 0; i < marks; ++i)
            text += QChar(0x0300 + i % 0x70);
    }
    return text.left(characters);
}

inline QString shortWords(int characters)
{
    return QStringLiteral("ab ").repeated(characters / 3 + 1).left(characters);
}

// characters letters, each in a format other than the one before: bold,
// italic and underline in turn.
inline QString formatAtEveryCharacter(int characters)
{
    const QString formats[]
        = { QStringLiteral("<b>%1</b>"), QStringLiteral("<i>%1</i>"), QStringLiteral("<u>%1</u>") };
    QString html;
    for (int i = 0; i < characters; ++i)
        html += formats[i % 3].arg(QChar('a' + i % 3));
    return html;
}

// One link, its address of length characters, around paragraphs.
inline QString linkAroundParagraphs(int length, int paragraphs)
{
    return "<a href=\"http://server.test/" + QString(length, QLatin1Char('a')) + "\">"
        + QStringLiteral("<p>link</p>").repeated(paragraphs) + "</a>";
}

// The limit of limits that the line of a cut names.
inline int limitOf(ServerText::Cut cut, const ServerText::Limits& limits)
{
    switch (cut) {
    case ServerText::Cut::Bytes:
        return limits.inputBytes;
    case ServerText::Cut::Characters:
        return limits.characters;
    case ServerText::Cut::Blocks:
        return limits.blocks;
    case ServerText::Cut::ListItems:
        return limits.listItems;
    case ServerText::Cut::Pictures:
        return limits.pictures;
    case ServerText::Cut::Depth:
        return ServerText::MaxDepth;
    case ServerText::Cut::Marks:
        return ServerText::MaxMarks;
    case ServerText::Cut::Formats:
        return ServerText::MaxFormatChanges;
    case ServerText::Cut::Late:
        return ServerText::deadlineMs();
    }
    return 0;
}

// The line that a window shows of a text with that cut, within limits.
inline QString toldOf(int cut, const ServerText::Limits& limits)
{
    if (cut < 0)
        return QString();
    const auto why = ServerText::Cut(cut);
    return ServerText::cutLine(why, limitOf(why, limits));
}

constexpr int NoCut = -1;

// A text of a hostile shape: a text that a window shows of it, and a
// ServerText::Cut that a line at its end tells (NoCut: none).
struct Shape
{
    const char* name;
    QString html;
    QString shown;
    int cut;
};

// The shapes that every window of server text shows in part.
inline QVector<Shape> shapes()
{
    using Cut = ServerText::Cut;
    QVector<Shape> all;

    const QString inside = QStringLiteral("inside");
    // Faults: tags that a second reader of HTML did not take for tags, and
    // Qt's did, reached the layout with their tables: the window was frozen
    // after 60 s, or crashed.
    all.append({ "20 levels of tables, a blank after each <", nestedTables(20, inside, QStringLiteral("< ")),
        inside, NoCut });
    all.append({ "20 levels of tables, a line end after each <",
        nestedTables(20, inside, QStringLiteral("<\n")), inside, NoCut });
    all.append({ "20 levels of tables of quoted names",
        nestedTables(20, inside, QStringLiteral("<\""), QStringLiteral("table\"")), inside, NoCut });
    all.append({ "20 levels of tables whose names hold an entity",
        nestedTables(20, inside, QStringLiteral("<"), QStringLiteral("t&#97;ble")), inside, NoCut });
    all.append({ "an empty style before 30 levels of tables", "<style/>" + nestedTables(30, inside), inside,
        NoCut });
    all.append({ "a style open in a paragraph before 30 levels of tables",
        "<p><style></p>" + nestedTables(30, inside), inside, NoCut });
    all.append({ "a script open in a paragraph before 30 levels of tables",
        "<p><script></p>" + nestedTables(30, inside), inside, NoCut });
    all.append(
        { "5,000 levels of tables, a blank after each <", nestedTables(5000, inside, QStringLiteral("< ")),
            QStringLiteral("< table>< tr>"), int(Cut::Characters) });
    all.append({ "22 levels of tables", nestedTables(22, inside), inside, NoCut });
    all.append({ "10,000 levels of tables", nestedTables(10000, inside), QString(), int(Cut::Depth) });
    // Faults: text within every bound of the second reader took minutes to lay out.
    all.append({ "cells spanning 20,000 columns and 60,000 rows",
        "<table>" + QStringLiteral("<tr><td colspan=20000 rowspan=60000>span</td></tr>").repeated(10)
            + "</table>",
        QStringLiteral("span"), NoCut });
    all.append({ "a list of 19,000 items", "<ul>" + QStringLiteral("<li>item").repeated(19000) + "</ul>",
        QStringLiteral("item"), int(Cut::ListItems) });
    all.append({ "100 paragraphs of a line height of 1,000,000 %",
        QStringLiteral("<p style=\"line-height:1000000%\">high</p>").repeated(100), QStringLiteral("high"),
        NoCut });
    all.append({ "2,300 pictures of 100,000 x 100,000",
        "first " + QStringLiteral("<img width=100000 height=100000>").repeated(2300) + " last",
        QStringLiteral("first"), int(Cut::Bytes) });
    all.append({ "1,400 paragraphs with margins of 30,000,000 px",
        QStringLiteral("<p style=\"margin:30000000px\">wide</p>").repeated(1400), QStringLiteral("wide"),
        int(Cut::Blocks) });
    all.append({ "2,300 spans of 2,000 to 4,300 px",
        repeated(QStringLiteral("<span style=\"font-size:2%1px\">big </span>"), 2300),
        QStringLiteral("big big"), NoCut });
    all.append({ "tables 2,000,000,000 wide with cells padded by 100,000",
        QStringLiteral("<table width=2000000000 cellpadding=100000 cellspacing=100000><tr><td>padded</td>"
                       "</tr></table>")
            .repeated(50),
        QStringLiteral("padded"), NoCut });
    all.append({ "a grid of 100 x 190 cells in three tables",
        ("<table>" + ("<tr>" + QStringLiteral("<td>cell").repeated(190)).repeated(100) + "</table>")
            .repeated(3),
        QStringLiteral("cell"), int(Cut::Blocks) });
    all.append({ "3,500 font faces", repeated(QStringLiteral("<font face=\"face%1\">face </font>"), 3500),
        QStringLiteral("face face"), NoCut });
    // Faults: a word of 1 MB froze the window for 399 s; 20 MB of notes took 135 s.
    all.append({ "a word of 1 MB", oneWord(1 << 20), QStringLiteral("www"), int(Cut::Bytes) });
    all.append({ "20 MB of words", manyWords(20 << 20), QStringLiteral("word word"), int(Cut::Bytes) });
    // Shapes that the reader itself is slow on, which its bounds cut short.
    all.append({ "a tag of 20,000 attributes",
        "<p " + repeated(QStringLiteral("a%1 "), 20000) + ">attributes", QString(), int(Cut::Bytes) });
    all.append({ "60,000 elements left open, then 60,000 ends of none",
        QStringLiteral("<div>").repeated(60000) + "deep" + QStringLiteral("</q>").repeated(60000), QString(),
        int(Cut::Depth) });
    // Faults: five news items of 9,999 characters froze the news window for
    // 4 s (mixed scripts) and 15 s (clusters of 999 marks).
    all.append(
        { "mixed Hebrew, Latin and Arabic words", mixedScripts(9999), QStringLiteral("telemetry"), NoCut });
    all.append(
        { "clusters of 999 combining marks", markClusters(9999, 999), QStringLiteral("a"), int(Cut::Marks) });
    all.append({ "short Latin words", shortWords(9999), QStringLiteral("ab ab"), NoCut });
    // Faults: formats changing at every character took 0.4 to 0.8 s to lay
    // out; a link's address was written again in each of its paragraphs,
    // 64 KiB becoming 29 MB.
    all.append({ "bold, italic and underline in turn at every character", formatAtEveryCharacter(8000),
        QStringLiteral("abcabc"), int(Cut::Formats) });
    all.append({ "a link of 30,000 characters around 3,000 paragraphs", linkAroundParagraphs(30000, 3000),
        QStringLiteral("link"), int(Cut::Blocks) });
    return all;
}

// The columns html, shown and cut of a table of shapes.
inline void addHostileColumns()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cut");
}

// The columns, with a row for each shape.
inline void addHostileRows()
{
    addHostileColumns();
    for (const Shape& shape : shapes())
        QTest::newRow(shape.name) << shape.html << shape.shown << shape.cut;
}

} // namespace hostile
