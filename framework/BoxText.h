#pragma once

#include "core/RichText.h"

#include <QString>

// The text of a message box. A QString is shown as plain text whatever it
// looks like: a name of an <img> from a server stays a name instead of
// reading a file and growing the box past the screen. Only RichText, the
// program's own markup, is laid out as rich text.
class BoxText
{
public:
    BoxText(const QString& plain)
        : content(plain)
    {
    }
    BoxText(const RichText& rich)
        : content(rich.toString())
        , rich(true)
    {
    }

    const QString& text() const { return content; }
    bool isRich() const { return rich; }
    Qt::TextFormat format() const { return rich ? Qt::RichText : Qt::PlainText; }
    // What the box says, without markup.
    QString plainText() const;

private:
    QString content;
    bool rich = false;
};
