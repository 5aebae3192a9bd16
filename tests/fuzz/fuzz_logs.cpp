// The log file loaders: a native, KVL or NMEA log as the user opens it
// (FUZZ_LOG_KIND names the loader). A log that loads must survive being
// saved as native text and loaded again without any change.
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QBuffer>

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer file;
    file.setData(reinterpret_cast<const char*>(data), int(size));
    TelemetryData log;
    if (log.loadLogDevice(&file, TelemetryData::FUZZ_LOG_KIND, QStringLiteral("fuzz"), QDateTime()))
        Fuzz::checkNativeRoundTrip(log);
    return 0;
}
