/*
 * Creates the single page of the backup viewing task as a child of the given wizard.
 */
#include "wizard/ManageBackupsPages.h"

#include "wizard/ManageBackupsManagePage.h"

QVector<QWizardPage*> ManageBackupsPages::createPages(QWidget* wizard)
{
    return { new ManageBackupsManagePage(wizard) };
}
