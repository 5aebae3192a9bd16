#include "transmitter/AppDownloader.h"

#include "transmitter/AppInstall.h"

#include <QCoreApplication>

AppDownloader::AppDownloader(const TargetDisk& disk, const LuaApp* app, QObject* parent)
    : QObject(parent)
    , job(new AppInstall(disk, *app))
    , app(app)
{
    thread.setObjectName(QStringLiteral("App install"));
    job->moveToThread(&thread);
    connect(&thread, &QThread::finished, job, &QObject::deleteLater);
    // The work goes on once the window has taken each count: what the window
    // does on a count comes before the work's next step.
    connect(job, &AppInstall::filesDownloaded, this, &AppDownloader::filesDownloaded,
        Qt::BlockingQueuedConnection);
    connect(job, &AppInstall::finished, this, [this](bool inPlace, bool whole, bool wasThere, const QString& text) {
        over = true;
        ok = inPlace;
        done = whole;
        update = wasThere;
        errorText = text;
        thread.quit();
    });
    // Only once the work and its downloads have gone with their thread: they
    // hold the transmitter's folder until then, which keeps it from being ejected.
    connect(&thread, &QThread::finished, this, [this] {
        thread.wait();
        emit finished();
    });
    thread.start();
}

AppDownloader::~AppDownloader()
{
    // A count the work waits to hand over is dropped, which lets it go on;
    // the work goes with its thread's end, taking back on that thread what
    // it wrote. Once over, it may have gone already.
    if (!over)
        disconnect(job, nullptr, this, nullptr);
    QCoreApplication::removePostedEvents(this);
    thread.quit();
    thread.wait();
}

void AppDownloader::download()
{
    post(&AppInstall::download);
}

void AppDownloader::cancel()
{
    post(&AppInstall::cancel);
}

void AppDownloader::stopForLostDisk()
{
    post(&AppInstall::stopForLostDisk);
}

void AppDownloader::post(void (AppInstall::*slot)())
{
    if (!over)
        QMetaObject::invokeMethod(job, slot, Qt::QueuedConnection);
}
