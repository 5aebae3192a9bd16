#pragma once

#include "transmitter/AbstractFileWorker.h"

#include <QString>

#include <functional>

// A short task of a step on the transmitter's disk (an app's removal, a
// log's deletion) run on a thread of its own, as the long ones are: no file
// operation of it holds the window, and a disk that stops answering holds
// only that thread. Aborting the worker asks the task to stop.
class DiskTask : public AbstractFileWorker
{
    Q_OBJECT

public:
    // Does the task, asking stopped between its operations; false with the reason.
    using Task = std::function<bool(const std::function<bool()>& stopped, QString* reason)>;

    explicit DiskTask(Task task);
    ~DiskTask() override;

signals:
    // The task has ended: whether it did all it was to do, and why not.
    void done(bool succeeded, QString reason);

protected:
    void work() override;

private:
    Task task;
};
