#pragma once

#include <QStyledItemDelegate>

// An item delegate that reports an in-place edit the model did not store,
// so that the window can tell the user instead of dropping it silently.
class CheckedItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void editRefused(const QModelIndex& index) const;
};
