#pragma once

#include "devices/Device.h"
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

// The device kinds that have definition files of our own (Data/Devices):
// a variometer with firmware 2.10 and a switch box with firmware 1.5.
constexpr quint32 VarioId = 0x00311001;
constexpr quint32 SwitchId = 0x00311002;
constexpr quint16 VarioHw = 784;
constexpr quint16 SwitchHw = 785;

inline SimulatedDevice vario()
{
    SimulatedDevice device;
    device.id = VarioId;
    device.hw = VarioHw;
    device.name = "MVario";
    device.versionMinor = 10;
    device.versionMajor = 2;
    return device;
}

inline SimulatedDevice switchBox()
{
    SimulatedDevice device;
    device.id = SwitchId;
    device.hw = SwitchHw;
    device.name = "MSwitch";
    device.versionMinor = 5;
    device.versionMajor = 1;
    return device;
}

// The record the bus engine makes of a simulated device.
inline Device recordOf(const SimulatedDevice& simulated)
{
    Device device;
    device.id = simulated.id;
    device.hw = simulated.hw;
    device.protocol = simulated.protocol;
    device.extensions = simulated.extensions;
    device.setName(simulated.name);
    device.versionMinor = simulated.versionMinor;
    device.versionMajor = simulated.versionMajor;
    device.state = Device::Present;
    return device;
}

} // namespace SampleBus
