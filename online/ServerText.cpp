#include "online/ServerText.h"

#include "online/ServerTextWriter.h"
#include "online/UpdateServer.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextCodec>

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// What an element of the server's HTML does to what is kept of it.
enum Effect : quint16
{
    Block = 0x1,
    Bold = 0x2,
    Italic = 0x4,
    Underline = 0x8,
    Link = 0x10,
    List = 0x20,
    OrderedList = 0x40,
    Item = 0x80,
    Hidden = 0x100,
    Preformatted = 0x200,
    LineBreak = 0x400,
    Picture = 0x800
};

quint16 effectOf(const char* name)
{
    static const QHash<QByteArray, quint16> effects = [] {
        QHash<QByteArray, quint16> table;
        for (const char* block : { "p", "div", "blockquote", "address", "center", "section", "article",
                 "header", "footer", "nav", "aside", "main", "figure", "figcaption", "dl", "dt", "dd",
                 "table", "caption", "thead", "tbody", "tfoot", "tr", "td", "hr", "form", "fieldset",
                 "legend", "details", "summary", "option", "optgroup", "body", "html", "frame" })
            table.insert(block, Block);
        for (const char* heading : { "h1", "h2", "h3", "h4", "h5", "h6", "th" })
            table.insert(heading, Block | Bold);
        for (const char* bold : { "b", "strong" })
            table.insert(bold, Bold);
        for (const char* italic : { "i", "em", "cite", "dfn", "var" })
            table.insert(italic, Italic);
        for (const char* underline : { "u", "ins" })
            table.insert(underline, Underline);
        for (const char* pre : { "pre", "listing", "xmp", "plaintext" })
            table.insert(pre, Block | Preformatted);
        table.insert("textarea", Preformatted);
        // What a page holds besides its text, and what would show something
        // the program does not load.
        for (const char* hidden :
            { "script", "style", "head", "title", "template", "iframe", "object", "embed", "applet",
                "noembed", "noframes", "frameset", "svg", "math", "canvas", "audio", "video", "select" })
            table.insert(hidden, Hidden);
        table.insert("a", Link);
        for (const char* list : { "ul", "dir", "menu" })
            table.insert(list, List);
        table.insert("ol", List | OrderedList);
        table.insert("li", Item);
        table.insert("br", LineBreak);
        table.insert("img", Picture);
        return table;
    }();
    return effects.value(QByteArray::fromRawData(name, int(std::strlen(name))));
}

// One reading of the server's HTML, as libxml2's reader tells it.
struct Reading
{
    ServerTextWriter* writer = nullptr;
    htmlParserCtxtPtr parser = nullptr;
    QUrl base;
    // The base's scheme and host, without its path, query and fragment.
    QUrl origin;
    // What each element still open did.
    QVector<quint16> open;
    int hidden = 0;
    int preformatted = 0;
    bool stopped = false;
    QString firstPicture;
};

const char* attribute(const xmlChar** attributes, const char* name)
{
    for (int at = 0; attributes && attributes[at]; at += 2) {
        if (std::strcmp(reinterpret_cast<const char*>(attributes[at]), name) == 0)
            return attributes[at + 1] ? reinterpret_cast<const char*>(attributes[at + 1]) : "";
    }
    return nullptr;
}

QString text(const char* value)
{
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

// The address that a link or a picture names when it leads to the web, read
// against the base, as the HTML written names it; empty for any other. A
// relative one is written as the text gives it, and the window that shows
// the text reads it against the same address: written whole, each of them
// would be as long as the base, which a server makes as long as it likes.
QUrl webAddress(const Reading& reading, const char* value)
{
    if (!value)
        return QUrl();
    const QUrl address(text(value));
    if (!address.isRelative())
        return UpdateServer::isWebUrl(address) ? address : QUrl();
    // Whether it leads to the web is told by the base's scheme and host
    // alone, and its path, however long, is not copied for each address.
    if (address.isEmpty() || !UpdateServer::isWebUrl(reading.origin.resolved(address)))
        return QUrl();
    // Written, it must read back as relative, not as an address of a scheme
    // of its own.
    return QUrl(QString::fromLatin1(address.toEncoded())).isRelative() ? address : QUrl();
}

void stopWhenFull(Reading* reading)
{
    if (reading->writer->isFull() && !reading->stopped) {
        reading->stopped = true;
        xmlStopParser(reading->parser);
    }
}

void startElement(void* context, const xmlChar* name, const xmlChar** attributes)
{
    auto* reading = static_cast<Reading*>(context);
    if (reading->stopped)
        return;
    ServerTextWriter& writer = *reading->writer;
    // Every element is held until its end, the one past the depth as one
    // that does nothing, so that each end closes the element it ends.
    const bool tooDeep = reading->open.size() >= ServerText::MaxDepth;
    const quint16 effect = tooDeep ? 0 : effectOf(reinterpret_cast<const char*>(name));
    reading->open.append(effect);
    if (tooDeep) {
        writer.cut(ServerText::Cut::Depth, ServerText::MaxDepth);
        stopWhenFull(reading);
        return;
    }
    if (effect & Hidden)
        ++reading->hidden;
    if (reading->hidden > 0)
        return;
    if (effect & Block)
        writer.endBlock();
    if (effect & Preformatted)
        ++reading->preformatted;
    if (effect & Bold)
        writer.beginFormat(ServerTextWriter::Bold);
    if (effect & Italic)
        writer.beginFormat(ServerTextWriter::Italic);
    if (effect & Underline)
        writer.beginFormat(ServerTextWriter::Underline);
    if (effect & Link)
        writer.beginLink(webAddress(*reading, attribute(attributes, "href")));
    if (effect & List)
        writer.beginList(effect & OrderedList);
    if (effect & Item)
        writer.beginItem();
    if (effect & LineBreak)
        writer.lineBreak();
    if (effect & Picture) {
        const char* source = attribute(attributes, "src");
        if (source && reading->firstPicture.isNull()) {
            reading->firstPicture = reading->base.isEmpty()
                ? text(source)
                : reading->base.resolved(QUrl(text(source))).toString();
        }
        writer.picture(webAddress(*reading, source), text(attribute(attributes, "alt")));
    }
    stopWhenFull(reading);
}

void endElement(void* context, const xmlChar*)
{
    auto* reading = static_cast<Reading*>(context);
    if (reading->stopped || reading->open.isEmpty())
        return;
    const quint16 effect = reading->open.takeLast();
    if (effect & Hidden) {
        --reading->hidden;
        return;
    }
    if (reading->hidden > 0)
        return;
    ServerTextWriter& writer = *reading->writer;
    if (effect & Bold)
        writer.endFormat(ServerTextWriter::Bold);
    if (effect & Italic)
        writer.endFormat(ServerTextWriter::Italic);
    if (effect & Underline)
        writer.endFormat(ServerTextWriter::Underline);
    if (effect & Link)
        writer.endLink();
    if (effect & List)
        writer.endList();
    if (effect & Preformatted)
        --reading->preformatted;
    if (effect & (Block | Item))
        writer.endBlock();
    stopWhenFull(reading);
}

void characters(void* context, const xmlChar* characters, int length)
{
    auto* reading = static_cast<Reading*>(context);
    if (reading->stopped || reading->hidden > 0)
        return;
    reading->writer->text(
        QString::fromUtf8(reinterpret_cast<const char*>(characters), length), reading->preformatted > 0);
    stopWhenFull(reading);
}

// The reader's complaints about the HTML are no concern of the user's.
void ignoreError(void*, xmlErrorPtr) { }

// At most limit bytes of utf8, ending where a character ends.
bool cutUtf8(QByteArray* utf8, int limit)
{
    if (utf8->size() <= limit)
        return false;
    int end = limit;
    while (end > 0 && (uchar(utf8->at(end)) & 0xC0) == 0x80)
        --end;
    utf8->truncate(end);
    return true;
}

std::atomic<int> deadline { ServerText::DefaultDeadlineMs };

} // namespace

ServerText::Shown ServerText::read(const Request& request)
{
    return shown(keep(request));
}

ServerText::Request ServerText::inputOf(const Request& request)
{
    Request input = request;
    const int read = request.limits.inputBytes + 1;
    // Each character takes at least one byte.
    if (input.text.size() > read)
        input.text = input.text.left(read);
    if (input.page.size() > read)
        input.page = input.page.left(read);
    return input;
}

ServerText::Kept ServerText::keep(const Request& request)
{
    const int limit = request.limits.inputBytes;
    if (!request.html) {
        ServerTextWriter writer(request.limits);
        QString text = request.text.left(limit);
        if (text.size() < request.text.size())
            writer.cut(Cut::Bytes, limit);
        writer.text(text);
        return { writer.finish(), writer.cuts(), QString() };
    }
    QByteArray utf8;
    bool cut = false;
    if (request.text.isNull()) {
        QByteArray page = request.page;
        cut = page.size() > limit;
        page.truncate(limit);
        utf8 = QTextCodec::codecForHtml(page, QTextCodec::codecForName("UTF-8"))->toUnicode(page).toUtf8();
    } else {
        // Each character takes at least one byte.
        utf8 = request.text.left(limit + 1).toUtf8();
        cut = request.text.size() > limit;
    }
    cut = cutUtf8(&utf8, limit) || cut;
    return keepHtml(utf8, cut, request);
}

ServerText::Kept ServerText::keepHtml(const QByteArray& utf8, bool cut, const Request& request)
{
    static std::once_flag started;
    std::call_once(started, [] { xmlInitParser(); });

    ServerTextWriter writer(request.limits);
    if (cut)
        writer.cut(Cut::Bytes, request.limits.inputBytes);
    Reading reading;
    reading.writer = &writer;
    reading.base = request.base;
    reading.origin = request.base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    htmlParserCtxtPtr parser
        = utf8.isEmpty() ? nullptr : htmlCreateMemoryParserCtxt(utf8.constData(), utf8.size());
    if (parser && parser->sax) {
        htmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        handler.startElement = startElement;
        handler.endElement = endElement;
        handler.characters = characters;
        handler.ignorableWhitespace = characters;
        // Without a handler of its own for them, the reader hands what a
        // script or a style sheet holds to characters, as if it were text: it
        // is left out because those elements count as hidden.
        handler.cdataBlock = nullptr;
        handler.initialized = XML_SAX2_MAGIC;
        handler.serror = ignoreError;
        std::memcpy(parser->sax, &handler, sizeof handler);
        parser->userData = &reading;
        reading.parser = parser;
        // Nothing from the network, no complaints, no elements the text did
        // not write, and no character set but the one it was read in.
        htmlCtxtUseOptions(parser,
            HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NOIMPLIED
                | HTML_PARSE_IGNORE_ENC);
        xmlSwitchEncoding(parser, XML_CHAR_ENCODING_UTF8);
        htmlParseDocument(parser);
    }
    if (parser)
        htmlFreeParserCtxt(parser);
    return { writer.finish(), writer.cuts(), reading.firstPicture };
}

ServerText::Shown ServerText::shown(const Kept& kept)
{
    Shown result { kept.html, kept.firstPicture };
    for (const auto& cut : kept.cuts)
        result.html += line(cutLine(cut.first, cut.second));
    return result;
}

int ServerText::deadlineMs()
{
    return deadline;
}

void ServerText::setDeadlineMs(int milliseconds)
{
    deadline = milliseconds;
}

QString ServerText::cutLine(Cut why, int limit)
{
    switch (why) {
    case Cut::Bytes:
        return QCoreApplication::translate("ServerText", "Shown in part: the text is longer than %1 bytes.")
            .arg(limit);
    case Cut::Characters:
        return QCoreApplication::translate(
            "ServerText", "Shown in part: the text is longer than %1 characters.")
            .arg(limit);
    case Cut::Blocks:
        return QCoreApplication::translate(
            "ServerText", "Shown in part: the text has more than %1 paragraphs and lines.")
            .arg(limit);
    case Cut::ListItems:
        return QCoreApplication::translate("ServerText", "Shown in part: a list has more than %1 items.")
            .arg(limit);
    case Cut::Pictures:
        return QCoreApplication::translate("ServerText", "Shown in part: the text has more than %1 pictures.")
            .arg(limit);
    case Cut::Depth:
        return QCoreApplication::translate(
            "ServerText", "Shown in part: the text's elements nest more than %1 deep.")
            .arg(limit);
    case Cut::Marks:
        return QCoreApplication::translate("ServerText", "Marks past %1 on one character are left out.")
            .arg(limit);
    case Cut::Formats:
        return QCoreApplication::translate(
            "ServerText", "Shown in part: the text changes its format more than %1 times; the rest is plain.")
            .arg(limit);
    case Cut::Late:
        return QCoreApplication::translate("ServerText", "Not shown: reading the text took longer than %1 s.")
            .arg(limit / 1000.0);
    }
    return QString();
}

QString ServerText::line(const QString& sentence)
{
    return QStringLiteral("<p><i>%1</i></p>").arg(sentence.toHtmlEscaped());
}
