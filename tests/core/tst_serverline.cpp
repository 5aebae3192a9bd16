#include "core/ServerLine.h"

#include <QtTest>

namespace {

// Letters as a line shows an unbroken word of them: with a place to break
// after every ServerLine::MaxWordLength of them.
QString word(int letters, QChar letter = QLatin1Char('n'))
{
    QString shown;
    for (int i = 0; i < letters; ++i) {
        if (i > 0 && i % ServerLine::MaxWordLength == 0)
            shown += QChar(0x200B);
        shown += letter;
    }
    return shown;
}

} // namespace

// A short text from a server, cut where it is read.
class TestServerLine : public QObject
{
    Q_OBJECT

private slots:
    void namesOnOneLine_data();
    void namesOnOneLine();
    void directionControlsLeftOut_data();
    void directionControlsLeftOut();
    void asTextOfTheProgramsHtml();
    void limitOfTheReader();
};

void TestServerLine::namesOnOneLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a name") << "Gyro <b>Pro</b> & co"
                            << "Gyro <b>Pro</b> & co";
    QTest::newRow("its blanks each a space") << "1. Gyro\tVersion  1.10\n"
                                             << "1. Gyro Version  1.10 ";
    QTest::newRow("characters that show nothing") << QStringLiteral("a\u0000b\u0007c\uFFFCd") << "abcd";
    QTest::newRow("at the most") << QString(200, QLatin1Char('n')) << word(200);
    QTest::newRow("past the most") << QString(201, QLatin1Char('n')) << word(200) + QChar(0x2026);
    QTest::newRow("of a megabyte") << QString(1 << 20, QLatin1Char('n')) << word(200) + QChar(0x2026);
    // Fault: a name of one long word made a message box wider than the screen;
    // a line may break after a blank or a slash (an address) without help.
    QTest::newRow("words broken, blanks not") << QString(41, QLatin1Char('n')) + " " + QString(40, QLatin1Char('n')) + "/" + QString(40, QLatin1Char('n'))
                                              << word(41) + " " + word(40) + "/" + word(40);
    // Fault: a name of clusters of 999 marks held a list for seconds.
    QTest::newRow("marks on one character") << "a" + QString(999, QChar(0x0301)) + "b"
                                            << "a" + QString(30, QChar(0x0301)) + "b";
    // What shows nothing counts for nothing shown, but the reading stops
    // where a line's characters would all be read: what follows is cut.
    QTest::newRow("past what is read")
        << QString(ServerLine::mostRead(ServerLine::Characters), QChar(7)) + "name" << QString(QChar(0x2026));
    QTest::newRow("past what is read, of 16 MB")
        << QString(16 << 20, QChar(7)) + "name" << QString(QChar(0x2026));
    QTest::newRow("within what is read")
        << QString(ServerLine::mostRead(ServerLine::Characters) - 4, QChar(7)) + "name"
        << "name";
}

void TestServerLine::namesOnOneLine()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(ServerLine(name).text(), shown);
}

void TestServerLine::directionControlsLeftOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QList<QPair<const char*, char16_t>> controls = { { "left-to-right embedding", 0x202A },
        { "right-to-left embedding", 0x202B }, { "pop of an embedding", 0x202C },
        { "left-to-right override", 0x202D }, { "right-to-left override", 0x202E },
        { "left-to-right isolate", 0x2066 }, { "right-to-left isolate", 0x2067 },
        { "first strong isolate", 0x2068 }, { "pop of an isolate", 0x2069 }, { "left-to-right mark", 0x200E },
        { "right-to-left mark", 0x200F }, { "Arabic letter mark", 0x061C } };
    for (const auto& control : controls) {
        QTest::newRow(control.first) << "Gyro" + QString(QChar(control.second)) + " Pro.lua"
                                     << "Gyro Pro.lua";
    }
    QTest::newRow("Hebrew and Arabic letters stay")
        << QStringLiteral("שלום مرحبا") << QStringLiteral("שלום مرحبا");
}

// Fault: an app's name that held an override turned the rest of the
// program's sentence around it.
void TestServerLine::directionControlsLeftOut()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(ServerLine(name).text(), shown);
}

void TestServerLine::asTextOfTheProgramsHtml()
{
    const ServerLine line(QStringLiteral("<img src=\"file:///etc/hostname\"> Tom & Jerry"));
    QCOMPARE(line.text(), QStringLiteral("<img src=\"file:///etc/hostname\"> Tom & Jerry"));
    QCOMPARE(line.html(), QStringLiteral("&lt;img src=&quot;file:///etc/hostname&quot;&gt; Tom &amp; Jerry"));
}

// A reader that allows more characters keeps more, and no more.
void TestServerLine::limitOfTheReader()
{
    const QString long_(2000, QLatin1Char('w'));
    QCOMPARE(ServerLine(long_, 600).text(), word(600, QLatin1Char('w')) + QChar(0x2026));
    QCOMPARE(ServerLine(QString(600, QLatin1Char('w')), 600).text(), word(600, QLatin1Char('w')));
    // Marks that are left out take no room of the characters kept.
    const QString marked = "a" + QString(40, QChar(0x0301)) + "b";
    QCOMPARE(ServerLine(marked, 32).text(), "a" + QString(30, QChar(0x0301)) + "b");
}

QTEST_GUILESS_MAIN(TestServerLine)
#include "tst_serverline.moc"
