/*
 * Reports Delete and Return as signals with the current index, and builds a menu of the columns
 * when the header asks for one. The editing flag links the overrides: a successful edit() sets it,
 * closeEditor() and editorDestroyed() clear it, and keyPressEvent() reads it to tell a Return
 * meant for the view from one during an edit.
 */
#include "library/DeletableTreeView.h"

#include "framework/UserPrompt.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

DeletableTreeView::DeletableTreeView(QWidget* parent)
    : QTreeView(parent)
{
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QHeaderView::customContextMenuRequested, this,
        &DeletableTreeView::onCustomHeaderMenuRequest);
}

void DeletableTreeView::setHeaderMenuEnabled(bool enabled)
{
    headerMenuEnabled = enabled;
}

void DeletableTreeView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Delete) {
        // Accepted even without a current item, so the key goes no further than this view.
        event->accept();
        if (currentIndex().isValid())
            emit deleteEvent(currentIndex());
        return;
    }
    // While an editor is open, Return falls through to the base class instead of being reported.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !editing) {
        event->accept();
        if (currentIndex().isValid())
            emit viewEnterEvent(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool DeletableTreeView::edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event)
{
    const bool opened = QTreeView::edit(index, trigger, event);
    // A refused request while an editor is open leaves that editor open.
    if (opened)
        editing = true;
    return opened;
}

void DeletableTreeView::editorDestroyed(QObject* editor)
{
    // Covers an editor that goes away without closeEditor(); a flag left set would keep Return
    // from being reported.
    editing = false;
    QTreeView::editorDestroyed(editor);
}

void DeletableTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    editing = false;
    QTreeView::closeEditor(editor, hint);
}

void DeletableTreeView::onCustomHeaderMenuRequest(QPoint pos)
{
    if (!headerMenuEnabled || !model())
        return;
    QMenu menu(this);
    for (int column = 0; column < model()->columnCount(); ++column) {
        QAction* action = menu.addAction(model()->headerData(column, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(!isColumnHidden(column));
        // The first column can't be hidden from this menu, so the menu can't empty the header that
        // it is opened from.
        action->setEnabled(column != 0);
        // Connected after setChecked(), so that setting the initial check mark does not already
        // change a column.
        connect(
            action, &QAction::toggled, this, [this, column](bool shown) { setColumnHidden(column, !shown); });
    }
    UserPrompt::execMenu(&menu, header()->mapToGlobal(pos));
}
