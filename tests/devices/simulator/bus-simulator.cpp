// A simulated Morlink bus on a pseudo-terminal, for trying the device
// windows without hardware: our variometer, with our switch box behind its
// extension port, both with definition files of our own. It prints the port
// to choose in Voltrim and runs until it is interrupted.

#include "tests/devices/simulator/BusSimulator.h"
#include "tests/devices/simulator/SampleBus.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <QtEndian>

#include <cmath>

namespace {

QByteArray littleEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(qint16(value), bytes.data());
    return bytes;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);

    BusSimulator bus;
    if (!bus.open()) {
        QTextStream(stderr) << "No pseudo-terminal could be made.\n";
        return 1;
    }
    SimulatedDevice vario = SampleBus::vario();
    vario.extensions = 1;
    SimulatedDevice switchBox = SampleBus::switchBox();
    switchBox.parentId = vario.id;
    switchBox.parentExtension = 1;
    bus.addDevice(vario);
    bus.addDevice(switchBox);
    SampleBus::presetVario(bus);
    SampleBus::presetSwitchBox(bus);

    // The live values move: altitude and climb rate, flight time, the switch
    // box's current. What the program writes is shown as it arrives.
    QTimer live;
    int tick = 0;
    int shownWrites = 0;
    QObject::connect(&live, &QTimer::timeout, [&] {
        for (; shownWrites < bus.writes().size(); ++shownWrites) {
            const SimulatedWrite& write = bus.writes().at(shownWrites);
            out << (write.id == SampleBus::VarioId ? "MVario" : "MSwitch") << ": register " << write.address
                << " written: " << write.bytes.toHex(' ') << "\n";
        }
        out.flush();
        ++tick;
        const double phase = tick / 10.0;
        bus.setRegisters(SampleBus::VarioId, 28,
            littleEndian16(int(1234 + 40 * std::sin(phase))) + littleEndian16(int(400 * std::cos(phase))));
        bus.setRegisters(SampleBus::VarioId, 32, littleEndian32(3600 + quint32(tick / 2)));
        bus.setRegisters(SampleBus::SwitchId, 4, littleEndian16(1200 + tick % 50));
    });
    live.start(500);

    out << "Simulated Morlink bus: MVario (hardware 784) with MSwitch (785) behind it.\n"
        << "Choose this serial port in Voltrim (type it into the port box and press Enter):\n"
        << "    " << bus.portName() << "\n"
        << "Press Ctrl+C to stop.\n";
    out.flush();
    return application.exec();
}
