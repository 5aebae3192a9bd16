// The Quomax terminal's flash file system as the program reads it: the
// terminal is found, its directory (section table, active FATs, sensor
// descriptions) is read, and its recordings are downloaded into logs, all
// from a terminal that answers from a flash image made of the input: a
// faults byte, then the identification block, the section table and the
// active-FAT block, each behind a two-byte length, then the sectors.
// Downloaded logs must survive being saved and loaded again.
#include "devices/quomax/QMXManager.h"
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FlashImagePort.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Recordings above this size are left out: they only take time.
constexpr quint32 MaxDownload = 1 << 16;
constexpr int MaxRecordings = 4;

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const quint8 faults = input.byte();
    const QByteArray identity = input.piece(true);
    const QByteArray table = input.piece(true);
    const QByteArray activeFats = input.piece(true);
    FlashImagePort port(identity, table, activeFats, input.rest(), faults);
    QMXManager manager(&port, nullptr);

    SoundFATVector recordings;
    QObject::connect(
        &manager, &QMXManager::recordsLoaded, [&](SoundFATVector records) { recordings = records; });
    QVector<TelemetryDataPackage> logs;
    QObject::connect(&manager, &QMXManager::QuomaxLogItemsLoaded,
        [&](int, QVector<TelemetryDataPackage> packages) { logs = packages; });
    TelemetryData live;
    QObject::connect(&manager, &QMXManager::telemetryReceived, &live, &TelemetryData::processTelemetryFrame);

    manager.readQuomaxFATRequest();
    int next = 20;
    manager.process(ProtocolTiming().terminalProbeMs, &next);

    QVector<int> rows;
    for (int row = 0; row < recordings.size() && rows.size() < MaxRecordings; ++row) {
        quint32 length = 0;
        if (manager.flashReader().checkItem(QMXManager::RecordingsSection, row, &length) == 0
            && length <= MaxDownload)
            rows.append(row);
    }
    manager.readQuomaxLogItems(rows);
    for (const TelemetryDataPackage& package : qAsConst(logs)) {
        TelemetryData log;
        log.setPackage(package);
        if (log.package().hasData())
            Fuzz::checkNativeRoundTrip(log);
    }

    const int sounds = manager.flashReader().fat(QMXManager::AudioSection).validCount();
    for (int row = 0; row < qMin(sounds, MaxRecordings); ++row) {
        quint32 length = 0;
        if (manager.flashReader().checkItem(QMXManager::AudioSection, row, &length) == 0
            && length <= MaxDownload) {
            int result = 0;
            manager.readLogItem(QMXManager::AudioSection, uint32_t(row), &result);
        }
    }
    manager.flashReader().sensorDescriptions();
    return 0;
}
