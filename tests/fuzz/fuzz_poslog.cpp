// The Poslog logger's replies as the importer takes them: track headers
// become the track list, messages the tracks' NMEA sentences and impulses,
// and the downloaded tracks become logs, which must survive being saved and
// loaded again. The input is the number of tracks, then for each its header
// reply and one reply per message, each behind a length byte. The replies'
// CRCs are not checked here: the module can send any reply with a right one.
#include "devices/Device.h"
#include "devices/PoslogImporter.h"
#include "devices/PoslogPacket.h"
#include "devices/PoslogReply.h"
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Longer tracks only take time.
constexpr quint32 MaxMessages = 64;

Device module()
{
    Device device;
    Device::init(device);
    device.id = 0x00504C47;
    device.hw = 0x0300;
    device.setName("Poslog");
    return device;
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const int trackCount = input.byte() % 4 + 1;
    PoslogRecords tracks;
    for (int t = 0; t < trackCount && !input.atEnd(); ++t) {
        const QByteArray header = input.piece();
        const auto* bytes = reinterpret_cast<const quint8*>(header.constData());
        PoslogReply::checkResponse(bytes, header.size());
        PoslogRecord track;
        if (!PoslogRecord::fromHeader(header, &track) || track.count == 0 || track.count > MaxMessages)
            continue;
        track.clearMessages();
        for (int m = 0; m < int(track.count) && !input.atEnd(); ++m) {
            const QByteArray message = input.piece();
            if (message.size() <= 11 || quint8(message.at(0)) != PoslogPacket::ReplyHeader
                || quint8(message.at(1)) != PoslogPacket::Version)
                continue;
            const PoslogReply reply = PoslogReply::parse(message);
            track.messages[m] = reply.textBytes();
            track.impulses[m] = reply.impulse;
        }
        track.missingMessages();
        tracks.append(track);
    }
    for (const TelemetryDataPackage& package : PoslogImporter::convertTracks(tracks, module())) {
        TelemetryData log;
        log.setPackage(package);
        if (log.package().hasData())
            Fuzz::checkNativeRoundTrip(log);
    }
    return 0;
}
