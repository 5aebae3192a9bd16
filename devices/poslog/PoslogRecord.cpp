/*
 * Turns the logger's replies into a track and its messages. A header reply fills the track's
 * fields and empties its lists, clearMessages then sizes them to count, and only after that may
 * replies be stored. An empty entry marks a message as missing, and the completeness checks rest
 * on that alone.
 */
#include "devices/poslog/PoslogRecord.h"

#include "devices/poslog/PoslogLog.h"
#include "devices/poslog/PoslogPacket.h"
#include "devices/poslog/PoslogReply.h"

#include <algorithm>

namespace {

// Where the start time "hhmmss" stands in the track's first sentence.
constexpr int TimeInText = 7;

// Two decimal digits; anything else counts as 0.
int digitPair(const char* text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    return digit(text[0]) * 10 + digit(text[1]);
}

} // namespace

bool PoslogRecord::fromHeader(const QByteArray& reply, PoslogRecord* record)
{
    if (reply.size() < 12 || quint8(reply.at(0)) != PoslogPacket::ReplyHeader
        || quint8(reply.at(1)) != PoslogPacket::Version)
        return false;
    const PoslogReply header = PoslogReply::parse(reply);
    if (qstrncmp(header.text, "$GP", 3) != 0)
        return false;
    // With "$GPRMC,074215" the pairs at 7, 9 and 11 give 07, 42 and 15.
    const int hour = digitPair(header.text + TimeInText);
    const int minute = digitPair(header.text + TimeInText + 2);
    const int second = digitPair(header.text + TimeInText + 4);
    const int year = 2000 + header.year;

    record->first = qint32(header.first);
    record->count = header.count;
    record->kind = header.kind;
    record->trackNumber = header.trackNumber;
    record->headerImpulse = header.impulse;
    record->date
        = QDateTime(QDate(year, header.month, header.day), QTime(hour, minute, second), Qt::LocalTime);
    // Seconds are left out, so the track number tells apart tracks begun in the same minute:
    // "2021-03-05_0742_012".
    record->name = QString::asprintf("%04u-%02u-%02u_%02u%02u_%03u", unsigned(year), unsigned(header.month),
        unsigned(header.day), unsigned(hour), unsigned(minute), unsigned(header.trackNumber));
    record->messages.clear();
    record->impulses.clear();
    return true;
}

void PoslogRecord::clearMessages()
{
    messages = QVector<QByteArray>(int(count));
    impulses = QVector<int>(int(count), 0);
}

void PoslogRecord::store(const QByteArray& reply, quint32 number)
{
    if (reply.size() <= 11)
        return;
    // Unsigned, so one comparison refuses both sides: with first 100 and count 10, number 105
    // gives 5, while 99 wraps to 4294967295.
    const quint32 index = number - quint32(first);
    if (index >= count) {
        qCDebug(lcPoslog).noquote() << QString::asprintf(
            "Error add_Trace, pos>first_MSG_cnt (%u %u)", unsigned(index), unsigned(count));
        return;
    }
    if (quint8(reply.at(0)) != PoslogPacket::ReplyHeader || quint8(reply.at(1)) != PoslogPacket::Version)
        return;
    const PoslogReply message = PoslogReply::parse(reply);
    // A message that arrives again replaces the earlier one.
    messages[int(index)] = message.textBytes();
    impulses[int(index)] = message.impulse;
}

bool PoslogRecord::placeBlockReply(const QByteArray& reply, quint32 blockStart, int size)
{
    // The replies count down from the block's size to 1.
    const PoslogReply message = PoslogReply::parse(reply);
    if (message.count < 1 || message.count > quint32(size)) {
        qCDebug(lcPoslog).noquote() << QString::asprintf("Reply dropped: countdown %lu outside a block of %d",
            static_cast<unsigned long>(message.count), size);
        return false;
    }
    // For 16 messages from 200, countdown 16 goes to 200 and 1 to 215; a lost reply leaves a gap
    // without shifting the rest.
    store(reply, blockStart + quint32(size) - message.count);
    return message.count == 1;
}

int PoslogRecord::missingMessages() const
{
    // A reply stored with empty text still counts as missing; unsized lists give 0, which is why
    // isComplete also compares their size with count.
    return int(std::count_if(
        messages.cbegin(), messages.cend(), [](const QByteArray& message) { return message.isEmpty(); }));
}

int PoslogRecord::lastMissing() const
{
    int index = messages.size() - 1;
    while (index >= 0 && !messages.at(index).isEmpty())
        --index;
    return index;
}

QByteArray PoslogRecord::joinedMessages() const
{
    QByteArray joined;
    for (const QByteArray& message : messages)
        joined += message;
    return joined;
}
