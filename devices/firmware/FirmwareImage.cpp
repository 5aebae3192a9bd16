/*
 * Walks the image once in the constructor and notes where each record starts; record() then cuts
 * records out by these offsets. An image that fails the walk keeps no offsets, so it has no
 * records to send.
 */
#include "devices/firmware/FirmwareImage.h"

#include "devices/firmware/BootLoaderProtocol.h"

FirmwareImage::FirmwareImage(const QByteArray& data)
    : bytes(data)
{
    int offset = HeadSize;
    for (;;) {
        if (offset >= bytes.size()) {
            imageStatus = offsets.isEmpty() ? NoRecords : Truncated;
            break;
        }
        // The record type fills the low four bits of this byte, so a record of a nonzero type
        // never starts with 0. Bytes after the mark are ignored.
        if (bytes.at(offset) == 0) {
            imageStatus = offsets.isEmpty() ? NoRecords : Valid;
            break;
        }
        const QByteArray head = bytes.mid(offset, BootLoaderProtocol::RecordHeadSize);
        const int body = BootLoaderProtocol::bodyLength(head);
        if (body < 0 || offset + BootLoaderProtocol::RecordHeadSize + body > bytes.size()) {
            imageStatus = Truncated;
            break;
        }
        if (body == 0 || !BootLoaderProtocol::replyTag(BootLoaderProtocol::recordType(head))) {
            imageStatus = BadRecord;
            break;
        }
        offsets.append(offset);
        // A first record with a 10-byte body moves the offset from 16 to 28.
        offset += BootLoaderProtocol::RecordHeadSize + body;
    }
    if (imageStatus != Valid)
        offsets.clear();
}

QByteArray FirmwareImage::record(int index) const
{
    if (index < 0 || index >= offsets.size())
        return QByteArray();
    const int offset = offsets.at(index);
    const int body = BootLoaderProtocol::bodyLength(bytes.mid(offset, BootLoaderProtocol::RecordHeadSize));
    return bytes.mid(offset, BootLoaderProtocol::RecordHeadSize + body);
}
