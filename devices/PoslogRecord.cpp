/*
 * Builds a track record from the logger's header reply and holds the messages read for it.
 * fromHeader fills in the description and drops old messages; clearMessages then makes the empty
 * slots that the download fills, and an empty slot counts as missing.
 */
#include "devices/PoslogRecord.h"

#include "devices/PoslogPacket.h"
#include "devices/PoslogReply.h"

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

// False leaves the record untouched, since all checks come before the first write.
bool PoslogRecord::fromHeader(const QByteArray& reply, PoslogRecord* record)
{
    if (reply.size() < 12 || quint8(reply.at(0)) != PoslogPacket::ReplyHeader
        || quint8(reply.at(1)) != PoslogPacket::Version)
        return false;
    const PoslogReply header = PoslogReply::parse(reply);
    if (qstrncmp(header.text, "$GP", 3) != 0)
        return false;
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
    // Track 12 of 5 March 2024, started at 14:07, becomes "2024-03-05_1407_012".
    record->name = QString::asprintf("%04u-%02u-%02u_%02u%02u_%03u", unsigned(year), unsigned(header.month),
        unsigned(header.day), unsigned(hour), unsigned(minute), unsigned(header.trackNumber));
    // Until clearMessages runs there are no slots, so missingMessages returns 0 even though
    // nothing was read.
    record->messages.clear();
    record->impulses.clear();
    return true;
}

void PoslogRecord::clearMessages()
{
    messages = QVector<QByteArray>(int(count));
    impulses = QVector<int>(int(count), 0);
}

int PoslogRecord::missingMessages() const
{
    return int(std::count_if(
        messages.cbegin(), messages.cend(), [](const QByteArray& message) { return message.isEmpty(); }));
}

QByteArray PoslogRecord::joinedMessages() const
{
    // Slot order decides the result; a missing message adds nothing and leaves no gap.
    QByteArray joined;
    for (const QByteArray& message : messages)
        joined += message;
    return joined;
}
