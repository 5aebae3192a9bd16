#include "transmitter/ArchiveReader.h"

#include "core/ConfinedPath.h"

#include <quazip.h>
#include <quazipfile.h>
#include <unzip.h>

namespace {

constexpr quint32 UnixFileType = 0170000;
constexpr quint32 UnixSymLink = 0120000;

} // namespace

ArchiveReader::ArchiveReader(QIODevice* device)
    : zip(std::make_unique<QuaZip>(device))
{
}

ArchiveReader::~ArchiveReader()
{
    close();
}

bool ArchiveReader::open()
{
    list.clear();
    current = -1;
    if (!zip->open(QuaZip::mdUnzip))
        return false;
    for (bool more = zip->goToFirstFile(); more; more = zip->goToNextFile()) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip->getUnzFile(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        QByteArray raw(int(info.size_filename), '\0');
        if (unzGetCurrentFileInfo64(
                zip->getUnzFile(), &info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0)
            != UNZ_OK)
            return false;
        Entry entry;
        entry.nameValid = ConfinedPath::decodeName(raw, &entry.name);
        if (!entry.nameValid)
            entry.name = QString::fromLatin1(raw);
        entry.isFolder = raw.endsWith('/');
        entry.isSymLink = ((info.external_fa >> 16) & UnixFileType) == UnixSymLink;
        list.append(entry);
    }
    // Past the last entry nothing is current.
    current = -1;
    return zip->getZipError() == UNZ_OK;
}

void ArchiveReader::close()
{
    if (zip->isOpen())
        zip->close();
    current = -1;
}

int ArchiveReader::find(const QString& name) const
{
    const QString wanted = ConfinedPath::clean(name);
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].nameValid && ConfinedPath::clean(list[i].name).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ArchiveReader::select(int index)
{
    if (index < 0 || index >= list.size() || !zip->isOpen())
        return false;
    if (index == current)
        return true;
    // Entries are reached in order; going back starts again at the first one.
    if (index < current || current < 0) {
        if (!zip->goToFirstFile())
            return false;
        current = 0;
    }
    while (current < index) {
        if (!zip->goToNextFile()) {
            current = -1;
            return false;
        }
        ++current;
    }
    return true;
}

QByteArray ArchiveReader::read(int index, qint64 limit)
{
    if (!select(index))
        return QByteArray();
    QuaZipFile entry(zip.get());
    if (!entry.open(QIODevice::ReadOnly) || entry.size() > limit)
        return QByteArray();
    const QByteArray content = entry.read(limit + 1);
    entry.close();
    if (content.size() > limit || entry.getZipError() != UNZ_OK)
        return QByteArray();
    return content;
}
