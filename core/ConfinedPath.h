#pragma once

#include <QByteArray>
#include <QString>

// Paths named by outside sources (update-server catalogues, backup archives)
// that are written, hashed, created or removed below a root folder, such as
// the transmitter disk's mount point. Every such writer goes through here, so
// that no name can reach a file outside its root.
class ConfinedPath
{
public:
    // True for a non-empty path of plain names separated by '/': not
    // absolute, no empty, "." or ".." segment, no '\\' and no NUL. For
    // catalogue names, which build trees of their own names.
    static bool isConfined(const QString& relative);

    // The path below root, or an empty text when relative is not confined.
    static QString join(const QString& root, const QString& relative);

    // The relative path with "." and ".." resolved and empty segments dropped,
    // separated by '/'. Empty when the path is empty, absolute, climbs above
    // its start, resolves to the start itself, or holds '\\' or a NUL.
    static QString clean(const QString& relative);

    // The absolute path of relative (cleaned as above) below root for
    // writing on a disk: root is taken canonically, and no part of the path
    // below it may be a symbolic link, so that nothing written there lands
    // outside root. Empty when refused, with the reason in reason (when given).
    static QString resolve(const QString& root, const QString& relative, QString* reason = nullptr);

    // Archive entry names are UTF-8 whatever the archive claims: false for
    // bytes that are not well-formed UTF-8 (text is then left unchanged).
    static bool decodeName(const QByteArray& raw, QString* text);
};
