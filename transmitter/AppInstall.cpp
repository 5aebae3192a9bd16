#include "transmitter/AppInstall.h"

#include "core/ConfinedPath.h"
#include "online/File.h"
#include "online/LuaApp.h"
#include "transmitter/DiskDownloader.h"
#include "transmitter/TemporaryFiles.h"
#include "transmitter/TransmitterLog.h"

#include <cerrno>

namespace {

// The files of a folder's subtree, depth first in name order, as pointers into the tree.
void collectFiles(const Folder& folder, QVector<const File*>& files)
{
    for (const FSItem* item : folder.children) {
        if (item->isFolder())
            collectFiles(*static_cast<const Folder*>(item), files);
        else
            files.append(static_cast<const File*>(item));
    }
}

} // namespace

AppInstall::AppInstall(const TargetDisk& disk, const LuaApp& app)
    : guard(disk)
    , app(app)
    , arrived(guard)
{
}

AppInstall::~AppInstall()
{
    dropDownloads();
    if (!finishedEmitted)
        rollBack();
}

void AppInstall::download()
{
    ok = true;
    wasInstalled = app.isInstalled(guard.root());
    // An app whose files cannot all be checked is installed in no part.
    const QString refusal = app.refusal();
    QString reason;
    if (!refusal.isEmpty())
        fail(refusal);
    else if (guard.check(&reason))
        prepareDownloads();
    else
        fail(DiskGuard::refusal(reason));
    if (!ok || downloads.isEmpty()) {
        dropDownloads();
        end();
        return;
    }
    startNext();
}

void AppInstall::prepareDownloads()
{
    QVector<const File*> files;
    collectFiles(app.files, files);
    // Once one file cannot be installed the app will not be; the rest need no look.
    for (const File* file : qAsConst(files)) {
        if (!ok)
            return;
        prepare(file);
    }
}

void AppInstall::prepare(const File* file)
{
    // Each file goes to its own destination, whichever folder of the tree
    // holds it, made through the folder held.
    const HeldFolder& on = guard.folder();
    const QString relative = ConfinedPath::clean(file->destination.path());
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    const auto refuse = [this, file](int error) {
        fail(tr("The file \"%1\" of the app is not installed: %2.")
                 .arg(file->destination.shown().text(), HeldFolder::errorText(error)));
    };
    if (relative.isEmpty() || (slash > 0 && !makeFolder(relative.left(slash)))) {
        refuse(relative.isEmpty() ? EINVAL : errno);
        return;
    }
    if (DiskDownloader::isInPlace(on, relative, file->hash)) {
        countDone();
        return;
    }
    DownloadItem item;
    item.file = file;
    item.target = on.pathOf(relative);
    item.staged = TemporaryFiles::freeName(on, item.target, QLatin1String(TemporaryFiles::NewCopySuffix));
    if (item.staged.isEmpty()) {
        refuse(errno);
        return;
    }
    TemporaryFiles::program().made(guard, item.staged);
    TemporaryFiles::program().made(guard, item.staged + QLatin1String(TemporaryFiles::DownloadSuffix));
    item.downloader = new DiskDownloader(file->url, on, item.staged, this);
    item.downloader->setExpectedSha1(file->hash);
    item.downloader->setShownPath(file->destination.shown(on.root()).text());
    connect(
        item.downloader, &SaveFileDownloader::outputCreated, this,
        [this](const QString& path) { TemporaryFiles::program().wrote(guard, path, false); },
        Qt::DirectConnection);
    connect(item.downloader, &AbstractDownloader::finished, this, &AppInstall::onFileDownloaderFinished);
    downloads.append(item);
}

bool AppInstall::makeFolder(const QString& relative)
{
    const HeldFolder& on = guard.folder();
    return on.makePath(relative, [this, &on](const QString& made) {
        const QString path = on.pathOf(made);
        TemporaryFiles::program().madeFolder(guard, path);
        madeFolders.append(path);
    });
}

void AppInstall::fail(const QString& text)
{
    ok = false;
    errorText = text;
    qCWarning(lcTransmitter).noquote() << text;
}

void AppInstall::countDone()
{
    emit filesDownloaded(++filesDone);
}

bool AppInstall::diskStillSame()
{
    QString reason;
    if (guard.stillSame(&reason))
        return true;
    fail(DiskGuard::refusal(reason));
    return false;
}

void AppInstall::startNext()
{
    // A download writes beside its place on the disk.
    if (!diskStillSame()) {
        dropDownloads();
        end();
        return;
    }
    for (DownloadItem& item : downloads) {
        if (!item.started) {
            item.started = true;
            item.downloader->start();
            return;
        }
    }
}

void AppInstall::onFileDownloaderFinished()
{
    auto* downloader = qobject_cast<SaveFileDownloader*>(sender());
    int index = 0;
    while (index < downloads.size() && downloads.at(index).downloader != downloader)
        ++index;
    if (index == downloads.size())
        return;
    DownloadItem& item = downloads[index];
    const bool complete = downloader->getErrorText().isEmpty();
    // A download whose file cannot be written is not tried again.
    if (!complete && downloader->requested() && item.retries > 0) {
        --item.retries;
        downloader->start();
        return;
    }
    TemporaryFiles::program().remove(guard, item.staged + QLatin1String(TemporaryFiles::DownloadSuffix));
    if (complete) {
        TemporaryFiles::program().wrote(guard, item.staged, true);
        arrived.add(item.staged, item.target);
    } else {
        TemporaryFiles::program().remove(guard, item.staged);
        fail(downloader->hashMismatch()
                ? tr("File \"%1\" hash validation failed.").arg(ServerLine(item.file->name).text())
                : downloader->getErrorText());
    }
    downloads.remove(index);
    // It is still emitting; its partial file is gone already.
    disconnect(downloader, nullptr, this, nullptr);
    downloader->deleteLater();
    countDone();
    if (ok && !downloads.isEmpty()) {
        startNext();
        return;
    }
    dropDownloads();
    end();
}

void AppInstall::cancel()
{
    abandon(tr("Download aborted."));
}

void AppInstall::stopForLostDisk()
{
    toldWhere = true;
    if (finishedEmitted)
        return;
    // Taken away through the folder held, which a lazily unmounted disk
    // still answers: then nothing waits for it to come back.
    const bool downloadsGone = dropDownloads();
    const QString kept = wasInstalled
        ? tr("%1 stays on the transmitter as it was: none of the files fetched for it were put in place.")
        : tr("%1 was not installed: none of the files fetched for it were put in place.");
    // A disk that nothing tells from others is never known to be back.
    const QString left = arrived.discard() && downloadsGone ? tr("None of them is left on the transmitter.")
        : !guard.target().identity.isDistinct()
        ? tr("Nothing tells that transmitter from another, so they stay on it when it is connected again.")
        : tr("They are taken away once it is connected again.");
    abandon(guard.lastWords(kept.arg(app.name.text()) + QLatin1Char(' ') + left));
}

void AppInstall::abandon(const QString& text)
{
    if (finishedEmitted)
        return;
    ok = false;
    errorText = text;
    dropDownloads();
    end();
}

bool AppInstall::dropDownloads()
{
    bool allGone = true;
    for (const DownloadItem& item : qAsConst(downloads)) {
        disconnect(item.downloader, nullptr, this, nullptr);
        // Deleting aborts its request and removes its partial file at once.
        delete item.downloader;
        allGone = TemporaryFiles::program().remove(guard, item.staged + QLatin1String(TemporaryFiles::DownloadSuffix))
            && allGone;
        allGone = TemporaryFiles::program().remove(guard, item.staged) && allGone;
    }
    downloads.clear();
    return allGone;
}

void AppInstall::end()
{
    // The files go in place only on the disk they were fetched for.
    bool committed = false;
    if (ok && diskStillSame()) {
        committed = arrived.commit() || arrived.isCommitted();
        if (!committed)
            fail(arrived.errorString());
        else if (!arrived.errorString().isEmpty())
            qCWarning(lcTransmitter).noquote() << arrived.errorString();
    }
    done = committed;
    if (committed) {
        for (const QString& folder : qAsConst(madeFolders))
            TemporaryFiles::program().kept(folder);
        madeFolders.clear();
    }
    if (!ok) {
        rollBack();
        // Every file is finished with, one way or another.
        QVector<const File*> files;
        collectFiles(app.files, files);
        if (filesDone < files.size()) {
            filesDone = files.size();
            emit filesDownloaded(filesDone);
        }
    }
    // All of it was done on the disk held: when another is at its folder
    // now, the user learns which of them holds what.
    if (!toldWhere && guard.folder().isHeld() && !guard.stillMounted())
        sayWhereItIs(committed);
    emitFinished();
}

void AppInstall::sayWhereItIs(bool committed)
{
    const QString root = guard.root();
    const QString what = committed
        ? tr("%1 %2 was put on the transmitter that was at %3 when the step began.")
              .arg(app.name.text(), app.version.text(), root)
        : wasInstalled
        ? tr("%1 stays as it was on the transmitter that was at %2 when the step began.").arg(app.name.text(), root)
        : tr("%1 was not installed on the transmitter that was at %2 when the step began.").arg(app.name.text(), root);
    fail(guard.lastWords(what));
}

void AppInstall::rollBack()
{
    arrived.discard();
    // Innermost first; a folder that holds anything else stays. On a disk
    // mounted in place of the first one they wait for the first one.
    for (int i = madeFolders.size() - 1; i >= 0; --i)
        TemporaryFiles::program().remove(guard, madeFolders.at(i));
    madeFolders.clear();
}

void AppInstall::emitFinished()
{
    if (finishedEmitted)
        return;
    finishedEmitted = true;
    // The step has ended: the disk can be ejected.
    guard.letGo();
    emit finished(ok, done, wasInstalled, errorText);
}
