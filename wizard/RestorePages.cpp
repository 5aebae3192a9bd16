/*
 * Creates the four pages of the restore task and passes the chosen backup from the selection page
 * to the progress page.
 */
#include "wizard/RestorePages.h"

#include "wizard/RestoreProgressPage.h"
#include "wizard/RestoreSelectionPage.h"
#include "wizard/TextPage.h"

QVector<QWizardPage*> RestorePages::createPages(QWidget* wizard)
{
    const QString pageTitle = tr("Corvex Transmitter Recovery");
    auto* intro = new TextPage(pageTitle,
        tr("This wizard will guide you through restoring your ZARN Corvex transmitter from backup."),
        TextPage::Introduction, wizard);
    auto* selection = new RestoreSelectionPage(wizard);
    auto* progress = new RestoreProgressPage(wizard);
    auto* finish = new TextPage(
        pageTitle, tr("Your transmitter has been successfully recovered."), TextPage::Closing, wizard);
    // The selection page emits this while it is being validated, so the progress page has its
    // source before the wizard enters it.
    QObject::connect(
        selection, &RestoreSelectionPage::backupSelected, progress, &RestoreProgressPage::setBackupSource);
    // The order sets the page offsets and has to match firstPage() 0 and lastPage() 3.
    return { intro, selection, progress, finish };
}
