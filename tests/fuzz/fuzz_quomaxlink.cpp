// The Quomax terminal's replies as they arrive on the line: the message
// link assembles them byte by byte, and in the terminal state the worker's
// frame parser cuts them into frames for the manager, whose live items
// reach a telemetry model.
#include "devices/morlink/MorlinkFrame.h"
#include "devices/morlink/MorlinkFrameParser.h"
#include "devices/quomax/QMXManager.h"
#include "devices/quomax/QMXMessageLink.h"
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FuzzSupport.h"

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QMXMessageLink link(nullptr);
    for (size_t i = 0; i < size; ++i) {
        if (link.procByte(data[i]) == QMXMessageLink::ValidFrame) {
            const quint8* payload = link.payload();
            const int length = link.payloadLength();
            if (!payload || length < 0 || length > QMXMessageLink::ReceiveSize)
                Fuzz::fail("a valid frame's payload is out of bounds");
            QByteArray(reinterpret_cast<const char*>(payload), length);
        }
    }

    QMXManager manager(nullptr, nullptr);
    TelemetryData live;
    QObject::connect(&manager, &QMXManager::telemetryReceived, &live, &TelemetryData::processTelemetryFrame);
    MorlinkFrameParser parser;
    parser.setMaxLength(MorlinkFrame::MaxTerminalFrame);
    for (size_t i = 0; i < size; ++i) {
        if (parser.take(data[i])) {
            const QByteArray& frame = parser.frame();
            manager.readResponse(reinterpret_cast<const uchar*>(frame.constData()), frame.size());
        }
    }
    return 0;
}
