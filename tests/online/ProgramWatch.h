#pragma once

#include "tests/core/ThreadSchedule.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <algorithm>

// How the test's own program fares while it shows a picture from the
// network: how far its resident memory rose above where it stood when the
// watch began (the peak, which the system keeps), and the longest time its
// event loop did not answer a timer for work of its own.
//
// A pause is the time between two answers less the time the thread stood
// ready in the system's queue for a processor, which the system counts per
// thread: on a busy machine the window waits for a processor however little
// it does, and that wait says nothing of what the window's code costs. What
// is left is what the same work would take on a machine with a free
// processor: the thread's running and any time it sat blocked, such as on a
// file, a lock or another process.
class ProgramWatch : public QObject
{
public:
    ProgramWatch()
    {
        // Starts the system's peak afresh from what is resident now.
        QFile peak(QStringLiteral("/proc/self/clear_refs"));
        if (peak.open(QIODevice::WriteOnly))
            peak.write("5");
        baseline = statusKiB("VmRSS:");
        clock.start();
        lastWaitNs = queuedNs();
        connect(&ticks, &QTimer::timeout, this, [this] {
            longest = std::max(longest, sinceLastTick());
            last = clock.elapsed();
            lastWaitNs = queuedNs();
        });
        ticks.start(20);
    }

    qint64 peakGrowthMiB() const { return (statusKiB("VmHWM:") - baseline) / 1024; }
    // Asked on the thread that made the watch, whose event loop it times.
    qint64 longestPauseMs() const { return std::max(longest, sinceLastTick()); }
    QString describe() const
    {
        return QStringLiteral("memory rose by %1 MiB at its peak; the event loop paused for up to %2 ms of "
                              "its own (waits for a processor left out)")
            .arg(peakGrowthMiB())
            .arg(longestPauseMs());
    }

    // What a shown picture may cost the program: its own pixels and bytes,
    // far below this, and no pause a user would notice.
    static constexpr qint64 MaxGrowthMiB = 100;
    static constexpr qint64 MaxPauseMs = 1000;
    bool withinBounds() const { return peakGrowthMiB() <= MaxGrowthMiB && longestPauseMs() <= MaxPauseMs; }
    // What another program's write on the library may cost the window while
    // the window's own writes go aside: its own work, which a machine loaded
    // to three times its cores and the sanitizers slow to over 100 ms, far
    // below SQLite's busy timeout (5 s), which a wait on its thread takes.
    static constexpr qint64 MaxLibraryPauseMs = 1000;

private:
    qint64 sinceLastTick() const
    {
        const qint64 queuedMs = (queuedNs() - lastWaitNs) / 1000000;
        return std::max<qint64>(0, clock.elapsed() - last - queuedMs);
    }

    // The time this thread has stood ready for a processor since it began,
    // read fifty times a second.
    qint64 queuedNs() const { return schedule.queuedNs(); }

    static qint64 statusKiB(const char* field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
        }
        return 0;
    }

    QElapsedTimer clock;
    QTimer ticks;
    qint64 baseline = 0;
    qint64 last = 0;
    // Made on the thread whose event loop is timed.
    const ThreadSchedule schedule;
    qint64 lastWaitNs = 0;
    qint64 longest = 0;
};
