/*
 * Shows the backup list above a read-only description and deletes a backup from the context menu.
 * The description follows the current row of the view. Entering the page reloads the list and
 * allows Back, and leaving it with Back restores the wizard's option. Deletion runs through the
 * backups model, which reports its outcome to a callback.
 */
#include "wizard/ManageBackupsManagePage.h"

#include "framework/UserPrompt.h"
#include "transmitter/BackupsModel.h"
#include "wizard/BackupsView.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>

ManageBackupsManagePage::ManageBackupsManagePage(QWidget* parent)
    : QWizardPage(parent)
    , view(new BackupsView(this))
    , description(new QTextEdit(this))
{
    setTitle(tr("Backups viewer"));
    setButtonText(QWizard::FinishButton, tr("Close"));
    setFinalPage(true);
    description->setReadOnly(true);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        view, &QWidget::customContextMenuRequested, this, &ManageBackupsManagePage::onCustomMenuRequested);
    // The description column is hidden in the view, but its data can still be read through the
    // sibling index. When no row is current, the text is emptied.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            if (current.isValid())
                description->setPlainText(
                    current.siblingAtColumn(BackupsModel::Description).data().toString());
            else
                description->clear();
        });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addSpacing(10);
    layout->addWidget(new QLabel(tr("Description"), this));
    layout->addWidget(description);
}

void ManageBackupsManagePage::initializePage()
{
    // This last page offers Back to the intro page.
    wizard()->setOption(QWizard::NoBackButtonOnLastPage, false);
    view->backups()->refresh();
    // The selection is dropped after the reload, so the page opens with no backup chosen.
    view->clearSelection();
    description->clear();
}

void ManageBackupsManagePage::cleanupPage()
{
    // The option belongs to the whole wizard, so it is set back here for the last pages of the
    // other tasks. QWizard calls this when the user goes Back.
    wizard()->setOption(QWizard::NoBackButtonOnLastPage, true);
    QWizardPage::cleanupPage();
}

void ManageBackupsManagePage::onCustomMenuRequested(const QPoint& point)
{
    // A click below the last row hits no item and opens no menu.
    if (!view->indexAt(point).isValid())
        return;
    QMenu menu(this);
    QAction* remove = menu.addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Delete backup"));
    // The point arrives in the viewport's coordinates, so the viewport does the mapping to the
    // screen, not the view with its header. Anything but the delete action ends here.
    if (UserPrompt::execMenu(&menu, view->viewport()->mapToGlobal(point)) != remove)
        return;
    // Nothing is removed before the user agrees. A failure is told later, from the callback, since
    // removeAside does not hand its outcome back directly.
    if (!UserPrompt::question(
            this, tr("Delete backup"), tr("Do you really want to permanently remove the backup?")))
        return;
    // The list stays usable while the backup goes, however long another
    // program holds the library.
    view->backups()->removeAside(
        view->sourceRow(view->indexAt(point)), [this](const LibraryOutcome& outcome) {
            if (!outcome.done)
                UserPrompt::critical(
                    this, tr("Error"), outcome.message(tr("There was an error while removing the backup.")));
        });
}
