#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Holds the global thread pool, on which pictures from the network are
// decoded, so that a test can see what a window does while a picture waits
// for its decoding: the pool is left one thread, taken by a task that waits
// until release() or the end of the hold, which gives the pool its threads back.
class HeldPool
{
public:
    HeldPool()
        : pool(QThreadPool::globalInstance())
        , threads(pool->maxThreadCount())
    {
        pool->setMaxThreadCount(1);
        pool->start([this] { hold.acquire(); });
    }
    ~HeldPool()
    {
        release();
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
    }
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;

    void release()
    {
        if (!released) {
            released = true;
            hold.release();
        }
    }

private:
    QThreadPool* pool;
    const int threads;
    QSemaphore hold;
    bool released = false;
};
