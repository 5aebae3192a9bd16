/*
 * Plays the terminal's side of the exchange. writeData() strips the framing from one request,
 * reply() builds the payload from the stored image, and the framed answer goes through send() to
 * the buffer that the program reads. A request that is too short, unknown or answered with nothing
 * still counts as written, so the program meets silence and not a write error.
 */
#include "tests/fuzz/FlashImagePort.h"

#include "core/Checksum.h"
#include "devices/quomax/QMXMessage.h"

#include <cstring>

namespace {

constexpr int RequestHead = 5; // header, length type, two length bytes, sequence
constexpr int SectorRequestSize = 10; // command, tag, u16 length, u32 first, u16 count
constexpr int MaxSectorsPerReply = 20;

QByteArray entryReply(quint8 tag, const QByteArray& value)
{
    QByteArray payload(1, char(QMXMessage::Entries));
    QMXMessage::appendEntry(payload, tag, value);
    return payload;
}

} // namespace

FlashImagePort::FlashImagePort(const QByteArray& identity, const QByteArray& sectionTable,
    const QByteArray& activeFats, const QByteArray& sectors, quint8 faults)
    : identity(identity)
    , sectionTable(sectionTable)
    , activeFats(activeFats)
    , sectors(sectors)
    , faults(faults)
{
}

// Takes each write as one whole frame: a request split over two writes would be seen as two
// separate frames.
qint64 FlashImagePort::writeData(const char* data, qint64 size)
{
    const QByteArray frame(data, int(size));
    if (frame.size() < RequestHead + QMXMessage::CrcSize)
        return size;
    const QByteArray payload
        = reply(frame.mid(RequestHead, frame.size() - RequestHead - QMXMessage::CrcSize));
    if (payload.isEmpty())
        return size;
    // Byte 4, the last of the request's head, is its sequence number, and the answer carries it
    // back.
    QByteArray answer = QMXMessage::build(QMXMessage::TerminalHeader, quint8(frame.at(4)), payload);
    if (answer.isEmpty())
        return size;
    // Only answers that were built advance the count, so a request met with silence uses up no
    // bit. With faults 0x05, answers 0, 2, 8 and 10 are damaged.
    if (faults & (1 << (replies++ % 8)))
        answer[answer.size() - 1] = char(answer.at(answer.size() - 1) ^ 0x5A);
    send(answer);
    return size;
}

QByteArray FlashImagePort::reply(const QByteArray& request) const
{
    const auto* bytes = reinterpret_cast<const quint8*>(request.constData());
    if (request.isEmpty())
        return {};
    if (bytes[0] == QMXMessage::Identify)
        return char(QMXMessage::Identify) + identity;
    if (bytes[0] != QMXMessage::Entries || request.size() < 2)
        return {};
    switch (bytes[1]) {
    case QMXMessage::SectionTableTag:
        return entryReply(QMXMessage::SectionTableTag, sectionTable);
    case QMXMessage::ActiveFatTag:
        return entryReply(QMXMessage::ActiveFatTag, activeFats);
    case QMXMessage::SectorsTag: {
        if (request.size() < SectorRequestSize)
            return {};
        const quint32 first = readLittleEndian(bytes + 4, 4);
        const quint32 count = qMin<quint32>(readLittleEndian(bytes + 8, 2), MaxSectorsPerReply);
        QByteArray payload;
        payload.append(char(QMXMessage::Entries)).append(char(QMXMessage::SectorsTag));
        // The length covers the u32 first, the u16 count and the data, with the count already
        // capped: a request for 50 sectors is answered as one for 20.
        payload.append(littleEndianBytes(6 + count * QMXMessage::SectorSize, 2));
        payload.append(littleEndianBytes(first, 4)).append(littleEndianBytes(count, 2));
        // Erased flash beyond the image.
        QByteArray data(int(count) * QMXMessage::SectorSize, '\xFF');
        const quint64 offset = quint64(first) * QMXMessage::SectorSize;
        if (offset < quint64(sectors.size())) {
            // An image that ends inside a sector fills only the start of it; the rest keeps the
            // 0xFF.
            const int available = qMin(data.size(), int(quint64(sectors.size()) - offset));
            std::memcpy(data.data(), sectors.constData() + offset, size_t(available));
        }
        return payload.append(data);
    }
    default:
        return {};
    }
}
