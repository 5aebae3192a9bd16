/*
 * Gives each followed folder a number, its mark, which is replaced whenever the mount holding the
 * folder is seen to differ from the one before. The thread in run() and the questions follow() and
 * departuresFrom() take the same path: catchUp() rereads a changed table, holderOf() looks at the
 * folder, and takeIn() compares the two holders. Each look carries the number of the table reading
 * it used, so a slow one cannot undo a newer one. The locks reading and mutex are never held
 * together.
 */
#include "transmitter/MountWatch.h"

#include "transmitter/TransmitterLog.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const TablePath = "/proc/self/mountinfo";

// Whether the kernel noted a change of the table since the last poll of fd;
// waits up to timeoutMs for one (-1: for good). -1 when fd cannot be polled.
int noticeOn(int fd, int timeoutMs)
{
    // POLLERR and POLLNVAL are reported without being asked for: the first comes with a change of
    // the table, the second when fd is not open.
    pollfd wait { fd, POLLPRI, 0 };
    int ready;
    while ((ready = ::poll(&wait, 1, timeoutMs)) < 0 && errno == EINTR) { }
    if (ready < 0 || (wait.revents & POLLNVAL))
        return -1;
    return ready > 0 && (wait.revents & (POLLPRI | POLLERR)) ? 1 : 0;
}

} // namespace

// While kept, its folder is followed.
class MountWatch::Keeper
{
public:
    explicit Keeper(const QString& folder)
        : folder(folder)
    {
    }
    ~Keeper() { instance().unfollow(folder); }
    // A copy would unfollow the folder twice for one count of keepers.
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

private:
    QString folder;
};

MountWatch& MountWatch::instance()
{
    // Never destroyed: a worker may still ask while the program ends.
    static MountWatch* const watch = new MountWatch;
    return *watch;
}

// Two descriptors, as the kernel keeps for each opening what it has noticed: the thread's poll of
// notices leaves the notice on table for catchUp().
MountWatch::MountWatch()
    : table(::open(TablePath, O_RDONLY | O_CLOEXEC))
    , notices(::open(TablePath, O_RDONLY | O_CLOEXEC))
{
    if (table < 0 || notices < 0) {
        qCWarning(lcTransmitter).noquote()
            << "The mount table cannot be followed:" << TablePath
            << "cannot be opened; a disk that nothing tells from others is known by its mount alone.";
        return;
    }
    {
        QMutexLocker lock(&reading);
        readTable();
    }
    std::thread([this] { run(); }).detach();
}

void MountWatch::run()
{
    for (int notice; (notice = noticeOn(notices, -1)) >= 0;) {
        // A notice passed over here is spent for this descriptor only; the next catchUp() still
        // finds it on table.
        if (notice == 0 || threadHeld)
            continue;
        const Table now = catchUp();
        QStringList folders;
        {
            QMutexLocker lock(&mutex);
            folders = followed.keys();
        }
        QVector<Sight> sights;
        sights.reserve(folders.size());
        for (const QString& folder : qAsConst(folders)) {
            if (const auto look = beforeThreadLooks.load())
                look(folder);
            sights.append({ holderOf(folder, now), now.reading });
        }
        QMutexLocker lock(&mutex);
        for (int i = 0; i < folders.size(); ++i) {
            // Looked up again, as the last keeper may have gone during the looks: inserting here
            // would bring back a folder without keepers.
            const auto it = followed.find(folders.at(i));
            if (it != followed.end())
                takeIn(*it, sights.at(i));
        }
    }
}

MountWatch::Table MountWatch::catchUp()
{
    // Each poll spends the notice before the table is read; the 100 rounds bound the loop when
    // mounts keep changing.
    QMutexLocker lock(&reading);
    // A change made while the table is read is noticed again at once.
    for (int round = 0; table >= 0 && round < 100 && noticeOn(table, 0) > 0; ++round)
        readTable();
    return last;
}

void MountWatch::readTable()
{
    QByteArray text;
    char buffer[16384];
    ssize_t length;
    if (::lseek(table, 0, SEEK_SET) == 0) {
        while ((length = ::read(table, buffer, sizeof buffer)) > 0 || (length < 0 && errno == EINTR)) {
            if (length > 0)
                text.append(buffer, int(length));
        }
    }
    Table read;
    for (const QByteArray& line : text.split('\n')) {
        // The ids of the mount and of the one it is on say nothing of what is mounted.
        const int end = line.indexOf(' ');
        bool number = false;
        const quint64 id = line.left(end).toULongLong(&number);
        // "36 35 98:0 / /mnt rw" is kept under 36 as "98:0 / /mnt rw"; the empty piece after the
        // last newline gives no number and is skipped.
        if (number)
            read.lines.insert(id, line.mid(line.indexOf(' ', end + 1) + 1));
    }
    read.reading = last.reading + 1;
    last = read;
}

void MountWatch::takeIn(Followed& folder, const Sight& sight)
{
    // A sight of an earlier table, noted late, says nothing new.
    if (sight.reading < folder.reading)
        return;
    // One counter serves all folders, so a holder that comes back gets no old mark: A, B, A seen
    // in turn may give 4, 5, 6.
    if (sight.holder != folder.holder)
        folder.mark = ++marks;
    folder.holder = sight.holder;
    folder.reading = sight.reading;
}

// A failed look gives an empty Holder. Two of them are equal, so a folder that stays missing keeps
// its mark.
MountWatch::Holder MountWatch::holderOf(const QString& root, const Table& table)
{
    Holder holder;
    struct statx folder;
    if (root.isEmpty()
        || ::statx(AT_FDCWD, QFile::encodeName(root).constData(), AT_NO_AUTOMOUNT, STATX_MNT_ID, &folder) != 0
        || !(folder.stx_mask & STATX_MNT_ID))
        return holder;
    holder.mount = quint64(folder.stx_mnt_id);
    holder.line = table.lines.value(holder.mount);
    // A partition's number is its disk's.
    const QString device
        = QStringLiteral("/sys/dev/block/%1:%2/").arg(folder.stx_dev_major).arg(folder.stx_dev_minor);
    // For partition 8:1, whose own directory has no diskseq, the second name reads that of the
    // disk above it. With neither, the number stays 0.
    for (const QString& file :
        { device + QStringLiteral("diskseq"), device + QStringLiteral("../diskseq") }) {
        QFile sequence(file);
        if (sequence.open(QIODevice::ReadOnly)) {
            holder.diskSequence = sequence.readAll().trimmed().toULongLong();
            break;
        }
    }
    return holder;
}

std::shared_ptr<const void> MountWatch::follow(const QString& root, quint64* mark)
{
    MountWatch& watch = instance();
    const QString folder = QDir::cleanPath(root);
    const Table now = watch.catchUp();
    const Sight sight { holderOf(folder, now), now.reading };
    QMutexLocker lock(&watch.mutex);
    Followed& followed = watch.followed[folder];
    // The first keeper replaces the blank entry just inserted, count included; later ones add to
    // the count and share the mark unless their sight differs.
    if (followed.keepers++ == 0)
        followed = { sight.holder, sight.reading, ++watch.marks, 1 };
    else
        watch.takeIn(followed, sight);
    *mark = followed.mark;
    return std::make_shared<const Keeper>(folder);
}

quint64 MountWatch::departuresFrom(const QString& root)
{
    MountWatch& watch = instance();
    const QString folder = QDir::cleanPath(root);
    const Table now = watch.catchUp();
    const Sight sight { holderOf(folder, now), now.reading };
    QMutexLocker lock(&watch.mutex);
    const auto it = watch.followed.find(folder);
    if (it == watch.followed.end())
        return ++watch.marks;
    watch.takeIn(*it, sight);
    return it->mark;
}

void MountWatch::unfollow(const QString& root)
{
    QMutexLocker lock(&mutex);
    const auto it = followed.find(root);
    if (it != followed.end() && --it->keepers <= 0)
        followed.erase(it);
}

void MountWatch::setThreadHeld(bool held)
{
    instance().threadHeld = held;
}

void MountWatch::setBeforeThreadLooks(void (*look)(const QString& folder))
{
    instance().beforeThreadLooks = look;
}

quint64 MountWatch::departuresCounted(const QString& root)
{
    MountWatch& watch = instance();
    QMutexLocker lock(&watch.mutex);
    // Marks start at 1, so the 0 of a default entry is never a real one.
    return watch.followed.value(QDir::cleanPath(root)).mark;
}

int MountWatch::followedCount()
{
    MountWatch& watch = instance();
    QMutexLocker lock(&watch.mutex);
    return watch.followed.size();
}
