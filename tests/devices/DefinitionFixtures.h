#pragma once

// Definition files written by the tests themselves, as the build step writes
// ours: the header with its mode, then the JSON, enciphered in mode 7 with the
// program's key.

#include "core/JsonStreams.h"

#include <QDir>
#include <QFile>
#include <QString>

inline bool writeDefinition(const QString& folder, const QString& name, const QByteArray& json, int mode = 7)
{
    const std::optional<XxteaKey> key = binFileKey(JsonBinFileReader::CipheredMode);
    QFile file(QDir(folder).filePath(name + QStringLiteral(".bin")));
    if (!key || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray image = binFileImage(json, mode, *key);
    return file.write(image) == image.size();
}
