#pragma once

#include <QCryptographicHash>
#include <QString>

class QIODevice;

// Whether text is a whole digest of the algorithm in hexadecimal, of either
// letter case: for SHA-1, 40 hexadecimal digits and nothing else.
bool isHexDigest(const QString& text, QCryptographicHash::Algorithm algorithm);

// Whether the file's digest equals expectedHex (either letter case); an
// expectation that is not a whole digest (isHexDigest) matches no file. The
// computed digest, in lower-case hexadecimal, goes to actualHex when given.
// A missing or unreadable file gives false.
bool checkFileHash(const QString& filePath, const QString& expectedHex,
    QCryptographicHash::Algorithm algorithm, QString* actualHex = nullptr);
// The same for a file open for reading, read from where it stands to its end.
bool checkFileHash(QIODevice& file, const QString& expectedHex, QCryptographicHash::Algorithm algorithm,
    QString* actualHex = nullptr);
