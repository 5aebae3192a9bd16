#include "transmitter/DiskGuard.h"

#include "core/ConfinedPath.h"
#include "core/JsonStreams.h"
#include "devices/base/Device.h"
#include "devices/disk/TransmitterDiskScan.h"

#include <QCoreApplication>
#include <QFileInfo>

DiskGuard::DiskGuard(const TargetDisk& target)
    : disk(target)
{
}

bool DiskGuard::check(QString* reason)
{
    checked = false;
    // Held first, so that what is checked next is the folder held, unless it
    // is no longer at its path at the end.
    held = disk.root.isEmpty() ? HeldFolder() : HeldFolder::open(disk.root);
    const TargetDisk now = TargetDisk::at(disk.root, disk.hw);
    if (!held.isHeld() || !now.identity.isValid()) {
        held = HeldFolder();
        *reason = missing();
        return false;
    }
    if (!identify(reason)) {
        held = HeldFolder();
        return false;
    }
    if (!disk.isSameTransmitter(now) || !held.isAtRoot()) {
        held = HeldFolder();
        *reason = another();
        return false;
    }
    here = now;
    checked = true;
    return true;
}

bool DiskGuard::stillHere()
{
    if (stillMounted())
        return true;
    if (!checked)
        return false;
    // Back at the folder: it is held anew there.
    HeldFolder again = HeldFolder::open(disk.root);
    const TargetDisk now = TargetDisk::at(disk.root, disk.hw);
    if (!again.isHeld() || !disk.isSameTransmitter(now) || !again.isAtRoot())
        return false;
    here = now;
    held = again;
    return true;
}

QString DiskGuard::missing() const
{
    return QCoreApplication::translate("DiskGuard", "The transmitter is no longer connected (%1 is missing).")
        .arg(disk.root);
}

QString DiskGuard::another() const
{
    return QCoreApplication::translate(
        "DiskGuard", "Another transmitter is connected at %1 in place of the one this step was started for.")
        .arg(disk.root);
}

bool DiskGuard::identify(QString* reason, bool anyModel) const
{
    // An empty folder where the disk was mounted has no configuration: it is
    // the computer's own disk, and nothing of the transmitter's belongs there.
    // A configuration reached through a link is not the disk's own either.
    const QString config = ConfinedPath::resolve(disk.root, QStringLiteral("Config/Config.jsn"));
    if (config.isEmpty() || !QFileInfo(config).isFile()) {
        *reason = QCoreApplication::translate("DiskGuard",
            "The disk at %1 is not the transmitter this wizard was opened for: it has no %2. The transmitter "
            "may no longer be mounted there.")
                      .arg(disk.root, QStringLiteral("Config/Config.jsn"));
        return false;
    }
    JsonFileReader reader(config);
    Device record;
    if (!TransmitterDiskScan::readConfiguration(reader, record) || (!anyModel && record.hw != disk.hw)) {
        *reason = QCoreApplication::translate("DiskGuard",
            "The disk at %1 is not the transmitter this wizard was opened for: its %2 does not name "
            "the same model.")
                      .arg(disk.root, QStringLiteral("Config/Config.jsn"));
        return false;
    }
    return true;
}

bool DiskGuard::stillMounted() const
{
    return checked && here.isInPlace() && (!held.isHeld() || held.isAtRoot());
}

bool DiskGuard::samePlace(QString* reason) const
{
    const DiskIdentity now = DiskIdentity::ofFolder(disk.root);
    if (!now.isValid()) {
        *reason = missing();
        return false;
    }
    if (!stillMounted()) {
        // A transmitter of the model in the folder now, not the recorded one, is another one.
        QString notIt;
        *reason = identify(&notIt) && !disk.isHere()
            ? another()
            : QCoreApplication::translate(
                "DiskGuard", "The disk at %1 is no longer the one that was there before.")
                  .arg(disk.root);
        return false;
    }
    return true;
}

QString DiskGuard::lostReason() const
{
    QString reason;
    return samePlace(&reason) ? missing() : reason;
}

QString DiskGuard::writtenElsewhere() const
{
    QString notOne;
    if (!held.isHeld() || held.isAtRoot() || !identify(&notOne, true))
        return QString();
    return QCoreApplication::translate("DiskGuard",
        "All of this was done on the transmitter that was at %1 when the step began; the disk that is at %1 "
        "now was not written to.")
        .arg(disk.root);
}

bool DiskGuard::stillSame(QString* reason) const
{
    return samePlace(reason) && identify(reason);
}

bool DiskGuard::stillReadable(QString* reason) const
{
    return samePlace(reason) && identify(reason, true);
}

QString DiskGuard::refusal(const QString& reason)
{
    return QCoreApplication::translate("DiskGuard", "The transmitter was disconnected or replaced.")
        + QLatin1Char('\n') + reason;
}

QString DiskGuard::keptAsItWas(const QString& what) const
{
    return QCoreApplication::translate("DiskGuard",
        "%1 stays as it was on the transmitter that was at %2 when the step began; the disk that is at %2 "
        "now was not written to.")
        .arg(what, disk.root);
}
