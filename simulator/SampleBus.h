#pragma once

#include "devices/base/Device.h"
#include "simulator/BusSimulator.h"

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

// The variometer's registers: thresholds 150 and -200 (1.50 and -2.00),
// tone 1, volume 7, options 1, sea-level pressure 1013.25 (a float);
// altitude 1234, climb -15, flight time 3600 s, logging date 2024-06-01;
// mute channel 5, units 0 (metric), calibration state 2.
inline void presetVario(BusSimulator& simulator)
{
    simulator.setRegisters(VarioId, 16, QByteArray::fromHex("9600 38FF 01 07 01 00 00507D44"));
    simulator.setRegisters(VarioId, 28, QByteArray::fromHex("D204 F1FF 100E0000 01062420"));
    simulator.setRegisters(VarioId, 40, QByteArray::fromHex("05 00 02"));
}

// The switch box's registers: outputs On and Blink, delay 250, current 1200, 42 switchings.
inline void presetSwitchBox(BusSimulator& simulator)
{
    simulator.setRegisters(SwitchId, 0, QByteArray::fromHex("01 02 FA00 B004 2A000000"));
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
