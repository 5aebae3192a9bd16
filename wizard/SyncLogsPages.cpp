/*
 * Creates the two pages of the log sync in the order the wizard shows them, and passes the sync
 * page's result text to the closing page.
 */
#include "wizard/SyncLogsPages.h"

#include "wizard/SyncLogsSyncPage.h"
#include "wizard/TextPage.h"

QVector<QWizardPage*> SyncLogsPages::createPages(QWidget* wizard)
{
    auto* sync = new SyncLogsSyncPage(wizard);
    auto* finish = new TextPage(tr("Corvex Log Sync"),
        tr("Your log files have been successfully synchronized with Voltrim."), TextPage::Closing, wizard);
    finish->setFinalPage(true);
    QObject::connect(sync, &SyncLogsSyncPage::synchronized, finish, &TextPage::setText);
    return { sync, finish };
}
