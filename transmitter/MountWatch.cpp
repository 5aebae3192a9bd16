#include "transmitter/MountWatch.h"

#include "transmitter/TransmitterLog.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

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
    pollfd wait { fd, POLLPRI, 0 };
    int ready;
    while ((ready = ::poll(&wait, 1, timeoutMs)) < 0 && errno == EINTR) { }
    if (ready < 0 || (wait.revents & POLLNVAL))
        return -1;
    return ready > 0 && (wait.revents & (POLLPRI | POLLERR)) ? 1 : 0;
}

} // namespace

MountWatch& MountWatch::instance()
{
    // Never destroyed: a worker may still ask while the program ends.
    static MountWatch* const watch = new MountWatch;
    return *watch;
}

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
    takeIn();
    std::thread([this] { run(); }).detach();
}

void MountWatch::run()
{
    for (int notice; (notice = noticeOn(notices, -1)) >= 0;) {
        if (notice == 0)
            continue;
        QMutexLocker lock(&mutex);
        if (!threadHeld)
            catchUp();
    }
}

void MountWatch::catchUp()
{
    if (table < 0)
        return;
    // A change made while the table is read is noticed again at once.
    for (int round = 0; round < 100 && noticeOn(table, 0) > 0; ++round)
        takeIn();
}

QByteArray MountWatch::readTable() const
{
    QByteArray text;
    if (::lseek(table, 0, SEEK_SET) != 0)
        return text;
    char buffer[16384];
    ssize_t length;
    while ((length = ::read(table, buffer, sizeof buffer)) > 0 || (length < 0 && errno == EINTR)) {
        if (length > 0)
            text.append(buffer, int(length));
    }
    return text;
}

void MountWatch::takeIn()
{
    const QByteArray now = readTable();
    lines.clear();
    for (const QByteArray& line : now.split('\n')) {
        bool number = false;
        const quint64 id = line.left(line.indexOf(' ')).toULongLong(&number);
        if (number)
            lines.insert(id, line);
    }
    for (auto it = followed.begin(); it != followed.end(); ++it) {
        const Holder holder = holderOf(it.key());
        if (holder.mount != it->mount || holder.line != it->line || holder.diskSequence != it->diskSequence)
            ++it->departures;
        it->mount = holder.mount;
        it->line = holder.line;
        it->diskSequence = holder.diskSequence;
    }
}

MountWatch::Holder MountWatch::holderOf(const QString& root) const
{
    Holder holder;
    struct statx folder;
    if (root.isEmpty()
        || ::statx(AT_FDCWD, QFile::encodeName(root).constData(), AT_NO_AUTOMOUNT, STATX_MNT_ID, &folder) != 0
        || !(folder.stx_mask & STATX_MNT_ID))
        return holder;
    holder.mount = quint64(folder.stx_mnt_id);
    holder.line = lines.value(holder.mount);
    // A partition's number is its disk's.
    const QString device
        = QStringLiteral("/sys/dev/block/%1:%2/").arg(folder.stx_dev_major).arg(folder.stx_dev_minor);
    for (const QString& file : { device + QStringLiteral("diskseq"), device + QStringLiteral("../diskseq") }) {
        QFile sequence(file);
        if (sequence.open(QIODevice::ReadOnly)) {
            holder.diskSequence = sequence.readAll().trimmed().toULongLong();
            break;
        }
    }
    return holder;
}

quint64 MountWatch::departuresFrom(const QString& root)
{
    MountWatch& watch = instance();
    const QString folder = QDir::cleanPath(root);
    QMutexLocker lock(&watch.mutex);
    watch.catchUp();
    auto it = watch.followed.find(folder);
    if (it == watch.followed.end())
        it = watch.followed.insert(folder, watch.holderOf(folder));
    return it->departures;
}

void MountWatch::setThreadHeld(bool held)
{
    MountWatch& watch = instance();
    QMutexLocker lock(&watch.mutex);
    watch.threadHeld = held;
}

quint64 MountWatch::departuresCounted(const QString& root)
{
    MountWatch& watch = instance();
    QMutexLocker lock(&watch.mutex);
    return watch.followed.value(QDir::cleanPath(root)).departures;
}
