#pragma once

#include <QByteArray>
#include <QString>

// Paths named by outside sources (backup archives, update-server catalogues)
// that are written, created or removed below a root folder, such as the
// transmitter disk's mount point. Every such writer goes through here, so
// that no name can reach a file outside its root.
class ConfinedPath
{
public:
    // The relative path with "." and ".." resolved and empty segments dropped,
    // separated by '/'. Empty when the path is empty, absolute, climbs above
    // its start, resolves to the start itself, or holds '\\' or a NUL.
    static QString clean(const QString& relative);

    // The absolute path of relative below root: root is taken canonically,
    // and no part of the path below it may be a symbolic link, so that
    // nothing written there lands outside root. Empty when refused, with the
    // reason in reason (when given).
    static QString resolve(const QString& root, const QString& relative, QString* reason = nullptr);

    // Archive entry names are UTF-8 whatever the archive claims: false for
    // bytes that are not well-formed UTF-8 (text is then left unchanged).
    static bool decodeName(const QByteArray& raw, QString* text);
};
