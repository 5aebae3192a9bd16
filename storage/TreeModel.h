#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QVector>

#include <functional>

class TreeItemData;
class TreeNode;

// The one tree of every model's folders and logs. Children are fetched from
// the loader the first time a node is looked at; every change is stored by
// the items before the tree changes.
class TreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Called with null it returns a list whose first node is the root;
    // otherwise the new children of the given node.
    using Loader = std::function<QList<TreeNode*>(TreeNode* parent)>;

    static const char* const mimeType;

    TreeModel(const QStringList& headers, Loader loader, QObject* parent = nullptr);
    ~TreeModel() override;

    void setIcons(const QIcon& folderIcon, const QIcon& fileIcon);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;

    // Deletes the stored rows first; a row whose deletion fails stays, and
    // the result is then false.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
        const QModelIndex& destinationParent, int destinationChild) override;

    // Stores item below parent and inserts it at row (negative: at the end).
    // The model owns item in every case; a refused item is deleted.
    bool insertItem(int row, TreeItemData* item, const QModelIndex& parent);
    // Shows item, whose row the library holds already, at the end of
    // parent's children, unless the tree fetched that row meanwhile. The
    // item shown for the row, or null when parent cannot hold it; the model
    // owns item in every case.
    TreeItemData* placeItem(TreeItemData* item, const QModelIndex& parent);

    // The open log, shown in bold with every folder above it. The mark
    // follows moves and is cleared when its row goes.
    void setActiveIndex(const QModelIndex& index);
    QModelIndex activeIndex() const;

    QModelIndex findIndexById(int id) const;
    int folderId(const QModelIndex& index) const;
    int fileId(const QModelIndex& index) const;
    bool isFolder(const QModelIndex& index) const;
    // The item behind an index; null for the invalid index.
    TreeItemData* item(const QModelIndex& index) const;

    // Throws every node away and loads the tree again; clears the mark.
    void reload();

private:
    // Inserts item below parent at row (negative: at the end), stored first
    // unless the library holds it already; a refused item is deleted.
    bool addItem(int row, TreeItemData* item, const QModelIndex& parent, bool store);
    TreeNode* nodeForIndex(const QModelIndex& index) const;
    void fetch(TreeNode* node) const;
    QModelIndex indexForNode(TreeNode* node) const;
    // Whether node is a node of this tree right now.
    bool isLiveNode(const TreeNode* node) const;

    Loader loader;
    TreeNode* root = nullptr;
    QVector<QVariant> headers;
    QIcon folderIcon;
    QIcon fileIcon;
    QPersistentModelIndex active;
};
