#pragma once

#include "storage/LibraryOutcome.h"
#include "storage/TreeItemData.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QVector>

#include <functional>

class TreeNode;

// The one tree of every model's folders and logs. Children are fetched from
// the loader the first time a node is looked at; every change is stored by
// the items before the tree changes. The windows' changes go aside: their
// writes run where a wait for another program's lock on the library holds
// up no window, and the tree changes once they were done.
class TreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Called with null it returns a list whose first node is the root;
    // otherwise the new children of the given node.
    using Loader = std::function<QList<TreeNode*>(TreeNode* parent)>;
    // What became of a change handed aside.
    using Said = std::function<void(const LibraryOutcome&)>;
    // Runs a write where waiting costs the window nothing, and hands its
    // outcome to said on the tree's thread, unless receiver is gone by then;
    // unstored says in the user's words what a failure loses.
    using Aside = std::function<void(
        QObject* receiver, const QString& unstored, TreeItemData::Write write, Said said)>;

    static const char* const mimeType;

    TreeModel(const QStringList& headers, Loader loader, Aside aside, QObject* parent = nullptr);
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

    // The changes of the windows, handed aside. Each is false when the tree
    // refuses it at once; otherwise said hears what became of it, unless
    // receiver is gone by then, once the tree shows it where it was done.
    // A row that went meanwhile is left as it is.
    bool editAside(const QModelIndex& index, const QVariant& value, QObject* receiver, Said said);
    bool removeAside(const QModelIndex& index, QObject* receiver, Said said);
    // A drop of a row of this tree onto parent, as dropMimeData takes it.
    bool dropAside(
        const QMimeData* data, int column, const QModelIndex& parent, QObject* receiver, Said said);
    // As insertItem; the item is shown at the end of parent's rows.
    bool insertAside(TreeItemData* item, const QModelIndex& parent, QObject* receiver, Said said);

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
    TreeNode* nodeForIndex(const QModelIndex& index) const;
    void fetch(TreeNode* node) const;
    QModelIndex indexForNode(TreeNode* node) const;
    // Whether node is a node of this tree right now.
    bool isLiveNode(const TreeNode* node) const;
    // The node of this tree that data carries as dropped on parent; null when none.
    TreeNode* droppedNode(const QMimeData* data, int column, const QModelIndex& parent) const;
    // Whether moved may go below to, and the write that stores that; empty when not.
    TreeItemData::Write moveWrite(TreeNode* moved, TreeNode* to) const;
    // The name the tree shows for node.
    static QString nameOf(const TreeNode* node);
    void placeMoved(TreeNode* moved, TreeNode* to, int row);
    void placeInserted(TreeItemData* item, TreeNode* parent, int row);
    void dropNode(TreeNode* node);
    // The node of a row that still stands where it was looked up: a persistent
    // index of it, or, for an invalid index, the root of the load numbered
    // rootOfLoad (-1: none).
    TreeNode* stillThere(const QPersistentModelIndex& index, int rootOfLoad) const;

    Loader loader;
    Aside aside;
    TreeNode* root = nullptr;
    QVector<QVariant> headers;
    QIcon folderIcon;
    QIcon fileIcon;
    QPersistentModelIndex active;
    int reloads = 0; // how often the tree was loaded afresh
};
