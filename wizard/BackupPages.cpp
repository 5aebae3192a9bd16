/*
 * Creates the pages of the backup task and wires the three that exchange data. Paths go from the
 * selection page to the information and progress pages, and the backup's place goes from the
 * information page to the progress page.
 */
#include "wizard/BackupPages.h"

#include "wizard/BackupBackupProgressPage.h"
#include "wizard/BackupInformationPage.h"
#include "wizard/BackupSelectionPage.h"
#include "wizard/TextPage.h"

// The order of the returned list has to agree with firstPage() and lastPage(): five pages, at 0 to
// 4. The wizard is passed to each as the parent.
QVector<QWizardPage*> BackupPages::createPages(QWidget* wizard)
{
    const QString pageTitle = tr("Corvex Transmitter Backup");
    auto* intro = new TextPage(pageTitle,
        tr("This wizard will guide you through a backup process of your ZARN Corvex transmitter."),
        TextPage::Introduction, wizard);
    auto* selection = new BackupSelectionPage(wizard);
    auto* information = new BackupInformationPage(wizard);
    auto* progress = new BackupBackupProgressPage(wizard);
    auto* finish = new TextPage(
        pageTitle, tr("The transmitter backup has been successfully created."), TextPage::Closing, wizard);
    connectBackupPages(selection, information, progress);
    return { intro, selection, information, progress, finish };
}

void BackupPages::connectBackupPages(
    BackupSelectionPage* selection, BackupInformationPage* information, BackupBackupProgressPage* progress)
{
    // The paths must arrive before the selection page's validatePage() returns, as the information
    // page shows them on entry.
    QObject::connect(selection, &BackupSelectionPage::pathsSelected, information,
        &BackupInformationPage::setBackupPaths, Qt::DirectConnection);
    // The progress page listens to the same signal, so a selection collected again after the disk
    // came back reaches it too.
    QObject::connect(selection, &BackupSelectionPage::pathsSelected, progress,
        &BackupBackupProgressPage::setBackupPaths, Qt::DirectConnection);
    // Has to be direct: the information page shows the paths right after its emit, and a queued
    // call would leave it with the old ones.
    QObject::connect(information, &BackupInformationPage::selectionWanted, selection,
        &BackupSelectionPage::collectAgain, Qt::DirectConnection);
    QObject::connect(information, &BackupInformationPage::saveLocationChanged, progress,
        &BackupBackupProgressPage::setBackupInfo, Qt::DirectConnection);
}
