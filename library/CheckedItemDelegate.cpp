/*
 * Writes the value of an editor's user property to the model, or to the store function when one is
 * set, and signals a refusal.
 */
#include "library/CheckedItemDelegate.h"

#include <QMetaProperty>

void CheckedItemDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QByteArray property = editor->metaObject()->userProperty().name();
    const QVariant value = editor->property(property.constData());
    if (!(store ? store(index, value) : model->setData(index, value, Qt::EditRole)))
        emit editRefused(index);
}
