#pragma once

#include "wizard/TransmitterPages.h"

// A task whose pages this version of Voltrim does not have yet: one page
// that says so. It keeps the intro page's links and the page ids of the
// later tasks where they belong.
class PlaceholderPages : public TransmitterPages
{
public:
    using TransmitterPages::TransmitterPages;

    int firstPage() override { return 0; }
    int lastPage() override { return 0; }
    QVector<QWizardPage*> createPages(QWidget* wizard) override;
};
