/*
 * Runs an update as a loop over the file list, handing each file to install(), which prepares its
 * place on the disk and calls download() only when the copy there does not already match. The
 * outcome passed back steers the loop: Done counts the file, Failed reports the reason and waits
 * for an answer, Stopped leaves at once. Both helpers check the disk guard first, download()
 * before every attempt. The count of installed files also decides the wording of the interruption
 * report.
 */
#include "transmitter/UpdateWorker.h"

#include "core/ConfinedPath.h"
#include "transmitter/DiskDownloader.h"
#include "transmitter/TemporaryFiles.h"
#include "transmitter/TransmitterLog.h"

#include <cerrno>
#include <sys/stat.h>

UpdateWorker::UpdateWorker(const TargetDisk& disk, const QVector<File>& files)
    : files(files)
    , guard(disk)
{
    // The error signal carries this type, and a queued connection to another thread delivers only
    // types registered under the name the signal uses.
    qRegisterMetaType<UpdateWorker::ErrorType>("UpdateWorker::ErrorType");
}

UpdateWorker::~UpdateWorker()
{
    // Called here because files, guard and installed, which work() uses, are destroyed before the
    // base destructor runs.
    stop();
}

QString UpdateWorker::interruptionReport() const
{
    if (installed == 0)
        return lastWords(tr("None of the update's files was installed."));
    // Tested before the case of one installed file, so a finished update of a single file gets
    // this sentence and not the one about the others.
    if (installed >= files.size())
        return lastWords(tr("All the update's files were installed on it before that."));
    if (installed == 1)
        return lastWords(tr("Of the update's %1 files, one was installed and the others were not; a file "
                            "that was being downloaded keeps its old copy.")
                             .arg(files.size()));
    return lastWords(tr("Of the update's %1 files, %2 were installed and the others were not; a file that "
                        "was being downloaded keeps its old copy.")
                         .arg(files.size())
                         .arg(installed.load()));
}

void UpdateWorker::work()
{
    emit progressChanged(0);
    if (!beginOn(guard))
        return;
    const int count = files.size();
    for (currentIndex = 0; currentIndex < count && !isAborted(); ++currentIndex) {
        QString failure;
        const Outcome outcome = install(files.at(currentIndex), &failure);
        if (outcome == Outcome::Stopped)
            return;
        if (outcome == Outcome::Done) {
            ++installed;
            // With three files this gives 33, 66 and 100.
            emit progressChanged((currentIndex * 100 + 100) / count);
            continue;
        }
        // Retry repeats this file, Ignore goes on with the next, Abort ends the loop.
        emit error(Recoverable, failure);
        waitForAnswer();
    }
    // Reached after Abort as well as at the end of the list; the flag is true only when the count
    // covers the whole list.
    finishOn(guard, installed >= files.size());
}

UpdateWorker::Outcome UpdateWorker::install(const File& file, QString* failure)
{
    if (!guard.stillHere()) {
        loseDisk(guard);
        return Outcome::Stopped;
    }
    // Every name is made and looked at through the folder held.
    const HeldFolder& on = guard.folder();
    const QString relative = ConfinedPath::clean(file.destination.path());
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    // "a/b/c.bin" gives the folder "a/b"; a bare "c.bin" gives an empty one, and the folder checks
    // below are skipped.
    const QString folder = slash > 0 ? relative.left(slash) : QString();
    // Of makePath()'s failures only ELOOP ends the install here; after any other, the look at the
    // folder below decides.
    if (relative.isEmpty() || (!folder.isEmpty() && !on.makePath(folder) && errno == ELOOP)) {
        *failure = tr("The update file \"%1\" is not installed: %2.")
                       .arg(file.destination.shown().text(),
                           HeldFolder::errorText(relative.isEmpty() ? EINVAL : errno));
        return Outcome::Failed;
    }
    const QString target = on.pathOf(relative);
    struct statx there;
    const bool looked = folder.isEmpty() || on.stat(folder, there);
    if (!folder.isEmpty() && (!looked || !S_ISDIR(there.stx_mode))) {
        // errno is taken before later calls can change it. A link in the folder's place is
        // reported as ELOOP, anything else that is no folder as ENOTDIR.
        const int error = !looked ? errno : S_ISLNK(there.stx_mode) ? ELOOP : ENOTDIR;
        *failure = tr("Can't create path \"%1\" on the device: %2.")
                       .arg(file.destination.folder().shown(on.root()).text(), HeldFolder::errorText(error));
        return Outcome::Failed;
    }
    // An empty folder in the file's place gives way to it, and is put back
    // when the file does not come: the disk then keeps what it held.
    const bool gaveWay = on.stat(relative, there) && S_ISDIR(there.stx_mode);
    if (gaveWay && !on.removeFolder(relative)) {
        *failure = tr("A folder with the same name as the file \"%1\" exists. This folder can't be removed "
                      "automatically. Please remove the folder manually and try again later.")
                       .arg(file.destination.shown(on.root()).text());
        return Outcome::Failed;
    }
    if (DiskDownloader::isInPlace(on, relative, file.hash)) {
        const QString line
            = tr("File \"%1\" already up-to-date and valid.").arg(file.destination.shown(on.root()).text());
        qCDebug(lcTransmitter).noquote() << line;
        emit processedFile(line);
        return Outcome::Done;
    }
    // An abort seen before the download keeps this value and still runs on to the end, where a
    // folder that gave way is put back.
    Outcome outcome = Outcome::Stopped;
    if (!isAborted()) {
        const QString line = QStringLiteral("Downloading \"%1\"").arg(file.destination.shown().text());
        qCDebug(lcTransmitter).noquote() << line;
        emit processedFile(line);
        // The downloader's own file, should it outlive the download.
        const QString partial = target + QLatin1String(TemporaryFiles::DownloadSuffix);
        TemporaryFiles::program().made(guard, partial);
        outcome = download(file, target, failure);
        TemporaryFiles::program().remove(guard, partial);
    }
    if (gaveWay && outcome != Outcome::Done && !guard.folder().makeFolder(relative))
        qCWarning(lcTransmitter).noquote()
            << "The folder that gave way to a file that did not come cannot be put back:" << target
            << HeldFolder::errorText(errno);
    return outcome;
}

UpdateWorker::Outcome UpdateWorker::download(const File& file, const QString& target, QString* failure)
{
    DiskDownloader downloader(file.url, guard.folder(), target);
    downloader.setShownPath(file.destination.shown(guard.folder().root()).text());
    downloader.setExpectedSha1(file.hash);
    // The direct connection runs the lambda inside the emit, so wrote() has returned before the
    // downloader goes on.
    connect(
        &downloader, &SaveFileDownloader::outputCreated, this,
        [this](const QString& path) { TemporaryFiles::program().wrote(guard, path, false); },
        Qt::DirectConnection);
    // The download ends the job's wait; the page's Abort ends it too.
    connect(&downloader, &AbstractDownloader::finished, this, &UpdateWorker::Continue);
    QString lastFailure;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        // Each attempt writes beside the target anew: only onto the same transmitter.
        if (!guard.stillHere()) {
            disconnect(&downloader, nullptr, this, nullptr);
            loseDisk(guard);
            return Outcome::Stopped;
        }
        downloader.start();
        // A download that ended inside start() has left its answer already.
        waitForAnswer();
        // Asked before the error text, because the wait also ends on Abort, when an empty text
        // would not mean that the file arrived.
        if (isAborted()) {
            // Cut before abort(), so that a finished signal cannot reach Continue and answer a
            // later wait.
            disconnect(&downloader, nullptr, this, nullptr);
            downloader.abort();
            return Outcome::Stopped;
        }
        if (downloader.getErrorText().isEmpty())
            return Outcome::Done;
        // Overwritten on each attempt: the user is told why the last one failed.
        if (downloader.hashMismatch())
            lastFailure = QStringLiteral("SHA1 for file \"%1\" does not match! Expected: %2, computed: %3")
                              .arg(file.destination.shown().text(), file.hash, downloader.computedSha1());
        else
            lastFailure = QStringLiteral("Error downloading %1: %2")
                              .arg(file.destination.shown().text(), downloader.getErrorText());
        qCDebug(lcTransmitter).noquote() << lastFailure;
    }
    disconnect(&downloader, nullptr, this, nullptr);
    // Nothing of a failed download reached the target: the old copy stays.
    *failure = tr("Updater error.") + QLatin1Char('\n') + lastFailure;
    return Outcome::Failed;
}
