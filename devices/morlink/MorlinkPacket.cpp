/*
 * Writes the request packets of the bus and reads the fields of the answers. The builders share
 * one head writer and, where a device is addressed, one address writer, then append their own
 * data. The caller supplies the sequence number, which echoes() later uses to pair an answer with
 * its request. No state is kept here.
 */
#include "devices/morlink/MorlinkPacket.h"

#include "devices/base/Device.h"

#include <QtEndian>
#include <cstring>

namespace MorlinkPacket {

namespace {

int head(quint8* out, quint8 sequence, quint8 type, int following)
{
    out[0] = sequence;
    out[1] = type;
    out[2] = quint8(following);
    return HeadSize;
}

// Returns position 7, where the caller's own data begins; following must already count the 4
// address bytes.
int addressed(quint8* out, quint8 sequence, quint8 type, int following, quint32 address)
{
    head(out, sequence, type, following);
    qToLittleEndian<quint32>(address, out + HeadSize);
    return HeadSize + 4;
}

} // namespace

int buildPoll(quint8* out, quint8 sequence, quint32 address, quint8 extension)
{
    const int position = addressed(out, sequence, Poll, PollSize - HeadSize, address);
    out[position] = extension;
    return PollSize;
}

int buildDiscovery(quint8* out, quint8 sequence)
{
    return head(out, sequence, Discovery, 0);
}

int buildTelemetryRequest(quint8* out, quint8 sequence)
{
    return head(out, sequence, Telemetry, 0);
}

int buildRead(quint8* out, quint8 sequence, quint32 address, const quint8* items, int itemLength)
{
    // Refused before out is touched, so a result of 0 leaves the buffer as it was.
    if (itemLength < 0 || itemLength > MaxReadItems)
        return 0;
    // The length byte counts what follows the head: 6 item bytes give 6 + 7 - 3 = 10, in a packet
    // of 13 bytes.
    const int position = addressed(out, sequence, Read, itemLength + ReadHeadSize - HeadSize, address);
    std::memcpy(out + position, items, size_t(itemLength));
    return position + itemLength;
}

int buildWrite(
    quint8* out, quint8 sequence, quint32 address, quint8 mode, const quint8* items, int itemLength)
{
    if (itemLength < 0 || itemLength > MaxWriteItems)
        return 0;
    // One more than for a read, because the mode byte at index 7 counts too.
    int position = addressed(out, sequence, Write, itemLength + WriteHeadSize - HeadSize, address);
    out[position++] = mode;
    std::memcpy(out + position, items, size_t(itemLength));
    return position + itemLength;
}

quint32 address(const quint8* packet)
{
    return qFromLittleEndian<quint32>(packet + HeadSize);
}

bool echoes(const quint8* request, int requestLength, const quint8* answer, int answerLength)
{
    // Both packets must reach the end of the address at byte 6, otherwise the comparison would
    // read past the shorter one.
    const int needed = HeadSize + 4;
    return requestLength >= needed && answerLength >= needed && request[0] == answer[0]
        && request[1] == answer[1] && std::memcmp(request + HeadSize, answer + HeadSize, 4) == 0;
}

bool readDeviceInfo(const quint8* answer, int length, Device* device)
{
    if (length < MinDeviceInfo)
        return false;
    Device::init(*device);
    device->id = address(answer);
    device->hw = qFromLittleEndian<quint16>(answer + 7);
    device->protocol = answer[9];
    device->extensions = answer[10];
    int nameLength = 0;
    // The length test comes before the byte is read, so a name without a zero byte stops at the
    // end of the answer.
    while (nameLength < MaxNameLength && 11 + nameLength < length && answer[11 + nameLength] != 0)
        ++nameLength;
    std::memcpy(device->name, answer + 11, size_t(nameLength));
    device->name[nameLength] = 0;
    // A shorter answer leaves the version fields as Device::init set them.
    if (length >= DeviceInfoWithVersions) {
        device->versionMinor = answer[23];
        device->versionMajor = answer[24];
    }
    return true;
}

} // namespace MorlinkPacket
