#pragma once

#include "transmitter/AbstractFileWorker.h"

#include <QObject>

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

    AbstractFileWorker* worker() const { return job; }
    // Runs the worker's job on its thread.
    void start();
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
