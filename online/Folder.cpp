/*
 * Builds and copies a tree of files in which each folder owns its children. Items are put in
 * through insertItem, except the folders made along a path, which addItemAtPath puts into the map
 * itself. Sizes and file lists come from walking the tree recursively, and so do copying and
 * deletion.
 */
#include "online/Folder.h"

#include "online/File.h"
#include "online/OnlineLog.h"

Folder::Folder(const QString& name, Folder* parent)
    : FSItem(name)
    , parent(parent)
{
}

// The copy starts without a parent; insertItem sets one when the copy goes into a folder.
Folder::Folder(const Folder& other)
    : FSItem(other.name)
{
    copyChildren(other);
}

Folder& Folder::operator=(const Folder& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    clear();
    copyChildren(other);
    return *this;
}

Folder::~Folder()
{
    clear();
}

qint64 Folder::getSize() const
{
    qint64 total = 0;
    for (const FSItem* child : children)
        total += child->getSize();
    return total;
}

QVector<FSItem*> Folder::getItems() const
{
    return children.values().toVector();
}

QVector<File> Folder::getAllFiles() const
{
    QVector<File> files;
    for (const FSItem* child : children) {
        if (child->isFolder())
            files += static_cast<const Folder*>(child)->getAllFiles();
        else
            files.append(*static_cast<const File*>(child));
    }
    return files;
}

void Folder::insertItem(FSItem* item)
{
    if (item == this)
        return;
    // A new name yields a null slot, which delete accepts. Reinserting the item already held must
    // return before the delete, or the map would keep a dangling pointer.
    FSItem*& slot = children[item->name];
    if (slot == item)
        return;
    delete slot;
    slot = item;
    if (item->isFolder())
        static_cast<Folder*>(item)->parent = this;
}

void Folder::addItem(const FSItem& item)
{
    insertItem(item.clone());
}

void Folder::addItem(const FSItem& item, const QString& path)
{
    int start = 0;
    while (start < path.size() && path.at(start) == QLatin1Char('/'))
        ++start;
    addItemAtPath(item, path.mid(start), nullptr);
}

void Folder::addItemAtPath(const FSItem& item, const QString& path, const QString* previousSegment)
{
    const int slash = path.indexOf(QLatin1Char('/'));
    // The last segment is not used as a name: item goes in under its own.
    if (slash < 0) {
        addItem(item);
        return;
    }
    const QString segment = path.left(slash);
    const QString rest = path.mid(slash + 1);

    // For the root Apps, Apps/Apps/a.lua stays in the root at the first segment and goes to a
    // child Apps at the second, because previousSegment is then set.
    const bool isThisFolder = segment == name
        && ((!parent && !previousSegment) || (parent && previousSegment && *previousSegment == parent->name));
    Folder* target = this;
    if (!isThisFolder) {
        FSItem* child = children.value(segment);
        if (child && !child->isFolder()) {
            // A file never turns into a folder; the first entry wins.
            qCDebug(lcOnline) << "File tree: a file already takes the folder name of" << path;
            return;
        }
        if (!child) {
            child = new Folder(segment, this);
            children.insert(segment, child);
        }
        target = static_cast<Folder*>(child);
    }
    target->addItemAtPath(item, rest, &segment);
}

void Folder::copyChildren(const Folder& other)
{
    for (const FSItem* child : other.children)
        insertItem(child->clone());
}

void Folder::clear()
{
    qDeleteAll(children);
    children.clear();
}
