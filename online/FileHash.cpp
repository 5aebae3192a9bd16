#include "online/FileHash.h"

#include "online/OnlineLog.h"

#include <QFile>

bool checkFileHash(
    const QString& filePath, const QString& expectedHex, QCryptographicHash::Algorithm algorithm, QString* actualHex)
{
    QFile file(filePath);
    if (!file.exists())
        return false;
    QCryptographicHash hash(algorithm);
    // Streamed: firmware images and catalogues need not fit in memory twice.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        qCDebug(lcOnline).nospace() << "File \"" << qUtf8Printable(filePath) << "\" read error.";
        return false;
    }
    const QString computed = QString::fromLatin1(hash.result().toHex());
    if (actualHex)
        *actualHex = computed;
    return expectedHex.compare(computed, Qt::CaseInsensitive) == 0;
}
