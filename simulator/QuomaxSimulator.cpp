/*
 * Answers request frames from a flash image and can spoil the replies on purpose. Bytes come in
 * through received() in the peer's thread, the parser cuts them into frames, and handleFrame()
 * checks and logs each one, asks the fault schedule and sends what replyPayload() makes. The lock
 * guards the image and the request log, which other threads may replace or read meanwhile.
 */
#include "simulator/QuomaxSimulator.h"

#include "core/Checksum.h"
#include "devices/quomax/QMXMessage.h"

#include <QMutexLocker>

namespace {

// The terminal's own frames carry a sequence byte the program never expects.
constexpr quint8 OwnSequence = 0;

// A field that reaches past the end reads as 0, so a sector request cut short before its count
// asks for no sectors.
quint32 valueAt(const QByteArray& bytes, int offset, int size)
{
    if (offset + size > bytes.size())
        return 0;
    return readLittleEndian(reinterpret_cast<const quint8*>(bytes.constData()) + offset, size);
}

// An entry reply: the command, the tag, the value's length and the value.
QByteArray entryReply(quint8 tag, const QByteArray& value)
{
    QByteArray payload(1, char(QMXMessage::Entries));
    QMXMessage::appendEntry(payload, tag, value);
    return payload;
}

} // namespace

QuomaxSimulator::QuomaxSimulator(const QuomaxFlashImage& image)
    : PseudoTerminalPeer(LineSpeed)
    , flash(image)
{
}

QuomaxSimulator::~QuomaxSimulator()
{
    stop();
}

void QuomaxSimulator::setImage(const QuomaxFlashImage& image)
{
    QMutexLocker locker(&lock);
    flash = image;
}

void QuomaxSimulator::setFault(Fault fault, int count, int after)
{
    faults.set(fault, count, after);
}

QByteArray QuomaxSimulator::item(char tag, const QByteArray& data)
{
    QByteArray bytes;
    QMXMessage::appendEntry(bytes, quint8(tag), data);
    return bytes;
}

void QuomaxSimulator::sendItems(const QByteArray& items)
{
    // This goes out at once, without a request, and takes no part in the fault schedule.
    send(QMXMessage::build(QMXMessage::TerminalHeader, OwnSequence, char(QMXMessage::ItemList) + items));
}

QVector<QByteArray> QuomaxSimulator::requestFrames() const
{
    QMutexLocker locker(&lock);
    return requestLog;
}

QVector<QByteArray> QuomaxSimulator::requests() const
{
    // The lock is not recursive and requestFrames() takes it, so it must not be held here. The
    // payload lies between five leading and two trailing bytes.
    QVector<QByteArray> payloads;
    for (const QByteArray& frame : requestFrames())
        payloads.append(frame.mid(5, frame.size() - 7));
    return payloads;
}

int QuomaxSimulator::requestCount(quint8 command, int tag) const
{
    int count = 0;
    for (const QByteArray& request : requests()) {
        // A request of one byte has no tag, so it counts only when tag is negative.
        if (quint8(request.at(0)) == command
            && (tag < 0 || (request.size() > 1 && quint8(request.at(1)) == tag)))
            ++count;
    }
    return count;
}

void QuomaxSimulator::clearRequests()
{
    QMutexLocker locker(&lock);
    requestLog.clear();
}

void QuomaxSimulator::received(const QByteArray& bytes)
{
    // The parser keeps its state between calls, so a frame may arrive split over several reads, or
    // several frames in one.
    for (char byte : bytes) {
        if (parser.take(quint8(byte)))
            handleFrame(parser.frame());
    }
}

void QuomaxSimulator::handleFrame(const QByteArray& frame)
{
    const auto* bytes = reinterpret_cast<const quint8*>(frame.constData());
    // Eight bytes are the least that leave one payload byte for the command, which request.at(0)
    // relies on. A frame dropped here is neither logged nor counted by the fault schedule.
    if (frame.size() < 8 || bytes[0] != QMXMessage::ProgramHeader || bytes[1] != QMXMessage::TwoLengthBytes
        || !QMXMessage::crcHolds(bytes, frame.size()))
        return;
    const QByteArray request = frame.mid(5, frame.size() - 7);
    {
        QMutexLocker locker(&lock);
        requestLog.append(frame);
    }
    // The schedule is asked once per accepted frame, even if the request then gets no reply, such
    // as an item subscription. The frame is already logged, so a silent terminal still shows what
    // it was asked.
    const Fault replyFault = faults.next();
    if (replyFault == Silent)
        return;
    if (replyFault == Unplug) {
        unplug();
        return;
    }
    const QByteArray payload = replyPayload(request, replyFault == WrongSectorCount);
    if (payload.isEmpty())
        return;
    // The reply carries the request's own sequence byte.
    QByteArray reply = QMXMessage::build(QMXMessage::TerminalHeader, bytes[4], payload);
    // The fault is put in after the frame is built, so the payload stays intact and only the last
    // byte has one bit flipped.
    if (replyFault == BadCrc)
        reply[reply.size() - 1] = char(reply.at(reply.size() - 1) ^ 0x40);
    // The length field stays as built, so the frame ends up one byte shorter than it announces.
    if (replyFault == DropByte)
        reply.remove(reply.size() / 2, 1);
    send(reply);
}

QByteArray QuomaxSimulator::replyPayload(const QByteArray& request, bool wrongCount) const
{
    // Held until the payload is complete, so setImage() cannot swap the image in the middle of a
    // reply.
    QMutexLocker locker(&lock);
    const quint8 command = quint8(request.at(0));
    if (command == QMXMessage::Identify)
        return char(QMXMessage::Identify) + flash.identification();
    if (command != QMXMessage::Entries || request.size() < 4)
        return {};
    switch (quint8(request.at(1))) {
    case QMXMessage::SectionTableTag:
        return entryReply(QMXMessage::SectionTableTag, flash.sectionTable());
    case QMXMessage::ActiveFatTag:
        return entryReply(QMXMessage::ActiveFatTag, flash.activeFatBlock());
    case QMXMessage::SectorsTag: {
        const quint32 first = valueAt(request, 4, 4);
        // The extra sector goes into the count before the length and data are made from it, so the
        // reply agrees with itself and differs only from the request.
        const quint32 count = valueAt(request, 8, 2) + (wrongCount ? 1 : 0);
        QByteArray payload;
        payload.append(char(QMXMessage::Entries)).append(char(QMXMessage::SectorsTag));
        // The 6 covers the first sector's number and the count: two sectors of 512 bytes give
        // 1030.
        payload.append(littleEndianBytes(6 + count * QMXMessage::SectorSize, 2));
        payload.append(littleEndianBytes(first, 4)).append(littleEndianBytes(count, 2));
        return payload.append(flash.sectors(first, count));
    }
    default:
        return {}; // the item subscription and anything else: no reply
    }
}
