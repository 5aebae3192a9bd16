/*
 * Runs a check or a catalogue download as one job in a worker thread, in which the object itself
 * lives. request() starts the job or parks it in pendingJob; the thread's started signal leads to
 * run(), and the downloaders' signals carry the job on to endJob(), which lets the thread end. A
 * check reads the program feed first and goes on to the device feed when that shows no newer
 * program. The device feed leaves url and sha1 behind for a later download job, which therefore
 * relies on a check before it.
 */
#include "online/UpdateChecker.h"

#include "core/AppConfig.h"
#include "core/FileReplace.h"
#include "core/ProgramVersion.h"
#include "online/FileDownloader.h"
#include "online/FileHash.h"
#include "online/OnlineLog.h"
#include "online/SaveFileDownloader.h"
#include "online/UpdateServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVersionNumber>
#include <QXmlStreamReader>

namespace {

const char feedDateFormat[] = "yyyy-MM-dd h:m:s";
// The verified download waits here until it replaces the catalogue.
const char newCatalogueSuffix[] = ".vtnew";

bool isWellFormed(const QByteArray& xml)
{
    // A syntax error or a cut-off end shows only once the reader has passed over the whole
    // document; empty input counts as an error too.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Up to four numbers of up to six digits, separated by dots, blanks around them.
QVersionNumber versionIn(const QString& text)
{
    // "2.10.3" gives 2.10.3, while "2.10beta" and the five numbers of "1.2.3.4.5" give a null
    // version. Six digits at most keep each number within an int.
    static const QRegularExpression version(QStringLiteral("^\\s*([0-9]{1,6}(?:\\.[0-9]{1,6}){0,3})\\s*$"));
    if (text.size() > 64)
        return QVersionNumber();
    const QRegularExpressionMatch match = version.match(text);
    return match.hasMatch() ? QVersionNumber::fromString(match.captured(1)) : QVersionNumber();
}

} // namespace

UpdateChecker::UpdateChecker()
    : databasePath(catalogueFilePath())
{
    thread.setObjectName(QStringLiteral("UpdateChecker"));
    connect(&thread, &QThread::started, this, &UpdateChecker::run);
    // Direct, so it runs in the ending thread, where the downloaders live; Qt still carries out
    // deleteLater() there after finished.
    connect(&thread, &QThread::finished, this, &UpdateChecker::releaseDownloaders, Qt::DirectConnection);
    // creatorContext has no parent and is not moved below, so this queued call reaches the thread
    // that made the checker.
    connect(&thread, &QThread::finished, &creatorContext, [this] { startPendingJob(); }, Qt::QueuedConnection);
    moveToThread(&thread);
}

UpdateChecker::~UpdateChecker()
{
    pendingJob = NoJob;
    if (thread.isRunning()) {
        // Dropping the downloaders aborts their replies without a signal.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Deleted at once, in the thread they live in; the null pointers leave
                // releaseDownloaders() nothing to do when the thread then finishes.
                delete downloader;
                downloader = nullptr;
                delete deviceFeedDownloader;
                deviceFeedDownloader = nullptr;
                thread.quit();
            },
            Qt::QueuedConnection);
    }
    // A thread that is emitting its finished signal no longer counts as
    // running, yet still posts to creatorContext: it must be done before the
    // members go.
    thread.wait();
}

QUrl UpdateChecker::appFeedUrl()
{
    return UpdateServer::baseUrl().resolved(QUrl(QStringLiteral("voltrim/linux_x64/Updates.xml")));
}

QUrl UpdateChecker::deviceFeedUrl()
{
    return UpdateServer::baseUrl().resolved(QUrl(QStringLiteral("files/update/Updates.xml")));
}

QString UpdateChecker::catalogueFilePath()
{
    return AppConfig::firmwareCataloguePath();
}

QString UpdateChecker::offerQuestion(const QDateTime& releaseDate)
{
    const QString shownFormat = QStringLiteral("yyyy-MM-dd HH:mm");
    // The catalogue is only ever written whole, by its download.
    const QFileInfo local(catalogueFilePath());
    const QString here = local.exists() ? tr("It replaces the definition this computer downloaded on %1.")
                                              .arg(local.lastModified().toString(shownFormat))
                                        : tr("This computer has no definition of device updates yet.");
    return tr(
        "New definition of device updates from <b>%1</b> is available. %2<br><br>Download the definition?")
        .arg(releaseDate.toString(shownFormat), here);
}

void UpdateChecker::checkForUpdates(bool silent)
{
    request(CheckMode, silent);
}

void UpdateChecker::checkForUpdates()
{
    checkForUpdates(false);
}

void UpdateChecker::downloadDeviceDefinition()
{
    request(DownloadMode, silent);
}

void UpdateChecker::request(Mode job, bool silentJob)
{
    // busy covers a job up to its result, pendingJob one that waits; in either case the new
    // request is dropped. Between endJob() and the thread's end both are clear, and the request is
    // parked below.
    if (busy || pendingJob != NoJob)
        return;
    // Kept apart from silent, which a slot of the ending job may still read after endJob().
    pendingSilent = silentJob;
    if (thread.isRunning()) {
        // The last job has told its result and its thread is ending.
        pendingJob = job;
        return;
    }
    silent = silentJob;
    startJob(job);
}

void UpdateChecker::startPendingJob()
{
    // Takes the job and clears the field in one step, as a leftover value would make request()
    // drop what follows.
    const int job = pendingJob.exchange(NoJob);
    if (job == NoJob)
        return;
    // The thread has told it is finished; it may still be on its way out.
    thread.wait();
    silent = pendingSilent;
    startJob(Mode(job));
}

void UpdateChecker::startJob(Mode job)
{
    busy = true;
    mode = job;
    appFeed = appFeedUrl();
    deviceFeed = deviceFeedUrl();
    thread.start();
}

void UpdateChecker::run()
{
    if (mode == CheckMode) {
        // Made here rather than in startJob(), because a QObject child must be created in the
        // thread its parent lives in.
        auto* feed = new FileDownloader(appFeed, this);
        downloader = feed;
        connect(feed, &AbstractDownloader::downloaded, this, &UpdateChecker::onProgramFeed);
        connect(feed, &AbstractDownloader::error, this, &UpdateChecker::onCheckFailed);
        feed->start();
    } else {
        // url and sha1 come from the last device feed read. The download goes to the catalogue's
        // path with the suffix added, so the current catalogue stays untouched until
        // replaceCatalogue().
        auto* catalogue = new SaveFileDownloader(
            QUrl(url, QUrl::TolerantMode), databasePath + QLatin1String(newCatalogueSuffix), this);
        catalogue->setExpectedSha1(sha1);
        downloader = catalogue;
        connect(downloader, &AbstractDownloader::downloaded, this, &UpdateChecker::onCatalogueDownloaded);
        connect(downloader, &AbstractDownloader::downloadProgress, this, &UpdateChecker::downloadDeviceStatus);
        connect(downloader, &AbstractDownloader::error, this, &UpdateChecker::onCatalogueFailed);
        downloader->start();
    }
}

void UpdateChecker::onCheckFailed()
{
    qCDebug(lcOnline, "UpdateChecker: Error");
    endJob();
    if (!silent)
        emit updateNotFound(false);
}

void UpdateChecker::onProgramFeed()
{
    qCDebug(lcOnline, "UpdateChecker: Downloaded Update.xml");
    const QVersionNumber found = parseProgramVersion(static_cast<FileDownloader*>(downloader)->getData());
    // What the user reads of it is written by the program, from the numbers.
    const QString version = found.toString();
    // A silent check goes on to the device feed even without a readable program version: a null
    // version is not greater than the program's own, so the next condition is false.
    if (found.isNull() && !silent) {
        endJob();
        emit updateNotFound(false);
        return;
    }
    qCDebug(lcOnline).noquote() << "UpdateChecker: Found version:" << version;
    // Compared number by number, so 2.10 is newer than 2.9. A newer program ends the check, and
    // the device feed is then not asked.
    if (found > QVersionNumber::fromString(QLatin1String(ProgramVersion))) {
        endJob();
        emit updateDetected(version);
        return;
    }
    deviceFeedDownloader = new FileDownloader(deviceFeed, this);
    connect(deviceFeedDownloader, &AbstractDownloader::downloaded, this, &UpdateChecker::onDeviceFeed);
    connect(deviceFeedDownloader, &AbstractDownloader::error, this, &UpdateChecker::onCheckFailed);
    deviceFeedDownloader->start();
}

void UpdateChecker::onDeviceFeed()
{
    qCDebug(lcOnline, "UpdateChecker: Downloaded DevUpdate.xml");
    parseDeviceUpdateInfo(deviceFeedDownloader->getData());
    // Single digits fit the format: a time of 9:7:3 is read as 09:07:03.
    const QDateTime releaseDate = QDateTime::fromString(date, QLatin1String(feedDateFormat));
    // Only a catalogue that can be fetched and dated is offered.
    const bool usable = !date.isEmpty() && !url.isEmpty() && isHexDigest(sha1, QCryptographicHash::Sha1)
        && releaseDate.isValid() && UpdateServer::isWebUrl(QUrl(url, QUrl::TolerantMode));
    endJob();
    if (usable) {
        qCDebug(lcOnline).noquote() << "UpdateChecker: Found device definition:"
                                    << releaseDate.toString(QLatin1String(feedDateFormat));
        // An unreadable local catalogue counts as outdated, never as current.
        if (QFile::exists(databasePath) && checkFileHash(databasePath, sha1, QCryptographicHash::Sha1)) {
            if (!silent)
                emit updateNotFound(true);
        } else {
            emit updateDevicesDetected(releaseDate);
        }
    } else if (!silent) {
        emit updateNotFound(false);
    }
}

void UpdateChecker::onCatalogueDownloaded()
{
    // The downloader has verified the digest before it kept the file.
    emit downloadDeviceStatus(100);
    attempt = 1;
    endJob();
    if (!replaceCatalogue())
        emit downloadDeviceStatus(-1);
}

bool UpdateChecker::replaceCatalogue()
{
    const QString downloaded = databasePath + QLatin1String(newCatalogueSuffix);
    QString reason;
    if (!replaceFile(downloaded, databasePath, &reason)) {
        qCWarning(lcOnline) << "Unable to replace" << databasePath << ":" << reason;
        QFile::remove(downloaded);
        return false;
    }
    // The reader's open connections still see the old file until they reopen.
    emit catalogueReplaced();
    return true;
}

void UpdateChecker::onCatalogueFailed()
{
    // A complete body with the wrong digest is fetched again, up to maxAttempts in all.
    if (static_cast<SaveFileDownloader*>(downloader)->hashMismatch()) {
        emit downloadDeviceStatus(100);
        // attempt counts from 1: the first mismatch makes it 2 and the second 3, each with a new
        // start of the same downloader; at the third, 3 < 3 is false and the job fails.
        if (attempt < maxAttempts) {
            qCDebug(lcOnline, "Downloaded device updates file hash does not match.");
            ++attempt;
            qCDebug(lcOnline, "Retry %d/%d", attempt, maxAttempts);
            downloader->start();
            return;
        }
    } else {
        qCDebug(lcOnline, "UpdateDownload: Error");
    }
    attempt = 1;
    endJob();
    emit downloadDeviceStatus(-1);
}

void UpdateChecker::endJob()
{
    // A slot that answers the job's last signal with a new request finds busy false and the thread
    // still running, so request() parks the job instead of dropping it. quit() only asks the event
    // loop to stop: the slot that called endJob() still runs to its end in this thread.
    busy = false;
    thread.quit();
}

void UpdateChecker::releaseDownloaders()
{
    if (downloader)
        downloader->deleteLater();
    if (deviceFeedDownloader)
        deviceFeedDownloader->deleteLater();
    // Cleared for the next job, which may set only the first pointer: a leftover second one would
    // be released twice.
    downloader = nullptr;
    deviceFeedDownloader = nullptr;
}

QVersionNumber UpdateChecker::parseProgramVersion(const QByteArray& xml)
{
    // Checked as a whole first, because the loops below stop at the first Version and would miss
    // an error after it.
    if (!isWellFormed(xml))
        return QVersionNumber();
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement())
        return QVersionNumber();
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("PackageUpdate")) {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            // The first Version directly inside a PackageUpdate decides, even when it is
            // unreadable; later ones are not tried.
            if (reader.name() == QLatin1String("Version"))
                return versionIn(reader.readElementText(QXmlStreamReader::IncludeChildElements));
            reader.skipCurrentElement();
        }
    }
    return QVersionNumber();
}

void UpdateChecker::parseDeviceUpdateInfo(const QByteArray& xml)
{
    QString foundDate;
    QString foundUrl;
    QString foundSha1;
    QXmlStreamReader reader(xml);
    if (isWellFormed(xml) && reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            // Copied before readElementText() moves the reader on, as name() refers to the current
            // element.
            const QString name = reader.name().toString();
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
                foundDate = text;
            else if (name.compare(QLatin1String("Url"), Qt::CaseInsensitive) == 0)
                foundUrl = text;
            else if (name.compare(QLatin1String("SHA1"), Qt::CaseInsensitive) == 0)
                foundSha1 = text;
        }
    }
    // Assigned even when nothing was read, so that a broken feed clears the values of an earlier
    // check instead of leaving them to be offered again.
    date = foundDate;
    url = foundUrl.trimmed();
    sha1 = foundSha1.trimmed();
}
