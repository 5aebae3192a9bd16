#pragma once

#include "online/ServerTextReader.h"

#include <QObject>
#include <QSemaphore>

#include <functional>
#include <memory>

// Takes threads of a reader of server text with work that waits until
// release() or the end of the hold, so that what is asked for meanwhile
// waits its turn; with one of the reader's threads left, the rest is read
// one after the other, in the order asked.
class HeldReaderThreads
{
public:
    explicit HeldReaderThreads(ServerTextReader& reader, int count = ServerTextReader::Threads)
        : count(count)
    {
        for (int i = 0; i < count; ++i) {
            reader.run(
                &holder,
                [started = started, go = go] {
                    started->release();
                    go->tryAcquire(1, 60000);
                    return std::function<void()>();
                },
                ServerTextReader::Turn::Beside);
        }
        holding = started->tryAcquire(count, 30000);
    }
    ~HeldReaderThreads() { release(); }
    HeldReaderThreads(const HeldReaderThreads&) = delete;
    HeldReaderThreads& operator=(const HeldReaderThreads&) = delete;

    // Whether the threads are taken.
    bool holds() const { return holding; }
    void release()
    {
        if (holding) {
            holding = false;
            go->release(count);
        }
    }

private:
    const int count;
    QObject holder;
    std::shared_ptr<QSemaphore> started = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> go = std::make_shared<QSemaphore>();
    bool holding = false;
};
