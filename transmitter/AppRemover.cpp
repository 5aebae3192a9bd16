#include "transmitter/AppRemover.h"

#include "core/ConfinedPath.h"
#include "online/File.h"
#include "online/LuaApp.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/TransmitterLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The file's place on the disk; empty, with a warning, when it would leave the disk.
QString placeOf(const QString& root, const File& file)
{
    QString reason;
    const QString path = ConfinedPath::resolve(root, file.destination, &reason);
    if (path.isEmpty())
        qCWarning(lcTransmitter).noquote() << "Skipped" << file.destination << "of the app:" << reason;
    return path;
}

// Removes folder and each parent it leaves empty, stopping below the disk's top level.
void prune(const QString& base, QString folder)
{
    while (QFileInfo(folder).absolutePath() != base && folder.startsWith(base + QLatin1Char('/'))) {
        QDir dir(folder);
        if (!dir.exists()
            || !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            return;
        if (!QDir().rmdir(folder)) {
            qCWarning(lcTransmitter).noquote() << "Failed to remove folder: " + folder;
            return;
        }
        folder = QFileInfo(folder).absolutePath();
    }
}

} // namespace

bool AppRemover::remove(const TargetDisk& disk, const LuaApp& app, QString* reason)
{
    // Without this, an emptied mount folder made every file "already gone",
    // and another transmitter's disk lost its copy of the app.
    const QString& root = disk.root;
    DiskGuard guard(disk);
    if (!guard.check(reason)) {
        *reason = DiskGuard::refusal(*reason);
        qCCritical(lcTransmitter).noquote() << "Failed to remove app " + app.name.text() + ": " + *reason;
        return false;
    }
    const QString base = QFileInfo(root).canonicalFilePath();
    if (const File* main = app.getMainFile()) {
        const QString path = placeOf(root, *main);
        if (!path.isEmpty() && QFileInfo(path).isFile() && !QFile::remove(path)) {
            *reason = QCoreApplication::translate("AppRemover", "%1 cannot be deleted.").arg(path);
            qCCritical(lcTransmitter).noquote() << "Failed to remove app " + app.name.text();
            return false;
        }
    }
    QSet<QString> folders;
    QStringList staying;
    const QVector<File> files = app.files.getAllFiles();
    for (const File& file : files) {
        const QString path = placeOf(root, file);
        if (path.isEmpty())
            continue;
        folders.insert(QFileInfo(path).absolutePath());
        if (QFileInfo(path).isFile() && !QFile::remove(path)) {
            qCWarning(lcTransmitter).noquote() << "Failed to remove file: " + path;
            staying.append(QCoreApplication::translate("AppRemover", "%1 cannot be deleted.").arg(path));
        }
    }
    // Deepest first, so a folder's emptied subfolders are gone before it is looked at.
    QStringList ordered = folders.values();
    std::sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    for (const QString& folder : qAsConst(ordered))
        prune(base, folder);
    if (staying.isEmpty())
        return true;
    *reason = staying.join(QLatin1Char('\n'));
    qCCritical(lcTransmitter).noquote() << "Failed to remove app " + app.name.text();
    return false;
}
