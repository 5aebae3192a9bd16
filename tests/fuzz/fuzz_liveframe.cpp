// The live telemetry decoder: frames as the serial thread hands them to the
// telemetry model (8 bytes of receive time, then the frame), each a piece of
// the input behind its length byte, recorded into a log. What was recorded
// must survive being saved and loaded again.
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FuzzSupport.h"

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    TelemetryData model;
    // A collection, as for downloaded recordings: times stay as the frames give them.
    model.loadingStarted();
    while (!input.atEnd())
        model.processTelemetryFrame(input.piece());
    model.loadingFinished(true);
    if (model.package().hasData())
        Fuzz::checkNativeRoundTrip(model);
    return 0;
}
