/*
 * Asks the one shared hook about an operation before it is made: answer() fetches the hook's
 * number, and mayBeMade() and make() turn it into success, or into false with errno set.
 */
#include "transmitter/FileOperation.h"

#include <QMutex>
#include <QMutexLocker>

#include <cerrno>

namespace {

// Set on the application's thread while a worker's thread may operate.
QMutex hookMutex;

FileOperation::Hook& theHook()
{
    static FileOperation::Hook hook;
    return hook;
}

} // namespace

QString FileOperation::path() const
{
    return name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
}

QString FileOperation::toPath() const
{
    return to.isEmpty() ? QString() : folder + QLatin1Char('/') + to;
}

int FileOperation::answer() const
{
    QMutexLocker lock(&hookMutex);
    // Copied so that the hook runs with the mutex free: one that makes operations itself, or calls
    // setHook(), would otherwise deadlock.
    const Hook hook = theHook();
    lock.unlock();
    return hook ? hook(*this) : Made;
}

bool FileOperation::mayBeMade() const
{
    const int error = answer();
    if (error <= 0)
        return true;
    errno = error;
    return false;
}

bool FileOperation::make(const std::function<bool()>& operation) const
{
    const int error = answer();
    // Synced for any other kind is negative, so it passes the check below and the operation is
    // made.
    if (error == Synced && kind == Sync)
        return true;
    if (error > 0) {
        errno = error;
        return false;
    }
    return operation();
}

FileOperation::Hook FileOperation::setHook(Hook hook)
{
    QMutexLocker lock(&hookMutex);
    std::swap(theHook(), hook);
    return hook;
}
