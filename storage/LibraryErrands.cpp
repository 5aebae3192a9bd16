/*
 * Posts each errand as a queued event to an object living on a private thread, whose event loop
 * runs them.
 */
#include "storage/LibraryErrands.h"

#include <QObject>
#include <QThread>

LibraryErrands::LibraryErrands()
    : thread(std::make_unique<QThread>())
    , runner(new QObject)
{
    thread->setObjectName(QStringLiteral("Library errands"));
    runner->moveToThread(thread.get());
    thread->start();
}

LibraryErrands::~LibraryErrands()
{
    // Queued behind the errands handed over, so that each of them runs.
    QThread* ending = thread.get();
    QMetaObject::invokeMethod(
        runner, [ending] { ending->quit(); }, Qt::QueuedConnection);
    // runner belongs to that thread, so deleting it here must wait until the thread has ended.
    thread->wait();
    delete runner;
}

void LibraryErrands::run(std::function<void()> errand)
{
    QMetaObject::invokeMethod(runner, std::move(errand), Qt::QueuedConnection);
}
