#pragma once

#include <QtGlobal>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

// What the system counts for the thread that made this object: the time it
// ran on a processor and the time it stood ready in the queue for one, in
// nanoseconds since it began. A thread's wall time less both is the time it
// sat blocked, on a lock, another thread, a file or the disk, which a busy
// machine does not lengthen. Read without taking memory: a reader called
// often would otherwise count as the program's growth under the address
// sanitizer, which holds freed memory for a while.
class ThreadSchedule
{
public:
    // On the thread to be counted: the name stands for the thread that opens it.
    ThreadSchedule()
        : file(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {
    }
    ~ThreadSchedule()
    {
        if (file >= 0)
            ::close(file);
    }
    ThreadSchedule(const ThreadSchedule&) = delete;
    ThreadSchedule& operator=(const ThreadSchedule&) = delete;

    qint64 runningNs() const { return field(0); }
    qint64 queuedNs() const { return field(1); }
    qint64 busyNs() const { return runningNs() + queuedNs(); }

private:
    // The numbers are "running queued timeslices"; 0 where the system keeps none.
    qint64 field(int index) const
    {
        char text[96];
        const ssize_t length = file >= 0 ? ::pread(file, text, sizeof text - 1, 0) : -1;
        if (length <= 0)
            return 0;
        text[length] = '\0';
        const char* at = text;
        char* end = nullptr;
        qint64 value = std::strtoll(at, &end, 10);
        for (int i = 0; i < index && end != at; ++i) {
            at = end;
            value = std::strtoll(at, &end, 10);
        }
        return end != at ? value : 0;
    }

    int file;
};
