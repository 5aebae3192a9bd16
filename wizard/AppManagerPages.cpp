/*
 * Supplies the Lua app manager's single page, created anew on each call.
 */
#include "wizard/AppManagerPages.h"

#include "wizard/AppManagerPage.h"

QVector<QWizardPage*> AppManagerPages::createPages(QWidget* wizard)
{
    return { new AppManagerPage(wizard) };
}
