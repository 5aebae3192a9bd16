/*
 * Decides whether HTML can go to the layout as it is, as plain text or not at all. shown first
 * bounds the length, then has nestingProblem walk the markup once, tracking the open elements and
 * collecting the text as it goes. longestWord measures that text, so it must run after the walk.
 * The markup is only scanned here, and no document is built from it.
 */
#include "online/HtmlBudget.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QVector>

#include <algorithm>

namespace {

// Elements that have no end and hold nothing.
bool isVoid(const QString& name)
{
    static const QStringList names { "area", "base", "br", "col", "embed", "hr", "img", "input", "link",
        "meta", "param", "source", "track", "wbr" };
    return names.contains(name);
}

// Whether the start of an element ends the open one before it: a cell ends a
// cell, a row ends a row and its cell, an item an item.
bool endsTheOpen(const QString& name, const QString& open)
{
    const auto among = [](const QString& text, const QStringList& names) { return names.contains(text); };
    if (name == QLatin1String("tr"))
        return among(open, { "tr", "td", "th" });
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return among(open, { "td", "th" });
    if (name == QLatin1String("dt") || name == QLatin1String("dd"))
        return among(open, { "dt", "dd" });
    return name == open && among(name, { "p", "li", "option" });
}

// Elements after whose start or end the text goes on a line of its own.
bool breaksTheLine(const QString& name)
{
    static const QStringList names { "br", "p", "div", "tr", "li", "dt", "dd", "h1", "h2", "h3", "h4", "h5",
        "h6", "table", "ul", "ol", "pre", "blockquote", "hr" };
    return names.contains(name);
}

// The character of the entity that starts at at ("&amp;"), and its length;
// a length of 0 when none does.
QChar entity(const QString& html, int at, int* length)
{
    *length = 0;
    const int end = html.indexOf(QLatin1Char(';'), at);
    // Without a limit, a plain & would pair with a semicolon far off; at most nine characters may
    // stand between the two.
    if (end < 0 || end - at > 10)
        return QChar();
    const QString name = html.mid(at + 1, end - at - 1);
    char32_t code = 0;
    bool number = false;
    if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X")))
        code = name.midRef(2).toUInt(&number, 16);
    else if (name.startsWith(QLatin1Char('#')))
        code = name.midRef(1).toUInt(&number, 10);
    static const QList<QPair<QString, char16_t>> named { { "lt", u'<' }, { "gt", u'>' }, { "amp", u'&' },
        { "quot", u'"' }, { "apos", u'\'' }, { "nbsp", u'\u00a0' } };
    if (!number) {
        for (const auto& pair : named) {
            if (pair.first == name) {
                code = pair.second;
                number = true;
            }
        }
    }
    // One QChar holds no more than 0xFFFF, so &#x1F600; is refused and its characters stay in the
    // text as written.
    if (!number || code == 0 || code > 0xFFFF)
        return QChar();
    *length = end - at + 1;
    return QChar(char16_t(code));
}

} // namespace

QString HtmlBudget::shown(const QString& html, int maxCharacters)
{
    if (html.size() > maxCharacters) {
        return line(
            QCoreApplication::translate("HtmlBudget", "Not shown: the text is longer than %1 characters.")
                .arg(maxCharacters));
    }
    QString text;
    const QString nesting = nestingProblem(html, &text);
    // Tested before the nesting result, because the plain text fallback would still hand the long
    // word to the layout.
    if (longestWord(text) > MaxWordLength) {
        return line(QCoreApplication::translate(
            "HtmlBudget", "Not shown: a word of the text is longer than %1 characters.")
                        .arg(MaxWordLength));
    }
    if (nesting.isEmpty())
        return html;
    return line(QCoreApplication::translate("HtmlBudget", "Shown as plain text: %1.").arg(nesting))
        + Qt::convertFromPlainText(text.trimmed(), Qt::WhiteSpaceNormal);
}

QString HtmlBudget::nestingProblem(const QString& html, QString* text)
{
    text->reserve(html.size());
    QVector<QString> open;
    int tables = 0;
    int deepest = 0;
    int deepestTables = 0;
    // Elements leave open through here alone, which keeps tables equal to the number of tables in
    // it.
    const auto close = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (open.takeLast() == QLatin1String("table"))
                --tables;
        }
    };
    for (int at = 0; at < html.size();) {
        const QChar c = html.at(at);
        if (c == QLatin1Char('&')) {
            int length = 0;
            const QChar read = entity(html, at, &length);
            text->append(length > 0 ? read : c);
            // When no entity is read, the & itself is kept and the walk moves on by one; a step of
            // 0 would never end.
            at += std::max(length, 1);
            continue;
        }
        if (c != QLatin1Char('<')) {
            text->append(c);
            ++at;
            continue;
        }
        if (html.midRef(at, 4) == QLatin1String("<!--")) {
            const int end = html.indexOf(QLatin1String("-->"), at + 4);
            at = end < 0 ? html.size() : end + 3;
            continue;
        }
        const int end = html.indexOf(QLatin1Char('>'), at + 1);
        // A < that no > follows opens no tag, so the rest is text.
        if (end < 0) {
            text->append(html.midRef(at));
            break;
        }
        const QStringRef tag = html.midRef(at + 1, end - at - 1);
        at = end + 1;
        const bool ending = tag.startsWith(QLatin1Char('/'));
        int nameEnd = ending ? 1 : 0;
        while (nameEnd < tag.size() && tag.at(nameEnd).isLetterOrNumber())
            ++nameEnd;
        const QString name = tag.mid(ending ? 1 : 0, nameEnd - (ending ? 1 : 0)).toString().toLower();
        // A declaration such as !DOCTYPE has no name here and leaves neither text nor depth.
        if (name.isEmpty())
            continue;
        // The line break also separates words for longestWord: two paragraphs do not run together,
        // while a word with bold letters inside counts whole.
        if (breaksTheLine(name))
            text->append(QLatin1Char('\n'));
        if (ending) {
            // Ends the match and whatever is still open inside it: with div, b and i open, an end
            // of b closes two. An end that matches nothing closes nothing.
            for (int i = open.size() - 1; i >= 0; --i) {
                if (open.at(i) == name) {
                    close(open.size() - i);
                    break;
                }
            }
            continue;
        }
        // What a style sheet or a script holds is no text of the page.
        if (name == QLatin1String("style") || name == QLatin1String("script")) {
            // The walk resumes at the end tag, which matches nothing since the element was never
            // put in open.
            const int closing = html.indexOf(QLatin1String("</") + name, at, Qt::CaseInsensitive);
            at = closing < 0 ? html.size() : closing;
            continue;
        }
        if (isVoid(name) || tag.endsWith(QLatin1Char('/')))
            continue;
        // A row start after table, tr and td closes the td and then the tr, so a table of a
        // thousand rows without end tags stays three deep.
        while (!open.isEmpty() && endsTheOpen(name, open.last()))
            close(1);
        open.append(name);
        if (name == QLatin1String("table"))
            ++tables;
        // The peaks are kept because open shrinks again as elements end.
        deepest = std::max(deepest, int(open.size()));
        deepestTables = std::max(deepestTables, tables);
    }
    if (deepestTables > MaxTableDepth) {
        return QCoreApplication::translate("HtmlBudget", "its tables nest %1 deep, more than %2")
            .arg(deepestTables)
            .arg(MaxTableDepth);
    }
    if (deepest > MaxDepth) {
        return QCoreApplication::translate("HtmlBudget", "its elements nest %1 deep, more than %2")
            .arg(deepest)
            .arg(MaxDepth);
    }
    return QString();
}

int HtmlBudget::longestWord(const QString& text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int longest = 0;
    int last = 0;
    const auto stretchTo = [&](int boundary) {
        int end = boundary;
        // In "ab cde" the boundaries 3 and 6 give lengths 2 and 3, as the blank before a boundary
        // is not counted.
        while (end > last && text.at(end - 1).isSpace())
            --end;
        longest = std::max(longest, end - last);
        last = boundary;
    };
    while (breaks.toNextBoundary() >= 0)
        stretchTo(breaks.position());
    // Covers what follows the last boundary; adds 0 when that was the end of the text.
    stretchTo(int(text.size()));
    return longest;
}

QString HtmlBudget::line(const QString& sentence)
{
    return QStringLiteral("<p><i>%1</i></p>").arg(sentence.toHtmlEscaped());
}
