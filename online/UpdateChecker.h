#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>
#include <QVersionNumber>

#include <atomic>

class AbstractDownloader;
class FileDownloader;

// Asks the update server whether a newer program or a newer device firmware
// catalogue ("updates.sqlite") exists, and downloads that catalogue on
// request. Each job runs in a thread of the checker's own, started for the
// job and ended with it, so the GUI never waits for the network; the signals
// reach the GUI queued. One job at a time: a request while one runs is
// ignored, but a request made once the job has told its result (the answer
// to "Download?", say) runs as soon as the job's thread has ended.
//
// A downloaded catalogue lands beside the current one, is verified by its
// SHA-1 digest and only then renamed over it; catalogueReplaced() tells its
// reader to reopen its connections. Any failure keeps the current one.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxAttempts = 3;

    UpdateChecker();
    ~UpdateChecker() override;

    // The feed of program versions and the feed of the device catalogue.
    static QUrl appFeedUrl();
    static QUrl deviceFeedUrl();
    // The catalogue in the application-data folder.
    static QString catalogueFilePath();
    // The question that offers the catalogue of releaseDate (as updateDevicesDetected
    // gives it): when it was released, and whether it takes the place of one
    // downloaded before, and when that was.
    static QString offerQuestion(const QDateTime& releaseDate);

    // A job is running or waits for the last one's thread to end.
    bool isRunning() const { return thread.isRunning() || pendingJob != NoJob; }

signals:
    void updateDetected(QString versionFound);
    void updateDevicesDetected(QDateTime updateDate);
    // True: everything is current; false: the check failed.
    void updateNotFound(bool operationSuccess);
    // Percent of the catalogue download, 100 when it is being verified, -1 on failure.
    void downloadDeviceStatus(int value);
    // The catalogue file has been replaced by a verified new one.
    void catalogueReplaced();

public slots:
    // A silent check reports neither a failure nor that everything is current.
    void checkForUpdates(bool silent);
    void checkForUpdates();
    void downloadDeviceDefinition();

private slots:
    void run();

private:
    enum Mode
    {
        NoJob = -1,
        CheckMode = 0,
        DownloadMode = 1
    };

    void onCheckFailed();
    void onProgramFeed();
    void onDeviceFeed();
    void onCatalogueDownloaded();
    void onCatalogueFailed();
    // Puts the verified download in place; false when that fails.
    bool replaceCatalogue();
    void request(Mode job, bool silentJob);
    void startJob(Mode job);
    void startPendingJob();
    // Called before the job's last signals, so that a request they prompt is kept.
    void endJob();
    void releaseDownloaders();

    // The version of the program feed: numbers and dots alone, else none
    // (a version read only from its leading numbers would let any text
    // after them pass for a newer version).
    static QVersionNumber parseProgramVersion(const QByteArray& xml);
    void parseDeviceUpdateInfo(const QByteArray& xml);

    QThread thread;
    // From a job's start until it has decided its result.
    std::atomic<bool> busy { false };
    std::atomic<int> pendingJob { NoJob };
    bool pendingSilent = false;
    // Stays in the thread that made the checker, to start a pending job there.
    QObject creatorContext;
    int attempt = 1;
    Mode mode = CheckMode;
    QString date;
    QString url;
    QString sha1;
    AbstractDownloader* downloader = nullptr;
    FileDownloader* deviceFeedDownloader = nullptr;
    bool silent = false;
    QString databasePath;
    // Taken from the settings in the GUI thread when a job starts.
    QUrl appFeed;
    QUrl deviceFeed;
};
