#pragma once

#include "transmitter/DiskGuard.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Follows the transmitter's disk for as long as a window works on it. The
// disk scan only lists and unlists disks; a window that is open on one
// learns here that its disk went away (unplugged, unmounted, emptied) or
// that another one took its place, and when the same transmitter (a disk
// whose Config/Config.jsn names the same model) is back at the mount path.
// The disk itself may be given another model's configuration (a restore of
// that model's backup): it is still the disk the window works on.
class DiskWatch : public QObject
{
    Q_OBJECT

public:
    // As often as the scan looks at the disks.
    static constexpr int IntervalMs = 500;

    // A disk that is not there at the start is reported once it is.
    DiskWatch(const QString& rootPath, int hwId, QObject* parent = nullptr);

signals:
    void lost(const QString& reason);
    void back();

private:
    void look();

    DiskGuard guard;
    QTimer timer;
    bool present; // at the last look
    int misses = 0; // looks in a row that found no configuration
};
