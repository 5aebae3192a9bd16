/*
 * Puts a title over one word-wrapped label, which the stretch below it keeps at the top; setText()
 * swaps the words in place.
 */
#include "wizard/TextPage.h"

#include <QLabel>
#include <QVBoxLayout>

TextPage::TextPage(const QString& title, const QString& text, Role role, QWidget* parent)
    : QWizardPage(parent)
    , role(role)
{
    setTitle(title);
    label = new QLabel(text, this);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addStretch();
}

void TextPage::setText(const QString& text)
{
    label->setText(text);
}
