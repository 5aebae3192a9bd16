#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <memory>

// Marks, for each folder a transmitter is recorded at, each departure of the
// mount that holds it: unmounted, or another mounted there. Where the kernel
// gives each mount an id of its own for good (Linux 6.8 on), a mount put in
// place of another already differs from it; before that (Debian 12 runs 6.1)
// the next mount at a folder gets the number the last one had, the same
// device often too, and two disks that nothing of their own tells apart look
// alike in every way. What tells that one went is the kernel's notice of each
// change of the mount table: a poll() on /proc/self/mountinfo wakes with
// POLLPRI (Linux 2.6.15 on), and statx() names the mount that holds a folder
// (Linux 5.8 on).
//
// A thread of its own waits for the notices from the first folder followed
// on, whatever window is open, and compares the mount that holds each folder
// with the one before: its id, its line of the table (what is mounted and
// how, which tells two partitions of one disk apart) and the number the kernel gives each disk it
// attaches, anew at each plug and at each image put on a loop device (its
// "diskseq", Linux 5.15 on), which tells apart two disks mounted one after the
// other before a notice is taken in. Every question also takes in the notices
// not taken in yet before it answers. The table is read, and the folders
// looked at, outside the lock that the questions take, which is held only to
// note what was seen. Any thread.
class MountWatch
{
public:
    // Follows root for as long as the returned keeper, or a copy of it, is
    // kept, and gives the mark of the last departure of the mount that holds
    // it, once every notice given until now is taken in. Marks are only
    // compared: none is given twice, so a folder followed again after nothing
    // kept it followed never gives a mark of before.
    static std::shared_ptr<const void> follow(const QString& root, quint64* mark);
    // The mark of root now; for a folder no one follows, one never given before.
    static quint64 departuresFrom(const QString& root);

    // For tests: while held, the watch's thread takes in no notice, as if it
    // were slow to wake; the questions still do.
    static void setThreadHeld(bool held);
    // For tests: called on the watch's thread before each look it takes at
    // a folder after a notice, as a slow disk would keep it there; none when
    // null.
    static void setBeforeThreadLooks(void (*look)(const QString& folder));
    // For tests: the mark of root so far, without taking in the notices
    // given since; 0 when it is not followed.
    static quint64 departuresCounted(const QString& root);
    // For tests: how many folders are followed.
    static int followedCount();

private:
    // The mount that holds a folder, as the table describes it.
    struct Holder
    {
        quint64 mount = 0; // 0: no folder, or no mount known
        QByteArray line; // the mount's line of the table, without the ids of it and its parent
        quint64 diskSequence = 0; // of the disk it is on; 0 for none

        bool operator!=(const Holder& other) const
        {
            return mount != other.mount || line != other.line || diskSequence != other.diskSequence;
        }
    };
    // What was seen of a folder after a reading of the table.
    struct Sight
    {
        Holder holder;
        quint64 reading = 0; // of the table, counted
    };
    struct Followed
    {
        Holder holder;
        quint64 reading = 0; // of the sight last taken in
        quint64 mark = 0;
        int keepers = 0;
    };
    // The table as last read.
    struct Table
    {
        QHash<quint64, QByteArray> lines; // by mount id, as in Holder
        quint64 reading = 0;
    };
    class Keeper;

    MountWatch();
    static MountWatch& instance();

    // The thread: waits for notices and takes them in.
    void run();
    // The table with every notice given until now taken in.
    Table catchUp();
    // Reads the table into last; reading is held.
    void readTable();
    static Holder holderOf(const QString& root, const Table& table);
    // Notes a sight of a folder; the mutex is held.
    void takeIn(Followed& folder, const Sight& sight);
    void unfollow(const QString& root);

    int table = -1; // read, and polled, under reading
    int notices = -1; // the thread's own, which only wakes it
    QMutex reading;
    Table last; // under reading
    QMutex mutex;
    QHash<QString, Followed> followed;
    quint64 marks = 0;
    std::atomic_bool threadHeld { false };
    std::atomic<void (*)(const QString&)> beforeThreadLooks { nullptr };
};
