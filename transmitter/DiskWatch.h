#pragma once

#include "transmitter/DiskGuard.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Follows the transmitter's disk for as long as a window works on it. The
// disk scan only lists and unlists disks; a window that is open on one
// learns here that its disk went away (unplugged, unmounted, emptied) or
// that another one took its place, and when a disk of the same model (its
// Config/Config.jsn names the same model) is back at the mount path: the
// transmitter followed, or another one (DiskIdentity tells them apart; one
// that cannot be told from others counts as another). The disk itself may be
// given another model's configuration (a restore of that model's backup): it
// is still the disk the window works on.
class DiskWatch : public QObject
{
    Q_OBJECT

public:
    // As often as the scan looks at the disks.
    static constexpr int IntervalMs = 500;

    // Follows the transmitter recorded; one that is not there at the start
    // (or not recorded) is reported back once a transmitter of its model is.
    DiskWatch(const TargetDisk& recorded, QObject* parent = nullptr);

    // Looks at the disk now, as the timer does every IntervalMs, and reports what changed.
    void look();
    // The transmitter followed: the one recorded, or the one that took its place.
    const TargetDisk& followed() const { return guard.target(); }

signals:
    void lost(const QString& reason);
    // The transmitter followed is back.
    void back();
    // Another transmitter of the same model is there now, and is followed from now on.
    void replaced();

private:
    DiskGuard guard;
    QTimer timer;
    bool present; // at the last look
    int misses = 0; // looks in a row that found no configuration
};
