#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <algorithm>

// How the test's own program fares while it shows a picture from the
// network: how far its resident memory rose above where it stood when the
// watch began (the peak, which the system keeps), and the longest time its
// event loop did not answer a timer.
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
        connect(&ticks, &QTimer::timeout, this, [this] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        ticks.start(20);
    }

    qint64 peakGrowthMiB() const { return (statusKiB("VmHWM:") - baseline) / 1024; }
    qint64 longestPauseMs() const { return std::max(longest, clock.elapsed() - last); }
    QString describe() const
    {
        return QStringLiteral("memory rose by %1 MiB at its peak; the event loop paused for up to %2 ms")
            .arg(peakGrowthMiB())
            .arg(longestPauseMs());
    }

    // What a shown picture may cost the program: its own pixels and bytes,
    // far below this, and no pause a user would notice.
    static constexpr qint64 MaxGrowthMiB = 100;
    static constexpr qint64 MaxPauseMs = 3000;
    bool withinBounds() const { return peakGrowthMiB() <= MaxGrowthMiB && longestPauseMs() <= MaxPauseMs; }

private:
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
    qint64 longest = 0;
};
