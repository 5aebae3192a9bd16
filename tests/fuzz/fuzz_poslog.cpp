// The Poslog logger's replies as the program reads them. The bytes arrive
// on the line, where the link assembles them into replies (resynchronising
// on the reply header, checking length and CRC). The first replies are the
// track headers, listed as the importer lists them; every later reply is a
// message of the track being downloaded, placed by its countdown within the
// current block of 16, block after block and round after round, or, once
// at most 1 % of the track is missing, as the single message asked for.
// The downloaded tracks become logs, which must survive being saved and
// loaded again, or are refused with a reason.
//
// Input: the number of header replies (1 to 4), then pieces of the line: a
// control byte and a piece. With bit 0 of the control the piece is sealed
// as the module sends a reply (its length byte set, its CRC appended);
// without it the piece arrives as it is.
#include "devices/Device.h"
#include "devices/PoslogDownloadCursor.h"
#include "devices/PoslogImporter.h"
#include "devices/PoslogLink.h"
#include "devices/PoslogPacket.h"
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/InProcessPort.h"

namespace {

Device module()
{
    Device device;
    Device::init(device);
    device.id = 0x00504C47;
    device.hw = 0x0300;
    device.setName("Poslog");
    return device;
}

QByteArray sealed(QByteArray reply)
{
    if (reply.size() < 3)
        return reply;
    reply[2] = char(reply.size() + 2);
    const quint16 crc = PoslogPacket::crc(reply.constData(), reply.size());
    return reply.append(char(crc & 0xFF)).append(char(crc >> 8));
}

// The next reply on the line as the download's receive-only exchanges
// assemble it; false for bytes that make no valid reply.
bool nextReply(PoslogLink& link)
{
    // The end of the bytes is silence at once.
    return link.transaction(PoslogPacket(), -1, PoslogLink::LongTotalTimeoutMs) == PoslogLink::Ok;
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const int headerCount = input.byte() % 4 + 1;
    QByteArray line;
    while (!input.atEnd()) {
        const bool seal = input.byte() & 1;
        const QByteArray piece = input.piece();
        line += seal ? sealed(piece) : piece;
    }
    InProcessPort port(line);
    PoslogLink link(&port);

    PoslogRecords tracks;
    for (int replies = 0; replies < headerCount && port.bytesAvailable() > 0;) {
        if (!nextReply(link))
            continue;
        ++replies;
        PoslogRecord track;
        if (!PoslogRecord::fromHeader(link.received(), &track) || track.count == 0
            || track.count > PoslogRecord::MaxMessages)
            continue;
        track.clearMessages();
        tracks.append(track);
    }

    PoslogDownloadCursor cursor;
    bool single = false;
    for (int index = 0; index < tracks.size() && port.bytesAvailable() > 0;) {
        if (!nextReply(link))
            continue;
        PoslogRecord& track = tracks[index];
        bool complete = false;
        if (single) {
            track.store(link.received(), quint32(track.first) + quint32(track.lastMissing()));
            complete = track.missingMessages() == 0;
        } else {
            cursor.enter(track.first, track.count);
            if (track.placeBlockReply(link.received(), cursor.blockStart(), cursor.blockSize(track.count))
                && cursor.completeBlock(track.count)) {
                const int missing = track.missingMessages();
                complete = missing == 0;
                // As the importer does after a round: a few missing messages are asked for one by one.
                single = missing <= int(track.count / 100);
            }
        }
        if (complete) {
            ++index;
            single = false;
        }
    }

    int downloaded = 0;
    for (const PoslogRecord& track : qAsConst(tracks)) {
        if (!track.joinedMessages().isEmpty())
            ++downloaded;
    }
    QStringList refused;
    const QVector<TelemetryDataPackage> logs = PoslogImporter::convertTracks(tracks, module(), &refused);
    if (logs.size() + refused.size() != downloaded)
        Fuzz::fail("a downloaded track became neither a log nor a refusal");
    for (const TelemetryDataPackage& package : logs) {
        if (!package.hasData())
            Fuzz::fail("an empty log was offered", package.name().toUtf8());
        TelemetryData log;
        log.setPackage(package);
        Fuzz::checkNativeRoundTrip(log);
    }
    return 0;
}
