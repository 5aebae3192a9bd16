#include "transmitter/TargetDisk.h"

#include <QDir>

TargetDisk TargetDisk::at(const QString& root, int hw)
{
    return { QDir::cleanPath(root), hw, DiskIdentity::of(root) };
}
