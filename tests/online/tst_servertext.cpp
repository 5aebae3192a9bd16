/*
 * Feeds HTML, plain text and raw page bytes to ServerText::read and checks what comes back. Tests
 * of the first kind compare the returned HTML or first picture with an exact string, notices of
 * what was cut included. The others hand the result to ServerTextShape, which measures its size or
 * looks at what Qt builds from it, and one test gives that check forbidden HTML directly to prove
 * that it notices. Rows from addHostileRows serve two of the tests. The tests share no state, so
 * they can run in any order.
 */
#include "online/ServerText.h"
#include "tests/online/HostileHtml.h"
#include "tests/online/ServerTextShape.h"

#include <QTest>
#include <QTextDocument>

using namespace hostile;

// The macro specialises a Qt template, so it has to stay outside the unnamed namespace below and
// come before any use of the type in a QVariant or a test column.
Q_DECLARE_METATYPE(ServerText::Limits)

namespace {

// Reads the text as HTML within the Notes limits. With the default empty base a relative address
// has nothing to be read against, which is why the row with relative.html expects bare words
// instead of a link.
QString notes(const QString& html, const QUrl& base = QUrl())
{
    return ServerText::read({ html, true, ServerText::Notes, base }).html;
}

// Builds the notice of a cut through the program's own functions, so the expected values follow a
// change of its wording and test merely where it stands and which limit it names.
QString line(ServerText::Cut cut, int limit)
{
    return ServerText::line(ServerText::cutLine(cut, limit));
}

} // namespace

// Text from servers reaches the layout only as the program's own HTML, of a
// short list of elements and within limits, however the server wrote it.
class TestServerText : public QObject
{
    Q_OBJECT

private slots:
    void keptAsTheProgramWritesIt_data();
    void keptAsTheProgramWritesIt();
    void pagesKeepTheirPictures();
    void plainTextIsText();
    void firstPictureOfANewsItem();
    void pagesInTheirCharacterSet();
    void formatsPastTheMostArePlain();
    void writtenWithinAFewTimesWhatWasRead_data();
    void writtenWithinAFewTimesWhatWasRead();
    void relativeAddressesNoLargerForALongBase_data();
    void relativeAddressesNoLargerForALongBase();
    void shapesThatMayNotBeBuilt_data();
    void shapesThatMayNotBeBuilt();
    void hostileShapesBuildNothingDeep_data();
    void hostileShapesBuildNothingDeep();
};

void TestServerText::keptAsTheProgramWritesIt_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("kept");

    // The items, cells and last paragraph are left open as servers often send them. The reader
    // closes each one itself, and each table cell becomes a paragraph of its own.
    QTest::newRow("notes of a real update")
        << "<h2>Version 2.1</h2><ul><li>Faster telemetry<li>Fixed the &quot;Altitude&quot; unit</ul>"
           "<table><tr><td>Device<td>Version<tr><td>Gauge<td>2.1</table><p>See <a "
           "href=\"https://example.org/notes\">the notes</a>."
        << "<p><b>Version 2.1</b></p><ul><li>Faster telemetry</li><li>Fixed the &quot;Altitude&quot; "
           "unit</li></ul><p>Device</p><p>Version</p><p>Gauge</p><p>2.1</p><p>See <a "
           "href=\"https://example.org/notes\">the notes</a>.</p>";
    QTest::newRow("plain text") << "New firmware\n  for the   gauge"
                                << "<p>New firmware for the gauge</p>";
    QTest::newRow("attributes, styles and sizes left out")
        << "<p style=\"line-height:1000000%\" class=\"x\" align=center><span style=\"font-size:4000px\">"
           "<font face=\"f\" size=7>big</font></span></p><div style=\"margin:30000000px\">wide</div>"
        << "<p>big</p><p>wide</p>";
    // The <b> inside the script must not start a format in the text that follows. Noscript text is
    // kept, since no script ever runs here to take its place.
    QTest::newRow("what a page holds besides its text")
        << "<head><title>Title</title><style>p { color: red }</style></head><script>var x = '<b>';</script>"
           "<p>Text<noscript>, without scripts</noscript></p><template><p>not yet</p></template>"
        << "<p>Text, without scripts</p>";
    // A < followed by a blank, a line end or a quote opens no tag. It has to come out escaped, or
    // the next reader of the HTML could see a table there.
    QTest::newRow("tags written as text stay text")
        << "a < table>< tr>b<\ntable>c<\"table\">"
        << "<p>a &lt; table&gt;&lt; tr&gt;b&lt; table&gt;c&lt;&quot;table&quot;&gt;</p>";
    // Fault: a format went on in a new element wherever another began or ended inside it.
    QTest::newRow("a format goes on in one element")
        << "<i>i<b>bi<u>biu</u></b></i><u>u<b>ub</b></u><b>b</b><b>b</b>"
        << "<p><i>i<b>bi<u>biu</u></b></i><u>u<b>ub</b></u><b>bb</b></p>";
    QTest::newRow("strong, emphasis and headings")
        << "<strong>s</strong> <em>e</em><h1>Head</h1>after"
        << "<p><b>s</b> <i>e</i></p><p><b>Head</b></p><p>after</p>";
    // An address that is refused takes away the link but leaves its words. The &amp; in the first
    // address is read as & and escaped again when written, so it looks unchanged.
    QTest::newRow("links to the web only")
        << "<a href=\"http://example.org/a?b=1&amp;c=2\">web</a> <a href=\"javascript:alert(1)\">script</a> "
           "<a href=\"file:///etc/passwd\">file</a> <a href=\"relative.html\">relative</a> <a>none</a>"
        << "<p><a href=\"http://example.org/a?b=1&amp;c=2\">web</a> script file relative none</p>";
    // Fault: a link's address was written again in each of its paragraphs.
    QTest::newRow("a link's address written once")
        << "<a href=\"http://example.org/x\"><p>one <b>bold</b></p><p>two</p></a><ul><li><a "
           "href=\"http://example.org/y\">three<br>four</a><li>five</ul>"
        << "<p><a href=\"http://example.org/x\">one <b>bold</b></a></p><p>two</p><ul><li><a "
           "href=\"http://example.org/y\">three<br>four</a></li><li>five</li></ul>";
    // Items of the inner lists join the outermost list and take its kind, so the ul item "two"
    // ends up numbered in the ol.
    QTest::newRow("lists inside lists are one list")
        << "<ol><li>one<ul><li>two<ol><li>three</ol></ul></li><li>four</ol>after"
        << "<ol><li>one</li><li>two</li><li>three</li><li>four</li></ol><p>after</p>";
    // Inside an item a new paragraph or cell becomes a <br>, because writing <p> there would give
    // the item blocks of its own.
    QTest::newRow("paragraphs of an item are its lines")
        << "<ul><li><p>first</p><p>second</p></li><li><table><tr><td>a<td>b</table></ul>"
        << "<ul><li>first<br>second</li><li>a<br>b</li></ul>";
    // Line ends inside pre become <br>, while its blanks collapse as elsewhere, so "  four" loses
    // its indent.
    QTest::newRow("line breaks and preformatted lines") << "one<br>two<pre>three\n  four\nfive</pre>"
                                                        << "<p>one<br>two</p><p>three<br>four<br>five</p>";
    // The second picture has no alt text and leaves nothing behind, and the blank before it goes
    // too because it would end the paragraph.
    QTest::newRow("pictures of notes are their words")
        << "<p>A <img src=\"https://example.org/a.png\" alt=\"gauge\"> and <img src=\"b.png\"></p>"
        << "<p>A gauge and</p>";
    // Entities are decoded once: &amp;amp; means the text &amp; and is therefore written as
    // &amp;amp; again. The null, U+0001 and U+FFFC leave nothing; Qt's text layout uses U+FFFC
    // itself to mark an embedded object.
    QTest::newRow("entities read, markup characters written as such")
        << "&lt;b&gt; &amp;amp; &quot;q&quot; &eacute;&#x1F600;&#0;&#xFFFC;\x01"
        << QStringLiteral("<p>&lt;b&gt; &amp;amp; &quot;q&quot; é😀</p>");
    QTest::newRow("separators of the layout's own are blanks")
        << QStringLiteral("a\u2028b\u2029c") << "<p>a b c</p>";
    // The first letter has 31 marks and loses one, the second has exactly 30 and keeps them. The
    // count thus starts again at each letter, and the notice comes once.
    QTest::newRow("marks on one character within the stream-safe limit")
        << "a" + QString(31, QChar(0x0301)) + "b" + QString(30, QChar(0x0301))
        << "<p>a" + QString(30, QChar(0x0301)) + "b" + QString(30, QChar(0x0301)) + "</p>"
            + line(ServerText::Cut::Marks, 30);
    // Both the joiner and the pictograph after it count towards the limit of 30. After the first
    // pictograph, 15 joiners and 15 pictographs fit, which makes 16 pictographs in the result.
    QTest::newRow("joined pictographs count as one character")
        << QStringLiteral("\U0001F468\u200D").repeated(40)
        << "<p>" + QStringLiteral("\U0001F468\u200D").repeated(15) + QStringLiteral("\U0001F468") + "</p>"
            + line(ServerText::Cut::Marks, 30);
    // A zero-width space goes in after each 1000 characters without a break, here after 1000 and
    // 2000. The last 500 need none.
    QTest::newRow("a long word gets a place to break")
        << QString(2500, QLatin1Char('w'))
        << "<p>" + QString(1000, QLatin1Char('w')) + QChar(0x200B) + QString(1000, QLatin1Char('w'))
            + QChar(0x200B) + QString(500, QLatin1Char('w')) + "</p>";
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks only") << "  <p> </p>\n<br>"
                                 << "<p><br></p>";
}

void TestServerText::keptAsTheProgramWritesIt()
{
    QFETCH(QString, html);
    QFETCH(QString, kept);
    QCOMPARE(notes(html), kept);
}

void TestServerText::pagesKeepTheirPictures()
{
    const QUrl page(QStringLiteral("http://server.test/files/page.html"));
    const QString html = QStringLiteral(
        "<h1>Firmware</h1><p><img src=\"img/a.png\" width=100000 height=100000 alt=\"a\">"
        "<a href=\"more.html\"><img src=\"/b.png\"></a><img src=\"data:image/png;base64,AAAA\" "
        "alt=\"inline\">"
        "<img src=\"file:///etc/passwd\" alt=\"local\"><img alt=\"none\"></p><a href=\"#top\">top</a>");
    // Addresses on a page are tested against its base but written as the page gave them, so
    // "img/a.png" stays relative. The data: and file: pictures and the one without an address are
    // replaced by their alt words, and width and height are dropped.
    QCOMPARE(ServerText::read({ html, true, ServerText::Page, page }).html,
        QStringLiteral("<p><b>Firmware</b></p><p><img src=\"img/a.png\"><a href=\"more.html\"><img "
                       "src=\"/b.png\"></a> inline local none</p><p><a href=\"#top\">top</a></p>"));

    // A page shows its first pictures, and says that it has more.
    ServerText::Limits two = ServerText::Page;
    // Changes this copy of the limits alone. The third picture is one too many, so its alt text
    // "c" is written in its place.
    two.pictures = 2;
    QCOMPARE(
        ServerText::read({ "<img src=a.png><img src=b.png><img src=c.png alt=c>", true, two, page }).html,
        "<p><img src=\"a.png\"><img src=\"b.png\"> c</p>" + line(ServerText::Cut::Pictures, 2));
}

void TestServerText::plainTextIsText()
{
    // The false marks the request as plain text, so tags and entities are characters to escape:
    // &amp; comes out as &amp;amp;. The %2 would be lost if the HTML were put together with
    // chained QString::arg calls.
    const ServerText::Shown shown = ServerText::read(
        { "<img src=\"file:///etc/hostname\">Tom & \"Jerry\"\n%2 &amp;", false, ServerText::NewsTitle });
    QCOMPARE(shown.html,
        QStringLiteral("<p>&lt;img src=&quot;file:///etc/hostname&quot;&gt;Tom &amp; &quot;Jerry&quot; %2 "
                       "&amp;amp;</p>"));
    QCOMPARE(shown.firstPicture, QString());
    // Two limits apply in turn. Of 5000 letters 4096 bytes are read, and of those 1000 characters
    // are kept, so both notices follow, in that order.
    QCOMPARE(ServerText::read({ QString(5000, QLatin1Char('t')), false, ServerText::NewsTitle }).html,
        "<p>" + QString(1000, QLatin1Char('t')) + "</p>" + line(ServerText::Cut::Bytes, 4096)
            + line(ServerText::Cut::Characters, 1000));
}

void TestServerText::firstPictureOfANewsItem()
{
    const auto first = [](const QString& html) {
        return ServerText::read({ html, true, ServerText::NewsText }).firstPicture;
    };
    // An img without an address does not count as the first picture, and tag and attribute names
    // match in any case with blanks around the equals sign.
    QCOMPARE(first("<p>Hello</p><img alt=x><IMG class=\"x\" SRC = \"http://a.test/1.png\"><img src=2.png>"),
        QStringLiteral("http://a.test/1.png"));
    QCOMPARE(first("<p>No picture</p>"), QString());
    QCOMPARE(first("<script><img src=\"x.png\"></script>text"), QString());
    // Given a base, the first picture is returned as a full address, unlike the pictures in a
    // page's HTML, which stay relative.
    QCOMPARE(ServerText::read({ "<img src=\"1.png\">", true, ServerText::NewsText,
                                  QUrl(QStringLiteral("http://a.test/news/")) })
                 .firstPicture,
        QStringLiteral("http://a.test/news/1.png"));
}

// A page is read in the character set it names, not in the one its bytes
// would be taken for.
void TestServerText::pagesInTheirCharacterSet()
{
    // The byte 0xE9 is é in ISO-8859-1 but is not valid UTF-8 before a <, so é can appear only if
    // the meta element is obeyed.
    const QByteArray latin1 = "<html><head><meta charset=\"iso-8859-1\"></head><p>caf\xe9</p></html>";
    QCOMPARE(ServerText::read(ServerText::Request(latin1, QUrl())).html, QStringLiteral("<p>café</p>"));
    const QByteArray utf8 = QStringLiteral("<p>caf\u00e9</p>").toUtf8();
    QCOMPARE(ServerText::read(ServerText::Request(utf8, QUrl())).html, QStringLiteral("<p>café</p>"));
    // Past its bytes and characters, with a place to break in each thousand of them.
    QStringList thousands;
    for (int i = 0; i < 20; ++i)
        thousands.append(QString(1000, QLatin1Char('x')));
    // Of 100000 bytes 65536 are read and 20000 characters kept. The 19 break places between the 20
    // thousands are not counted against the characters, and none follows the last.
    QCOMPARE(ServerText::read(ServerText::Request(QByteArray(100000, 'x'), QUrl())).html,
        "<p>" + thousands.join(QChar(0x200B)) + "</p>" + line(ServerText::Cut::Bytes, 65536)
            + line(ServerText::Cut::Characters, 20000));
}

// Fault: formats changing at every character made as many runs for the
// layout to shape, each on its own.
void TestServerText::formatsPastTheMostArePlain()
{
    // One bold and one italic letter spend two format changes, so this many pairs use up the limit
    // exactly. The 100 pairs beyond it come out as plain "ab", and the last loses its trailing
    // blank, hence 99 repeats and one "ab".
    const int pairs = ServerText::MaxFormatChanges / 2;
    QCOMPARE(notes(QStringLiteral("<b>a</b><i>b</i> ").repeated(pairs + 100)),
        "<p>" + QStringLiteral("<b>a</b><i>b</i> ").repeated(pairs) + QStringLiteral("ab ").repeated(99)
            + "ab</p>" + line(ServerText::Cut::Formats, ServerText::MaxFormatChanges));
}

void TestServerText::writtenWithinAFewTimesWhatWasRead_data()
{
    addHostileRows();
}

// What is kept of a text is at most a few times what was read of it
// (ServerTextShape::sizeProblem). Fault: a link's address was written again
// in each of its paragraphs, 64 KiB becoming 29 MB.
void TestServerText::writtenWithinAFewTimesWhatWasRead()
{
    QFETCH(QString, html);
    const QUrl page(QStringLiteral("http://server.test/files/page.html"));
    for (const ServerText::Limits& limits : { ServerText::Notes, ServerText::NewsText, ServerText::Page }) {
        // Limits that allow pictures belong to a page and get its address as base; the others are
        // read without one.
        const QUrl base = limits.pictures > 0 ? page : QUrl();
        const QString kept = ServerText::read({ html, true, limits, base }).html;
        // Input past inputBytes is never read, so the size is measured against the smaller of the
        // two. Otherwise a long row would allow far more output than the text that was read.
        const QString problem
            = ServerTextShape::sizeProblem(kept, qMin(html.toUtf8().size(), limits.inputBytes));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

void TestServerText::relativeAddressesNoLargerForALongBase_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("address"); // as it is written
    QTest::newRow("links") << QStringLiteral("<a href=a>a</a>").repeated(1100) << "a";
    QTest::newRow("pictures") << QStringLiteral("<img src=p.png>").repeated(100) << "p.png";
    QTest::newRow("links up a folder, with a query and a fragment")
        << QStringLiteral("<a href=\"../x?q=1#f\">a</a>").repeated(1000) << "../x?q=1#f";
    QTest::newRow("links to the page's own places")
        << QStringLiteral("<a href=#top>a</a>").repeated(1000) << "#top";
    QTest::newRow("links to another host")
        << QStringLiteral("<a href=//other.test/x>a</a>").repeated(1000) << "//other.test/x";
}

// Fault: a relative address was written read against the base: 1,100 links
// of 17.6 KB on a page at an address of 60,000 characters became 60 MB. It
// is written as the text gives it, and reads against the base as a web
// address.
void TestServerText::relativeAddressesNoLargerForALongBase()
{
    QFETCH(QString, html);
    QFETCH(QString, address);
    const QUrl base(QStringLiteral("http://server.test/") + QString(60000, QLatin1Char('a'))
        + QStringLiteral("/page.html"));
    const QString kept = ServerText::read(ServerText::Request(html.toUtf8(), base)).html;
    const QString problem = ServerTextShape::sizeProblem(kept, html.toUtf8().size());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The address must stand in quotes and escaped, as the writer puts it, even where the row
    // gives it without quotes. The failure message shows the first 300 characters, as the whole
    // could be very long.
    QVERIFY2(
        kept.contains(QStringLiteral("=\"%1\"").arg(address.toHtmlEscaped())), qPrintable(kept.left(300)));
    const QString shape = ServerTextShape(kept).problem(ServerText::Page, base);
    QVERIFY2(shape.isEmpty(), qPrintable(shape));
}

void TestServerText::shapesThatMayNotBeBuilt_data()
{
    // These rows go straight to ServerTextShape without passing ServerText::read, since the reader
    // would remove what they are meant to show. An empty problem means the HTML is acceptable.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("problem");
    QTest::newRow("kept") << "<p>a<br><b><i>b</i></b></p><ul><li>c</li></ul>" << QString();
    // Fault: a character past U+FFFF counted as two.
    QTest::newRow("characters past U+FFFF, each one")
        << "<p>" + QStringLiteral("\U0001F600").repeated(ServerText::Notes.characters) + "</p>" << QString();
    QTest::newRow("a table") << "<table><tr><td>a</td></tr></table>"
                             << "a table";
    QTest::newRow("a list inside a list") << "<ul><li>a<ul><li>b</li></ul></li></ul>"
                                          << "a list inside a list";
    QTest::newRow("a picture") << "<p><img src=\"http://a.test/1.png\"></p>"
                               << "a picture http://a.test/1.png";
    QTest::newRow("a size") << "<p><span style=\"font-size:40px\">a</span></p>"
                            << "a size or face of the text's own";
    QTest::newRow("a margin") << "<p style=\"margin-top:3000px\">a</p>"
                              << "a block of a layout of its own";
    QTest::newRow("a link elsewhere") << "<a href=\"file:///etc/passwd\">a</a>"
                                      << "a link to file:///etc/passwd";
}

// The check of what Qt builds sees what kept text may not hold.
void TestServerText::shapesThatMayNotBeBuilt()
{
    QFETCH(QString, html);
    QFETCH(QString, problem);
    QCOMPARE(ServerTextShape(html).problem(ServerText::Notes), problem);
}

void TestServerText::hostileShapesBuildNothingDeep_data()
{
    addHostileRows();
}

// Whatever a shape is, Qt's reader builds from what is kept of it no table,
// no picture and no list inside a list, within the limits, and that shows
// the shape's text and tells what was cut.
void TestServerText::hostileShapesBuildNothingDeep()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    QFETCH(int, cut);
    // The notice expected for a cut depends on the limits, so toldOf gets the same ones the text
    // was read with. Rows with NoCut are not checked for a notice.
    for (const ServerText::Limits& limits : { ServerText::Notes, ServerText::NewsText }) {
        const QString kept = ServerText::read({ html, true, limits }).html;
        const ServerTextShape shape(kept);
        QVERIFY2(shape.problem(limits).isEmpty(), qPrintable(shape.problem(limits)));
        const QString plain = shape.plainText();
        QVERIFY2(plain.contains(shown), qPrintable(plain.left(200)));
        if (cut != NoCut)
            QVERIFY2(plain.contains(toldOf(cut, limits)), qPrintable(plain.right(300)));
    }
}

// Creates an application with GUI support, which laying out a QTextDocument needs for its fonts.
// The moc output has to be included below because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TestServerText)
#include "tst_servertext.moc"
