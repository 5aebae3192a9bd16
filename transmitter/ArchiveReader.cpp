/*
 * Lists a zip archive's entries once and then streams one entry at a time, checking what comes out
 * against the listed size and CRC. open() fills the list whose indices the other calls take.
 * openData() moves the zip to an entry and resets the running count and CRC; readData() is then
 * called until it returns 0, the only result that confirms the entry. read() wraps both for small
 * entries.
 */
#include "transmitter/ArchiveReader.h"

#include "core/ConfinedPath.h"

#include <QCoreApplication>

#include <quazip.h>
#include <quazipfile.h>
#include <unzip.h>
#include <zlib.h>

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
        // The first call only gets the name's length, so that the second can fill a buffer of just
        // that size.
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
        // The upper 16 bits hold the Unix mode: 0120777 masked with the type bits gives 0120000, a
        // link.
        entry.isSymLink = ((info.external_fa >> 16) & UnixFileType) == UnixSymLink;
        entry.size = info.uncompressed_size;
        entry.crc = quint32(info.crc);
        list.append(entry);
    }
    // Past the last entry nothing is current.
    current = -1;
    // The loop ends on an error as well as after the last entry; the zip error tells the two
    // apart.
    return zip->getZipError() == UNZ_OK;
}

void ArchiveReader::close()
{
    // The entry's data reads through the zip, so it closes first.
    closeData();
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
            // The position is unknown after a failed step, so the next call starts at the first
            // entry.
            current = -1;
            return false;
        }
        ++current;
    }
    return true;
}

QByteArray ArchiveReader::read(int index, qint64 limit)
{
    // The limit is checked before the declared size is used to allocate the buffer.
    if (index < 0 || index >= list.size() || list[index].size > quint64(limit) || !openData(index))
        return QByteArray();
    // One byte more than declared: data that runs on past its size is refused as damaged.
    QByteArray content(int(list[index].size) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        // With 5 bytes declared the buffer holds 6: a sixth byte makes the count 6, and the next
        // read, with no room left, gets 0 bytes and fails the size check.
        const qint64 length = readData(content.data() + filled, content.size() - filled);
        if (length < 0)
            return QByteArray();
        if (length == 0)
            break;
        filled += length;
    }
    content.truncate(int(filled));
    return content;
}

bool ArchiveReader::openData(int index)
{
    closeData();
    error.clear();
    if (!select(index)) {
        failData(QCoreApplication::translate("ArchiveReader", "the archive cannot reach the entry"));
        return false;
    }
    data = std::make_unique<QuaZipFile>(zip.get());
    if (!data->open(QIODevice::ReadOnly)) {
        data.reset();
        failData(QCoreApplication::translate("ArchiveReader", "the data cannot be read"));
        return false;
    }
    dataIndex = index;
    dataRead = 0;
    dataCrc = quint32(crc32_z(0, nullptr, 0));
    return true;
}

qint64 ArchiveReader::readData(char* out, qint64 maxSize)
{
    // After 0 or -1 the data is closed, so a further call fails until openData() succeeds again.
    if (!data)
        return failData(QCoreApplication::translate("ArchiveReader", "the data cannot be read"));
    const Entry& entry = list.at(dataIndex);
    const qint64 length = data->read(out, maxSize);
    if (length < 0)
        return failData(QCoreApplication::translate("ArchiveReader", "the data cannot be decompressed"));
    if (length > 0) {
        dataRead += quint64(length);
        dataCrc = quint32(crc32_z(dataCrc, reinterpret_cast<const Bytef*>(out), z_size_t(length)));
        return length;
    }
    if (dataRead != entry.size) {
        return failData(QCoreApplication::translate("ArchiveReader", "the data ends after %1 of its %2 bytes")
                            .arg(dataRead)
                            .arg(entry.size));
    }
    if (dataCrc != entry.crc)
        return failData(QCoreApplication::translate("ArchiveReader", "the data is damaged (CRC mismatch)"));
    closeData();
    return 0;
}

void ArchiveReader::closeData()
{
    if (data && data->isOpen())
        data->close();
    data.reset();
}

qint64 ArchiveReader::failData(const QString& reason)
{
    // closeData() leaves the reason in place, and the -1 lets readData() return this call's result
    // directly.
    error = reason;
    closeData();
    return -1;
}
