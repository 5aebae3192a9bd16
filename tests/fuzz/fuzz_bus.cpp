// The serial worker's bus state without a port: each pass runs the
// parameter cycle of an open variometer window and the scheduler, builds the
// master frame, then takes the next piece of the input (a length byte, then
// the bytes) as what the line delivered. Every complete frame is handled as
// the worker handles one, except that a wrong CRC does not stop it: a device
// can send any packet with a right one. Telemetry answers go on to a
// telemetry model, as they do in the program.
#include "core/TelemetryFrame.h"
#include "devices/definitions/DeviceSettings.h"
#include "devices/morlink/DeviceStruct.h"
#include "devices/morlink/MorlinkFrame.h"
#include "devices/morlink/MorlinkFrameParser.h"
#include "devices/morlink/ParamCycle.h"
#include "telemetry/TelemetryData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr qint16 PassMs = 20;

void handleFrame(const QByteArray& frame, DeviceStruct& bus, TelemetryData& model, qint64 now)
{
    MorlinkFrame::crcHolds(frame);
    if (MorlinkFrame::isOwnFrame(frame))
        return;
    const auto* bytes = reinterpret_cast<const quint8*>(frame.constData());
    const int offset = MorlinkFrame::packetOffset(frame);
    const int length = MorlinkFrame::packetLength(frame);
    if (offset < 0 || length < 0 || offset + length > frame.size())
        Fuzz::fail("the packet of a frame lies outside it", frame.toHex());
    bus.processAnswer(bytes + offset, length);
    quint8 record[MorlinkPacket::MaxSize];
    quint8 recordLength = 0;
    if (bus.takeTelemetry(record, &recordLength))
        model.processTelemetryFrame(
            TelemetryFrame::make(now, reinterpret_cast<const char*>(record), recordLength));
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core, Fuzz::Setup::Definitions)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const DeviceSettings vario = Fuzz::loadedVario();
    Fuzz::Input input(data, size);
    DeviceStruct bus;
    ParamCycle cycle(bus);
    cycle.setActiveDevice(vario);
    MorlinkFrameParser parser;
    TelemetryData model;
    // A collection, as for downloaded recordings: times stay as the frames give them.
    model.loadingStarted();
    qint64 now = 1600000000000;
    while (!input.atEnd()) {
        cycle.run(PassMs);
        bus.schedule(PassMs);
        quint8 length = 0;
        const quint8* request = bus.nextPacketToSend(&length);
        quint8 master[MorlinkFrame::MaxMasterFrame];
        MorlinkFrame::buildMasterFrame(master, nullptr, request, request ? length : 0);
        now += PassMs;
        for (char byte : input.piece()) {
            if (parser.take(quint8(byte)))
                handleFrame(parser.frame(), bus, model, now);
        }
    }
    model.loadingFinished(true);
    if (model.package().hasData())
        Fuzz::checkNativeRoundTrip(model);
    return 0;
}
