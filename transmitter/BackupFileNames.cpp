/*
 * Builds backup file names; safeName() cleans the transmitter's name for both of the other
 * methods.
 */
#include "transmitter/BackupFileNames.h"

#include <QDir>
#include <QFileInfo>

QString BackupFileNames::safeName(const QString& transmitterName)
{
    QString name = transmitterName.trimmed();
    for (QChar& c : name) {
        const ushort u = c.unicode();
        const bool kept = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
            || u == '_' || u == '.' || u == '-';
        if (!kept)
            c = QLatin1Char('-');
    }
    // This runs after the replacement: " .My Radio/1" becomes ".My-Radio-1" and then "My-Radio-1",
    // while "..." leaves nothing and falls back to "Transmitter".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("Transmitter") : name;
}

QString BackupFileNames::defaultBackupFile(
    const QString& folder, const QString& transmitterName, int major, int minor)
{
    // A '%' in the name could be taken for a placeholder by the next arg(), but safeName() has
    // replaced it.
    const QString base = QStringLiteral("%1_V%2.%3").arg(safeName(transmitterName)).arg(major).arg(minor);
    const QDir dir(folder);
    QString path = dir.absoluteFilePath(base + QStringLiteral(".zip"));
    // If "Radio_V5.2.zip" and "Radio_V5.2_1.zip" exist, the result is "Radio_V5.2_2.zip".
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.absoluteFilePath(QStringLiteral("%1_%2.zip").arg(base).arg(n));
    return path;
}

QString BackupFileNames::temporaryArchive(const QString& transmitterName, int major, int minor)
{
    return QDir(QDir::tempPath())
        .absoluteFilePath(
            QStringLiteral("%1_%2.%3.zip").arg(safeName(transmitterName)).arg(major).arg(minor));
}
