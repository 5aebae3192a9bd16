#pragma once

#include "storage/TreeItemData.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class DatabaseManager;
class TreeNode;

// A folder or a log of a model in the library tree, stored in the folders or
// logs table of the library. An item made outside the tree learns its
// library from the item it is inserted below.
class ModelFolderTree : public TreeItemData
{
    Q_DECLARE_TR_FUNCTIONS(ModelFolderTree)

public:
    ModelFolderTree(int id, bool isFolder, int modelId, const QString& name, const QString& comment,
        const QDateTime& date);

    int columnCount() const override;
    QVariant data(int column, const TreeNode* node) const override;
    QVariant userData(int column) const override;
    Write edit(int column, const QVariant& value) const override;
    void takeEdit(int column, const QVariant& value) override;
    Write removal() const override;
    Write move(const TreeItemData* newParent) const override;
    Write insertion(TreeItemData* child, std::shared_ptr<int> newId) override;

    // The loader of the library tree of library.
    static QList<TreeNode*> loadChildren(DatabaseManager* library, TreeNode* parent);
    // Titles of the tree's columns.
    static QStringList headers();

    // By column: name, comment, date text ("yyyy.MM.dd hh:mm" or empty).
    QString texts[3];
    int modelId;
    DatabaseManager* library = nullptr;
};
