#include "core/ServerLine.h"
#include "online/DownloadLimits.h"
#include "online/FileDownloader.h"
#include "online/SaveFileDownloader.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/core/TestFiles.h"
#include "tests/core/WarningRecorder.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Every signal of a download in the order it came.
class SignalLog : public QObject
{
public:
    explicit SignalLog(AbstractDownloader* downloader)
    {
        connect(downloader, &AbstractDownloader::downloadProgress, this,
            [this](int value) { progress.append(value); });
        connect(downloader, &AbstractDownloader::downloaded, this, [this] { events.append("downloaded"); });
        connect(downloader, &AbstractDownloader::error, this, [this](const QString& message) {
            events.append("error");
            errors.append(message);
        });
        connect(downloader, &AbstractDownloader::finished, this, [this] { events.append("finished"); });
    }

    bool ended() const { return events.contains("finished"); }

    QStringList events; // without the progress signals
    QList<int> progress;
    QStringList errors;
};

QString sha1Of(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

} // namespace

class TestDownloaders : public QObject
{
    Q_OBJECT

private:
    LocalHttpServer server;
    const QByteArray body = randomBytes(200000);

    QUrl url(const QByteArray& path) const { return QUrl(QString::fromLatin1(server.url(path))); }

private slots:
    void initTestCase();
    void outcomes_data();
    void outcomes();
    void bodyWithoutLengthHasNoProgress();
    void lastPieceIsNotTheEnd();
    void restartDropsTheRunningReply();
    void failedReplyIsNotAbortedAgain_data();
    void failedReplyIsNotAbortedAgain();
    void unopenableTemporaryFileFailsAtOnce();
    void onlyWebAddressesAreFetched_data();
    void onlyWebAddressesAreFetched();
    void unreplaceableTargetKeepsItsContent();
    void fullDiskFailsTheDownload_data();
    void fullDiskFailsTheDownload();
    void destructionRemovesTheTemporaryFile();
    void verifiedBeforeReplacing_data();
    void verifiedBeforeReplacing();
    void temporaryFileIsMadeNew_data();
    void temporaryFileIsMadeNew();
    void answersInMemoryAreLimited_data();
    void answersInMemoryAreLimited();
    void reasonPhraseOfAnAnswerWithoutErrorIsCut_data();
    void reasonPhraseOfAnAnswerWithoutErrorIsCut();
    void downloadOfAnEndedThreadLeavesNothing();
};

void TestDownloaders::initTestCase()
{
    QVERIFY(server.listen());
    LocalHttpServer::Response response;
    response.body = body;
    server.set("/ok", response);

    response.body = "moved";
    response.status = 302;
    response.location = server.url("/ok");
    server.set("/moved", response);

    LocalHttpServer::Response stall;
    stall.stall = true;
    server.set("/stall", stall);

    LocalHttpServer::Response shortBody;
    shortBody.body = body.left(50);
    shortBody.declaredLength = 100;
    server.set("/short", shortBody);

    LocalHttpServer::Response slow;
    slow.body = body.left(1000);
    slow.pieceSize = 100;
    slow.pieceDelayMs = 60;
    server.set("/slow", slow);

    // The second half comes after Qt's pause between progress signals.
    LocalHttpServer::Response halves = slow;
    halves.pieceSize = 500;
    halves.pieceDelayMs = 150;
    server.set("/halves", halves);

    LocalHttpServer::Response noLength;
    noLength.body = body.left(5000);
    noLength.omitLength = true;
    server.set("/nolength", noLength);
}

void TestDownloaders::outcomes_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("content"); // null: the download fails
    QTest::addColumn<QString>("errorPart");

    for (const bool toFile : { false, true }) {
        const char* kind = toFile ? "file: " : "memory: ";
        QTest::addRow("%sok", kind) << toFile << QByteArray("/ok") << body << QString();
        QTest::addRow("%s404", kind) << toFile << QByteArray("/missing") << QByteArray()
                                     << QStringLiteral("Not Found");
        // Redirects used to count as success with the redirect's own body.
        QTest::addRow("%sredirect", kind) << toFile << QByteArray("/moved") << QByteArray()
                                          << QStringLiteral("server replied: 302 Found");
        QTest::addRow("%sstall", kind) << toFile << QByteArray("/stall") << QByteArray()
                                       << QStringLiteral("no data for 0.3 s");
        QTest::addRow("%sshorter than announced", kind) << toFile << QByteArray("/short") << QByteArray()
                                                        << QString();
        QTest::addRow("%sslow but steady", kind) << toFile << QByteArray("/slow") << body.left(1000) << QString();
    }
}

void TestDownloaders::outcomes()
{
    QFETCH(bool, toFile);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, errorPart);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.bin"));
    QVERIFY(writeFile(target, "old content"));
    std::unique_ptr<AbstractDownloader> downloader;
    if (toFile) {
        auto file = std::make_unique<SaveFileDownloader>(url(path), target);
        file->setExpectedSha1(sha1Of(content.isNull() ? body : content));
        downloader = std::move(file);
    } else
        downloader = std::make_unique<FileDownloader>(url(path));
    // Only the stall waits out the inactivity timeout; a short one would stop
    // the slow download too when the machine is busy.
    if (path == "/stall")
        downloader->setInactivityTimeout(300);
    SignalLog log(downloader.get());

    downloader->start();
    QVERIFY(!downloader->isFinished());
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 10000);
    QVERIFY(downloader->isFinished());

    if (!content.isNull()) {
        QCOMPARE(log.events, QStringList({ "downloaded", "finished" }));
        QVERIFY(downloader->getErrorText().isEmpty());
        QCOMPARE(toFile ? readFile(target) : static_cast<FileDownloader*>(downloader.get())->getData(), content);
        // A body that arrives in one go may end before any progress is told.
        if (path == "/slow")
            QVERIFY(!log.progress.isEmpty());
        QVERIFY(std::is_sorted(log.progress.begin(), log.progress.end()));
        QVERIFY2(log.progress.isEmpty() || log.progress.last() < 100,
            qPrintable(QString::number(log.progress.value(log.progress.size() - 1))));
    } else {
        QCOMPARE(log.events, QStringList({ "error", "finished" }));
        QCOMPARE(log.errors.first(), downloader->getErrorText());
        QVERIFY2(downloader->getErrorText().contains(errorPart), qPrintable(downloader->getErrorText()));
        // The old file survives every failure.
        QCOMPARE(readFile(target), QByteArray("old content"));
    }
    QVERIFY(!QFile::exists(target + SaveFileDownloader::tempSuffix));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "target.bin" });
}

void TestDownloaders::bodyWithoutLengthHasNoProgress()
{
    FileDownloader downloader(url("/nolength"));
    SignalLog log(&downloader);
    downloader.start();
    QTRY_VERIFY(log.ended());
    QCOMPARE(log.events, QStringList({ "downloaded", "finished" }));
    QVERIFY(log.progress.isEmpty());
    QCOMPARE(downloader.getData(), body.left(5000));
}

// The last piece used to be told as 100 percent while the download still
// ran, so that the update checker reported its download complete twice.
void TestDownloaders::lastPieceIsNotTheEnd()
{
    FileDownloader downloader(url("/halves"));
    SignalLog log(&downloader);
    downloader.start();
    QTRY_VERIFY(log.ended());
    QCOMPARE(log.events, QStringList({ "downloaded", "finished" }));
    QCOMPARE(downloader.getData(), body.left(1000));
    QVERIFY(!log.progress.isEmpty());
    QVERIFY2(log.progress.last() < 100, qPrintable(QString::number(log.progress.last())));
}

void TestDownloaders::restartDropsTheRunningReply()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.bin"));
    SaveFileDownloader downloader(url("/stall"), target);
    downloader.setExpectedSha1(sha1Of(body));
    SignalLog log(&downloader);
    const int stallsBefore = server.requests.count("/stall");
    downloader.start();
    QTRY_COMPARE(server.requests.count("/stall"), stallsBefore + 1);

    QTest::ignoreMessage(QtDebugMsg, "Aborting an active network reply!");
    downloader.start();
    // The dropped reply says nothing about the running download.
    QVERIFY(log.events.isEmpty());
    QCOMPARE(QFileInfo(target + SaveFileDownloader::tempSuffix).size(), 0);
    QTRY_COMPARE(server.requests.count("/stall"), stallsBefore + 2);
    downloader.abort();
    QTRY_VERIFY(log.ended());
    QCOMPARE(log.events, QStringList({ "error", "finished" }));
    QVERIFY(!QFile::exists(target));
}

// Fault: a download that its error handler aborted, or began again, aborted
// the reply that had just failed, before the reply's end came; Qt then
// reported that error a second time and warned that it "must only be called
// once".
void TestDownloaders::failedReplyIsNotAbortedAgain_data()
{
    QTest::addColumn<bool>("beginAgain");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("aborted by its error handler") << false << QStringList({ "error", "finished" });
    QTest::newRow("begun again by its error handler") << true << QStringList({ "error", "error", "finished" });
}

void TestDownloaders::failedReplyIsNotAbortedAgain()
{
    QFETCH(bool, beginAgain);
    QFETCH(QStringList, events);
    FileDownloader downloader(url("/missing"));
    SignalLog log(&downloader);
    bool handled = false;
    connect(&downloader, &AbstractDownloader::error, &downloader, [&] {
        if (handled)
            return;
        handled = true;
        if (beginAgain)
            downloader.start();
        else
            downloader.abort();
    });
    const WarningRecorder recorder;
    downloader.start();
    QTRY_VERIFY(log.ended());
    QVERIFY2(recorder.warnings.isEmpty(), qPrintable(recorder.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(log.events, events);
    QVERIFY2(log.errors.first().contains(QLatin1String("Not Found")), qPrintable(log.errors.first()));
}

void TestDownloaders::unopenableTemporaryFileFailsAtOnce()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("no such folder/target.bin"));
    SaveFileDownloader downloader(url("/ok"), target);
    downloader.setExpectedSha1(sha1Of(body));
    SignalLog log(&downloader);
    const int requestsBefore = server.requests.size();

    downloader.start();
    QCOMPARE(log.events, QStringList({ "error", "finished" }));
    // The file being written is named, never the download's own temporary file.
    QCOMPARE(log.errors.first(),
        QStringLiteral("Unable to open output file: %1 (No such file or directory). Download failed.")
            .arg(target));
    QVERIFY(downloader.isFinished());
    QVERIFY(!downloader.requested());
    // A later download of the same address goes the same way; once it is answered, a request of the failed
    // one would have reached the server too, so exactly one request means the failed one asked nothing.
    FileDownloader later(url("/ok"));
    SignalLog laterLog(&later);
    later.start();
    QTRY_VERIFY_WITH_TIMEOUT(laterLog.ended(), 10000);
    QCOMPARE(laterLog.events, QStringList({ "downloaded", "finished" }));
    QCOMPARE(server.requests.mid(requestsBefore), QList<QByteArray> { "/ok" });
}

void TestDownloaders::onlyWebAddressesAreFetched_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::newRow("local file") << QUrl(QStringLiteral("file:///etc/hostname"));
    QTest::newRow("resource") << QUrl(QStringLiteral("qrc:/Style.css"));
    QTest::newRow("data") << QUrl(QStringLiteral("data:text/plain,abc"));
    QTest::newRow("no host") << QUrl(QStringLiteral("http:///ok"));
}

void TestDownloaders::onlyWebAddressesAreFetched()
{
    QFETCH(QUrl, address);
    FileDownloader downloader(address);
    SignalLog log(&downloader);
    downloader.start();
    QCOMPARE(log.events, QStringList({ "error", "finished" }));
    QVERIFY(log.errors.first().startsWith(QStringLiteral("Only http and https downloads are allowed")));
    QVERIFY(downloader.getData().isEmpty());
}

void TestDownloaders::unreplaceableTargetKeepsItsContent()
{
    // A folder with content cannot be replaced by a file: finalizing fails
    // and neither the folder nor a partial file is left changed behind.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("target/inner")));
    SaveFileDownloader downloader(url("/ok"), target);
    downloader.setExpectedSha1(sha1Of(body));
    SignalLog log(&downloader);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Unable to rename file '.*'!")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".+")));
    downloader.start();
    QTRY_VERIFY(log.ended());
    QCOMPARE(log.events, QStringList({ "error", "finished" }));
    QCOMPARE(log.errors.first(), QStringLiteral("Unable to save output file '%1': a folder is in its place.").arg(target));
    QVERIFY(QFileInfo(target + QStringLiteral("/inner")).isDir());
    QVERIFY(!QFile::exists(target + SaveFileDownloader::tempSuffix));
}

void TestDownloaders::fullDiskFailsTheDownload_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("errorStart");
    QTest::newRow("while writing") << QByteArray("/ok") << QStringLiteral("Unable to write the download of ");
    // A small body waits in the file's buffer: the disk refuses it only when
    // it is flushed, which must fail before the target is replaced.
    QTest::newRow("when flushing") << QByteArray("/nolength") << QStringLiteral("Unable to save output file '");
}

void TestDownloaders::fullDiskFailsTheDownload()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, errorStart);
    // A file-size limit makes the disk "full" after 1 KiB for this process.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.bin"));
    QVERIFY(writeFile(target, "old content"));
    rlimit before {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);

    SaveFileDownloader downloader(url(path), target);
    downloader.setExpectedSha1(sha1Of(path == "/nolength" ? body.left(5000) : body));
    SignalLog log(&downloader);
    if (path == "/nolength") {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Unable to rename file '.*'!")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".+")));
    }
    downloader.start();
    QTRY_VERIFY(log.ended());
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(log.events, QStringList({ "error", "finished" }));
    QVERIFY2(log.errors.first().startsWith(errorStart), qPrintable(log.errors.first()));
    QCOMPARE(readFile(target), QByteArray("old content"));
    QVERIFY(!QFile::exists(target + SaveFileDownloader::tempSuffix));
}

void TestDownloaders::destructionRemovesTheTemporaryFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.bin"));
    {
        SaveFileDownloader downloader(url("/stall"), target);
        downloader.setExpectedSha1(sha1Of(body));
        downloader.start();
        QVERIFY(QFile::exists(target + SaveFileDownloader::tempSuffix));
        QTest::ignoreMessage(QtDebugMsg, "Aborting an active network reply!");
    }
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestDownloaders::verifiedBeforeReplacing_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("outcome"); // "matches", "differs" or "unchecked"
    const QString digest = sha1Of(body);
    QTest::newRow("right digest") << digest << "matches";
    QTest::newRow("right digest in capitals") << digest.toUpper() << "matches";
    QTest::newRow("wrong digest") << QString(40, QLatin1Char('0')) << "differs";
    // A file without an expected digest was downloaded and replaced its target unchecked.
    QTest::newRow("no digest") << QString() << "unchecked";
    QTest::newRow("39 digits") << digest.left(39) << "unchecked";
    QTest::newRow("41 digits") << digest + QLatin1Char('0') << "unchecked";
    QTest::newRow("not hexadecimal") << QString(40, QLatin1Char('g')) << "unchecked";
}

void TestDownloaders::verifiedBeforeReplacing()
{
    QFETCH(QString, expected);
    QFETCH(QString, outcome);
    // Regression: the digest was checked after the body had replaced the
    // old file, so a wrong body had already destroyed it.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.bin"));
    QVERIFY(writeFile(target, "old content"));
    SaveFileDownloader downloader(url("/ok"), target);
    downloader.setExpectedSha1(expected);
    SignalLog log(&downloader);
    const int requestsBefore = server.requests.size();
    downloader.start();
    QTRY_VERIFY(log.ended());
    const bool matches = outcome == QLatin1String("matches");
    QCOMPARE(downloader.hashMismatch(), outcome == QLatin1String("differs"));
    QCOMPARE(readFile(target), matches ? body : QByteArray("old content"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "target.bin" });
    if (matches) {
        QCOMPARE(log.events, QStringList({ "downloaded", "finished" }));
        return;
    }
    QCOMPARE(log.events, QStringList({ "error", "finished" }));
    if (outcome == QLatin1String("unchecked")) {
        QCOMPARE(log.errors.first(),
            QStringLiteral("The download of %1 has no SHA-1 digest to be checked by, so it does not replace %2.")
                .arg(ServerLine(url("/ok").toDisplayString()).text(), target));
        QVERIFY(!downloader.requested());
        QCOMPARE(server.requests.size(), requestsBefore);
    } else {
        QCOMPARE(downloader.computedSha1(), sha1Of(body));
        QVERIFY(log.errors.first().contains(QStringLiteral("does not match its SHA-1 digest")));
    }

    // A later run that succeeds carries no error of the earlier one.
    downloader.setExpectedSha1(sha1Of(body));
    downloader.start();
    QTRY_COMPARE(log.events.count(QStringLiteral("finished")), 2);
    QVERIFY(downloader.getErrorText().isEmpty());
    QVERIFY(!downloader.hashMismatch());
    QCOMPARE(readFile(target), body);
}

void TestDownloaders::temporaryFileIsMadeNew_data()
{
    QTest::addColumn<QString>("there"); // what stands at the temporary file's name
    QTest::addColumn<QString>("reason"); // empty: the download succeeds
    QTest::newRow("link to a file elsewhere") << "link" << "a symbolic link is in its place";
    QTest::newRow("dangling link") << "dangling link" << "a symbolic link is in its place";
    QTest::newRow("folder") << "folder" << "a folder is in its place";
    QTest::newRow("own file left by a crash") << "file" << QString();
}

// Fault: the temporary file followed a link planted at its name, so the
// download overwrote a file outside the folder.
void TestDownloaders::temporaryFileIsMadeNew()
{
    QFETCH(QString, there);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("disk/target.bin"));
    const QString temporary = target + QLatin1String(SaveFileDownloader::tempSuffix);
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("disk")));
    QVERIFY(writeFile(target, "old content"));
    QVERIFY(writeFile(elsewhere, "precious"));
    if (there == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere, temporary));
    else if (there == QLatin1String("dangling link"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("made")), temporary));
    else if (there == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("disk/target.bin.vtdownload")));
    else
        QVERIFY(writeFile(temporary, randomBytes(300000)));

    auto downloader = std::make_unique<SaveFileDownloader>(url("/ok"), target);
    downloader->setExpectedSha1(sha1Of(body));
    SignalLog log(downloader.get());
    downloader->start();
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 10000);

    QCOMPARE(readFile(elsewhere), QByteArray("precious"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("made"))));
    if (reason.isEmpty()) {
        QCOMPARE(log.events, QStringList({ "downloaded", "finished" }));
        QCOMPARE(readFile(target), body);
        QVERIFY(!QFileInfo::exists(temporary));
        return;
    }
    QCOMPARE(log.events, QStringList({ "error", "finished" }));
    QCOMPARE(log.errors.first(),
        QStringLiteral("Unable to open output file: %1 (%2). Download failed.").arg(target, reason));
    QVERIFY(!downloader->requested());
    QCOMPARE(readFile(target), QByteArray("old content"));
    QVERIFY(!QFileInfo(target).isSymLink());
    // What stood there is left as it was, also when the downloader goes.
    downloader.reset();
    QCOMPARE(QFileInfo(temporary).isSymLink(), there.contains(QLatin1String("link")));
    QCOMPARE(QFileInfo(temporary).isDir(), there == QLatin1String("folder"));
}

void TestDownloaders::answersInMemoryAreLimited_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<qint64>("limit"); // -1: the downloader's own
    QTest::newRow("announced beyond the limit") << QByteArray("/huge") << qint64(-1);
    QTest::newRow("sent beyond the limit without a length") << QByteArray("/nolength") << qint64(1000);
}

// Fault: feeds, catalogues and preview icons were read into memory whatever their size.
void TestDownloaders::answersInMemoryAreLimited()
{
    QFETCH(QByteArray, path);
    QFETCH(qint64, limit);
    LocalHttpServer::Response huge;
    huge.body = body.left(1000);
    huge.declaredLength = int(DownloadLimits::MaxBytes + 1);
    huge.pieceDelayMs = 5000; // the rest would come slowly, if it were waited for
    server.set("/huge", huge);

    FileDownloader downloader(url(path));
    if (limit >= 0)
        downloader.setMaxBytes(limit);
    SignalLog log(&downloader);
    downloader.start();
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 10000);
    QCOMPARE(log.events, QStringList({ "error", "finished" }));
    QCOMPARE(log.errors.first(),
        QStringLiteral("The answer from %1 is larger than %2 bytes and is refused.")
            .arg(ServerLine(url(path).toDisplayString()).text())
            .arg(limit >= 0 ? limit : DownloadLimits::MaxBytes));
    QVERIFY(downloader.getData().size() <= (limit >= 0 ? limit : DownloadLimits::MaxBytes));
}

void TestDownloaders::reasonPhraseOfAnAnswerWithoutErrorIsCut_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::newRow("memory") << false;
    QTest::newRow("file") << true;
}

// A 304 is no error to Qt, so the download tells the server's reason phrase
// itself: cut to a line, whatever its length.
void TestDownloaders::reasonPhraseOfAnAnswerWithoutErrorIsCut()
{
    QFETCH(bool, toFile);
    LocalHttpServer::Response notModified;
    notModified.status = 304;
    notModified.reasonPhrase = "Not " + QByteArray(100000, 'n');
    server.set("/notmodified", notModified);
    QTemporaryDir dir;
    std::unique_ptr<AbstractDownloader> downloader;
    if (toFile) {
        auto file = std::make_unique<SaveFileDownloader>(
            url("/notmodified"), dir.filePath(QStringLiteral("target.bin")));
        file->setExpectedSha1(sha1Of(body));
        downloader = std::move(file);
    } else {
        downloader = std::make_unique<FileDownloader>(url("/notmodified"));
    }
    SignalLog log(downloader.get());
    downloader->start();
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 10000);
    QCOMPARE(log.events, QStringList({ "error", "finished" }));
    const QString told = downloader->getErrorText();
    const QString replied = QStringLiteral("server replied: 304 Not nnn");
    QVERIFY2(told.contains(replied), qPrintable(told.left(300)));
    QVERIFY2(
        told.size() - told.indexOf(replied) <= ServerLine::Characters + 100, qPrintable(told.right(300)));
    QVERIFY2(told.endsWith(QChar(0x2026)), qPrintable(told.right(300)));
}

namespace {

// Whether a thread of Qt's network managers runs in this program (its name as the system keeps it).
bool networkManagerThreadRuns()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccess"))
            return true;
    }
    return false;
}

} // namespace

void TestDownloaders::downloadOfAnEndedThreadLeavesNothing()
{
    // A manager that goes while its thread still reads leaves that thread to be deleted, once it
    // ends, by the thread the manager was made on. A transmitter step's download runs on a thread
    // that ends with the step: what is left must not wait on it. LeakSanitizer tells at the end of
    // this program if it did.
    LocalHttpServer::Response endless;
    endless.endlessStatusMs = 6000;
    server.set("/endless-status", endless);
    QString failure;
    QThread step;
    connect(&step, &QThread::started, &step, [&failure, this] {
        auto* downloader = new FileDownloader(url("/endless-status"));
        downloader->setInactivityTimeout(300);
        connect(downloader, &AbstractDownloader::finished, downloader, [&failure, downloader] {
            failure = downloader->getErrorText();
            downloader->deleteLater();
            QThread::currentThread()->quit();
        });
        downloader->start();
    }, Qt::DirectConnection);
    QSignalSpy ended(&step, &QThread::finished);
    step.start();
    QVERIFY(ended.wait(30000));
    QVERIFY2(failure.contains(QStringLiteral("no data")), qPrintable(failure));
    // The server stops its status line; Qt's thread then ends.
    QTRY_VERIFY_WITH_TIMEOUT(!networkManagerThreadRuns(), 60000);
}

QTEST_GUILESS_MAIN(TestDownloaders)
#include "tst_downloaders.moc"
