/*
 * Gives a task one page that carries its title and says it is not available.
 */
#include "wizard/PlaceholderPages.h"

#include "wizard/NotAvailablePage.h"

QVector<QWizardPage*> PlaceholderPages::createPages(QWidget* wizard)
{
    return { new NotAvailablePage(title(), wizard) };
}
