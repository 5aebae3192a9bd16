#include "online/HtmlBudget.h"
#include "tests/online/HostileHtml.h"

#include <QTest>

using namespace hostile;

namespace {

QString line(const QString& sentence)
{
    return QStringLiteral("<p><i>%1</i></p>").arg(sentence);
}

} // namespace

// HTML from a server reaches the layout only within a budget that no shape
// of it can pass.
class TestHtmlBudget : public QObject
{
    Q_OBJECT

private slots:
    void shownWithinTheBudget_data();
    void shownWithinTheBudget();
    void itemsOfSeveralShareTheBudget();
};

void TestHtmlBudget::shownWithinTheBudget_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown"); // what starts the HTML laid out
    QTest::addColumn<QString>("text"); // what the HTML laid out holds besides; empty: nothing checked

    const QString plain = QStringLiteral("Shown as plain text: %1.");
    const QString tooLong = line(QStringLiteral("Not shown: the text is longer than 100000 characters."));
    const QString longWord
        = line(QStringLiteral("Not shown: a word of the text is longer than 1000 characters."));

    const QString notes = QStringLiteral(
        "<h2>Version 2.1</h2><ul><li>Faster telemetry<li>Fixed the &quot;Altitude&quot; unit</ul>"
        "<table><tr><td>Device<td>Version<tr><td>Gauge<td>2.1</table><p>See <a href=\"x\">the notes</a>.");
    QTest::newRow("notes of a real update") << notes << notes << QString();
    QTest::newRow("tables nested as deep as allowed") << nestedTables(4) << nestedTables(4) << QString();
    // Faults: 22 nested tables froze the window for 71 s, 10,000 crashed it.
    QTest::newRow("22 nested tables") << nestedTables(22, "the notes &lt;1&gt; &amp; more")
                                      << line(plain.arg("its tables nest 22 deep, more than 4"))
                                      << QStringLiteral("the notes &lt;1&gt; &amp; more");
    QTest::newRow("nested tables up to the size")
        << nestedTables(2800) << line(plain.arg("its tables nest 2800 deep, more than 4")) << QString();
    QTest::newRow("10,000 nested tables") << nestedTables(10000) << tooLong << QString();
    QTest::newRow("nested elements") << QStringLiteral("<div>").repeated(100) + "x"
            + QStringLiteral("</div>").repeated(100)
                                     << line(plain.arg("its elements nest 100 deep, more than 64"))
                                     << QStringLiteral("x");
    // Elements that end each other, and elements without an end, nest nothing.
    QTest::newRow("list items and rows without their end")
        << "<ul>" + QStringLiteral("<li>item").repeated(500) + "</ul><table>"
            + QStringLiteral("<tr><td>a<td>b").repeated(500) + "</table>"
            + QStringLiteral("<br><img src=x>").repeated(200)
        << "<ul><li>item" << QString();
    // Fault: a 1 MB word froze the window for 399 s.
    QTest::newRow("a word of 1 MB") << oneWord(1 << 20) << tooLong << QString();
    QTest::newRow("a word longer than a line may break")
        << "<p>" + QString(1001, QLatin1Char('a')) + " and more</p>" << longWord << QString();
    QTest::newRow("a word of the longest") << "<p>" + QString(1000, QLatin1Char('a')) + "  b</p>"
                                           << "<p>" + QString(1000, QLatin1Char('a')) << QString();
    QTest::newRow("words joined by spaces that do not break")
        << QStringLiteral("word&nbsp;").repeated(300) << longWord << QString();
    QTest::newRow("a word in a nested table")
        << nestedTables(30, QString(2000, QLatin1Char('b'))) << longWord << QString();
    // Text of a language without blanks breaks between its signs.
    const QString han = QString(5000, QChar(0x6587));
    QTest::newRow("text without blanks that breaks anywhere") << han << han << QString();
    QTest::newRow("20 MB of notes") << manyWords(20 << 20) << tooLong << QString();
    QTest::newRow("a style sheet is no text")
        << "<style>" + QString(2000, QLatin1Char('s')) + "</style>" + QStringLiteral("<div>").repeated(70)
            + "y"
        << line(plain.arg("its elements nest 70 deep, more than 64")) << QStringLiteral("y");
}

void TestHtmlBudget::shownWithinTheBudget()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    const QString result = HtmlBudget::shown(html);
    QVERIFY2(result.startsWith(shown), qPrintable(result.left(300)));
    QVERIFY2(result.size() <= html.size() + 200, qPrintable(result.left(300)));
    if (!text.isEmpty()) {
        QVERIFY2(result.contains(text), qPrintable(result.left(300)));
        // What is shown as plain text holds no markup of the page.
        if (result != html)
            QVERIFY2(!result.contains(QLatin1String("<table")) && !result.contains(QLatin1String("<div")),
                qPrintable(result.left(300)));
    }
}

// A text shown with others gets its part of the budget.
void TestHtmlBudget::itemsOfSeveralShareTheBudget()
{
    const QString item = QStringLiteral("news ").repeated(1000);
    QCOMPARE(HtmlBudget::shown(item, 5000), item);
    QCOMPARE(HtmlBudget::shown(item + "x", 5000),
        line(QStringLiteral("Not shown: the text is longer than 5000 characters.")));
}

QTEST_MAIN(TestHtmlBudget)
#include "tst_htmlbudget.moc"
