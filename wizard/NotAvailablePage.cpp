/*
 * Shows a fixed closing text and allows Back while the page is open. The option is the wizard's
 * own, so cleanupPage sets it again for other last pages.
 */
#include "wizard/NotAvailablePage.h"

#include <QWizard>

NotAvailablePage::NotAvailablePage(const QString& title, QWidget* parent)
    : TextPage(title, tr("This task is not available in this version of Voltrim."), Closing, parent)
{
}

void NotAvailablePage::initializePage()
{
    wizard()->setOption(QWizard::NoBackButtonOnLastPage, false);
}

void NotAvailablePage::cleanupPage()
{
    wizard()->setOption(QWizard::NoBackButtonOnLastPage, true);
    QWizardPage::cleanupPage();
}
