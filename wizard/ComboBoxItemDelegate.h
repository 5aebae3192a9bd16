#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

// The "Model" cell of a log: a combo box of the library's models. A change
// is written to the tree at once, which moves the log to that model.
class ComboBoxItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // A combo box that leaves the mouse wheel to the tree, so that scrolling
    // over a long list never changes a log's model by accident.
    class FilteredComboBox : public QComboBox
    {
    public:
        using QComboBox::QComboBox;

    protected:
        bool event(QEvent* event) override;
    };

    explicit ComboBoxItemDelegate(QObject* parent);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
