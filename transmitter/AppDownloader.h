#pragma once

#include "transmitter/TargetDisk.h"

#include <QObject>
#include <QString>
#include <QThread>

class AppInstall;
class LuaApp;

// Installs or updates one Lua app on the transmitter's disk (AppInstall) on
// a thread of its own, so that no file operation of it holds the window: a
// disk that stops answering holds only that thread. The window hears of it
// by queued signals, and may cancel it at any time.
class AppDownloader : public QObject
{
    Q_OBJECT

public:
    AppDownloader(const TargetDisk& disk, const LuaApp* app, QObject* parent = nullptr);
    // Takes back what a work still running wrote, waiting for its end.
    ~AppDownloader() override;

    const LuaApp* getApp() const { return app; }
    // Read once finished() has come.
    bool isOk() const { return ok; }
    // The app was put whole on the transmitter the step began on, even when
    // that one went at the end (the error text then says where it is).
    bool isDone() const { return done; }
    // The app was on the transmitter before: the step is an update.
    bool isUpdate() const { return update; }
    QString getErrorText() const { return errorText; }

signals:
    void filesDownloaded(int files);
    // Emitted exactly once, never inside download(), once the work has let
    // go of the transmitter.
    void finished();

public slots:
    void download();
    // Ends the work as aborted ("Download aborted.").
    void cancel();
    // Ends the work because the transmitter went away, and says so.
    void stopForLostDisk();

private:
    // Calls that slot of the work on its thread, unless it has ended.
    void post(void (AppInstall::*slot)());

    QThread thread;
    AppInstall* job; // lives on thread, and goes as it ends
    const LuaApp* app;
    bool over = false;
    bool ok = false;
    bool done = false;
    bool update = false;
    QString errorText;
};
