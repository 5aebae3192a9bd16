#include "storage/TreeModel.h"

#include "storage/TreeItemData.h"
#include "storage/TreeNode.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QMimeData>

const char* const TreeModel::mimeType = "application/x-voltrim-treeview";

namespace {

const QDataStream::Version streamVersion = QDataStream::Qt_5_15;

} // namespace

TreeModel::TreeModel(const QStringList& titles, Loader loader, QObject* parent)
    : QAbstractItemModel(parent)
    , loader(std::move(loader))
{
    for (const QString& title : titles)
        headers.append(title);
    root = this->loader(nullptr).value(0);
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
    node->loaded = true;
    node->children = loader(node);
}

TreeNode* TreeModel::nodeForIndex(const QModelIndex& index) const
{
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
    return indexForNode(static_cast<TreeNode*>(index.internalPointer())->parent);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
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
    if (!nodeForIndex(index)->item->setData(index.column(), value))
        return false;
    emit dataChanged(index, index);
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
    if (indexes.size() != 1 || !indexes.first().isValid())
        return nullptr;
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    stream << qint64(quintptr(indexes.first().internalPointer()));
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(mimeType), payload);
    return mime;
}

Qt::DropActions TreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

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

bool TreeModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (column > 0 || !data || !data->hasFormat(QString::fromLatin1(mimeType)))
        return false;
    if (parent.isValid() && parent.model() != this)
        return false;
    TreeNode* destination = nodeForIndex(parent);

    QDataStream stream(data->data(QString::fromLatin1(mimeType)));
    stream.setVersion(streamVersion);
    qint64 identity = 0;
    stream >> identity;
    // The payload is only an address: honour it only for a node of this tree.
    auto* dragged = reinterpret_cast<TreeNode*>(quintptr(identity));
    if (stream.status() != QDataStream::Ok || !isLiveNode(dragged))
        return false;

    moveRows(indexForNode(dragged->parent), dragged->row(), 1, indexForNode(destination), row);
    // The move is done; true would make the dragging view remove the dragged
    // row afterwards, deleting its stored row.
    return false;
}

bool TreeModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
    const QModelIndex& destinationParent, int destinationChild)
{
    if (count != 1)
        return false;
    TreeNode* from = nodeForIndex(sourceParent);
    TreeNode* to = nodeForIndex(destinationParent);
    TreeNode* moved = from->child(sourceRow);
    if (!moved || from == to || to == moved || moved->contains(to))
        return false;
    if (!to->item->isFolder)
        return false;
    if (!moved->item->move(to->item))
        return false;

    if (destinationChild < 0 || destinationChild > to->childCount())
        destinationChild = to->childCount();
    // Announced with column-0 parents, which are the ones persistent indexes know.
    beginMoveRows(indexForNode(from), sourceRow, sourceRow, indexForNode(to), destinationChild);
    from->children.removeAt(sourceRow);
    moved->parent = to;
    to->children.insert(destinationChild, moved);
    endMoveRows();
    return true;
}

bool TreeModel::insertItem(int row, TreeItemData* item, const QModelIndex& parent)
{
    return addItem(row, item, parent, true);
}

TreeItemData* TreeModel::placeItem(TreeItemData* item, const QModelIndex& parent)
{
    if (!parent.isValid() || parent.model() == this) {
        for (const TreeNode* child : nodeForIndex(parent)->children) {
            if (child->item->id == item->id && child->item->isFolder == item->isFolder) {
                delete item;
                return child->item;
            }
        }
    }
    return addItem(-1, item, parent, false) ? item : nullptr;
}

bool TreeModel::addItem(int row, TreeItemData* item, const QModelIndex& parent, bool store)
{
    if (parent.isValid() && parent.model() != this) {
        delete item;
        return false;
    }
    TreeNode* node = nodeForIndex(parent);
    if (row < 0)
        row = node->childCount();
    // Logs hold no children.
    if (row > node->childCount() || !node->item->isFolder || (store && !node->item->insert(item))) {
        delete item;
        return false;
    }
    beginInsertRows(indexForNode(node), row, row);
    node->children.insert(row, new TreeNode(item, node));
    endInsertRows();
    return true;
}

bool TreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    TreeNode* node = nodeForIndex(parent);
    if (row < 0 || row + count > node->childCount())
        return false;
    for (int i = 0; i < count; ++i) {
        if (!node->children.at(row)->item->remove())
            return false;
        beginRemoveRows(indexForNode(node), row, row);
        TreeNode* removed = node->children.takeAt(row);
        endRemoveRows();
        delete removed;
    }
    return true;
}

void TreeModel::setActiveIndex(const QModelIndex& index)
{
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
    if (id == 0 || rowCount() == 0)
        return QModelIndex();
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
    return data ? data->isFolder : true;
}

void TreeModel::reload()
{
    beginResetModel();
    delete root;
    root = loader(nullptr).value(0);
    active = QPersistentModelIndex();
    endResetModel();
}
