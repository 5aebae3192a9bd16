#pragma once

#include <QString>

// Texts from logs, files and devices shown as they are written, never as markup.

// For a menu entry: a menu reads "&" as the mark of a shortcut letter, so
// every "&" is doubled.
QString menuText(const QString& text);

// For a label or tool tip that guesses whether its text is rich: a text that
// would pass for markup becomes rich text showing it as it is. Message boxes
// need none of it: MessageBox shows a QString as plain text.
QString labelText(const QString& text);
