/*
 * Creates the app manager on the first visit, ties it to the wizard's disk signals, and swaps the
 * stretch at the front of the wizard's button row for a status bar. Leaving with Back undoes the
 * swap. Manager and row are kept between visits, and since both directions replace item 0 of the
 * row, they have to alternate.
 */
#include "wizard/AppManagerPage.h"

#include "wizard/AppsManager.h"
#include "wizard/TransmitterWizard.h"

#include <QHBoxLayout>
#include <QStatusBar>
#include <QVBoxLayout>

AppManagerPage::AppManagerPage(QWidget* parent)
    : QWizardPage(parent)
    , statusBar(new QStatusBar(this))
{
    setTitle(tr("Lua App Manager"));
    setButtonText(QWizard::FinishButton, tr("Close"));
    setFinalPage(true);
    new QVBoxLayout(this);
    statusBar->setSizeGripEnabled(false);
    statusBar->hide();
}

void AppManagerPage::initializePage()
{
    TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return;
    // This last page offers Back to the intro page.
    wizard->setOption(QWizard::NoBackButtonOnLastPage, false);
    // Done once; repeating it on each visit would double the connections.
    if (!manager) {
        manager = new AppsManager(this);
        connect(manager, &AppsManager::statusChanged, statusBar, &QStatusBar::showMessage);
        connect(manager, &AppsManager::error, manager, [this] { manager->setEnabled(false); });
        connect(wizard, &TransmitterWizard::diskLost, manager, &AppsManager::stop);
        connect(wizard, &TransmitterWizard::diskBack, manager, &AppsManager::refreshInstalled);
        layout()->addWidget(manager);
    }
    // Coming back undoes a disabling by a failed catalogue download.
    manager->setEnabled(true);
    // Comes after enabling, so that an error reported during this call leaves the manager
    // disabled.
    manager->setTransmitter(wizard->transmitter());

    if (!buttonRow)
        buttonRow = findButtonRow();
    if (!buttonRow)
        return;
    // The status bar takes the place of the stretch in front of the buttons.
    delete buttonRow->takeAt(0);
    buttonRow->insertWidget(0, statusBar);
    statusBar->show();
    buttonRow->invalidate();
}

void AppManagerPage::cleanupPage()
{
    if (wizard())
        wizard()->setOption(QWizard::NoBackButtonOnLastPage, true);
    if (buttonRow) {
        // Deletes the layout item only; the status bar widget survives for the next visit.
        delete buttonRow->takeAt(0);
        statusBar->hide();
        buttonRow->insertStretch(0, 1);
        buttonRow->invalidate();
    }
    QWizardPage::cleanupPage();
}

QHBoxLayout* AppManagerPage::findButtonRow() const
{
    for (QObject* child : wizard()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || !widget->layout())
            continue;
        QLayout* layout = widget->layout();
        for (int i = 0; i < layout->count(); ++i) {
            // Takes the first horizontal layout nested directly in a child widget's layout; for
            // widgets and spacers layout() is null and the cast fails harmlessly.
            if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(i)->layout()))
                return row;
        }
    }
    return nullptr;
}
