/*
 * Reads a file's state through statx, compares it with a later look, and keeps it as a text of
 * five fields. of() leaves complete false, so a state from it has matches() compare only which
 * file it is until complete is set.
 */
#include "transmitter/FileState.h"

#include "transmitter/HeldFolder.h"

#include <QStringList>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

FileState stateOf(const struct statx& info)
{
    FileState state;
    if (!S_ISREG(info.stx_mode))
        return state;
    state.known = true;
    state.node = quint64(info.stx_ino);
    // Without this bit in the mask the time was not given: birthNs stays 0, and matches() can fall
    // back on the node.
    if (info.stx_mask & STATX_BTIME)
        state.birthNs = qint64(info.stx_btime.tv_sec) * 1000000000 + info.stx_btime.tv_nsec;
    state.size = qint64(info.stx_size);
    state.modifiedNs = qint64(info.stx_mtime.tv_sec) * 1000000000 + info.stx_mtime.tv_nsec;
    return state;
}

} // namespace

FileState FileState::of(const HeldFolder& folder, const QString& relative)
{
    struct statx info;
    if (relative.isEmpty() || !folder.stat(relative, info))
        return FileState();
    return stateOf(info);
}

bool FileState::matches(const HeldFolder& folder, const QString& relative) const
{
    const FileState now = of(folder, relative);
    // Unknown matches nothing, not even another unknown state.
    if (!known || !now.known)
        return false;
    // A file keeps its birth time across mounts; a FAT file's node does not.
    const bool same = birthNs != 0 || now.birthNs != 0 ? birthNs == now.birthNs : node == now.node;
    // The node decides only when both birth times are 0: 0 then and 5 now is another file, even on
    // the same node.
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
    // A failed conversion gives 0, which is also a valid value, so each field's success counts:
    // "1;x;0;5;7" has five fields but stays unknown.
    state.known = std::all_of(std::begin(read), std::end(read), [](bool ok) { return ok; });
    return state;
}
