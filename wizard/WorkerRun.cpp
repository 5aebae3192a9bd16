#include "wizard/WorkerRun.h"

#include <QCoreApplication>

WorkerRun::WorkerRun(AbstractFileWorker* worker, QObject* page)
    : QObject(page)
    , job(worker)
{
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

void WorkerRun::start()
{
    job->start();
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
