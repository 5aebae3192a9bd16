#include "wizard/TextPage.h"

#include <QLabel>
#include <QVBoxLayout>

TextPage::TextPage(const QString& title, const QString& text, Role role, QWidget* parent)
    : QWizardPage(parent)
    , role(role)
{
    setTitle(title);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addStretch();
}
