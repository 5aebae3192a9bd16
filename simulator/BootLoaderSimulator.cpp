/*
 * Input flows from received, which echoes it, cuts the buffer into connect requests and record
 * bodies, and hands each body to handleBody. That logs the body, lets replyFault choose what goes
 * wrong, and has answer carry out the record before reply scrambles and frames the payload. The
 * lock guards what callers can set or read; input, connected, lastInputMs and key are touched on
 * the receiving path only and go without it. QMutex is not recursive, so no method here may call
 * another that locks while it holds the lock itself. The static body, image and recordBodies build
 * and take apart the matching firmware images.
 */
#include "simulator/BootLoaderSimulator.h"

#include "core/Checksum.h"
#include "devices/firmware/BootLoaderProtocol.h"
#include "devices/firmware/FirmwareImage.h"

#include <QDateTime>
#include <QMutexLocker>

namespace {

// A body that stops arriving for this long is dropped, so that noise does not
// hold up the next request.
constexpr qint64 StaleInputMs = 100;

// Reads past the end give 0 instead of failing, so a record body that is too short yields address
// 0. The bytes C8 00 read with size 2 give 200.
quint32 valueAt(const QByteArray& bytes, int offset, int size)
{
    if (offset < 0 || offset + size > bytes.size())
        return 0;
    return readLittleEndian(reinterpret_cast<const quint8*>(bytes.constData()) + offset, size);
}

// The tag must hold at least two characters, as exactly two are copied.
QByteArray tagged(const char* tag, const QByteArray& rest = QByteArray())
{
    return QByteArray(tag, 2) + rest;
}

} // namespace

BootLoaderSimulator::BootLoaderSimulator()
    : BootLoaderSimulator(Identity())
{
}

BootLoaderSimulator::BootLoaderSimulator(const Identity& identity)
    : PseudoTerminalPeer(BootLoaderProtocol::LineSpeed)
    , identity(identity)
{
}

// Stopped here, while the members and overrides that the line's handling uses still exist; the
// base destructor runs after they are gone.
BootLoaderSimulator::~BootLoaderSimulator()
{
    stop();
}

void BootLoaderSimulator::setIdentity(const Identity& newIdentity)
{
    QMutexLocker locker(&lock);
    identity = newIdentity;
}

// Setting any fault, NoFault included, also ends the silence that an earlier Silent fault left
// behind.
void BootLoaderSimulator::setFault(Fault fault, int count, int after)
{
    faults.set(fault, count, after);
    QMutexLocker locker(&lock);
    silent = false;
}

QVector<QByteArray> BootLoaderSimulator::programmingBodies() const
{
    QMutexLocker locker(&lock);
    return bodies;
}

// Only neighbours are compared, so the bodies A, A, B, A give A, B, A. It works on the copy from
// programmingBodies, which has released the lock by then.
QVector<QByteArray> BootLoaderSimulator::programmedRecords() const
{
    QVector<QByteArray> records;
    for (const QByteArray& body : programmingBodies()) {
        if (records.isEmpty() || records.last() != body)
            records << body;
    }
    return records;
}

QByteArray BootLoaderSimulator::flash() const
{
    QMutexLocker locker(&lock);
    return written;
}

int BootLoaderSimulator::connectAnswers() const
{
    QMutexLocker locker(&lock);
    return connects;
}

int BootLoaderSimulator::infoRequests() const
{
    QMutexLocker locker(&lock);
    return infos;
}

bool BootLoaderSimulator::dribbling() const
{
    QMutexLocker locker(&lock);
    return dribbleLeft > 0;
}

// Sends at most one noise byte a call and returns the milliseconds until the next is due, between
// 1 and DribbleMs, so that the wait ends in time for it.
int BootLoaderSimulator::afterWait()
{
    QMutexLocker locker(&lock);
    if (dribbleLeft == 0)
        return PseudoTerminalPeer::afterWait();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now >= nextDribbleMs) {
        // Never the head of a reply, so it never makes one.
        send(QByteArray(1, '\x55'));
        --dribbleLeft;
        nextDribbleMs = now + DribbleMs;
    }
    return int(qBound<qint64>(1, nextDribbleMs - now, DribbleMs));
}

// Forgets the flash along with the counts, but leaves the connection, the silence and the fault
// schedule as they are.
void BootLoaderSimulator::clearRecords()
{
    QMutexLocker locker(&lock);
    bodies.clear();
    written.clear();
    connects = 0;
    infos = 0;
}

QByteArray BootLoaderSimulator::body(int type, const QByteArray& rest)
{
    return char(type) + littleEndianBytes(quint32(rest.size()), 2) + rest;
}

// With 450 bytes and a chunk of 200 the write records start at 0, 200 and 400, and the last
// carries 50 bytes. With 400 bytes the record at 200 is already the last one. An empty firmware
// gets no write record at all.
QByteArray BootLoaderSimulator::image(const QByteArray& firmware, int chunk)
{
    QByteArray bytes("VOLTRIM TEST FW", 15);
    bytes.append(char(firmware.size() / chunk));
    const auto add = [&bytes](int type, const QByteArray& rest) {
        bytes += BootLoaderProtocol::record(type, body(type, rest));
    };
    add(BootLoaderProtocol::EraseRecord, littleEndianBytes(quint32(firmware.size()), 4));
    for (int offset = 0; offset < firmware.size(); offset += chunk) {
        const bool last = offset + chunk >= firmware.size();
        add(last ? BootLoaderProtocol::LastWriteRecord : BootLoaderProtocol::WriteRecord,
            littleEndianBytes(quint32(offset), 4) + firmware.mid(offset, chunk));
    }
    const quint16 crc = crc16(reinterpret_cast<const quint8*>(firmware.constData()), unsigned(firmware.size()));
    add(BootLoaderProtocol::VerifyRecord, littleEndianBytes(crc, 2));
    return bytes + QByteArray(1, '\0');
}

QVector<QByteArray> BootLoaderSimulator::recordBodies(const QByteArray& image)
{
    const FirmwareImage parsed(image);
    QVector<QByteArray> bodies;
    for (int i = 0; i < parsed.recordCount(); ++i)
        bodies << parsed.record(i).mid(BootLoaderProtocol::RecordHeadSize);
    return bodies;
}

void BootLoaderSimulator::received(const QByteArray& bytes)
{
    // The half-duplex line.
    send(bytes);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastInputMs > StaleInputMs)
        input.clear();
    lastInputMs = now;
    input += bytes;
    const QByteArray connect = BootLoaderProtocol::connectRequest();
    while (!input.isEmpty()) {
        if (input.startsWith(connect)) {
            input.remove(0, connect.size());
            // Set even when the answer is withheld by a Silent fault, and never cleared again, so
            // records are taken from the first request on.
            connected = true;
            if (answersConnect()) {
                {
                    QMutexLocker locker(&lock);
                    ++connects;
                }
                send(BootLoaderProtocol::connectAnswer());
            }
            continue;
        }
        // The buffer may be the beginning of a connect request, so more bytes are awaited before
        // it is judged as a record.
        if (connect.startsWith(input))
            return;
        // Only types 1 to 15 can head a body. Anything else is dropped one byte at a time until a
        // connect request or a body lines up with the start of the buffer.
        const int type = quint8(input.at(0));
        if (!connected || type == 0 || type > 0x0F) {
            input.remove(0, 1);
            continue;
        }
        if (input.size() < BootLoaderProtocol::BodyHeadSize)
            return;
        const int size = BootLoaderProtocol::BodyHeadSize + int(valueAt(input, 1, 2));
        if (input.size() < size) {
            // Bytes of the bus speed read just after the switch can look like
            // the head of a long body; the program's connect requests, coming
            // faster than the input goes stale, must not vanish in it.
            const int request = input.indexOf(connect, 1);
            if (request < 0)
                return;
            input.remove(0, request);
            continue;
        }
        const QByteArray body = input.left(size);
        input.remove(0, size);
        handleBody(body);
    }
}

// A body is logged before its fault is chosen, so it shows up in the records even when it gets no
// reply.
void BootLoaderSimulator::handleBody(const QByteArray& body)
{
    const int type = quint8(body.at(0));
    const bool info = type == BootLoaderProtocol::InfoRecord;
    {
        QMutexLocker locker(&lock);
        if (info)
            ++infos;
        else
            bodies.append(body);
        // A new body ends the noise that still runs for an earlier one.
        dribbleLeft = 0;
    }
    // Called after the block above has released the lock, as replyFault takes it too. Silent,
    // Unplug and Dribble return before answer runs, so such a record leaves the flash unchanged.
    // With BadCrc and BadTag the record is carried out and only the reply is wrong.
    const Fault replyWith = replyFault(info);
    if (replyWith == Silent)
        return;
    if (replyWith == Unplug) {
        unplug();
        return;
    }
    if (replyWith == Dribble) {
        QMutexLocker locker(&lock);
        dribbleLeft = DribbleBytes;
        nextDribbleMs = QDateTime::currentMSecsSinceEpoch() + DribbleMs;
        return;
    }
    send(reply(answer(type, body.mid(BootLoaderProtocol::BodyHeadSize), replyWith), replyWith == BadCrc));
}

QByteArray BootLoaderSimulator::answer(int type, const QByteArray& rest, Fault replyWith)
{
    // Returns before the switch, so a rejected record changes neither the flash nor the identity.
    if (replyWith == Reject)
        return tagged("RE", QByteArray(1, '\x01'));
    QMutexLocker locker(&lock);
    QByteArray payload;
    switch (type) {
    case BootLoaderProtocol::InfoRecord: {
        // The tag and five values of three bytes each make 17 bytes. ShortInfo leaves 13, which
        // cuts off deviceIdHigh and the last byte of deviceIdLow.
        payload = tagged("R1");
        for (quint16 value : { identity.hardwareId, identity.bootLoaderVersion, identity.firmwareVersion,
                 identity.deviceIdLow, identity.deviceIdHigh })
            payload += '\0' + littleEndianBytes(value, 2);
        if (replyWith == ShortInfo)
            payload.truncate(payload.size() - 4);
        break;
    }
    case BootLoaderProtocol::EraseRecord:
        written.clear();
        payload = tagged("R6", QByteArray(1, '\0'));
        break;
    case BootLoaderProtocol::WriteRecord:
    case BootLoaderProtocol::LastWriteRecord: {
        const int address = int(valueAt(rest, 0, 4));
        const QByteArray data = rest.mid(4);
        // The flash grows only when a record reaches past its end: 50 bytes at 400 make it 450
        // long. A record that is sent again overwrites the same place and changes nothing.
        if (written.size() < address + data.size())
            written.resize(address + data.size());
        written.replace(address, data.size(), data);
        payload = tagged("R8", QByteArray(1, '\0'));
        break;
    }
    case BootLoaderProtocol::VerifyRecord: {
        // The CRC runs over everything written since the last erase, so a missing write record
        // makes the check fail.
        const quint16 crc = crc16(reinterpret_cast<const quint8*>(written.constData()), unsigned(written.size()));
        const bool verified = crc == valueAt(rest, 0, 2);
        // The device now runs what was written, and reports its version.
        if (verified && written.size() >= FirmwareVersionSize)
            identity.firmwareVersion = quint16(valueAt(written, 0, FirmwareVersionSize));
        payload = tagged("R5", QByteArray(1, verified ? '\0' : '\x01'));
        break;
    }
    default:
        return tagged("RE", QByteArray(1, '\x02'));
    }
    // R8 becomes R9, for example, a tag that no answer here uses.
    if (replyWith == BadTag)
        payload[1] = '9';
    return payload;
}

BootLoaderSimulator::Fault BootLoaderSimulator::replyFault(bool info)
{
    QMutexLocker locker(&lock);
    if (silent)
        return Silent;
    // Replies of the kind that the fault does not concern pass without drawing on the schedule, so
    // an info request does not use up one of the `after` replies of a BadCrc fault.
    if (faults.current() != Unplug && (faults.current() == ShortInfo) != info)
        return NoFault;
    const Fault fault = faults.next();
    silent = fault == Silent;
    return fault;
}

// A Silent fault that is due already holds back the connect answer. It is only looked at, not
// drawn with next, so a connect request does not count as a reply.
bool BootLoaderSimulator::answersConnect() const
{
    QMutexLocker locker(&lock);
    return !silent && !(faults.current() == Silent && faults.due());
}

QByteArray BootLoaderSimulator::reply(const QByteArray& payload, bool badCrc)
{
    const quint8 replyKey = key;
    // The key changes with each reply, 0x31 being followed by 0x06, and goes through all 256
    // values before one repeats. The same payload thus looks different when it is sent again.
    key = quint8(key * 5 + 17);
    QByteArray bytes;
    bytes.append(char(BootLoaderProtocol::ReplyHead)).append(char(replyKey)).append(char(payload.size()));
    // The inverse of the program's descrambling.
    for (char plain : payload)
        bytes.append(char(((quint8(plain) ^ replyKey) - BootLoaderProtocol::ScrambleConstant) & 0xFF));
    // The CRC covers the head, the key, the length and the payload as scrambled, so it must be
    // taken after the loop.
    const quint16 crc = crc16Seeded(
        reinterpret_cast<const quint8*>(bytes.constData()), unsigned(bytes.size()), BootLoaderProtocol::CrcSeed);
    bytes += littleEndianBytes(crc, 2);
    // One flipped bit in the CRC itself is enough; the payload stays intact.
    if (badCrc)
        bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x40);
    return bytes;
}
