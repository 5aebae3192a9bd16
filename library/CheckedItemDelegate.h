#pragma once

#include <QStyledItemDelegate>

#include <functional>

// An item delegate that reports an in-place edit the model did not store,
// so that the window can tell the user instead of dropping it silently.
class CheckedItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Stores an edit in place of the model's setData; false when refused at once.
    using Store = std::function<bool(const QModelIndex& index, const QVariant& value)>;

    using QStyledItemDelegate::QStyledItemDelegate;

    void setStore(Store edits) { store = std::move(edits); }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void editRefused(const QModelIndex& index) const;

private:
    Store store;
};
