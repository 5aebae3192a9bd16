#pragma once

#include <QCryptographicHash>
#include <QString>

// Whether the file's digest equals expectedHex (either letter case). The
// computed digest, in lower-case hexadecimal, goes to actualHex when given.
// A missing or unreadable file gives false.
bool checkFileHash(const QString& filePath, const QString& expectedHex,
    QCryptographicHash::Algorithm algorithm, QString* actualHex = nullptr);
