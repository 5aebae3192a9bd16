/*
 * Computes a file's digest and compares it with an expected one in hexadecimal. The overload
 * taking a path opens the file and hands it to the one taking a device, which does the hashing and
 * accepts a match only if isHexDigest finds the expectation whole.
 */
#include "online/FileHash.h"

#include "online/OnlineLog.h"

#include <QFile>

bool isHexDigest(const QString& text, QCryptographicHash::Algorithm algorithm)
{
    // Each byte takes two digits: SHA-256 has 32 bytes, so 64 characters are required.
    if (text.size() != 2 * QCryptographicHash::hashLength(algorithm))
        return false;
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!digit && !letter)
            return false;
    }
    return true;
}

bool checkFileHash(
    const QString& filePath, const QString& expectedHex, QCryptographicHash::Algorithm algorithm, QString* actualHex)
{
    QFile file(filePath);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcOnline).nospace() << "File \"" << qUtf8Printable(filePath) << "\" read error.";
        return false;
    }
    return checkFileHash(file, expectedHex, algorithm, actualHex);
}

bool checkFileHash(
    QIODevice& file, const QString& expectedHex, QCryptographicHash::Algorithm algorithm, QString* actualHex)
{
    QCryptographicHash hash(algorithm);
    // Streamed: firmware images and catalogues need not fit in memory twice.
    if (!hash.addData(&file)) {
        qCDebug(lcOnline) << "A file to be checked cannot be read:" << file.errorString();
        return false;
    }
    const QString computed = QString::fromLatin1(hash.result().toHex());
    // Written before the comparison, so a mismatch still tells the caller the digest; after a
    // failed open or read it stays untouched.
    if (actualHex)
        *actualHex = computed;
    // An empty or partial expectation must not pass for a check.
    return isHexDigest(expectedHex, algorithm) && expectedHex.compare(computed, Qt::CaseInsensitive) == 0;
}
