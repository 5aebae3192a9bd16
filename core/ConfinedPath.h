#pragma once

#include <QString>

// Paths named by outside sources (update-server catalogues, backup archives)
// that are written, hashed, created or removed below a root folder, such as
// the transmitter disk's mount point. A path is accepted only when it cannot
// leave that root: it is relative and made of plain names, so no resolution
// of "." or ".." can carry it above the root.
class ConfinedPath
{
public:
    // True for a non-empty path of plain names separated by '/': not
    // absolute, no empty, "." or ".." segment, no '\\' and no NUL.
    static bool isConfined(const QString& relative);

    // The path below root, or an empty text when relative is not confined.
    static QString join(const QString& root, const QString& relative);
};
