#pragma once

#include <QWizardPage>

class AppsManager;
class QHBoxLayout;
class QStatusBar;

// The wizard page of the Lua app manager. It hosts the manager and shows
// its status texts in a status bar placed in the wizard's own row of
// buttons, left of the buttons, while the page is shown.
class AppManagerPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit AppManagerPage(QWidget* parent);

    void initializePage() override;
    void cleanupPage() override;

    AppsManager* appsManager() const { return manager; }

private:
    // The wizard's row of buttons; null when its style builds none that can be found.
    QHBoxLayout* findButtonRow() const;

    AppsManager* manager = nullptr;
    QStatusBar* statusBar;
    QHBoxLayout* buttonRow = nullptr;
};
