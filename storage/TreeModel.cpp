/*
 * Presents lazily loaded TreeNode objects as a Qt item model whose indexes carry the node's
 * address. A change takes two steps: the item yields a write, and only when that write has
 * succeeded do takeEdit, placeMoved, placeInserted or dropNode alter what is shown; placeItem
 * skips the write because its row is stored already. The synchronous methods run the write
 * themselves. The Aside methods hand it to the aside function and keep persistent indexes, which
 * are checked again when the outcome arrives, since the tree may have changed or been reloaded by
 * then.
 */
#include "storage/TreeModel.h"

#include "storage/TreeItemData.h"
#include "storage/TreeNode.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QMimeData>
#include <QPointer>

const char* const TreeModel::mimeType = "application/x-voltrim-treeview";

namespace {

const QDataStream::Version streamVersion = QDataStream::Qt_5_15;

// said, called only while receiver lives.
TreeModel::Said heardBy(QObject* receiver, TreeModel::Said said)
{
    // A QPointer turns null when its object is destroyed, so a late outcome does not reach a
    // dangling receiver. A null receiver silences said from the start.
    const QPointer<QObject> listener(receiver);
    return [listener, said = std::move(said)](const LibraryOutcome& outcome) {
        if (listener && said)
            said(outcome);
    };
}

} // namespace

TreeModel::TreeModel(const QStringList& titles, Loader loader, Aside aside, QObject* parent)
    : QAbstractItemModel(parent)
    , loader(std::move(loader))
    , aside(std::move(aside))
{
    for (const QString& title : titles)
        headers.append(title);
    // this-> is needed: the plain name means the constructor's parameter, which was moved from
    // above. The loader must supply a root, because columnCount and other methods read it without
    // a test.
    root = this->loader(nullptr).value(0);
}

QString TreeModel::nameOf(const TreeNode* node)
{
    return node->item->data(0, node).toString();
}

TreeModel::~TreeModel()
{
    delete root;
}

void TreeModel::setIcons(const QIcon& folder, const QIcon& file)
{
    folderIcon = folder;
    fileIcon = file;
}

void TreeModel::fetch(TreeNode* node) const
{
    if (node->loaded)
        return;
    // Set before the loader runs, so that a loader that leads back to this node does not load it
    // twice. An empty result counts as loaded too. No insertion is announced, because rowCount
    // fetches before it gives its first answer for a node.
    node->loaded = true;
    node->children = loader(node);
}

TreeNode* TreeModel::nodeForIndex(const QModelIndex& index) const
{
    // The invalid index stands for the root. The pointer is cast unchecked, so a valid index must
    // belong to this model.
    TreeNode* node
        = index.isValid() && index.internalPointer() ? static_cast<TreeNode*>(index.internalPointer()) : root;
    fetch(node);
    return node;
}

QModelIndex TreeModel::indexForNode(TreeNode* node) const
{
    if (!node || node == root)
        return QModelIndex();
    return createIndex(node->row(), 0, node);
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 has children; otherwise each further column would repeat the same subtree.
    if (parent.isValid() && parent.column() != 0)
        return QModelIndex();
    if (column < 0 || column >= columnCount())
        return QModelIndex();
    TreeNode* child = nodeForIndex(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    // The parent of a top-level row is root, which indexForNode turns into the invalid index that
    // Qt expects.
    return indexForNode(static_cast<TreeNode*>(index.internalPointer())->parent);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    // Counting loads the children, since nodeForIndex fetches. The base class's hasChildren asks
    // through here, so even that question reads a folder.
    return nodeForIndex(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex&) const
{
    return root->item->columnCount();
}

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TreeNode* node = nodeForIndex(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->item->data(index.column(), node);
    case Qt::DecorationRole:
        if (index.column() == 0)
            return node->item->isFolder ? folderIcon : fileIcon;
        return QVariant();
    case Qt::FontRole: {
        // Without a mark this falls back to root, which no valid index stands for.
        const TreeNode* activeNode
            = active.isValid() ? static_cast<TreeNode*>(active.internalPointer()) : root;
        if (node == activeNode || node->contains(activeNode)) {
            QFont font;
            font.setWeight(QFont::Bold);
            return font;
        }
        return QVariant();
    }
    case Qt::UserRole:
        return node->item->userData(index.column());
    default:
        return QVariant();
    }
}

bool TreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this || index.column() < 0)
        return false;
    TreeItemData* edited = nodeForIndex(index)->item;
    const TreeItemData::Write write = edited->edit(index.column(), value);
    // An empty write is a refusal and must not be called, as an empty std::function throws.
    // takeEdit waits for success, so a failed write leaves the old value on show.
    if (!write || !write())
        return false;
    edited->takeEdit(index.column(), value);
    emit dataChanged(index, index);
    return true;
}

bool TreeModel::editAside(const QModelIndex& index, const QVariant& value, QObject* receiver, Said said)
{
    if (!index.isValid() || index.model() != this || index.column() < 0)
        return false;
    TreeItemData::Write write = nodeForIndex(index)->item->edit(index.column(), value);
    if (!write)
        return false;
    // A persistent index follows the row when it moves and turns invalid when it is removed or the
    // model is reset. A node pointer kept until the outcome could dangle.
    const QPersistentModelIndex cell(index);
    // The message is built now and so names the entry as it was before the edit. The model is the
    // receiver given to aside, which keeps the lambda's this valid; heardBy watches over the
    // caller's receiver separately.
    aside(this, tr("The change of \"%1\" was not stored in the library.").arg(nameOf(nodeForIndex(index))),
        std::move(write),
        [this, cell, value, said = heardBy(receiver, std::move(said))](const LibraryOutcome& outcome) {
            if (outcome.done && cell.isValid()) {
                nodeForIndex(cell)->item->takeEdit(cell.column(), value);
                emit dataChanged(cell, cell);
            }
            said(outcome);
        });
    return true;
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return headers.value(section);
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    // A drop on the invalid index, such as the empty area of a view, goes to the root.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() != 0)
        return result;
    result |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    if (static_cast<TreeNode*>(index.internalPointer())->item->isFolder)
        result |= Qt::ItemIsDropEnabled;
    return result;
}

QStringList TreeModel::mimeTypes() const
{
    return { QString::fromLatin1(mimeType) };
}

QMimeData* TreeModel::mimeData(const QModelIndexList& indexes) const
{
    // One row per drag. A null result keeps the view from starting a drag at all.
    if (indexes.size() != 1 || !indexes.first().isValid())
        return nullptr;
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    // The address is written as 64 bits whatever the pointer size. It means something only within
    // this process and while the node lives, so droppedNode looks it up before using it.
    stream << qint64(quintptr(indexes.first().internalPointer()));
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(mimeType), payload);
    return mime;
}

Qt::DropActions TreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

// Compares addresses and never dereferences node, which may be an arbitrary number from a payload.
// The root is no match, so it cannot be dragged.
bool TreeModel::isLiveNode(const TreeNode* node) const
{
    // Only fetched nodes exist, so the search fetches nothing.
    QList<const TreeNode*> pending { root };
    while (!pending.isEmpty()) {
        const TreeNode* next = pending.takeLast();
        for (const TreeNode* child : next->children) {
            if (child == node)
                return true;
            pending.append(child);
        }
    }
    return false;
}

TreeNode* TreeModel::droppedNode(const QMimeData* data, int column, const QModelIndex& parent) const
{
    // Views send column -1 for a drop onto an item itself, so only columns above 0 are refused.
    if (column > 0 || !data || !data->hasFormat(QString::fromLatin1(mimeType)))
        return nullptr;
    if (parent.isValid() && parent.model() != this)
        return nullptr;
    QDataStream stream(data->data(QString::fromLatin1(mimeType)));
    stream.setVersion(streamVersion);
    qint64 identity = 0;
    stream >> identity;
    // The payload is only an address: honour it only for a node of this tree.
    auto* dragged = reinterpret_cast<TreeNode*>(quintptr(identity));
    if (stream.status() != QDataStream::Ok || !isLiveNode(dragged))
        return nullptr;
    return dragged;
}

bool TreeModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (TreeNode* dragged = droppedNode(data, column, parent))
        moveRows(indexForNode(dragged->parent), dragged->row(), 1, indexForNode(nodeForIndex(parent)), row);
    // The move is done; true would make the dragging view remove the dragged
    // row afterwards, deleting its stored row.
    return false;
}

bool TreeModel::dropAside(
    const QMimeData* data, int column, const QModelIndex& parent, QObject* receiver, Said said)
{
    TreeNode* dragged = droppedNode(data, column, parent);
    if (!dragged)
        return false;
    TreeNode* to = nodeForIndex(parent);
    TreeItemData::Write write = moveWrite(dragged, to);
    if (!write)
        return false;
    const QPersistentModelIndex moved(indexForNode(dragged));
    const QPersistentModelIndex destination(indexForNode(to));
    // The root's index is invalid, just like that of a row that went, so the number of the current
    // load is kept to tell the two apart.
    const int toRoot = to == root ? reloads : -1;
    aside(this, tr("The move of \"%1\" was not stored in the library.").arg(nameOf(dragged)),
        std::move(write),
        [this, moved, destination, toRoot, said = heardBy(receiver, std::move(said))](
            const LibraryOutcome& outcome) {
            TreeNode* node = stillThere(moved, -1);
            TreeNode* target = stillThere(destination, toRoot);
            // The checks of moveWrite are made again on the present tree: another move may have
            // put the node into target already, or put target below the node, and placing it then
            // would close a loop.
            if (outcome.done && node && target && node->parent != target && !node->contains(target))
                placeMoved(node, target, -1);
            said(outcome);
        });
    return true;
}

// Refuses a move within the same parent, so children cannot be reordered, and a move of a folder
// into itself or its own subtree, which would cut that branch off from the root. A null moved, as
// from a row out of range, is refused as well.
TreeItemData::Write TreeModel::moveWrite(TreeNode* moved, TreeNode* to) const
{
    if (!moved || moved->parent == to || to == moved || moved->contains(to) || !to->item->isFolder)
        return TreeItemData::Write();
    return moved->item->move(to->item);
}

bool TreeModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
    const QModelIndex& destinationParent, int destinationChild)
{
    if (count != 1)
        return false;
    TreeNode* moved = nodeForIndex(sourceParent)->child(sourceRow);
    TreeNode* to = nodeForIndex(destinationParent);
    const TreeItemData::Write write = moveWrite(moved, to);
    // The write runs on the calling thread, and the nodes stay where they are when it fails.
    if (!write || !write())
        return false;
    placeMoved(moved, to, destinationChild);
    return true;
}

// The caller must have ruled out a move within one parent or into the moved node's own subtree;
// beginMoveRows does not accept such moves as a change of parent.
void TreeModel::placeMoved(TreeNode* moved, TreeNode* to, int row)
{
    // Any row outside the list means the end: with 3 children, both -1 and 7 become 3.
    if (row < 0 || row > to->childCount())
        row = to->childCount();
    TreeNode* from = moved->parent;
    const int sourceRow = moved->row();
    // Announced with column-0 parents, which are the ones persistent indexes know.
    beginMoveRows(indexForNode(from), sourceRow, sourceRow, indexForNode(to), row);
    // The two parents differ, so taking the node out of one list does not shift row in the other.
    from->children.removeAt(sourceRow);
    moved->parent = to;
    to->children.insert(row, moved);
    endMoveRows();
}

bool TreeModel::insertItem(int row, TreeItemData* item, const QModelIndex& parent)
{
    // Each early return deletes the item through owned; release passes it on to the tree.
    std::unique_ptr<TreeItemData> owned(item);
    if (parent.isValid() && parent.model() != this)
        return false;
    TreeNode* node = nodeForIndex(parent);
    if (row < 0)
        row = node->childCount();
    // Logs hold no children.
    if (row > node->childCount() || !node->item->isFolder)
        return false;
    // The write must not touch the item, so it reports the new row's id through this shared
    // number. The row and the folder were checked first, so that nothing is stored that has no
    // place in the tree.
    auto newId = std::make_shared<int>(0);
    const TreeItemData::Write write = node->item->insertion(item, newId);
    if (!write || !write())
        return false;
    // The id is set before the item is shown, because views may ask about it as soon as the
    // insertion is announced.
    item->id = *newId;
    placeInserted(owned.release(), node, row);
    return true;
}

TreeItemData* TreeModel::placeItem(TreeItemData* item, const QModelIndex& parent)
{
    std::unique_ptr<TreeItemData> owned(item);
    if (parent.isValid() && parent.model() != this)
        return nullptr;
    TreeNode* node = nodeForIndex(parent);
    if (!node->item->isFolder)
        return nullptr;
    // A folder read from the library after the store already brings the item.
    for (const TreeNode* child : qAsConst(node->children)) {
        // The id alone does not decide: folder 5 and log 5 are different items. On a match the
        // item passed in is deleted, so the caller must go on with the returned pointer.
        if (child->item->id == item->id && child->item->isFolder == item->isFolder)
            return child->item;
    }
    placeInserted(owned.release(), node, -1);
    return item;
}

bool TreeModel::insertAside(TreeItemData* item, const QModelIndex& parent, QObject* receiver, Said said)
{
    // std::function needs a copyable callable, which a unique_ptr capture would prevent, hence the
    // shared holder. If the item is never placed, it is deleted with the last copy of the holder.
    auto held = std::make_shared<std::unique_ptr<TreeItemData>>(item);
    if (parent.isValid() && parent.model() != this)
        return false;
    // This fetches the folder's children before the write runs, so the new row cannot also arrive
    // through a later load and appear twice.
    TreeNode* node = nodeForIndex(parent);
    if (!node->item->isFolder)
        return false;
    auto newId = std::make_shared<int>(0);
    TreeItemData::Write write = node->item->insertion(item, newId);
    if (!write)
        return false;
    const QPersistentModelIndex folder(indexForNode(node));
    const int toRoot = node == root ? reloads : -1;
    aside(this,
        tr("The new entry \"%1\" was not stored in the library.").arg(item->data(0, nullptr).toString()),
        std::move(write),
        [this, held, newId, folder, toRoot, said = heardBy(receiver, std::move(said))](
            const LibraryOutcome& outcome) {
            // A folder that went meanwhile took the new row with it.
            TreeNode* target = stillThere(folder, toRoot);
            // If the target is gone the item stays in held and is deleted with it, while said
            // still hears the outcome of the write.
            if (outcome.done && target) {
                (*held)->id = *newId;
                placeInserted(held->release(), target, -1);
            }
            said(outcome);
        });
    return true;
}

void TreeModel::placeInserted(TreeItemData* item, TreeNode* parent, int row)
{
    if (row < 0 || row > parent->childCount())
        row = parent->childCount();
    beginInsertRows(indexForNode(parent), row, row);
    parent->children.insert(row, new TreeNode(item, parent));
    endInsertRows();
}

bool TreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    TreeNode* node = nodeForIndex(parent);
    if (row < 0 || row + count > node->childCount())
        return false;
    for (int i = 0; i < count; ++i) {
        // Each removal moves the following rows up, so the next one is again at row: for row 2 and
        // count 3, position 2 is removed three times. If the third write fails, the first two rows
        // stay removed.
        TreeNode* removed = node->children.at(row);
        if (!removed->item->removal()())
            return false;
        dropNode(removed);
    }
    return true;
}

bool TreeModel::removeAside(const QModelIndex& index, QObject* receiver, Said said)
{
    if (!index.isValid() || index.model() != this)
        return false;
    const QPersistentModelIndex row(index.siblingAtColumn(0));
    aside(this, tr("The deletion of \"%1\" was not stored in the library.").arg(nameOf(nodeForIndex(index))),
        nodeForIndex(index)->item->removal(),
        [this, row, said = heardBy(receiver, std::move(said))](const LibraryOutcome& outcome) {
            // Finds nothing when the row was already removed or the tree reloaded, so a node is
            // not deleted twice.
            if (TreeNode* node = stillThere(row, -1); outcome.done && node)
                dropNode(node);
            said(outcome);
        });
    return true;
}

void TreeModel::dropNode(TreeNode* node)
{
    const int row = node->row();
    beginRemoveRows(indexForNode(node->parent), row, row);
    node->parent->children.removeAt(row);
    endRemoveRows();
    // Deleted last, because persistent indexes, the active mark among them, hold this address
    // until endRemoveRows makes them invalid.
    delete node;
}

// An invalid index yields the root only if rootOfLoad is the number of the present load. A change
// aimed at the root during load 2 finds null once reload has made it 3, instead of landing in the
// new tree. Since reloads counts up from 0, -1 does not match it.
TreeNode* TreeModel::stillThere(const QPersistentModelIndex& index, int rootOfLoad) const
{
    if (index.isValid())
        return static_cast<TreeNode*>(index.internalPointer());
    return rootOfLoad == reloads ? root : nullptr;
}

void TreeModel::setActiveIndex(const QModelIndex& index)
{
    // The signals cover the whole layout because the bold font changes on the folders above the
    // old and the new row too. An invalid index or one of another model clears the mark.
    emit layoutAboutToBeChanged();
    active = index.model() == this ? QPersistentModelIndex(index) : QPersistentModelIndex();
    emit layoutChanged();
}

QModelIndex TreeModel::activeIndex() const
{
    return active;
}

QModelIndex TreeModel::findIndexById(int id) const
{
    // Items that are not stored carry id 0, so it is no key to search by. An empty tree has no
    // first index to start from.
    if (id == 0 || rowCount() == 0)
        return QModelIndex();
    // The recursive match walks through rowCount and so loads every folder not fetched yet. It
    // asks for all hits, because a folder may come first with the same number; the loop skips
    // folders.
    const QModelIndexList hits
        = match(index(0, 0), Qt::UserRole, id, -1, Qt::MatchRecursive | Qt::MatchExactly);
    for (const QModelIndex& hit : hits) {
        if (!isFolder(hit))
            return hit;
    }
    return QModelIndex();
}

TreeItemData* TreeModel::item(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TreeNode*>(index.internalPointer())->item;
}

int TreeModel::folderId(const QModelIndex& index) const
{
    const TreeItemData* data = item(index);
    if (!data)
        return 0;
    if (data->isFolder)
        return data->id;
    // A log answers with the id of the folder that holds it, which is the root's item for a log at
    // the top level.
    return static_cast<TreeNode*>(index.internalPointer())->parent->item->id;
}

int TreeModel::fileId(const QModelIndex& index) const
{
    const TreeItemData* data = item(index);
    return data && !data->isFolder ? data->id : 0;
}

bool TreeModel::isFolder(const QModelIndex& index) const
{
    const TreeItemData* data = item(index);
    // The invalid index counts as a folder because it stands for the root.
    return data ? data->isFolder : true;
}

void TreeModel::reload()
{
    beginResetModel();
    // Raised so that outcomes still pending for the old root find no target in the new tree. Views
    // are told of the reset before the nodes are deleted, since their indexes point to them.
    ++reloads;
    delete root;
    root = loader(nullptr).value(0);
    active = QPersistentModelIndex();
    endResetModel();
}
