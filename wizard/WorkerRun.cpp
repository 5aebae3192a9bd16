/*
 * Stands between a worker and its page: signals pass through this object, so cutting it off
 * silences the worker. It ends by release() or by its destructor, and the released flag keeps the
 * worker from being let go twice.
 */
#include "wizard/WorkerRun.h"

#include "transmitter/DiskTask.h"

#include <QCoreApplication>

#include <utility>

WorkerRun::WorkerRun(AbstractFileWorker* worker, QObject* page)
    : QObject(page)
    , job(worker)
{
    // Queued, so the flag changes on the run's own thread and release() can still remove the call.
    connect(
        job->workerThread(), &QThread::finished, this,
        [this] {
            over = true;
            emit ended();
        },
        Qt::QueuedConnection);
}

WorkerRun::~WorkerRun()
{
    if (!released)
        AbstractFileWorker::release(job);
}

WorkerRun* WorkerRun::start(DiskTask* task, QObject* page, std::function<void(bool, const QString&)> then)
{
    auto* run = new WorkerRun(task, page);
    connect(task, &DiskTask::done, run, [run, then = std::move(then)](bool succeeded, const QString& reason) {
        // Released first, so that then() may already start another task.
        run->release();
        then(succeeded, reason);
    });
    run->start();
    return run;
}

void WorkerRun::start()
{
    job->start();
}

void WorkerRun::abort()
{
    if (!released)
        job->Abort();
}

void WorkerRun::release()
{
    if (released)
        return;
    released = true;
    // Cut off first, so that nothing more is sent; then what was sent goes.
    AbstractFileWorker::release(job);
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    deleteLater();
}
