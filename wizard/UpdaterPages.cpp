/*
 * Builds the nine pages of the update task in the order in which they are shown and wires what
 * passes between them. The update picked on the check page goes to the overview page, and the
 * files checked there go to the progress page; the three backup pages are wired among themselves
 * by the backup task's own function.
 */
#include "wizard/UpdaterPages.h"

#include "wizard/BackupBackupProgressPage.h"
#include "wizard/BackupInformationPage.h"
#include "wizard/BackupPages.h"
#include "wizard/BackupSelectionPage.h"
#include "wizard/TextPage.h"
#include "wizard/UpdateBackupSettingsPromptPage.h"
#include "wizard/UpdateCheckPage.h"
#include "wizard/UpdateProgressPage.h"
#include "wizard/UpdateUpdateOverviewPage.h"

QVector<QWizardPage*> UpdaterPages::createPages(QWidget* wizard)
{
    const QString pageTitle = tr("Corvex Transmitter Update");
    auto* intro = new TextPage(pageTitle,
        tr("This wizard will guide you through the updating process of your ZARN Corvex transmitter."),
        TextPage::Introduction, wizard);
    auto* check = new UpdateCheckPage(wizard);
    auto* prompt = new UpdateBackupSettingsPromptPage(wizard);
    auto* selection = new BackupSelectionPage(wizard);
    auto* information = new BackupInformationPage(wizard);
    auto* backup = new BackupBackupProgressPage(wizard);
    auto* overview = new UpdateUpdateOverviewPage(wizard);
    auto* progress = new UpdateProgressPage(wizard);
    auto* finish = new TextPage(pageTitle,
        tr("The update files have been successfully installed to the transmitter. Please disconnect it from "
           "your PC and reboot."),
        TextPage::Closing, wizard);
    BackupPages::connectBackupPages(selection, information, backup);
    // Direct, so the slot has run when the emit returns: the overview page holds the update before
    // the check page does anything further.
    QObject::connect(check, &UpdateCheckPage::selectedUpdateChanged, overview,
        &UpdateUpdateOverviewPage::setSelectedUpdate, Qt::DirectConnection);
    QObject::connect(overview, &UpdateUpdateOverviewPage::filesToUpdateSelected, progress,
        &UpdateProgressPage::setFilesToUpdate, Qt::DirectConnection);
    // firstPage() and lastPage() count on this order: intro is at 0 and finish at 8, so a page
    // added or removed here changes lastPage() as well.
    return { intro, check, prompt, selection, information, backup, overview, progress, finish };
}
