#include "transmitter/AbstractFileWorker.h"

#include "transmitter/DiskGuard.h"
#include "transmitter/HeldFolder.h"
#include "transmitter/TemporaryFiles.h"
#include "transmitter/TransmitterLog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMutexLocker>
#include <QPointer>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

AbstractFileWorker::AbstractFileWorker()
{
    connect(&thread, &QThread::started, this, &AbstractFileWorker::doWork);
    moveToThread(&thread);
    waitLoop.moveToThread(&thread);
}

AbstractFileWorker::~AbstractFileWorker()
{
    stop();
}

void AbstractFileWorker::start()
{
    if (thread.isFinished() || thread.isRunning())
        return;
    aborted = false;
    thread.start(QThread::InheritPriority);
}

void AbstractFileWorker::doWork()
{
    work();
    // Stopped by one who saw the disk go before the job did: how it went is
    // looked at while its folder is still held.
    for (DiskGuard* guard : qAsConst(heldByRun)) {
        const DiskGuard::Departure how
            = isAborted() && lostRoot.isEmpty() ? guard->departure() : DiskGuard::Departure::Stayed;
        if (how != DiskGuard::Departure::Stayed) {
            departure = int(how);
            lostRoot = guard->root();
        }
    }
    // The step ends with its job: whatever it left in the guards it checked,
    // the disk can be ejected now.
    for (DiskGuard* guard : qAsConst(heldByRun))
        guard->letGo();
    heldByRun.clear();
    QMutexLocker lock(&mutex);
    jobEnded = true;
    // Released while the job ran: it goes once its thread has ended, which
    // follows at once. Posted from here, so that no end is missed; the
    // pointer is guarded, as the program's end may have deleted it first.
    if (released)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [worker = QPointer<AbstractFileWorker>(this)] {
                if (worker)
                    deleteReleased(worker);
            },
            Qt::QueuedConnection);
    lock.unlock();
    thread.quit();
}

void AbstractFileWorker::deleteReleased(AbstractFileWorker* worker)
{
    if (!ending().remove(worker))
        return;
    worker->thread.wait();
    delete worker;
}

std::unique_ptr<QIODevice> AbstractFileWorker::openFile(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

std::unique_ptr<QIODevice> AbstractFileWorker::openOnDisk(
    const HeldFolder& folder, const QString& relative, struct stat& info)
{
    info = {};
    const int fd = folder.openFile(relative, O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        info = {};
        errno = error;
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        // Only a file or a folder is opened; the folder is what stands there.
        errno = EISDIR;
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        info = {};
        errno = EBADF;
        return nullptr;
    }
    return file;
}

bool AbstractFileWorker::waitForFinished()
{
    if (thread.wait(FinishTimeoutMs))
        return true;
    qCWarning(lcTransmitter) << "Worker thread is not responding.";
    return false;
}

void AbstractFileWorker::stop()
{
    if (!thread.isRunning())
        return;
    Abort();
    if (!waitForFinished())
        thread.wait();
}

QString AbstractFileWorker::interruptionReport() const
{
    return lastWords(QString());
}

void AbstractFileWorker::loseDisk(const QString& reason)
{
    qCWarning(lcTransmitter).noquote() << "Transmitter gone:" << reason;
    emit disconnected(reason);
}

void AbstractFileWorker::loseDisk(const DiskGuard& guard)
{
    loseDisk(guard, guard.lostReason());
}

void AbstractFileWorker::loseDisk(const DiskGuard& guard, const QString& reason)
{
    departure = int(guard.departure());
    lostRoot = guard.root();
    loseDisk(reason);
}

void AbstractFileWorker::finishOn(DiskGuard& guard, bool whole)
{
    // Kept even when the wizard stopped the job as its disk went: what was
    // done whole before then is told as done.
    doneWhole = whole;
    if (isAborted())
        return;
    if (guard.stillHere()) {
        emit finished();
        return;
    }
    loseDisk(guard);
}

QString AbstractFileWorker::lastWords(const QString& done) const
{
    return DiskGuard::lastWords(DiskGuard::Departure(departure), lostRoot, done);
}

bool AbstractFileWorker::beginOn(DiskGuard& guard)
{
    if (!readFrom(guard))
        return false;
    TemporaryFiles::program().cleanUp(guard.target());
    return true;
}

bool AbstractFileWorker::readFrom(DiskGuard& guard)
{
    heldByRun.append(&guard);
    QString reason;
    if (!guard.check(&reason)) {
        loseDisk(guard, reason);
        return false;
    }
    return true;
}

void AbstractFileWorker::release(AbstractFileWorker* worker)
{
    if (!worker)
        return;
    worker->Abort();
    disconnect(worker, nullptr, nullptr, nullptr);
    disconnect(&worker->thread, &QThread::finished, nullptr, nullptr);
    QMutexLocker lock(&worker->mutex);
    // Never started, or its job has returned: its thread ends at once, if it runs at all.
    if (!worker->thread.isRunning() || worker->jobEnded) {
        lock.unlock();
        worker->thread.wait();
        delete worker;
        return;
    }
    // Its job may still put back what it moved aside on the disk: the
    // program's services wait for that before they go.
    worker->released = true;
    ending().insert(worker);
}

void AbstractFileWorker::finishReleased(int timeoutMs)
{
    // All of them together, within the one bound: each ends on its own thread.
    QDeadlineTimer deadline(timeoutMs);
    const QSet<AbstractFileWorker*> waited = ending();
    for (AbstractFileWorker* left : waited) {
        if (!left->thread.wait(deadline)) {
            qCWarning(lcTransmitter) << "A worker released on a transmitter that went is still running.";
            continue;
        }
        ending().remove(left);
        delete left;
    }
}

QSet<AbstractFileWorker*>& AbstractFileWorker::ending()
{
    static QSet<AbstractFileWorker*> workers;
    return workers;
}

void AbstractFileWorker::Abort()
{
    answer(Answer::Abort);
}

void AbstractFileWorker::Retry()
{
    answer(Answer::Retry);
}

void AbstractFileWorker::Continue()
{
    answer(Answer::Continue);
}

void AbstractFileWorker::continueWith(const QVariant& data)
{
    answer(Answer::Continue, data);
}

void AbstractFileWorker::answer(Answer given, const QVariant& data)
{
    QMutexLocker lock(&mutex);
    if (given == Answer::Abort)
        aborted = true;
    pending = given;
    answerData = data;
    // The loop lives in the worker's thread; a quit posted there before the
    // loop runs is still seen by it.
    if (waiting)
        QMetaObject::invokeMethod(&waitLoop, &QEventLoop::quit, Qt::QueuedConnection);
}

AbstractFileWorker::Answer AbstractFileWorker::waitForAnswer()
{
    QMutexLocker lock(&mutex);
    // A quit left over from an earlier answer ends a loop early; wait again then.
    while (!aborted && pending == Answer::None) {
        waiting = true;
        lock.unlock();
        waitLoop.exec();
        lock.relock();
        waiting = false;
    }
    const Answer taken = aborted ? Answer::Abort : pending;
    pending = Answer::None;
    if (taken == Answer::Retry)
        --currentIndex;
    return taken;
}

QVariant AbstractFileWorker::takeAnswerData()
{
    QMutexLocker lock(&mutex);
    QVariant data = answerData;
    answerData.clear();
    return data;
}
