#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QtGlobal>

// Counts, for each folder a transmitter was recorded at, how many times the
// mount that holds it went: unmounted, or another mounted there. Where the
// kernel gives each mount an id of its own for good (Linux 6.8 on), a mount
// put in place of another already differs from it; before that (Debian 12
// runs 6.1) the next mount at a folder gets the number the last one had, the
// same device often too, and two disks that nothing of their own tells apart
// look alike in every way. What tells that one went is the kernel's notice of
// each change of the mount table: a poll() on /proc/self/mountinfo wakes with
// POLLPRI (Linux 2.6.15 on), and statx() names the mount that holds a folder
// (Linux 5.8 on).
//
// A thread of its own waits for the notices from the first folder followed
// on, whatever window is open, and compares the mount that holds each folder
// with the one before; every question also takes in the notices not taken in
// yet before it answers. A disk unmounted and another mounted in its place
// before a notice is taken in may leave the table as it was: the number the
// kernel gives each disk it attaches, anew at each plug and at each image
// put on a loop device (its "diskseq", Linux 5.15 on), tells them apart
// still. Any thread.
class MountWatch
{
public:
    // How many departures of the mount that holds root were seen since root
    // was first followed, once every notice given until now is taken in;
    // follows root from now on.
    static quint64 departuresFrom(const QString& root);

    // For tests: while held, the watch's thread takes in no notice, as if it
    // were slow to wake; the questions still do.
    static void setThreadHeld(bool held);
    // For tests: the departures counted for root so far, without taking in
    // the notices given since.
    static quint64 departuresCounted(const QString& root);

private:
    // The mount that holds a folder, as the table describes it.
    struct Holder
    {
        quint64 mount = 0; // 0: no folder, or no mount known
        QByteArray line; // the mount's line of the table
        quint64 diskSequence = 0; // of the disk it is on; 0 for none
        quint64 departures = 0;
    };

    MountWatch();
    static MountWatch& instance();

    // The thread: waits for notices and takes them in.
    void run();
    // Takes in the notices given until now. The mutex is held.
    void catchUp();
    void takeIn();
    Holder holderOf(const QString& root) const;
    QByteArray readTable() const;

    int table = -1; // read, and polled, under the mutex
    int notices = -1; // the thread's own, which only wakes it
    QMutex mutex;
    QHash<quint64, QByteArray> lines; // of the table last read, by mount id
    QHash<QString, Holder> followed;
    bool threadHeld = false;
};
