/*
 * Strips the markup from rich box text; plain text passes unchanged.
 */
#include "framework/BoxText.h"

#include <QTextDocumentFragment>

QString BoxText::plainText() const
{
    return rich ? QTextDocumentFragment::fromHtml(content).toPlainText() : content;
}
