/*
 * Builds capped, balanced HTML from a run of calls for text, breaks, formats, links, lists and
 * pictures, or one line of bare text when markup is off. The begin and end calls mostly just note
 * what is wanted; tags are written when something is there to show, so empty blocks and formats
 * leave nothing. A character goes through openBlock(), writeSpace(), syncFormats() and write(), in
 * that order. Once a cut sets full, nothing more is shown, but closing tags are still written.
 * finish() comes last and closes what is open.
 */
#include "online/ServerTextWriter.h"

#include "core/TextClusters.h"

#include <algorithm>

namespace {

// Indexed by Format, so the order here must be that of its values.
const char* const formatTags[] = { "b", "i", "u" };

} // namespace

ServerTextWriter::ServerTextWriter(const ServerText::Limits& limits, bool markup)
    : limits(limits)
    , markup(markup)
{
}

void ServerTextWriter::text(const QString& text, bool preformatted)
{
    for (int at = 0; at < text.size() && !full; ++at) {
        char32_t c = TextClusters::codePoint(text, at);
        // Plain text keeps its blanks, each a space on its one line.
        if (TextClusters::isBlank(c) && !markup) {
            c = ' ';
        } else if (TextClusters::isBlank(c)) {
            // In preformatted text a line feed breaks the line and a carriage return is ignored,
            // so that the pair gives one break. Other blanks leave one pending space, however many
            // they are.
            if (preformatted && c == '\n')
                lineBreak();
            else if (!preformatted || c != '\r')
                space = true;
            clusters.blank();
            continue;
        }
        if (TextClusters::isHidden(c))
            continue;
        const TextClusters::Step step = clusters.next(c);
        if (step == TextClusters::TooManyMarks) {
            cut(Cut::Marks, ServerText::MaxMarks);
            continue;
        }
        const bool extending = step == TextClusters::Extends;
        // Must come before writeSpace(): opening a block or a new line clears lineHasContent,
        // which is what drops a space at the line's start.
        if (!openBlock())
            return;
        if (!extending)
            writeSpace();
        // Checked after the space, which may take the last place: with a limit of 1000 and 999
        // written, the space is the 1000th and the letter after it is cut.
        if (characters >= limits.characters) {
            cut(Cut::Characters, limits.characters);
            return;
        }
        // The break waits for a character that starts a cluster, so that a mark is not parted from
        // its base.
        if (!extending && wordLength >= ServerText::MaxWordLength) {
            // A zero-width space: a place to break that shows nothing.
            html += QChar(0x200B);
            wordLength = 0;
        }
        syncFormats(true);
        write(c);
        ++wordLength;
    }
}

void ServerTextWriter::writeSpace()
{
    // The blank between two words goes with neither's formats but those they share.
    if (space && lineHasContent && characters < limits.characters) {
        // Closes what has ended but opens nothing: bold "one", a blank and italic "two" give
        // <b>one</b> <i>two</i>, with the space outside both.
        syncFormats(false);
        write(' ');
        wordLength = 0;
    }
    space = false;
}

void ServerTextWriter::write(char32_t character)
{
    // Counts code points as shown: an escaped "&" is one, and so is a character that takes two
    // surrogates.
    ++characters;
    lineHasContent = true;
    if (!markup) {
        html += QString::fromUcs4(&character, 1);
        return;
    }
    switch (character) {
    case '&':
        html += QLatin1String("&amp;");
        break;
    case '<':
        html += QLatin1String("&lt;");
        break;
    case '>':
        html += QLatin1String("&gt;");
        break;
    case '"':
        html += QLatin1String("&quot;");
        break;
    default:
        if (QChar::requiresSurrogates(character)) {
            html += QChar(QChar::highSurrogate(character));
            html += QChar(QChar::lowSurrogate(character));
        } else {
            html += QChar(char16_t(character));
        }
    }
}

void ServerTextWriter::lineBreak()
{
    if (!markup) {
        space = true;
        return;
    }
    // A break that comes before any text opens the paragraph too, and so counts as two blocks.
    if (full || !openBlock() || !countBlock())
        return;
    html += QLatin1String("<br>");
    lineHasContent = false;
    space = false;
    wordLength = 0;
}

void ServerTextWriter::endBlock()
{
    space = false;
    wordLength = 0;
    if (itemOpen) {
        // An item keeps one mark: what it holds in blocks goes on lines of it.
        breakWanted = breakWanted || lineHasContent;
        return;
    }
    closeBlock();
}

void ServerTextWriter::beginFormat(Format format)
{
    ++formats[format];
}

void ServerTextWriter::endFormat(Format format)
{
    // An end without a beginning is ignored. Formats are counted, so bold inside bold lasts until
    // the outer one ends.
    if (formats[format] > 0)
        --formats[format];
}

void ServerTextWriter::beginLink(const QUrl& target)
{
    // The serial tells links apart even when they share an address.
    links.append({ target, linkSerials++, false });
}

void ServerTextWriter::endLink()
{
    if (!links.isEmpty())
        links.removeLast();
}

void ServerTextWriter::beginList(bool ordered)
{
    // An inner list only adds to the depth: its items become items of the outermost list, whose
    // kind of mark they take.
    if (lists++ > 0)
        return;
    closeBlock();
    this->ordered = ordered;
    items = 0;
    skippingItems = false;
}

void ServerTextWriter::endList()
{
    if (lists == 0 || --lists > 0)
        return;
    closeList();
}

void ServerTextWriter::beginItem()
{
    if (lists == 0) {
        endBlock();
        return;
    }
    // Only closes the item before. openBlock() writes the new mark once the item has something to
    // show, so an empty item is neither shown nor counted.
    if (itemOpen) {
        closeFormats();
        html += QLatin1String("</li>");
        itemOpen = false;
    }
    breakWanted = false;
    lineHasContent = false;
    space = false;
    wordLength = 0;
}

void ServerTextWriter::picture(const QUrl& address, const QString& alternative)
{
    if (full)
        return;
    // With a limit of 0 the alternative text is used and no cut is noted; past a higher limit the
    // cut is noted as well.
    if (!address.isEmpty() && limits.pictures > 0) {
        if (pictures < limits.pictures) {
            if (!openBlock())
                return;
            writeSpace();
            syncFormats(true);
            ++pictures;
            html += QStringLiteral("<img src=\"%1\">")
                        .arg(QString::fromLatin1(address.toEncoded()).toHtmlEscaped());
            lineHasContent = true;
            wordLength = 0;
            return;
        }
        cut(Cut::Pictures, limits.pictures);
    }
    // Words of their own.
    if (!alternative.isEmpty()) {
        space = true;
        text(alternative);
        space = true;
    }
}

void ServerTextWriter::cut(Cut why, int limit)
{
    // These three end the text. After the other reasons it goes on without what was left out, and
    // each reason is kept once, however often it is met.
    if (why == Cut::Characters || why == Cut::Blocks || why == Cut::Depth)
        full = true;
    for (const auto& met : qAsConst(cutsMet)) {
        if (met.first == why)
            return;
    }
    cutsMet.append({ why, limit });
}

QString ServerTextWriter::finish()
{
    closeList();
    closeBlock();
    return html;
}

bool ServerTextWriter::openBlock()
{
    if (full || !markup)
        return !full;
    if (lists > 0) {
        if (skippingItems)
            return false;
        if (!itemOpen) {
            if (items >= limits.listItems) {
                // Stays set until the outermost list closes, so the rest of that list is passed
                // over and the text after it is shown.
                skippingItems = true;
                cut(Cut::ListItems, limits.listItems);
                return false;
            }
            // Counted before any tag is written, so that a list never opens without an item.
            if (!countBlock())
                return false;
            if (!listOpen)
                html += QLatin1String(ordered ? "<ol>" : "<ul>");
            listOpen = true;
            html += QLatin1String("<li>");
            itemOpen = true;
            ++items;
        } else if (breakWanted) {
            // The break that endBlock() left owing is written only when more text comes: two
            // paragraphs in an item give "a<br>b", with no break after the last.
            breakWanted = false;
            if (!countBlock())
                return false;
            html += QLatin1String("<br>");
            lineHasContent = false;
        }
    } else if (!blockOpen) {
        if (!countBlock())
            return false;
        html += QLatin1String("<p>");
        blockOpen = true;
        lineHasContent = false;
    }
    return true;
}

void ServerTextWriter::syncFormats(bool open)
{
    if (!markup)
        return;
    // The link holds the formats: another link closes them all. Of the
    // formats, one that ends closes those opened inside it too, and those
    // that go on stay open, so that a run of text in a format has one
    // element. What is written never nests deeper than the link and the
    // three formats.
    const int link = linkWanted();
    if (link != linkOpen)
        closeFormats();
    // Keeps the outermost formats that are still wanted. With b, i and u open and italic ended,
    // keep is 1: </u></i> is written, and the loop below opens <u> again.
    int keep = 0;
    while (keep < formatsOpenCount && formatWanted(formatsOpen[keep]))
        ++keep;
    closeFormatsFrom(keep);
    if (!open)
        return;
    if (link >= 0 && link != linkOpen) {
        if (!mayOpen())
            return;
        Link& opened = links.last();
        html += QStringLiteral("<a href=\"%1\">")
                    .arg(QString::fromLatin1(opened.target.toEncoded()).toHtmlEscaped());
        opened.written = true;
        linkOpen = link;
    }
    for (const Format format : { Bold, Italic, Underline }) {
        if (!formatWanted(format) || isOpen(format))
            continue;
        if (!mayOpen())
            return;
        formatsOpen[formatsOpenCount++] = format;
        html += QStringLiteral("<%1>").arg(QLatin1String(formatTags[format]));
    }
}

int ServerTextWriter::linkWanted() const
{
    if (plain || links.isEmpty() || links.last().target.isEmpty())
        return -1;
    // A link's address is written once: once its element is closed, as at
    // the end of a block, its text goes on plain.
    const Link& link = links.last();
    // A link is wanted if it was never written or is the one open now. An outer link that an inner
    // one interrupted is therefore not opened again.
    return !link.written || link.serial == linkOpen ? link.serial : -1;
}

bool ServerTextWriter::formatWanted(Format format) const
{
    return !plain && formats[format] > 0;
}

bool ServerTextWriter::isOpen(Format format) const
{
    return std::find(formatsOpen, formatsOpen + formatsOpenCount, format) != formatsOpen + formatsOpenCount;
}

bool ServerTextWriter::mayOpen()
{
    if (formatChanges < ServerText::MaxFormatChanges) {
        ++formatChanges;
        return true;
    }
    // From here on no link or format is wanted, so the text goes on plain. Only openings count
    // towards the limit.
    plain = true;
    closeFormats();
    cut(Cut::Formats, ServerText::MaxFormatChanges);
    return false;
}

void ServerTextWriter::closeFormatsFrom(int depth)
{
    while (formatsOpenCount > depth)
        html += QStringLiteral("</%1>").arg(QLatin1String(formatTags[formatsOpen[--formatsOpenCount]]));
}

void ServerTextWriter::closeFormats()
{
    // The formats stand inside the link, so they close before it.
    closeFormatsFrom(0);
    if (linkOpen >= 0)
        html += QLatin1String("</a>");
    linkOpen = -1;
}

void ServerTextWriter::closeBlock()
{
    // Without markup no block is ever opened, so finish() adds no tags to bare text.
    if (!blockOpen)
        return;
    closeFormats();
    html += QLatin1String("</p>");
    blockOpen = false;
    lineHasContent = false;
}

void ServerTextWriter::closeList()
{
    if (itemOpen) {
        closeFormats();
        html += QLatin1String("</li>");
        itemOpen = false;
    }
    if (listOpen)
        html += QLatin1String(ordered ? "</ol>" : "</ul>");
    listOpen = false;
    skippingItems = false;
    breakWanted = false;
    lineHasContent = false;
}

bool ServerTextWriter::countBlock()
{
    // Paragraphs, list items and line breaks share this one count, and reaching its limit ends the
    // text through cut().
    if (blocks >= limits.blocks) {
        cut(Cut::Blocks, limits.blocks);
        return false;
    }
    ++blocks;
    return true;
}
