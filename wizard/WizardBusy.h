#pragma once

class QWizard;

// While a page gathers what it hands on: the wizard's Back, Next and Cancel
// buttons are disabled and the busy cursor shows, until this goes out of scope.
class WizardBusy
{
public:
    explicit WizardBusy(QWizard* wizard);
    ~WizardBusy();

    WizardBusy(const WizardBusy&) = delete;
    WizardBusy& operator=(const WizardBusy&) = delete;

private:
    void setButtonsEnabled(bool enabled);

    QWizard* wizard;
};
