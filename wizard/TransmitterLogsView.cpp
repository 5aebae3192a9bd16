/*
 * Opens and closes the combo boxes of the model column while rows are painted, by comparing the
 * flags of the row with the state kept in editorsOpened. A changed flag therefore takes effect
 * when its row is next drawn.
 */
#include "wizard/TransmitterLogsView.h"

#include "wizard/ComboBoxItemDelegate.h"
#include "wizard/TransmitterLogsModel.h"

TransmitterLogsView::TransmitterLogsView(QWidget* parent)
    : QTreeView(parent)
{
    setItemDelegateForColumn(TransmitterLogsModel::ModelColumn, new ComboBoxItemDelegate(this));
    // Editors come from drawRow() alone, not from clicks or keys.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TransmitterLogsView::setModel(QAbstractItemModel* model)
{
    // The editors went with the old model's rows.
    editorsOpened.clear();
    QTreeView::setModel(model);
}

void TransmitterLogsView::drawRow(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const QModelIndex cell = index.siblingAtColumn(TransmitterLogsModel::ModelColumn);
    const Qt::ItemFlags nameFlags = index.siblingAtColumn(0).flags();
    // A log in the library keeps an editable model cell and loses only its check box, so both
    // cells are asked.
    const bool importable = (nameFlags & Qt::ItemIsUserCheckable) && (nameFlags & Qt::ItemIsEnabled)
        && (cell.flags() & Qt::ItemIsEditable);
    const QPersistentModelIndex key(cell);
    const bool opened = editorsOpened.value(key, false);
    // Opening and closing editors changes the view's widgets, not what it shows.
    auto* view = const_cast<TransmitterLogsView*>(this);
    if (importable && !opened) {
        view->openPersistentEditor(cell);
        editorsOpened.insert(key, true);
    } else if (!importable && opened) {
        // The log went into the library meanwhile.
        view->closePersistentEditor(cell);
        // Kept as false, so the editor can open again if the log becomes importable.
        editorsOpened.insert(key, false);
    }
    QTreeView::drawRow(painter, option, index);
}
