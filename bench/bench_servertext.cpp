// The window's share of showing text from servers: for each hostile shape
// that froze or crashed a window (those of the window tests), what ServerText keeps of it
// is set into a browser of the Device Updater's size with the pages' style
// sheet, laid out and drawn, as release notes, as a description page and as
// the news window's five items (each one's title and text the shape). The
// time is the window thread's own processor time, the best of the rounds;
// the reading itself, which the program does on a thread of its own, is
// printed beside it, and so is the size of what it keeps against the size
// of what it read (UTF-8 bytes; for the news, of one item's title and text).
// A page's relative addresses are read against the page's address, which for
// one shape is 60,000 characters long.
//
// Target: every shape under 0.25 s of the window's thread, the worst under 1 s,
// and what is kept a few times what was read, whatever the page's address.
//
// Usage: bench_servertext [rounds, default 3]

#include "framework/TextOnlyBrowser.h"
#include "online/ServerText.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// A text of count units, each unit with %1 the unit's number from first
// (none: no number), between a head and a tail, cut to at most length
// characters (0: whole).
struct Shape
{
    const char* name;
    QString head;
    QString unit;
    int count;
    QString tail;
    int first = -1;
    int length = 0;
    // Characters of the address of the page that the shape is shown as (0: a short one).
    int address = 0;

    QString text() const
    {
        QString whole = head;
        whole.reserve(head.size() + unit.size() * count + tail.size());
        for (int i = 0; i < count; ++i)
            whole += first < 0 ? unit : unit.arg(first + i);
        whole += tail;
        return length > 0 ? whole.left(length) : whole;
    }

    QUrl page() const
    {
        const QString folder = QStringLiteral("http://server.test/");
        const QString name = QStringLiteral("/p.html");
        const int padding = std::max(0, address - int(folder.size() + name.size()));
        return QUrl(padding > 0 ? folder + QString(padding, QLatin1Char('a')) + name : folder + "p.html");
    }
};

QVector<Shape> shapes()
{
    const QString table = QStringLiteral("<table><tr><td>");
    const QString end = QStringLiteral("</td></tr></table>");
    const QString marks = QStringLiteral("a") + QString(999, QChar(0x0301));
    return {
        { "20 levels of tables, a blank after each <", {}, QStringLiteral("< table>< tr>< td>"), 20,
            QStringLiteral("inside") + end.repeated(20) },
        { "20 levels of tables, a line end after each <", {}, QStringLiteral("<\ntable><\ntr><\ntd>"), 20,
            QStringLiteral("inside") + end.repeated(20) },
        { "20 levels of tables of quoted names", {}, QStringLiteral("<\"table\"><\"tr><\"td>"), 20,
            QStringLiteral("inside") + end.repeated(20) },
        { "20 levels of tables whose names hold an entity", {}, QStringLiteral("<t&#97;ble><tr><td>"), 20,
            QStringLiteral("inside") + end.repeated(20) },
        { "an empty style before 30 levels of tables", QStringLiteral("<style/>"), table, 30,
            QStringLiteral("inside") + end.repeated(30) },
        { "a style open in a paragraph before 30 levels of tables", QStringLiteral("<p><style></p>"), table,
            30, QStringLiteral("inside") + end.repeated(30) },
        { "a script open in a paragraph before 30 levels of tables", QStringLiteral("<p><script></p>"), table,
            30, QStringLiteral("inside") + end.repeated(30) },
        { "5,000 levels of tables, a blank after each <", {}, QStringLiteral("< table>< tr>< td>"), 5000,
            QStringLiteral("inside") + end.repeated(5000) },
        { "22 levels of tables", {}, table, 22, QStringLiteral("inside") + end.repeated(22) },
        { "10,000 levels of tables", {}, table, 10000, QStringLiteral("inside") + end.repeated(10000) },
        { "cells spanning 20,000 columns and 60,000 rows", QStringLiteral("<table>"),
            QStringLiteral("<tr><td colspan=20000 rowspan=60000>span</td></tr>"), 10,
            QStringLiteral("</table>") },
        { "a list of 19,000 items", QStringLiteral("<ul>"), QStringLiteral("<li>item"), 19000,
            QStringLiteral("</ul>") },
        { "100 paragraphs of a line height of 1,000,000 %", {},
            QStringLiteral("<p style=\"line-height:1000000%\">high</p>"), 100, {} },
        { "2,300 pictures of 100,000 x 100,000", QStringLiteral("first "),
            QStringLiteral("<img width=100000 height=100000>"), 2300, QStringLiteral(" last") },
        { "1,400 paragraphs with margins of 30,000,000 px", {},
            QStringLiteral("<p style=\"margin:30000000px\">wide</p>"), 1400, {} },
        { "2,300 spans of 2,000 to 4,300 px", {},
            QStringLiteral("<span style=\"font-size:%1px\">big </span>"), 2300, {}, 2000 },
        { "tables 2,000,000,000 wide with cells padded by 100,000", {},
            QStringLiteral("<table width=2000000000 cellpadding=100000 cellspacing=100000><tr><td>padded</td>"
                           "</tr></table>"),
            50, {} },
        { "a grid of 100 x 190 cells in three tables", {},
            QStringLiteral("<table>")
                + (QStringLiteral("<tr>") + QStringLiteral("<td>cell").repeated(190)).repeated(100)
                + QStringLiteral("</table>"),
            3, {} },
        { "3,500 font faces", {}, QStringLiteral("<font face=\"face%1\">face </font>"), 3500, {}, 0 },
        { "a word of 1 MB", {}, QStringLiteral("w"), 1 << 20, {} },
        { "20 MB of words", {}, QStringLiteral("word "), (20 << 20) / 5, {} },
        { "a tag of 20,000 attributes", QStringLiteral("<p "), QStringLiteral("a%1 "), 20000,
            QStringLiteral(">attributes"), 0 },
        { "60,000 elements left open, then 60,000 ends of none", {}, QStringLiteral("<div>"), 60000,
            QStringLiteral("deep") + QStringLiteral("</q>").repeated(60000) },
        { "mixed Hebrew, Latin and Arabic words", {},
            QStringLiteral("שלום telemetry مرحبا update עולם سلام "), 400, {}, -1, 9999 },
        { "clusters of 999 combining marks", {}, marks, 10, {}, -1, 9999 },
        { "short Latin words", {}, QStringLiteral("ab "), 3333, {}, -1, 9999 },
        { "bold, italic and underline in turn at every character", {},
            QStringLiteral("<b>a</b><i>b</i><u>c</u>"), 2667, {} },
        { "a link of 30,000 characters around 3,000 paragraphs",
            QStringLiteral("<a href=\"http://server.test/") + QString(30000, QLatin1Char('a'))
                + QStringLiteral("\">"),
            QStringLiteral("<p>link</p>"), 3000, QStringLiteral("</a>") },
        { "1,100 relative links and pictures, page address of 60,000", {},
            QStringLiteral("<a href=a%1>a</a><img src=p%1.png>"), 1100, {}, 0, 0, 60000 },
    };
}

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The window thread's time to show html: set, laid out whole, and drawn.
double showing(TextOnlyBrowser& browser, const QString& html)
{
    browser.clear();
    QApplication::processEvents();
    const double start = threadSeconds();
    browser.setHtml(html);
    browser.document()->size();
    browser.verticalScrollBar()->setValue(browser.verticalScrollBar()->maximum() / 2);
    browser.viewport()->repaint();
    QApplication::processEvents();
    return threadSeconds() - start;
}

// What a reading took: its time, and the bytes it read and kept.
struct Reading
{
    double seconds = 0;
    qint64 read = 0;
    qint64 kept = 0;
};

struct Kind
{
    const char* name;
    // What the window shows of the shape, and what its reading took; a
    // page's relative addresses are read against page.
    QString (*kept)(const QString& shape, const QUrl& page, Reading* reading);
};

// The bytes of shape that a reading within limits reads.
qint64 bytesRead(const QString& shape, const ServerText::Limits& limits)
{
    return std::min<qint64>(shape.toUtf8().size(), limits.inputBytes);
}

QString keptNotes(const QString& shape, const QUrl&, Reading* reading)
{
    const double start = threadSeconds();
    const QString html = ServerText::read({ shape, true, ServerText::Notes }).html;
    reading->seconds = threadSeconds() - start;
    reading->read = bytesRead(shape, ServerText::Notes);
    reading->kept = html.toUtf8().size();
    return html;
}

QString keptPage(const QString& shape, const QUrl& page, Reading* reading)
{
    const double start = threadSeconds();
    const QString html = ServerText::read(ServerText::Request(shape.toUtf8(), page)).html;
    reading->seconds = threadSeconds() - start;
    reading->read = bytesRead(shape, ServerText::Page);
    reading->kept = html.toUtf8().size();
    return html;
}

QString keptNews(const QString& shape, const QUrl&, Reading* reading)
{
    const double start = threadSeconds();
    const QString title = ServerText::read({ shape, false, ServerText::NewsTitle }).html;
    const QString text = ServerText::read({ shape, true, ServerText::NewsText }).html;
    reading->seconds = threadSeconds() - start;
    reading->read = bytesRead(shape, ServerText::NewsTitle) + bytesRead(shape, ServerText::NewsText);
    reading->kept = title.toUtf8().size() + text.toUtf8().size();
    QString page;
    for (int item = 0; item < 5; ++item)
        page += QStringLiteral("<div class=\"odd\"><div class=\"title\">%1</div>%2<p><a "
                               "href=\"http://a.test/\">Detail</a></p></div>")
                    .arg(title, text);
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    Q_INIT_RESOURCE(framework);
    TextOnlyBrowser browser;
    QFile sheet(QStringLiteral(":/Data/Resources/appsManagerHtml.css"));
    if (sheet.open(QIODevice::ReadOnly))
        browser.document()->setDefaultStyleSheet(QString::fromUtf8(sheet.readAll()));
    browser.resize(520, 400);
    browser.show();

    const Kind kinds[] = { { "notes", keptNotes }, { "page", keptPage }, { "news", keptNews } };
    std::printf("%-58s %-6s %10s %10s %8s %9s %9s %8s\n", "shape", "window", "read (ms)", "shown (ms)",
        "/ 250ms", "read (B)", "kept (B)", "kept/read");
    double worst = 0;
    QString worstName;
    int over = 0;
    double largest = 0;
    QString largestName;
    for (const Shape& shape : shapes()) {
        const QString text = shape.text();
        for (const Kind& kind : kinds) {
            Reading reading;
            const QString kept = kind.kept(text, shape.page(), &reading);
            double best = 1e9;
            for (int round = 0; round < rounds; ++round)
                best = std::min(best, showing(browser, kept));
            const double ratio = double(reading.kept) / double(std::max<qint64>(reading.read, 1));
            std::printf("%-58s %-6s %10.1f %10.1f %8.2f %9lld %9lld %8.2f\n", shape.name, kind.name,
                reading.seconds * 1000, best * 1000, best / 0.25, reading.read, reading.kept, ratio);
            std::fflush(stdout);
            over += best >= 0.25 ? 1 : 0;
            const QString name
                = QStringLiteral("%1 (%2)").arg(QLatin1String(shape.name), QLatin1String(kind.name));
            if (best > worst) {
                worst = best;
                worstName = name;
            }
            if (ratio > largest) {
                largest = ratio;
                largestName = name;
            }
        }
    }
    std::printf("\nworst: %.1f ms, %s: %.2f of the 1 s target; %d shapes at or over 0.25 s\n", worst * 1000,
        qPrintable(worstName), worst, over);
    std::printf("largest kept against read: %.2f times, %s\n", largest, qPrintable(largestName));
    return worst < 1.0 && over == 0 ? 0 : 1;
}
