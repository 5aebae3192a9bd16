#pragma once

#include <QList>
#include <QPointer>
#include <QWizard>
#include <QWizardPage>

class QAbstractButton;

// Says that the transmitter is backed up next and offers "Skip the backup"
// in the wizard's row of buttons, which leads straight to the update's
// overview past the three backup pages.
class UpdateBackupSettingsPromptPage : public QWizardPage
{
    Q_OBJECT

public:
    // How many pages "Skip the backup" leaps: past the backup pages to the overview.
    static constexpr int SkipDistance = 4;

    explicit UpdateBackupSettingsPromptPage(QWidget* parent);

    void initializePage() override;
    void cleanupPage() override;
    int nextId() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void onSkipClicked();

private:
    int ownId() const;

    bool skip = false;
    QList<QWizard::WizardButton> savedLayout;
    // The wizard's custom button while this page has put it in the row.
    QPointer<QAbstractButton> skipButton;
};
