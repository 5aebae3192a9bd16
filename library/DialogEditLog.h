#pragma once

#include <QDialog>
#include <QPersistentModelIndex>

struct LibraryOutcome;

class QLineEdit;
class QTextEdit;
class TreeModel;

// Changes the name and the comment of one stored log. The dialog follows its
// row while the tree changes and closes when the row goes. The changes are
// stored aside, and the dialog closes once they are.
class DialogEditLog : public QDialog
{
    Q_OBJECT

public:
    DialogEditLog(TreeModel* model, QWidget* parent, QModelIndex index);

public slots:
    void accept() override;

private:
    void closeIfRowGone();
    // Stores the comment once the name was stored.
    void storeComment();
    void sayRefused(const LibraryOutcome& outcome);

    TreeModel* model;
    QPersistentModelIndex nameIndex;
    QPersistentModelIndex commentIndex;
    QLineEdit* name;
    QTextEdit* description;
};
