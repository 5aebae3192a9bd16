/*
 * Builds one link button per task and starts a task by changing what nextId returns for the length
 * of one next() call.
 */
#include "wizard/IntroPage.h"

#include "wizard/TransmitterPages.h"

#include <QCommandLinkButton>
#include <QVBoxLayout>
#include <QWizard>

IntroPage::IntroPage(const QVector<TransmitterPages*>& sets, int firstBase, QWidget* parent)
    : QWizardPage(parent)
{
    setButtonText(QWizard::FinishButton, tr("Exit"));
    auto* layout = new QVBoxLayout(this);
    int base = firstBase;
    for (TransmitterPages* set : sets) {
        auto* link = new QCommandLinkButton(set->title(), set->description(), this);
        link->setIcon(QIcon(QStringLiteral(":/Icons/Program/Resources/li-fw16x16.png")));
        // Page ids are handed out in blocks of 10 per set. With a firstBase of 1 the third set
        // starts at 21 plus its firstPage().
        const int first = base + set->firstPage();
        connect(link, &QCommandLinkButton::clicked, this, [this, first] {
            // The id must be set before next(), which asks nextId where to go. Going back to -1
            // afterwards makes this a final page again.
            nextPageId = first;
            wizard()->next();
            nextPageId = -1;
        });
        layout->addWidget(link);
        base += 10;
    }
}
