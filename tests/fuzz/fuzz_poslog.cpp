// The Poslog logger's replies as the importer takes them, through its own
// state steps: detection and identification of the module, the track list,
// and the download of every listed track (block by block, with the drain
// of each block's replies, then the few missing messages one by one). The
// line is half-duplex: what the importer sends comes back first, then each
// wait for input brings the next piece of the line. The downloaded tracks
// become logs, which must survive being saved and loaded again, or are
// refused with a reason; whatever the line brings, the importer ends.
//
// Input: pieces of the line, each a control byte and a piece. With bit 0 of
// the control the piece is sealed as the module sends a reply (its length
// byte set, its CRC appended); without it the piece arrives as it is. An
// empty piece is a moment of silence, which ends a reply or a list.
#include "devices/base/Device.h"
#include "devices/poslog/PoslogImporter.h"
#include "devices/poslog/PoslogLink.h"
#include "devices/poslog/PoslogPacket.h"
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ScriptedPort.h"

namespace {

QByteArray sealed(QByteArray reply)
{
    if (reply.size() < 3)
        return reply;
    reply[2] = char(reply.size() + 2);
    const quint16 crc = PoslogPacket::crc(reply.constData(), reply.size());
    return reply.append(char(crc & 0xFF)).append(char(crc >> 8));
}

// The worker's pass interval.
constexpr int PassMs = 20;
// More passes than any script of the fuzzer's size can keep busy, unless the importer goes round in circles.
constexpr int MaxPasses = 20000;

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    QVector<QByteArray> pieces;
    while (!input.atEnd()) {
        const bool seal = input.byte() & 1;
        const QByteArray piece = input.piece();
        pieces.append(seal ? sealed(piece) : piece);
    }
    ScriptedPort port(pieces, true);
    // The download's fast speed: the port in this process takes no speed while open.
    port.setLineSpeed(PoslogLink::FastBaud);
    PoslogImporter importer(&port, nullptr);
    importer.setInstantSilence(true);

    PoslogRecords listed;
    bool listEnded = false;
    bool downloadEnded = false;
    QVector<TelemetryDataPackage> logs;
    QStringList refused;
    QObject::connect(&importer, &PoslogImporter::headersLoaded, [&](const PoslogRecords& headers) {
        listed = headers;
        listEnded = true;
    });
    QObject::connect(&importer, &PoslogImporter::error, [&] { listEnded = downloadEnded = true; });
    QObject::connect(&importer, &PoslogImporter::logsRefused, [&](const QStringList& reasons) { refused = reasons; });
    QObject::connect(&importer, &PoslogImporter::recordsLoaded,
        [&](int, const QVector<TelemetryDataPackage>& records) {
            logs = records;
            downloadEnded = true;
        });
    const auto runUntil = [&](const bool& ended) {
        int pass = 0;
        for (; pass < MaxPasses && !ended && port.isOpen(); ++pass)
            importer.process(PassMs, nullptr);
        if (pass == MaxPasses)
            Fuzz::fail("the importer went round in circles", port.delivered().toHex());
    };

    importer.readHeaders();
    runUntil(listEnded);
    if (listed.isEmpty() || downloadEnded)
        return 0;
    QVector<int> rows;
    for (int row = 0; row < listed.size(); ++row)
        rows.append(row);
    importer.readRecords(rows);
    runUntil(downloadEnded);
    if (!downloadEnded)
        return 0;

    for (const TelemetryDataPackage& package : qAsConst(logs)) {
        if (!package.hasData())
            Fuzz::fail("an empty log was offered", package.name().toUtf8());
        TelemetryData log;
        log.setPackage(package);
        Fuzz::checkNativeRoundTrip(log);
    }
    if (logs.size() + refused.size() > listed.size())
        Fuzz::fail("more logs and refusals than tracks");
    return 0;
}
