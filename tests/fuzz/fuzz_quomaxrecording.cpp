// A recording downloaded from the Quomax terminal: its records become a log,
// which must survive being saved and loaded again.
#include "devices/quomax/QMXManager.h"
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FuzzSupport.h"

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TelemetryData log;
    log.loadingStarted();
    QMXManager::parseLogItem(QByteArray(reinterpret_cast<const char*>(data), int(size)), &log);
    log.loadingFinished(true);
    if (log.package().hasData())
        Fuzz::checkNativeRoundTrip(log);
    return 0;
}
