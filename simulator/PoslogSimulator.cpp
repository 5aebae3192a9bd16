/*
 * Plays a logger that answers request packets on a serial line and can spoil its answers on
 * demand. Incoming bytes go through received() to take(), which collects one packet and hands it
 * to handleRequest() if its CRC holds. There a queued verbatim answer goes out as it is; otherwise
 * replies() builds the answer, and each reply passes the message losses and the fault schedule
 * before it is sent. The setters fill the state these steps read, under one mutex that is not
 * recursive, so methods that take it must not be called while it is held.
 */
#include "simulator/PoslogSimulator.h"

#include "core/Checksum.h"
#include "devices/poslog/PoslogLink.h"
#include "devices/poslog/PoslogPacket.h"

#include <QMutexLocker>

#include <chrono>
#include <thread>

namespace {

// Little-endian value of size bytes at offset; 0 when the bytes end before it does, so a request
// with missing parameters reads as zeros.
quint32 valueAt(const QByteArray& bytes, int offset, int size)
{
    if (offset + size > bytes.size())
        return 0;
    return readLittleEndian(reinterpret_cast<const quint8*>(bytes.constData()) + offset, size);
}

// What a receiver at another speed makes of the bytes.
QByteArray garbled(const QByteArray& bytes)
{
    // Every third byte is dropped and the rest are changed, so neither length nor content
    // survives: 6 bytes become 4.
    QByteArray noise;
    for (int i = 0; i < bytes.size(); ++i) {
        if (i % 3 != 2)
            noise.append(char(bytes.at(i) ^ 0xA5));
    }
    return noise;
}

// The two known divisors map to their nominal speeds, because the result is compared for equality
// with the program's line speed and integer division may miss it: 8000000 / 208 gives 38461, not
// 38400. A divisor of 0 gives 0, which handleRequest() takes as no change.
int speedOfDivisor(quint32 divisor)
{
    if (divisor == PoslogLink::baudDivisor(PoslogLink::FastBaud))
        return PoslogLink::FastBaud;
    if (divisor == PoslogLink::baudDivisor(PoslogLink::SlowBaud))
        return PoslogLink::SlowBaud;
    return divisor == 0 ? 0 : int(8000000 / divisor);
}

} // namespace

SimulatedTrack SimulatedTrack::make(
    quint32 first, quint16 number, const QDate& date, const QTime& start, int count)
{
    SimulatedTrack track;
    track.first = first;
    track.number = number;
    track.kind = 1;
    track.headerImpulse = 0x1234;
    track.date = date;
    for (int i = 0; i < count; ++i) {
        const QByteArray time = start.addSecs(i).toString(QStringLiteral("HHmmss")).toLatin1();
        // Minutes of latitude, padded to two digits before the point: message 0 gets 00.5000 and
        // message 12 gets 00.5120, which follow the 49 degrees directly as 4900.5000 and
        // 4900.5120.
        const QByteArray minutes = QByteArray::number(0.5 + 0.001 * i, 'f', 4).rightJustified(7, '0');
        track.sentences.append(PoslogSimulator::nmeaSentence(
            "GPGGA," + time + ".00,49" + minutes + ",N,01600.2500,E,1,08,0.9,250.0,M,46.9,M,,"));
        track.impulses.append(quint16(8 * (100 + i)));
    }
    return track;
}

// Builds the normal track first and replaces only the sentences, so header fields and impulses
// equal those of make() with the same arguments.
SimulatedTrack SimulatedTrack::withoutFix(
    quint32 first, quint16 number, const QDate& date, const QTime& start, int count)
{
    SimulatedTrack track = make(first, number, date, start, count);
    for (int i = 0; i < count; ++i) {
        const QByteArray time = start.addSecs(i).toString(QStringLiteral("HHmmss")).toLatin1();
        track.sentences[i] = PoslogSimulator::nmeaSentence("GPGGA," + time + ".00,,,,,0,00,,,M,,M,,");
    }
    return track;
}

PoslogSimulator::PoslogSimulator()
    : PseudoTerminalPeer(StartSpeed)
{
}

// The thread must end here, while the members and overrides it uses still exist; in the base
// destructor they would be gone already.
PoslogSimulator::~PoslogSimulator()
{
    stop();
}

void PoslogSimulator::setTracks(const QVector<SimulatedTrack>& list)
{
    QMutexLocker locker(&lock);
    tracks = list;
}

void PoslogSimulator::setShortVersionReply(bool shortReply)
{
    QMutexLocker locker(&lock);
    shortVersion = shortReply;
}

// The fault and its command change under the lock that nextFault() takes, so a reply never meets
// the new fault with the old command.
void PoslogSimulator::setFault(Fault newFault, int count, int after, int command)
{
    QMutexLocker locker(&lock);
    faults.set(newFault, count, after);
    faultCommand = command;
}

// Calls for the same message add up: two calls with times 1 lose two replies, as messageLost()
// uses up one entry after the other.
void PoslogSimulator::loseMessage(quint32 number, int times)
{
    QMutexLocker locker(&lock);
    lostMessages.append({ number, times });
}

void PoslogSimulator::blankMessage(quint32 number)
{
    QMutexLocker locker(&lock);
    blankMessages.append(number);
}

void PoslogSimulator::queueAnswer(const QByteArray& immediate, const QByteArray& trickled, int byteDelayMs)
{
    QMutexLocker locker(&lock);
    answers.append({ immediate, trickled, byteDelayMs });
}

void PoslogSimulator::sendNow(const QByteArray& bytes)
{
    send(bytes);
}

QVector<PoslogSimulator::Request> PoslogSimulator::requests() const
{
    QMutexLocker locker(&lock);
    return requestLog;
}

// Takes no lock itself, since requests() does and returns a copy. The count stands at packet
// offset 8, after four leading bytes and the four-byte first message number.
int PoslogSimulator::requestCount(quint8 command, int count) const
{
    int found = 0;
    for (const Request& request : requests()) {
        if (quint8(request.packet.at(3)) == command
            && (count < 0 || int(valueAt(request.packet, 8, 2)) == count))
            ++found;
    }
    return found;
}

void PoslogSimulator::clearRequests()
{
    QMutexLocker locker(&lock);
    requestLog.clear();
}

// The length byte counts the whole packet, so a body of 30 bytes gives 36; it is a single byte,
// which limits the body to 249. The CRC covers all before it and follows low byte first.
QByteArray PoslogSimulator::reply(quint8 command, const QByteArray& body)
{
    QByteArray packet;
    packet.append(char(PoslogPacket::ReplyHeader)).append(char(PoslogPacket::Version));
    packet.append(char(body.size() + PoslogPacket::Overhead)).append(char(command)).append(body);
    const quint16 crc = PoslogPacket::crc(packet.constData(), packet.size());
    return packet.append(char(crc & 0xFF)).append(char(crc >> 8));
}

// The text starts after 24 fixed body bytes, and its length is the body byte at offset 10. The
// year is one byte counted from 2000, so 2024 is sent as 24.
QByteArray PoslogSimulator::recordReply(quint8 command, quint32 first, quint32 count, quint8 kind,
    quint16 number, quint16 impulse, const QDate& date, const QByteArray& text)
{
    QByteArray body = littleEndianBytes(first, 4) + littleEndianBytes(count, 4);
    body.append('\0').append(char(kind)).append(char(text.size()));
    body += littleEndianBytes(number, 2) + littleEndianBytes(impulse, 2);
    body.append(char(date.day())).append(char(date.month())).append(char(date.year() - 2000));
    body.append(QByteArray(6, '\0')).append(text);
    return reply(command, body);
}

// The checksum is the XOR of the characters between $ and *, as two uppercase hex digits: a body
// of "A" ends in *41.
QByteArray PoslogSimulator::nmeaSentence(const QByteArray& body)
{
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

void PoslogSimulator::heard(const QByteArray& bytes)
{
    bool verbatim;
    {
        QMutexLocker locker(&lock);
        verbatim = !answers.isEmpty();
    }
    // The wire's echo: the program hears its own bytes at its own speed.
    if (!verbatim)
        send(bytes);
    // At another speed the module hears noise, which ends any request it was taking.
    if (lineSpeed() != moduleSpeed())
        input.clear();
}

void PoslogSimulator::received(const QByteArray& bytes)
{
    if (noisy)
        return;
    for (char byte : bytes)
        take(quint8(byte));
}

// The noise lasts until setFault() sets another fault: current() ignores the remaining count, so a
// used-up count does not end it.
int PoslogSimulator::afterWait()
{
    if (!noisy)
        return PseudoTerminalPeer::afterWait();
    if (faults.current() != NoisyLine) {
        noisy = false;
        return PseudoTerminalPeer::afterWait();
    }
    QByteArray noise = reply(PoslogLink::ReadMemory, QByteArray(27, 'n'));
    // One flipped bit in the last byte breaks the CRC while header, length and command stay
    // plausible.
    noise[noise.size() - 1] = char(noise.at(noise.size() - 1) ^ 0x40);
    send(noise);
    return 2;
}

// Collects a packet byte by byte and drops the input as soon as it cannot be one. A header byte in
// second place may be the real start, so it is kept as the first byte. A length below the overhead
// would describe no whole packet.
void PoslogSimulator::take(quint8 byte)
{
    input.append(char(byte));
    if (input.size() == 1 && byte != PoslogPacket::RequestHeader)
        input.clear();
    else if (input.size() == 2 && byte != PoslogPacket::Version)
        input = byte == PoslogPacket::RequestHeader ? QByteArray(1, char(byte)) : QByteArray();
    else if (input.size() == 3 && byte < PoslogPacket::Overhead)
        input.clear();
    if (input.size() < 3 || input.size() < quint8(input.at(2)))
        return;
    const QByteArray packet = input;
    input.clear();
    // The CRC taken over a packet including its own CRC bytes is 0 when the packet is intact;
    // otherwise the request is dropped unlogged and unanswered.
    if (PoslogPacket::crc(packet.constData(), packet.size()) == 0)
        handleRequest(packet);
}

// Logs the request before anything can spoil the answer, so lost replies still show a logged
// request. The lock is released before sending, and because replies(), messageLost() and
// nextFault() take it themselves.
void PoslogSimulator::handleRequest(const QByteArray& packet)
{
    bool verbatim = false;
    Answer answer;
    {
        QMutexLocker locker(&lock);
        requestLog.append({ packet, lineSpeed() });
        verbatim = !answers.isEmpty();
        if (verbatim)
            answer = answers.takeFirst();
    }
    // A verbatim answer replaces the whole handling: no fault is counted, and even a request to
    // change the speed has no effect.
    if (verbatim) {
        send(answer.immediate);
        sendSlowly(answer.trickled, answer.byteDelayMs);
        return;
    }
    int newSpeed = 0;
    const QVector<Outgoing> outgoing = replies(packet, &newSpeed);
    // The module answers at the speed it heard the request at, then switches.
    const int replySpeed = moduleSpeed();
    // The switch happens before the faults are applied, so the module is at the new speed even
    // when the reply that confirms it is lost.
    if (newSpeed > 0)
        setDeviceSpeed(newSpeed);
    for (int i = 0; i < outgoing.size(); ++i) {
        const Outgoing& reply = outgoing.at(i);
        // Comes before nextFault(), so a lost message uses up none of the fault's after or count.
        if (messageLost(reply.message))
            continue;
        QByteArray bytes = reply.bytes;
        switch (nextFault(quint8(packet.at(3)))) {
        case LoseReply:
            continue;
        case Unplug:
            unplug();
            return;
        case NoisyLine:
            // The first reply goes out intact but still uses one of the fault's count: with count
            // 1 and after 0 no noise follows.
            if (i > 0) {
                noisy = true;
                return;
            }
            break;
        case StrayBytes:
            // The last stray byte equals the reply header and stands right before the real one, so
            // a reader has to find the start again.
            bytes.prepend("\x3C\x55\x3C");
            break;
        case BadCrc:
            bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x40);
            break;
        default:
            break;
        }
        // The line speed is read anew for each reply, so a program that changes it midway gets the
        // rest garbled.
        send(lineSpeed() == replySpeed ? bytes : garbled(bytes));
    }
}

// Builds the intact answer, without faults. The lock is held throughout, so one answer never mixes
// two track lists. An unknown command yields an empty list, which means silence.
QVector<PoslogSimulator::Outgoing> PoslogSimulator::replies(const QByteArray& packet, int* newSpeed) const
{
    QMutexLocker locker(&lock);
    const quint8 command = quint8(packet.at(3));
    const QByteArray parameters = packet.mid(4, packet.size() - PoslogPacket::Overhead);
    switch (command) {
    case PoslogLink::RecordingControl:
        return { { reply(command, parameters.left(1)) } };
    case PoslogLink::ReadVersion: {
        if (shortVersion)
            return { { reply(command, QByteArray(30, '\0')) } };
        // Each value goes out behind its index, three bytes apiece. The module id is split, low
        // word first: 0x00A7C3E5 becomes 0xC3E5 as value 3 and 0x00A7 as value 4.
        const quint16 values[12] = { Hardware, 0x1111, Version, quint16(ModuleId & 0xFFFF),
            quint16(ModuleId >> 16), 5, 6, 7, 8, 9, 10, 11 };
        QByteArray body(16, '\0');
        for (int i = 0; i < 12; ++i)
            body.append(char(i)).append(littleEndianBytes(values[i], 2));
        return { { reply(command, body) } };
    }
    case PoslogLink::SetVariable:
        if (valueAt(parameters, 0, 1) == PoslogLink::BaudDivisorVariable)
            *newSpeed = speedOfDivisor(valueAt(parameters, 1, 2));
        return { { reply(command, parameters) } };
    case PoslogLink::GetHeads: {
        if (tracks.isEmpty())
            return { { recordReply(command, 0, 0, 0, 0, 0, QDate(2000, 1, 1), QByteArray()) } };
        // A first look is answered with the first header only.
        const int count = qMax(1, qMin(int(valueAt(parameters, 4, 2)), tracks.size()));
        QVector<Outgoing> headers;
        for (int i = 0; i < count; ++i) {
            const SimulatedTrack& track = tracks.at(i);
            const qint64 announced = track.declaredCount >= 0 ? track.declaredCount : track.sentences.size();
            headers.append(Outgoing { recordReply(command, track.first, quint32(announced), track.kind,
                track.number, track.headerImpulse, track.date, track.sentences.value(0)) });
        }
        return headers;
    }
    case PoslogLink::ReadMemory:
        return messageReplies(valueAt(parameters, 0, 4), quint16(valueAt(parameters, 4, 2)));
    default:
        return {};
    }
}

// Called with the lock held, so it must not take it. Numbers that no track holds are skipped, but
// the countdown still steps: a request for 3 from 10, with 11 missing, brings 10 with 3 and 12
// with 1.
QVector<PoslogSimulator::Outgoing> PoslogSimulator::messageReplies(quint32 first, quint16 count) const
{
    QVector<Outgoing> messages;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 number = first + i;
        for (const SimulatedTrack& track : tracks) {
            // The first test must come first: the subtraction is unsigned and would wrap for
            // numbers below the track.
            if (number < track.first || number - track.first >= quint32(track.sentences.size()))
                continue;
            const int index = int(number - track.first);
            const QByteArray text = blankMessages.contains(number) ? QByteArray() : track.sentences.at(index);
            // The replies of a request count down to 1.
            messages.append(Outgoing { recordReply(PoslogLink::ReadMemory, number, count - i, 0, 0,
                                           track.impulses.value(index), QDate(2000, 1, 1), text),
                qint64(number) });
        }
    }
    return messages;
}

// Replies to other commands return before next(), so they do not advance the schedule.
PoslogSimulator::Fault PoslogSimulator::nextFault(quint8 command)
{
    QMutexLocker locker(&lock);
    if (faultCommand >= 0 && faultCommand != command)
        return NoFault;
    return faults.next();
}

bool PoslogSimulator::messageLost(qint64 message)
{
    QMutexLocker locker(&lock);
    for (auto& lost : lostMessages) {
        if (qint64(lost.first) == message && lost.second > 0) {
            --lost.second;
            return true;
        }
    }
    return false;
}

// Runs without the lock, so other threads can use the simulator meanwhile. The delay also precedes
// the first byte.
void PoslogSimulator::sendSlowly(const QByteArray& bytes, int byteDelayMs)
{
    for (char byte : bytes) {
        // A test that is done with the exchange does not wait for the rest.
        if (isStopping())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(byteDelayMs));
        send(QByteArray(1, byte));
    }
}
