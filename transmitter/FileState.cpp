#include "transmitter/FileState.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

FileState FileState::of(const QString& path)
{
    FileState state;
    struct statx info;
    if (path.isEmpty()
        || ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
               STATX_BASIC_STATS | STATX_BTIME, &info)
            != 0
        || !S_ISREG(info.stx_mode))
        return state;
    state.known = true;
    state.node = quint64(info.stx_ino);
    if (info.stx_mask & STATX_BTIME)
        state.birthNs = qint64(info.stx_btime.tv_sec) * 1000000000 + info.stx_btime.tv_nsec;
    state.size = qint64(info.stx_size);
    state.modifiedNs = qint64(info.stx_mtime.tv_sec) * 1000000000 + info.stx_mtime.tv_nsec;
    return state;
}

bool FileState::matches(const QString& path) const
{
    const FileState now = of(path);
    if (!known || !now.known)
        return false;
    // A file keeps its birth time across mounts; a FAT file's node does not.
    const bool same = birthNs != 0 || now.birthNs != 0 ? birthNs == now.birthNs : node == now.node;
    return same && (!complete || (size == now.size && modifiedNs == now.modifiedNs));
}

QString FileState::toString() const
{
    if (!known)
        return QString();
    return QStringLiteral("%1;%2;%3;%4;%5")
        .arg(complete ? 1 : 0)
        .arg(node)
        .arg(birthNs)
        .arg(size)
        .arg(modifiedNs);
}

FileState FileState::fromString(const QString& text)
{
    FileState state;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() != 5)
        return state;
    bool read[5] = {};
    const int complete = fields.at(0).toInt(&read[0]);
    state.node = fields.at(1).toULongLong(&read[1]);
    state.birthNs = fields.at(2).toLongLong(&read[2]);
    state.size = fields.at(3).toLongLong(&read[3]);
    state.modifiedNs = fields.at(4).toLongLong(&read[4]);
    state.complete = complete == 1;
    state.known = std::all_of(std::begin(read), std::end(read), [](bool ok) { return ok; });
    return state;
}
