/*
 * Keeps a check state and a set of flags per item in a hash beside the file-system model. flags()
 * and data() read that hash; setData() writes it, then spreads the state down to the loaded
 * children and up through the parents. onNewRows fills it as folders are read, taking the state
 * from the parent or from the paths given to checkWhenRead. rootLoaded ties onNewRows to
 * checkRoot: the first sets it, the second clears it once the root folder is gone.
 */
#include "wizard/CheckableFileSystemModel.h"

#include "core/Checksum.h"

#include <QDir>

CheckableFileSystemModel::CheckableFileSystemModel(QObject* parent)
    : QFileSystemModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &CheckableFileSystemModel::onNewRows);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CheckableFileSystemModel::checkRoot);
    // A folder that became empty, or went, is reported read without any rows
    // removed: look at the root then as well.
    connect(this, &QFileSystemModel::directoryLoaded, this, &CheckableFileSystemModel::checkRoot);
}

bool CheckableFileSystemModel::owns(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this;
}

CheckableFileSystemModel::ItemCheckInfo& CheckableFileSystemModel::entry(const QModelIndex& index)
{
    // A persistent key follows its item when rows are inserted, removed or moved, where a plain
    // index would go stale.
    const QPersistentModelIndex key(index);
    auto found = items.find(key);
    if (found == items.end())
        found = items.insert(key, { Qt::Unchecked, qint32(flags(index)) });
    return found.value();
}

Qt::CheckState CheckableFileSystemModel::storedState(const QModelIndex& index) const
{
    const auto found = items.constFind(QPersistentModelIndex(index));
    return found == items.constEnd() ? Qt::Unchecked : Qt::CheckState(found->state);
}

Qt::ItemFlags CheckableFileSystemModel::flags(const QModelIndex& index) const
{
    if (!owns(index))
        return Qt::NoItemFlags;
    if (index.column() == 0) {
        // Stored flags win over the file system's own, which is how setItemFlags takes effect. An
        // item without an entry is checkable by default.
        const auto found = items.constFind(QPersistentModelIndex(index));
        if (found != items.constEnd())
            return Qt::ItemFlags(found->flags);
        return QFileSystemModel::flags(index) | Qt::ItemIsUserCheckable;
    }
    // A greyed name greys its whole row.
    Qt::ItemFlags result = QFileSystemModel::flags(index);
    // The other columns look up the entry of column 0, so a row that has no entry yet is shown
    // disabled too.
    const auto found = items.constFind(QPersistentModelIndex(index.siblingAtColumn(0)));
    if (found == items.constEnd() || !(found->flags & Qt::ItemIsEnabled))
        result &= ~Qt::ItemIsEnabled;
    return result;
}

QVariant CheckableFileSystemModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::CheckStateRole && index.column() == 0) {
        if (!owns(index))
            return QVariant();
        // An item that is not checkable falls through to the base class instead of reporting a
        // state from the hash.
        if (flags(index) & Qt::ItemIsUserCheckable)
            return int(storedState(index));
    }
    // A file's size in the units of every other size the wizard shows, not in
    // the file-system model's own binary ones.
    if (role == Qt::DisplayRole && index.column() == 1 && owns(index) && !isDir(index))
        return byteSizeText(size(index));
    return QFileSystemModel::data(index, role);
}

bool CheckableFileSystemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0)
        return QFileSystemModel::setData(index, value, role);
    if (!owns(index))
        return false;
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    // The states run from 0 (unchecked) over 1 (partially checked) to 2 (checked), so a 3 or a
    // text that is no number is refused before the cast.
    if (!isNumber || number < Qt::Unchecked || number > Qt::Checked)
        return false;
    const Qt::CheckState state = Qt::CheckState(number);
    // Entries of rows that are gone.
    for (auto it = items.begin(); it != items.end();)
        it = it.key().isValid() ? std::next(it) : items.erase(it);
    // The new state is stored before the parents are worked out, because updateParentCheckState
    // compares the stored states of all siblings, this item's included. With the old state still
    // in place the parent would come out partially checked.
    entry(index).state = state;
    setChildrenCheckState(index, state);
    updateParentCheckState(index, state);
    emit dataChanged(index, index, { Qt::CheckStateRole });
    return true;
}

void CheckableFileSystemModel::setItemFlags(const QModelIndex& index, Qt::ItemFlags itemFlags)
{
    if (!owns(index))
        return;
    entry(index).flags = qint32(itemFlags);
    // The signal covers the whole row, since the other columns take their enabled look from column
    // 0.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount(index.parent()) - 1));
}

void CheckableFileSystemModel::setChildrenCheckState(const QModelIndex& parent, Qt::CheckState state)
{
    if (!hasChildren(parent))
        return;
    // Only loaded rows: the others take the state when they are loaded.
    const int rows = rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = index(row, 0, parent);
        // An uncheckable child is skipped together with everything below it, so its subtree keeps
        // its states.
        if (!(flags(child) & Qt::ItemIsUserCheckable))
            continue;
        entry(child).state = state;
        setChildrenCheckState(child, state);
        emit dataChanged(child, child, { Qt::CheckStateRole });
    }
}

void CheckableFileSystemModel::updateParentCheckState(const QModelIndex& index, Qt::CheckState state)
{
    const QModelIndex parent = index.parent();
    if (!parent.isValid())
        return;
    Qt::CheckState result = state;
    const int rows = rowCount(parent);
    // One checkable child that differs settles the result. With children checked, checked and
    // unchecked and a state of checked, the third makes the parent partially checked. Uncheckable
    // children have no say.
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = this->index(row, 0, parent);
        if ((flags(child) & Qt::ItemIsUserCheckable) && storedState(child) != state) {
            result = Qt::PartiallyChecked;
            break;
        }
    }
    entry(parent).state = result;
    // The ancestors get the combined result, not the state first passed in, so a partially checked
    // folder makes its own parent partially checked as well.
    updateParentCheckState(parent, result);
    emit dataChanged(parent, parent, { Qt::CheckStateRole });
}

QStringList CheckableFileSystemModel::checkedPaths() const
{
    QStringList paths;
    const QDir root(rootPath());
    // The hash has no fixed order, so the returned paths have none either.
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        if (!it.key().isValid() || it->state != Qt::Checked)
            continue;
        // A checked parent already stands for its children. If folder A is checked with all it
        // holds, only A is listed; if B is partially checked and B/x is checked, B/x is listed and
        // B is not.
        const QModelIndex parent = it.key().parent();
        if (parent.isValid() && storedState(parent) == Qt::Checked)
            continue;
        paths.append(root.relativeFilePath(filePath(it.key())));
    }
    return paths;
}

void CheckableFileSystemModel::checkWhenRead(const QStringList& paths)
{
    // This replaces the previous set and looks at no row already loaded, so it has to be called
    // before the folders in question are read.
    toCheck = QSet<QString>(paths.cbegin(), paths.cend());
}

void CheckableFileSystemModel::onNewRows(const QModelIndex& parent, int first, int last)
{
    // Rows arriving while the root exists arm checkRoot, also again after an earlier
    // disappearance.
    if (!rootLoaded && QDir(rootPath()).exists())
        rootLoaded = true;
    if (parent.isValid() && parent.column() != 0)
        return;
    for (int row = first; row <= last; ++row) {
        const QModelIndex child = index(row, 0, parent);
        if (!parent.isValid()) {
            const Qt::ItemFlags own = flags(child);
            items.insert(QPersistentModelIndex(child), { Qt::Unchecked, qint32(own) });
            continue;
        }
        // Held by value, so the inserts into the same hash below cannot change it.
        const ItemCheckInfo parentInfo = entry(parent);
        // This overwrites any earlier entry, so that the flags() call below starts from the file
        // system's flags and not from stored ones.
        items.insert(QPersistentModelIndex(child),
            { Qt::Unchecked, qint32(QFileSystemModel::flags(child) | Qt::ItemIsUserCheckable) });
        // A derived model may make the row uncheckable.
        const Qt::ItemFlags reported = flags(child);
        // Only a fully checked parent passes its state on; under a partially checked one the new
        // row starts unchecked. The flags are the parent's, not the row's own.
        if (reported & Qt::ItemIsUserCheckable)
            items.insert(QPersistentModelIndex(child),
                { parentInfo.state == Qt::Checked ? Qt::Checked : Qt::Unchecked, parentInfo.flags });
        else
            items.insert(QPersistentModelIndex(child), { Qt::Unchecked, qint32(reported) });
    }
    if (toCheck.isEmpty())
        return;
    const QDir root(rootPath());
    // A second pass, so that every row of the batch has its entry before setData compares
    // siblings. remove() is true once per path, so a row that is read again later is not checked a
    // second time.
    for (int row = first; row <= last; ++row) {
        const QModelIndex child = index(row, 0, parent);
        if (toCheck.remove(root.relativeFilePath(filePath(child))))
            setData(child, Qt::Checked, Qt::CheckStateRole);
    }
}

void CheckableFileSystemModel::checkRoot()
{
    // Removed rows alone do not mean that the root is gone, so the disk is asked. Clearing the
    // flag before the signal keeps further calls from reporting the same loss again.
    if (rootLoaded && !QDir(rootPath()).exists()) {
        rootLoaded = false;
        emit rootPathRemoved();
    }
}
