#pragma once

#include <QString>

// One item of a downloadable file tree: a file or a folder, kept by its
// folder under its name.
class FSItem
{
public:
    explicit FSItem(const QString& name = QString())
        : name(name)
    {
    }
    virtual ~FSItem() = default;

    // A new deep copy, owned by the caller.
    virtual FSItem* clone() const = 0;
    virtual bool isFolder() const = 0;
    // Size in bytes; a folder's is the sum over its whole subtree.
    virtual qint64 getSize() const = 0;

    QString name;

protected:
    FSItem(const FSItem&) = default;
    FSItem& operator=(const FSItem&) = default;
};
