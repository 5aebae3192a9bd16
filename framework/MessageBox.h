#pragma once

#include "framework/BoxText.h"

#include <QMessageBox>

// The message box of the program: its text is plain unless it is RichText.
// A QMessageBox of its own guesses from the text whether it is markup, and a
// name from elsewhere that starts like a tag would be laid out as HTML.
class MessageBox : public QMessageBox
{
public:
    MessageBox(Icon icon, const QString& title, const BoxText& text, StandardButtons buttons = NoButton,
        QWidget* parent = nullptr);

    // Hides QMessageBox::setText, which keeps the format the box has.
    void setText(const BoxText& text);
    BoxText boxText() const;
};
