/*
 * Takes a fresh record of the disk at a folder and compares records, in full through isHere() or
 * by place and departures alone through isInPlace().
 */
#include "transmitter/TargetDisk.h"

#include "transmitter/MountWatch.h"

#include <QDir>

TargetDisk TargetDisk::at(const QString& root, int hw)
{
    const QString folder = QDir::cleanPath(root);
    // Read before the folder, so that a departure between the two makes the record stale, not new.
    quint64 seen = 0;
    std::shared_ptr<const void> following = MountWatch::follow(folder, &seen);
    return { folder, hw, DiskIdentity::of(folder), DiskIdentity::ofFolder(folder), seen,
        std::move(following) };
}

bool TargetDisk::isSameTransmitter(const TargetDisk& other) const
{
    // Two records without a disk don't match each other either.
    if (!identity.isValid() || !other.identity.isValid())
        return false;
    if (identity.isDistinct() || other.identity.isDistinct())
        return identity.isSameDisk(other.identity);
    // With equal identity and place, a mark of 3 recorded against 4 now still means another
    // transmitter.
    return identity == other.identity && place.isValid() && place == other.place
        && departures == other.departures;
}

bool TargetDisk::isHere() const
{
    return isSameTransmitter(at(root, hw));
}

bool TargetDisk::isInPlace() const
{
    // The folder is looked at only when the mark is unchanged.
    return place.isValid() && MountWatch::departuresFrom(root) == departures
        && DiskIdentity::ofFolder(root) == place;
}
