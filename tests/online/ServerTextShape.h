#pragma once

#include "online/ServerText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

// What Qt's own reader builds from the HTML that ServerText keeps of a text:
// the document a window lays out. It may hold paragraphs and lines, one
// level of list, formats of weight, slant and underline, links to the web
// and, as far as the limits let it, pictures at web addresses; no table,
// frame or list inside a list, and no size, face, height or margin of the
// text's own.
class ServerTextShape
{
public:
    explicit ServerTextShape(const QString& html) { document.setHtml(html); }

    QString plainText() const { return document.toPlainText(); }

    // What the document holds that kept text may not, its links and
    // pictures read against base; empty when nothing.
    QString problem(const ServerText::Limits& limits, const QUrl& base = QUrl()) const
    {
        // Qt gives each picture an empty frame of its own, in the flow of the text.
        for (const QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (qobject_cast<const QTextTable*>(frame))
                return QStringLiteral("a table");
            if (frame->lastPosition() >= frame->firstPosition()
                || frame->frameFormat().position() != QTextFrameFormat::InFlow)
                return QStringLiteral("a frame");
        }
        // Besides the limits, the lines that tell what was cut.
        const int told = 10;
        if (document.blockCount() > limits.blocks + told)
            return QStringLiteral("%1 blocks").arg(document.blockCount());
        int characters = 0;
        int pictures = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            if (format.indent() != 0 || format.hasProperty(QTextFormat::LineHeight)
                || qAbs(format.leftMargin()) > 40 || qAbs(format.topMargin()) > 40
                || qAbs(format.bottomMargin()) > 40 || qAbs(format.rightMargin()) > 40)
                return QStringLiteral("a block of a layout of its own");
            if (const QTextList* list = block.textList()) {
                if (list->format().indent() != 1)
                    return QStringLiteral("a list inside a list");
                if (list->count() > limits.listItems)
                    return QStringLiteral("a list of %1 items").arg(list->count());
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                characters += codePoints(it.fragment().text());
                if (format.hasProperty(QTextFormat::FontPixelSize)
                    || format.hasProperty(QTextFormat::FontFamily)
                    || format.hasProperty(QTextFormat::FontPointSize))
                    return QStringLiteral("a size or face of the text's own");
                if (format.isAnchor() && !isWeb(base, format.anchorHref()))
                    return QStringLiteral("a link to %1").arg(format.anchorHref());
                if (format.isImageFormat()) {
                    const QTextImageFormat image = format.toImageFormat();
                    if (++pictures > limits.pictures || !isWeb(base, image.name())
                        || image.hasProperty(QTextFormat::ImageWidth)
                        || image.hasProperty(QTextFormat::ImageHeight))
                        return QStringLiteral("a picture %1").arg(image.name());
                }
            }
        }
        // The places to break that long words get, and the lines that tell what was cut.
        if (characters > limits.characters + limits.characters / ServerText::MaxWordLength + 1000)
            return QStringLiteral("%1 characters").arg(characters);
        return QString();
    }

    // What is wrong with the size of kept, what is kept of read bytes of a
    // text; empty when nothing. It is at most six times what was read,
    // besides the lines that say what was cut, whatever the address that
    // its links are read against: a character read is written at most as
    // one escape (&quot;, six bytes), and a tag of the program's answers one
    // of the server's at least as long, but for the end of a paragraph or a
    // format, which at most doubles a piece of one character. A relative
    // address is written as the text gives it, not read against the base.
    static QString sizeProblem(const QString& kept, qint64 read)
    {
        const qint64 written = kept.toUtf8().size();
        if (written <= 6 * read + 1000)
            return QString();
        return QStringLiteral("%1 bytes kept of %2 read").arg(written).arg(read);
    }

private:
    // Characters as the limits count them: a character past U+FFFF is one,
    // not the two UTF-16 units that hold it.
    static int codePoints(const QString& text)
    {
        return text.size()
            - int(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); }));
    }

    static bool isWeb(const QUrl& base, const QString& address)
    {
        const QUrl url = base.resolved(QUrl(address));
        return !url.host().isEmpty()
            && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    }

    QTextDocument document;
};
