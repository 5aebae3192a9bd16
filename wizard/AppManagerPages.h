/*
 * Describes a wizard section of one page: its title and description go to the base class, and both
 * page bounds are 0.
 */
#pragma once

#include "wizard/TransmitterPages.h"

#include <QCoreApplication>

// The Lua app manager: one page.
class AppManagerPages : public TransmitterPages
{
    Q_DECLARE_TR_FUNCTIONS(AppManagerPages)

public:
    AppManagerPages()
        : TransmitterPages(tr("Lua App Manager"), tr("Manage Lua applications in your Corvex transmitter."))
    {
    }

    int firstPage() override { return 0; }
    int lastPage() override { return 0; }
    QVector<QWizardPage*> createPages(QWidget* wizard) override;
};
