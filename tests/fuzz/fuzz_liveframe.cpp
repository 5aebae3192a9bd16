// The live telemetry decoder: frames as the serial thread hands them to the
// telemetry model, collected into a log. Each frame is a piece of the input:
// a byte of milliseconds since the frame before (the receive time comes from
// the program's clock), a length byte and the frame's bytes. What was
// collected must survive being saved and loaded again.
#include "core/TelemetryFrame.h"
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FuzzSupport.h"

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    TelemetryData model;
    // A collection, as for downloaded recordings: times stay as the frames give them.
    model.loadingStarted();
    qint64 now = 1600000000000;
    while (!input.atEnd()) {
        now += input.byte();
        const QByteArray frame = input.piece();
        model.processTelemetryFrame(TelemetryFrame::make(now, frame.constData(), frame.size()));
    }
    model.loadingFinished(true);
    if (model.package().hasData())
        Fuzz::checkNativeRoundTrip(model);
    return 0;
}
