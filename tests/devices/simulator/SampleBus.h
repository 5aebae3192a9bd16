#pragma once

#include "tests/devices/simulator/BusSimulator.h"

// The bus most device tests play: a root device with one extension port,
// which sends its telemetry scrambled, and a device behind that port, whose
// id carries the marker of devices that send in clear.
namespace SampleBus {

constexpr quint32 RootId = 0x00011000;
constexpr quint32 BehindId = 0x00024D07;

inline SimulatedDevice root()
{
    SimulatedDevice device;
    device.id = RootId;
    device.hw = 0x0120;
    device.name = "Root";
    device.extensions = 1;
    device.versionMinor = 4;
    device.versionMajor = 1;
    return device;
}

inline SimulatedDevice behind()
{
    SimulatedDevice device;
    device.id = BehindId;
    device.hw = 0x0200;
    device.name = "Behind";
    device.parentId = RootId;
    device.parentExtension = 1;
    return device;
}

} // namespace SampleBus
