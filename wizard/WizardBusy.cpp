/*
 * Ties the disabled buttons and the wait cursor to one object's lifetime, so an early return ends
 * them too.
 */
#include "wizard/WizardBusy.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QWizard>

WizardBusy::WizardBusy(QWizard* wizard)
    : wizard(wizard)
{
    setButtonsEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WizardBusy::~WizardBusy()
{
    // Qt stacks override cursors, so the constructor's set needs exactly one restore.
    QGuiApplication::restoreOverrideCursor();
    setButtonsEnabled(true);
}

void WizardBusy::setButtonsEnabled(bool enabled)
{
    for (QWizard::WizardButton which : { QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton })
        wizard->button(which)->setEnabled(enabled);
}
