/*
 * Decides whether the disk at a mount folder is still the transmitter a step was started for, and
 * words the answer for the user. check() has to pass first: it sets the held folder, the place
 * found and the checked flag, which the later tests compare with the present state. stillMounted()
 * is the basic test; stillSame() and stillReadable() add a look at the configuration, and
 * stillHere() can adopt the same transmitter mounted anew. After a loss, departure() classifies
 * what happened, and lostReason() and lastWords() turn that into text.
 */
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
    // Cleared up front, so that a check that fails on a guard that had passed before leaves it
    // unchecked.
    checked = false;
    refused = Departure::Disconnected;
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
        // A configuration that names another model is another transmitter's.
        QString notOne;
        // The second look accepts any model. If it passes, the first one failed because of the
        // model, which means a replacement; with no readable configuration the finding stays
        // Disconnected. Its text goes to notOne, so reason keeps the first message.
        if (identify(&notOne, true))
            refused = Departure::Replaced;
        return false;
    }
    // The folder must still be at its path after the identity and the configuration were read by
    // path; otherwise they could describe a different disk from the one held.
    if (!disk.isSameTransmitter(now) || !held.isAtRoot()) {
        held = HeldFolder();
        refused = Departure::Replaced;
        *reason = another();
        return false;
    }
    here = now;
    checked = true;
    refused = Departure::Stayed;
    return true;
}

bool DiskGuard::stillHere()
{
    if (stillMounted())
        return true;
    // Without a passed check there is no transmitter to recognise as come back.
    if (!checked)
        return false;
    // Back at the folder: it is held anew there.
    HeldFolder again = HeldFolder::open(disk.root);
    const TargetDisk now = TargetDisk::at(disk.root, disk.hw);
    if (!again.isHeld() || !disk.isSameTransmitter(now) || !again.isAtRoot())
        return false;
    // Both are replaced together, after all tests have passed. On a failure the old folder stays
    // held, and departure() can still ask whether it answers.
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

QString DiskGuard::unmounted() const
{
    return QCoreApplication::translate(
        "DiskGuard", "The transmitter's disk is no longer mounted at %1: nothing of it is there now.")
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
    // With anyModel a readable configuration is enough; without it the hardware id in the file
    // must also equal that of the target.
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
    // After letGo() nothing is held, and the recorded place alone decides; while a folder is held,
    // the path must also still lead to it.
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

DiskGuard::Departure DiskGuard::departure() const
{
    if (stillMounted())
        return Departure::Stayed;
    // Not held: as the check found it, or let go once the step ended.
    if (!held.isHeld())
        return refused == Departure::Stayed ? Departure::Disconnected : refused;
    QString notOne;
    const bool transmitterThere = DiskIdentity::ofFolder(disk.root).isValid() && identify(&notOne, true);
    // The folder held at its path, with a configuration of another model written in it.
    if (held.isAtRoot())
        return transmitterThere && !identify(&notOne) ? Departure::Replaced : Departure::Disconnected;
    // The held folder is no longer at its path here, so a readable configuration there belongs to
    // another mount, whichever model it names.
    if (transmitterThere)
        return Departure::Replaced;
    return held.answers() ? Departure::Unmounted : Departure::Disconnected;
}

QString DiskGuard::lostReason() const
{
    // Asked first, because samePlace() has no text for an unmounted disk. If samePlace() finds
    // nothing wrong, the missing text is used, so the reason is not empty.
    if (departure() == Departure::Unmounted)
        return unmounted();
    QString reason;
    return samePlace(&reason) ? missing() : reason;
}

QString DiskGuard::lastWords(Departure how, const QString& root, const QString& done)
{
    // The lines keep a fixed order: how the disk went, what was done, what became of the folder.
    // Replaced with a non-empty done gives three lines, Disconnected with an empty one gives a
    // single line, and Stayed adds none of its own.
    QStringList words;
    if (how == Departure::Disconnected)
        words.append(QCoreApplication::translate("DiskGuard", "The transmitter was disconnected."));
    else if (how == Departure::Replaced)
        words.append(QCoreApplication::translate(
            "DiskGuard", "The transmitter was replaced: another transmitter's disk is at %1 now.")
                         .arg(root));
    else if (how == Departure::Unmounted)
        words.append(QCoreApplication::translate("DiskGuard",
            "The transmitter's disk was unmounted: it was taken off %1 while the step ran.")
                         .arg(root));
    if (!done.isEmpty())
        words.append(done);
    if (how == Departure::Replaced)
        words.append(
            QCoreApplication::translate("DiskGuard", "The disk that is at %1 now was not written to.").arg(root));
    else if (how == Departure::Unmounted)
        words.append(QCoreApplication::translate(
            "DiskGuard", "No transmitter is at %1 now, and no other disk was written to.")
                         .arg(root));
    return words.join(QLatin1Char('\n'));
}

QString DiskGuard::lastWords(const QString& done) const
{
    const Departure how = departure();
    return lastWords(how == Departure::Stayed ? Departure::Disconnected : how, disk.root, done);
}

bool DiskGuard::stillSame(QString* reason) const
{
    // The place is tested first, and a failure there ends the test, so reason tells of the lost
    // disk and not of a configuration read from whatever is at the path now.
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
