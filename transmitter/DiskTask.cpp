/*
 * Runs the given function once, with isAborted() as its stop check, and signals its result.
 */
#include "transmitter/DiskTask.h"

#include <utility>

DiskTask::DiskTask(Task task)
    : task(std::move(task))
{
}

DiskTask::~DiskTask()
{
    stop();
}

void DiskTask::work()
{
    QString reason;
    const bool succeeded = task([this] { return isAborted(); }, &reason);
    emit done(succeeded, reason);
}
