#include "library/CheckedItemDelegate.h"

#include <QMetaProperty>

void CheckedItemDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (!model->setData(index, editor->property(property.constData()), Qt::EditRole))
        emit editRefused(index);
}
