#pragma once

#include "wizard/TextPage.h"

// The single page of a task that this version does not have yet. It says
// so and offers Back to the intro page.
class NotAvailablePage : public TextPage
{
    Q_OBJECT

public:
    NotAvailablePage(const QString& title, QWidget* parent);

    void initializePage() override;
    void cleanupPage() override;
};
