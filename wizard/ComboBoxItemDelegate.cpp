/*
 * Edits a cell through a combo box inside a small container widget. createEditor fills the box
 * with stored models, setEditorData selects the one the cell shows, and a change of the current
 * item emits commitData, which makes the view call setModelData. What goes back to the model is
 * the item's data, not its text.
 */
#include "wizard/ComboBoxItemDelegate.h"

#include "storage/ModelData.h"
#include "wizard/TransmitterLogsModel.h"

#include <QEvent>
#include <QHBoxLayout>

bool ComboBoxItemDelegate::FilteredComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        // An ignored wheel event goes on to the parent widget, which lets the list scroll under
        // the box.
        event->ignore();
        return false;
    }
    return QComboBox::event(event);
}

ComboBoxItemDelegate::ComboBoxItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* ComboBoxItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QWidget(parent);
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 1, 0, 1);
    auto* box = new FilteredComboBox(editor);
    box->setEditable(false);
    layout->addWidget(box);
    // Proposed models are not offered: only the stored ones, by their place in the list.
    const QVector<ModelData> models
        = index.data(TransmitterLogsModel::ModelsRole).value<QVector<ModelData>>();
    // Each item carries its position in the full list, which can differ from its row in the box.
    // With ids 5, 0 and 7 the box gets two items, carrying 0 and 2.
    for (int position = 0; position < models.size(); ++position) {
        if (models.at(position).id > 0)
            box->addItem(models.at(position).name, position);
    }
    auto* self = const_cast<ComboBoxItemDelegate*>(this);
    // Connected only after the box is filled, because the first addItem already changes the
    // current index from -1 to 0 and would commit a value nobody chose.
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), self,
        [self, editor] { emit self->commitData(editor); });
    return editor;
}

void ComboBoxItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = editor->findChild<FilteredComboBox*>();
    if (!box)
        return;
    // Showing the cell's value is no choice of the user's.
    const QSignalBlocker blocker(box);
    const QString shown = index.data(Qt::DisplayRole).toString();
    // With equal names the first match is selected.
    int item = box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item < 0) {
        // A proposed model: shown first although proposals are not offered.
        box->insertItem(0, shown, index.data(Qt::EditRole));
        item = 0;
    }
    box->setCurrentIndex(item);
    box->setEnabled(index.flags() & Qt::ItemIsEnabled);
}

void ComboBoxItemDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = editor->findChild<FilteredComboBox*>())
        model->setData(index, box->currentData(), Qt::EditRole);
}
