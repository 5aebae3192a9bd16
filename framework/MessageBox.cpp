#include "framework/MessageBox.h"

MessageBox::MessageBox(
    Icon icon, const QString& title, const BoxText& text, StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, QString(), buttons, parent)
{
    setText(text);
}

void MessageBox::setText(const BoxText& text)
{
    // The format first: a text set while the box still guesses is parsed,
    // and the pictures it names are read, before the format could change.
    setTextFormat(text.format());
    QMessageBox::setText(text.text());
}

BoxText MessageBox::boxText() const
{
    return textFormat() == Qt::RichText ? BoxText(RichText(text())) : BoxText(text());
}
