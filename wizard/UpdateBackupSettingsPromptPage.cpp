/*
 * Puts an extra button into the wizard's shared row while the user is at or past this page, and
 * takes it out again when the page is cleaned up. The button only sets a flag around one call of
 * next(); nextId() reads that flag to choose the step. As the row belongs to the wizard, the show
 * and hide events keep the button in step with the page.
 */
#include "wizard/UpdateBackupSettingsPromptPage.h"

#include "wizard/TransmitterWizard.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

UpdateBackupSettingsPromptPage::UpdateBackupSettingsPromptPage(QWidget* parent)
    : QWizardPage(parent)
{
    setTitle(tr("Corvex Transmitter Update"));
    QString text = tr("Your transmitter settings will be backed up in the next step.\n\nWe strongly "
                      "recommend you to perform this step. However, if you have already backed up "
                      "your settings\nor just don't want to do the backup you can skip directly to "
                      "the updater.");
    // The label wraps by itself: a single line break inside a sentence would
    // cut it in the middle of a line. Paragraph breaks stay.
    text.replace(QRegularExpression(QStringLiteral("(?<!\n)\n(?!\n)")), QStringLiteral(" "));
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addStretch();
}

void UpdateBackupSettingsPromptPage::initializePage()
{
    TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return;
    savedLayout = wizard->standardButtonLayout();
    // Inserting at Next's index puts the new button directly before Next.
    QList<QWizard::WizardButton> withSkip = savedLayout;
    withSkip.insert(withSkip.indexOf(QWizard::NextButton), QWizard::CustomButton1);
    wizard->setButtonLayout(withSkip);
    wizard->setButtonText(QWizard::CustomButton1, tr("Skip the backup"));
    skipButton = wizard->button(QWizard::CustomButton1);
    connect(skipButton, &QAbstractButton::clicked, this, &UpdateBackupSettingsPromptPage::onSkipClicked,
        Qt::UniqueConnection);
}

void UpdateBackupSettingsPromptPage::cleanupPage()
{
    // The old row can be put back only if initializePage saved one; a set skipButton is the sign
    // of that.
    if (skipButton) {
        disconnect(skipButton, nullptr, this, nullptr);
        skipButton = nullptr;
        wizard()->setButtonLayout(savedLayout);
    }
    QWizardPage::cleanupPage();
}

int UpdateBackupSettingsPromptPage::ownId() const
{
    const QWizard* frame = wizard();
    for (int id : frame->pageIds()) {
        if (frame->page(id) == this)
            return id;
    }
    return -1;
}

int UpdateBackupSettingsPromptPage::nextId() const
{
    // With this page at 12, Next leads to 13 and the skip to 16.
    return ownId() + (skip ? SkipDistance : 1);
}

void UpdateBackupSettingsPromptPage::onSkipClicked()
{
    // next() asks nextId() while it runs, so the flag must be set before it and cleared after it,
    // or a later plain Next would skip too.
    skip = true;
    wizard()->next();
    skip = false;
}

void UpdateBackupSettingsPromptPage::showEvent(QShowEvent* event)
{
    QWizardPage::showEvent(event);
    // Spontaneous events come from the window system, such as when the window is minimised; they
    // leave the button as it is.
    if (!event->spontaneous() && skipButton)
        skipButton->show();
}

void UpdateBackupSettingsPromptPage::hideEvent(QHideEvent* event)
{
    QWizardPage::hideEvent(event);
    if (!event->spontaneous() && skipButton)
        skipButton->hide();
}
