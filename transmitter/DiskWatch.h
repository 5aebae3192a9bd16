#pragma once

#include "transmitter/DiskGuard.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Follows the transmitter's disk for as long as a window works on it. The
// disk scan only lists and unlists disks; a window that is open on one
// learns here that its disk went away (unplugged, unmounted, emptied) or
// that another one took its place, and when a disk of the same model (its
// Config/Config.jsn names the same model) is back at the mount path: the same
// transmitter, or another one (DiskIdentity tells them apart). The disk
// itself may be given another model's configuration (a restore of that
// model's backup): it is still the disk the window works on.
class DiskWatch : public QObject
{
    Q_OBJECT

public:
    // As often as the scan looks at the disks.
    static constexpr int IntervalMs = 500;

    // A disk that is not there at the start is reported back once it is.
    DiskWatch(const QString& rootPath, int hwId, QObject* parent = nullptr);

    // Looks at the disk now, as the timer does every IntervalMs, and reports what changed.
    void look();

signals:
    void lost(const QString& reason);
    // The same transmitter is back; what steps left on it has been taken away.
    void back();
    // Another transmitter of the same model is there now, and is followed from now on.
    void replaced();

private:
    DiskGuard guard;
    QTimer timer;
    DiskIdentity first; // of the transmitter the window works on
    bool present; // at the last look
    int misses = 0; // looks in a row that found no configuration
};
