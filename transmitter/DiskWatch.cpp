#include "transmitter/DiskWatch.h"

DiskWatch::DiskWatch(const QString& rootPath, int hwId, QObject* parent)
    : QObject(parent)
    , guard(rootPath, hwId)
{
    QString reason;
    present = guard.check(&reason);
    if (present)
        first = guard.identity();
    timer.setInterval(IntervalMs);
    connect(&timer, &QTimer::timeout, this, &DiskWatch::look);
    timer.start();
}

void DiskWatch::look()
{
    QString reason;
    if (!present) {
        if (guard.check(&reason)) {
            present = true;
            misses = 0;
            if (!first.isValid() || guard.identity() == first) {
                first = guard.identity();
                emit back();
            } else {
                first = guard.identity();
                emit replaced();
            }
        }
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
