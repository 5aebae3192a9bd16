#pragma once

#include "transmitter/AbstractFileWorker.h"

#include <QObject>
#include <QString>

#include <functional>

class DiskTask;

// One run of a file worker as the page that started it hears it. The page
// connects the worker's signals with the run as their context, so that once
// the run is released (the page starts another, is left, or goes itself)
// nothing of its worker reaches the page again, not even what the worker had
// already sent; a request the worker waits in is dropped, which lets it go on
// to its end. The worker is aborted then and ends in the background, the
// window never waiting for it (AbstractFileWorker::release).
class WorkerRun : public QObject
{
    Q_OBJECT

public:
    // The run owns the worker from now on; it is a child of page.
    WorkerRun(AbstractFileWorker* worker, QObject* page);
    // A run that goes with its page releases its worker as well.
    ~WorkerRun() override;

    // Starts a short task on the disk for page: then has its outcome, on the
    // window's thread, unless the run was released first; the run goes after it.
    static WorkerRun* start(DiskTask* task, QObject* page, std::function<void(bool, const QString&)> then);

    AbstractFileWorker* worker() const { return job; }
    // Runs the worker's job on its thread.
    void start();
    // Asks the worker to stop, unless the run was released.
    void abort();
    // The job has ended, as ended() told.
    bool hasEnded() const { return over; }
    // Lets the worker go, and the run with it; safe from inside whatever the
    // run delivers.
    void release();

signals:
    // This run's worker has ended; only ever for this run.
    void ended();

private:
    AbstractFileWorker* job;
    bool over = false;
    bool released = false;
};
