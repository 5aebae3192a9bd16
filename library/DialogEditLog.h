#pragma once

#include <QDialog>
#include <QPersistentModelIndex>

class QAbstractItemModel;
class QLineEdit;
class QTextEdit;

// Changes the name and the comment of one stored log. The dialog follows its
// row while the tree changes and closes when the row goes.
class DialogEditLog : public QDialog
{
    Q_OBJECT

public:
    DialogEditLog(QAbstractItemModel* model, QWidget* parent, QModelIndex index);

public slots:
    void accept() override;

private:
    void closeIfRowGone();

    QAbstractItemModel* model;
    QPersistentModelIndex nameIndex;
    QPersistentModelIndex commentIndex;
    QLineEdit* name;
    QTextEdit* description;
};
