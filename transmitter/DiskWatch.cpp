#include "transmitter/DiskWatch.h"

DiskWatch::DiskWatch(const TargetDisk& recorded, QObject* parent)
    : QObject(parent)
    , guard(recorded)
{
    QString reason;
    present = guard.check(&reason);
    // It only watches: the disk stays free to be unmounted.
    guard.letGo();
    // Nothing was recorded where no transmitter of the model was.
    if (!present) {
        TargetDisk nothing;
        nothing.root = recorded.root;
        nothing.hw = recorded.hw;
        guard = DiskGuard(nothing);
    }
    timer.setInterval(IntervalMs);
    connect(&timer, &QTimer::timeout, this, &DiskWatch::look);
    timer.start();
}

void DiskWatch::look()
{
    QString reason;
    if (!present) {
        const TargetDisk now = TargetDisk::at(guard.root(), guard.target().hw);
        DiskGuard seen(now);
        if (!seen.check(&reason))
            return;
        seen.letGo();
        present = true;
        misses = 0;
        const bool same = !guard.target().identity.isValid() || guard.target().isSameTransmitter(now);
        guard = seen;
        if (same)
            emit back();
        else
            emit replaced();
        return;
    }
    if (guard.stillReadable(&reason)) {
        misses = 0;
        return;
    }
    // A file on the disk that is being replaced is missing for a moment: a
    // configuration that cannot be read counts only at a second look in a
    // row. A disk that has gone or changed counts at once.
    if (guard.stillMounted() && ++misses < 2)
        return;
    present = false;
    emit lost(reason);
}
