#pragma once

#include "online/FSItem.h"

#include <QMap>
#include <QVector>

class File;

// A folder of a downloadable file tree. It owns its children, keeps them by
// name in name order, and copies deeply.
class Folder : public FSItem
{
public:
    explicit Folder(const QString& name = QString(), Folder* parent = nullptr);
    Folder(const Folder& other);
    Folder& operator=(const Folder& other);
    ~Folder() override;

    FSItem* clone() const override { return new Folder(*this); }
    bool isFolder() const override { return true; }
    qint64 getSize() const override;

    // The direct children in name order, still owned by the folder.
    QVector<FSItem*> getItems() const;
    // Copies of every file of the subtree, depth first in name order.
    QVector<File> getAllFiles() const;

    // Takes ownership of item and keeps it under its name, replacing (and
    // deleting) an item of that name.
    void insertItem(FSItem* item);
    // Inserts a copy of item.
    void addItem(const FSItem& item);
    // Places a copy of item at path below this folder, leading '/' removed,
    // creating the folders on the way.
    void addItem(const FSItem& item, const QString& path);
    // The same without removing leading '/'; a first segment equal to a root
    // folder's own name stands for the root itself.
    void addItemAtPath(const FSItem& item, const QString& path, const QString* previousSegment);

    Folder* parent = nullptr; // not owned
    QMap<QString, FSItem*> children;

private:
    void copyChildren(const Folder& other);
    void clear();
};
