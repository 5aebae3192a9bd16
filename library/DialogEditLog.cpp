/*
 * Edits the name and description of one log row and stores them through the model in two steps.
 * accept() hands over the name, its callback goes on to storeComment(), and the callback of that
 * closes the dialog. A refusal at either step ends in sayRefused(), which keeps the dialog open
 * with the entered text.
 */
#include "library/DialogEditLog.h"

#include "framework/UserPrompt.h"
#include "library/DialogForms.h"
#include "storage/ModelFolderTree.h"
#include "storage/TreeModel.h"

#include <QLayout>
#include <QLineEdit>
#include <QTextEdit>

DialogEditLog::DialogEditLog(TreeModel* model, QWidget* parent, QModelIndex index)
    : QDialog(parent)
    , model(model)
{
    DialogForms::setUp(this, QStringLiteral("DialogEditLog"), QSize(498, 385), tr("Edit log file"));
    setSizeGripEnabled(true);
    QSplitter* splitter = DialogForms::addSplitter(this);
    const DialogForms::LogFields fields = DialogForms::addLogFields(
        splitter, QStringLiteral("group"), tr("Log properties"), tr("Name"), tr("Description"));
    name = fields.name;
    description = fields.description;
    DialogForms::addOkCancel(this, layout());

    // Whichever column the given index has, the name is column 0 and the comment column 1 of its
    // row.
    nameIndex = model->index(index.row(), 0, index.parent());
    commentIndex = model->index(index.row(), 1, index.parent());
    name->setText(nameIndex.data(Qt::DisplayRole).toString());
    if (const auto* item = dynamic_cast<const ModelFolderTree*>(model->item(index)))
        description->setPlainText(item->userData(3).toString());

    // Qt invalidates the persistent indexes of removed rows before it emits rowsRemoved, so the
    // slot need only test nameIndex; removal of other rows leaves it valid.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DialogEditLog::closeIfRowGone);
    connect(model, &QAbstractItemModel::modelReset, this, &DialogEditLog::closeIfRowGone);
}

void DialogEditLog::closeIfRowGone()
{
    if (!nameIndex.isValid())
        reject();
}

void DialogEditLog::accept()
{
    if (!nameIndex.isValid() || !commentIndex.isValid()) {
        reject();
        return;
    }
    // Nothing more is taken while the change is stored.
    setEnabled(false);
    // The name goes first and the comment follows only on success, so a refused name leaves the
    // stored comment untouched.
    const bool handed
        = model->editAside(nameIndex, name->text(), this, [this](const LibraryOutcome& outcome) {
              if (outcome.done)
                  storeComment();
              else
                  sayRefused(outcome);
          });
    // When the edit is not even taken, there is no outcome to show, so a default one stands in and
    // the dialog is enabled again.
    if (!handed)
        sayRefused(LibraryOutcome());
}

void DialogEditLog::storeComment()
{
    const bool handed = model->editAside(
        commentIndex, description->toPlainText(), this, [this](const LibraryOutcome& outcome) {
            // The base class is named on purpose: a plain accept() would call the override and
            // start storing again.
            if (outcome.done)
                QDialog::accept();
            else
                sayRefused(outcome);
        });
    if (!handed)
        sayRefused(LibraryOutcome());
}

void DialogEditLog::sayRefused(const LibraryOutcome& outcome)
{
    // Undoes the disabling in accept(), so that the user can correct the text and try again.
    setEnabled(true);
    UserPrompt::warning(this, tr("Error"),
        outcome.richMessage(RichText(
            tr("<b>Unable to change the log</b><br>The library did not accept the change."))));
}
