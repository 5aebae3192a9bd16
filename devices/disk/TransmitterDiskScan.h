#pragma once

#include "core/Vector.h"
#include "devices/base/Device.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

class JsonReader;

// One mounted transmitter disk as the file system shows it.
struct TransmitterDisk
{
    QString mountPath; // in full; the record's description may be cut
    bool configured = false; // "Config/Config.jsn" gave "version" and "hw"
    Device record; // without its id, which the scan gives it
};

// What one scan changes in the device list: the records to add or refresh,
// and the ids of the transmitter records to remove.
struct DiskListChange
{
    QVector<Device> present;
    QVector<quint32> gone;
};

// Finds the Corvex transmitters plugged in as USB disks and says how the
// device list must change to hold one record of kind TransmitterDisk per
// mounted transmitter; the serial worker makes the change in its bus engine.
// The file-system work (findDisks) runs apart from the list change
// (listChange), so that the worker holds its mutex only for the latter.
// Records keep their id for as long as their disk stays mounted; ids are taken
// from a range of their own and never from an id the list holds.
class TransmitterDiskScan
{
public:
    static constexpr int PassesPerScan = 25;
    static constexpr quint32 FirstDiskId = 0xFFFF0000;

    // The block-device folder, the mount table, the folder of file-system
    // UUIDs and udev's database the scans read; empty texts give back those
    // of VOLTRIM_SYS_BLOCK, VOLTRIM_MOUNTS, VOLTRIM_DISK_BY_UUID and
    // VOLTRIM_UDEV_DATA, else "/sys/block", "/proc/mounts",
    // "/dev/disk/by-uuid" and "/run/udev/data". Process-wide, for tests.
    static void setRoots(const QString& sysBlock, const QString& mounts, const QString& byUuid = QString(),
        const QString& udevData = QString());

    // The record that a transmitter's "Config/Config.jsn" text describes:
    // model name, hardware id and firmware version, without id and mount
    // path. False when the text does not parse or lacks "version" or "hw".
    static bool readConfiguration(JsonReader& source, Device& record);

    // The UUID of the file system mounted at the folder, as udev names it:
    // for a transmitter's FAT disk, the volume serial number its formatting
    // gave it, which no other transmitter shares. Asked of the FAT driver
    // first, then of the folder of UUIDs (through the mount table's device),
    // then of udev's database (through the folder's device number). Empty
    // when none of them names a volume (a UUID of zeros names none).
    static QString volumeOf(const QString& mountPath);

    // Counts one poll pass; true on every 25th.
    bool passDue();
    // The transmitter disks mounted now, each with the record built from its
    // configuration file.
    QVector<TransmitterDisk> findDisks() const;
    // The records of the configured disks, to be added or refreshed, and the
    // ids of the records of disks that are no longer mounted or whose
    // configuration can no longer be read, to be removed. Listed is the device
    // list now, whose ids a newly found disk does not take.
    DiskListChange listChange(const QVector<TransmitterDisk>& disks, const Vector<Device>& listed);

    // The full mount path of the listed disk with that id; empty for any other id.
    QString mountPath(quint32 id) const;

private:
    quint32 takeFreeId(const Vector<Device>& listed);

    int passCount = 0;
    QSet<QString> previousMounts;
    QMap<QString, quint32> mountToId;
    quint32 nextId = FirstDiskId;
};
