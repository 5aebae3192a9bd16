#pragma once

#include <QByteArray>

#include <atomic>
#include <functional>
#include <thread>

// Reads the device end of a pseudo-terminal in a thread of its own and
// hands each chunk that arrives to the simulator, so the program may wait
// for its device blocking in any thread. Declared after everything the
// callback uses, it stops before those members go.
class PtyReader
{
public:
    PtyReader() = default;
    PtyReader(const PtyReader&) = delete;
    PtyReader& operator=(const PtyReader&) = delete;
    ~PtyReader() { stop(); }

    void start(int fd, std::function<void(const QByteArray&)> received);
    void stop();

private:
    std::thread worker;
    std::atomic<bool> stopping { false };
};
