#pragma once

#include "online/LuaApp.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/StagedFiles.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class File;
class DiskDownloader;

// Puts every file of one Lua app onto the transmitter's disk, on the thread
// of its AppDownloader. Files already
// there with the right SHA-1 are kept; the others are downloaded one at a
// time beside their places (two retries each) and verified there. Only when
// every file has arrived do the new files replace the old ones, all at once;
// a failure or a cancel removes what was downloaded and the folders made for
// it, so a failed update keeps the app as it was and a failed install leaves
// nothing behind (what the disk's going keeps from being removed goes once it
// is back, TemporaryFiles). Every destination is confined to the disk, and
// nothing is written unless the disk is the transmitter recorded (DiskGuard):
// checked before the first write, before each download and before the files
// are put in place.
class AppInstall : public QObject
{
    Q_OBJECT

public:
    static constexpr int Retries = 2;

    // Works on its own copy of the app: the catalogue may change meanwhile.
    AppInstall(const TargetDisk& disk, const LuaApp& app);
    ~AppInstall() override;

signals:
    void filesDownloaded(int files);
    // Emitted exactly once, when the work has ended: whether the app is in
    // place, whether it was put whole on the transmitter the step began on
    // (even when that one went at the end: the text then says where it is),
    // whether it was there before (an update), and why not. The transmitter's
    // folder is let go by then.
    void finished(bool ok, bool done, bool update, QString errorText);

public slots:
    void download();
    // Ends the work as aborted ("Download aborted.").
    void cancel();
    // Ends the work because the transmitter went away, and says so.
    void stopForLostDisk();

private slots:
    void onFileDownloaderFinished();

private:
    struct DownloadItem
    {
        const File* file = nullptr; // in the app's tree
        DiskDownloader* downloader = nullptr; // a child of this object
        QString target;
        QString staged; // where it arrives, beside the target
        int retries = Retries;
        bool started = false;
    };

    // Checks each file and queues those to fetch.
    void prepareDownloads();
    void prepare(const File* file);
    // The folder below the disk's, made with any missing parents; false, with errno, when it cannot be.
    bool makeFolder(const QString& relative);
    void fail(const QString& text);
    // False, failing with the reason, when the disk has gone or changed since the start.
    bool diskStillSame();
    void countDone();
    void startNext();
    // Deletes the queued and running downloads with their partial files.
    // True when nothing fetched is left on the disk.
    bool dropDownloads();
    // Ends the work as failed with that text.
    void abandon(const QString& text);
    // Puts the arrived files in place, or takes everything back on failure.
    void end();
    // Removes the arrived files and the folders made for them.
    void rollBack();
    // Ends the work as failed because another disk is at the folder now,
    // saying what the transmitter held holds.
    void sayWhereItIs(bool committed);
    void emitFinished();

    DiskGuard guard;
    const LuaApp app;
    QVector<DownloadItem> downloads;
    StagedFiles arrived;
    QStringList madeFolders; // outermost first
    bool finishedEmitted = false;
    bool ok = false;
    // An update, not an install: the app was on the disk when the work began.
    bool wasInstalled = false;
    bool done = false;
    bool toldWhere = false; // the end's text already says where the app is
    QString errorText;
    int filesDone = 0;
};
