// The devices of our own that let a user try every device window without
// hardware. Each serial device answers on a pseudo-terminal whose path it
// prints, to be chosen in Voltrim's port box; the transmitter disk is a
// folder with the block-device entries and the mount table that make Voltrim
// find it. A serial device runs until it is interrupted.
//
//   voltrim-simulator bus          our variometer with our switch box behind it
//   voltrim-simulator quomax       a Quomax terminal with two recordings
//   voltrim-simulator poslog       a Poslog GPS logger with two tracks
//   voltrim-simulator bootloader FOLDER
//                                  a device in boot-loader mode; FOLDER gets a
//                                  firmware file for it ("gyro-1.10.bin")
//   voltrim-simulator disk FOLDER  a transmitter disk (a Corvex Lumo) in FOLDER

#include "simulator/BootLoaderSimulator.h"
#include "simulator/BusSimulator.h"
#include "simulator/PoslogSimulator.h"
#include "simulator/QuomaxSimulator.h"
#include "simulator/SampleBus.h"
#include "telemetry/NativeLogFormat.h"
#include "tests/devices/fixtures/UpdaterCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

int fail(const QString& message)
{
    QTextStream(stderr) << message << "\n";
    return 1;
}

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

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

void announce(const PseudoTerminalPeer& peer, const QString& what, const QString& how)
{
    out() << what << "\n"
          << "Choose this serial port in Voltrim (type it into the port box at the right of the status bar\n"
          << "and press Enter):\n"
          << "    " << peer.portName() << "\n"
          << how << "Press Ctrl+C to stop.\n";
    out().flush();
}

// The variometer's live values move: altitude and climb rate, flight time,
// the switch box's current. What the program writes is shown as it arrives.
int runBus()
{
    BusSimulator bus;
    if (!bus.open())
        return fail(QStringLiteral("No pseudo-terminal could be made."));
    SimulatedDevice vario = SampleBus::vario();
    vario.extensions = 1;
    SimulatedDevice switchBox = SampleBus::switchBox();
    switchBox.parentId = vario.id;
    switchBox.parentExtension = 1;
    bus.addDevice(vario);
    bus.addDevice(switchBox);
    SampleBus::presetVario(bus);
    SampleBus::presetSwitchBox(bus);

    QTimer live;
    int tick = 0;
    int shownWrites = 0;
    QObject::connect(&live, &QTimer::timeout, [&] {
        for (; shownWrites < bus.writes().size(); ++shownWrites) {
            const SimulatedWrite& write = bus.writes().at(shownWrites);
            out() << (write.id == SampleBus::VarioId ? "MVario" : "MSwitch") << ": register " << write.address
                  << " written: " << write.bytes.toHex(' ') << "\n";
        }
        out().flush();
        ++tick;
        const double phase = tick / 10.0;
        bus.setRegisters(SampleBus::VarioId, 28,
            littleEndian16(int(1234 + 40 * std::sin(phase))) + littleEndian16(int(400 * std::cos(phase))));
        bus.setRegisters(SampleBus::VarioId, 32, littleEndian32(3600 + quint32(tick / 2)));
        bus.setRegisters(SampleBus::SwitchId, 4, littleEndian16(1200 + tick % 50));
    });
    live.start(500);

    announce(bus,
        QStringLiteral("Simulated Morlink bus: MVario (hardware 784) with MSwitch (785) behind it."),
        QStringLiteral("The Device Explorer lists both: double-click one to configure it. Register writes\n"
                       "are printed here as they arrive.\n"));
    return QCoreApplication::exec();
}

// Two recordings of a power box, one of them a few minutes long, and a sound file.
QuomaxFlashImage quomaxImage()
{
    constexpr quint32 PowerId = 0x00071234;
    const auto sample = [](qint32 volts, qint32 amps, quint32 time) {
        return QuomaxFlashImage::record(0xB0,
            BusSimulator::recordBody(PowerId, BusSimulator::DataKind,
                BusSimulator::dataPayload({ { 1, 1, 2, volts }, { 2, 1, 1, amps } })),
            time);
    };
    QuomaxFlashImage image;
    image.addSensorBlock(PowerId, { { 0, "Power box", "" }, { 1, "Voltage", "V" }, { 2, "Current", "A" } });
    QByteArray first;
    for (int i = 0; i < 60; ++i)
        first += sample(840 - i, 120 + (i % 7) * 3, quint32(1000 * i));
    image.addFile(4, QuomaxFile { "FLIGHT1", first, QuomaxFlashImage::dosDateTime(2026, 5, 17, 14, 3, 22) });
    QByteArray second;
    for (int i = 0; i < 400; ++i)
        second += sample(int(820 - i / 4 + 5 * std::sin(i / 9.0)), 150 + i % 40, quint32(500 * i));
    image.addFile(4, QuomaxFile { "FLIGHT2", second, QuomaxFlashImage::dosDateTime(2026, 5, 18, 9, 30, 0) });
    image.addFile(2, QuomaxFile { "BEEP.WAV", QByteArray(1000, 'b') });
    image.build();
    return image;
}

int runQuomax()
{
    QuomaxSimulator terminal(quomaxImage());
    if (!terminal.open())
        return fail(QStringLiteral("No pseudo-terminal could be made."));
    announce(terminal, QStringLiteral("Simulated Quomax terminal with the recordings FLIGHT1 and FLIGHT2."),
        QStringLiteral(
            "Voltrim finds the terminal within a few seconds; then Tools > Quomax opens its dialog.\n"));
    return QCoreApplication::exec();
}

int runPoslog()
{
    PoslogSimulator logger;
    logger.setTracks({ SimulatedTrack::make(0, 1, QDate(2026, 6, 1), QTime(10, 15, 0), 40),
        SimulatedTrack::make(40, 2, QDate(2026, 6, 2), QTime(16, 40, 0), 120) });
    if (!logger.open())
        return fail(QStringLiteral("No pseudo-terminal could be made."));
    announce(logger, QStringLiteral("Simulated Poslog GPS logger with two tracks (40 and 120 fixes)."),
        QStringLiteral("Then Tools > Poslog Import finds the logger and lists its tracks.\n"));
    return QCoreApplication::exec();
}

int runBootLoader(const QString& folder)
{
    const QString firmwareFile = QDir(folder).absoluteFilePath(QStringLiteral("gyro-1.10.bin"));
    if (!writeFile(firmwareFile, BootLoaderSimulator::image(UpdaterCatalogue::gyro110())))
        return fail(QStringLiteral("The firmware file %1 could not be written.").arg(firmwareFile));
    BootLoaderSimulator device;
    if (!device.open())
        return fail(QStringLiteral("No pseudo-terminal could be made."));
    QTimer progress;
    int shownRecords = 0;
    QObject::connect(&progress, &QTimer::timeout, [&] {
        const int records = device.programmingBodies().size();
        if (records != shownRecords)
            out() << "Programming records received: " << records << "\n";
        shownRecords = records;
        out().flush();
    });
    progress.start(1000);
    announce(device,
        QStringLiteral(
            "Simulated device in boot-loader mode: a gyro (hardware id 0x0123) with firmware 1.02."),
        QStringLiteral(
            "Then open Tools > Device Updater. It offers the firmware of the downloaded catalogue\n"
            "(see the update server), or a file of your own:\n    %1\n")
            .arg(firmwareFile));
    return QCoreApplication::exec();
}

// A short flight in the transmitter's own log format: the variometer's
// altitude and climb rate once a second.
QByteArray transmitterLog()
{
    // The variometer of the simulated bus; its id is written low half first, five digits each.
    const QByteArray id = "0409700049";
    QByteArray text = "# Lumo\n# Evening flight\n";
    text += "000000000;" + id + ";0;MVario; \n";
    text += "000000000;" + id + ";1;Altitude;m\n";
    text += "000000000;" + id + ";2;Climb;m/s\n";
    for (int second = 0; second < 120; ++second) {
        const int altitude = int(120 * std::sin(second / 40.0) + 3 * second);
        const int climb = int(100 * std::cos(second / 40.0));
        // Time 0 marks a definition row: the data rows come after it.
        const qint64 time = NativeLogFormat::timeField(1000 * second);
        text += QByteArray::number(time).rightJustified(NativeLogFormat::timeDigits, '0') + ';' + id
            + ";1;1;0;" + QByteArray::number(altitude) + ";2;1;2;" + QByteArray::number(climb) + '\n';
    }
    return text;
}

// The folder holds a block-device folder and a mount table, which Voltrim
// reads instead of the system's when VOLTRIM_SYS_BLOCK and VOLTRIM_MOUNTS
// name them, and the disk's own files under "disk".
int makeDisk(const QString& folder)
{
    const QDir root(QDir(folder).absolutePath());
    const QString disk = root.filePath(QStringLiteral("disk"));
    const QString sysBlock = root.filePath(QStringLiteral("sys/block"));
    const QString mounts = root.filePath(QStringLiteral("mounts"));
    const QString device = sysBlock + QStringLiteral("/sdz");
    QByteArray mountLine = QFile::encodeName(disk);
    mountLine.replace(' ', "\\040");
    const bool written = writeFile(device + QStringLiteral("/removable"), "1\n")
        && writeFile(device + QStringLiteral("/device/vendor"), "ZARN    \n")
        && writeFile(device + QStringLiteral("/device/model"), "Corvex Flash    \n")
        && writeFile(mounts, "/dev/sdz1 " + mountLine + " vfat rw,nosuid,nodev 0 0\n")
        // A Corvex Lumo (hardware 677) with firmware 4.22.
        && writeFile(disk + QStringLiteral("/Config/Config.jsn"), "{\"version\":\"4.22\",\"hw\":677}")
        && writeFile(disk + QStringLiteral("/Config/radio.bin"), QByteArray(256, '\x11'))
        && writeFile(disk + QStringLiteral("/Model/glider.bin"), QByteArray(512, '\x22'))
        && writeFile(disk + QStringLiteral("/Model/trainer.bin"), QByteArray(384, '\x33'))
        && writeFile(disk + QStringLiteral("/Apps/gauges.lua"), "-- gauges 1.0\n")
        && writeFile(disk + QStringLiteral("/Img/logo.png"), QByteArray(64, '\x44'))
        && writeFile(disk + QStringLiteral("/Log/20260601/10-15-00.log"), transmitterLog());
    if (!written)
        return fail(QStringLiteral("The transmitter disk could not be written in %1.").arg(root.path()));
    out() << "Simulated transmitter disk (a Corvex Lumo with firmware 4.22) in\n    " << disk << "\n"
          << "Start Voltrim with these two variables, and it finds the disk within a few seconds:\n"
          << "    VOLTRIM_SYS_BLOCK=" << sysBlock << " VOLTRIM_MOUNTS=" << mounts << " ./run.sh\n"
          << "Then Tools > Transmitter Wizard (or the disk in the Device Explorer) opens the wizard.\n"
          << "To pull the disk out, move its folder aside; moved back, it is the same transmitter, while a\n"
          << "copy in its place is another transmitter of the same model.\n";
    out().flush();
    return 0;
}

// Ctrl+C and SIGTERM end the program through its event loop, so that the
// port's link and its folder go with the device whenever the signal comes:
// left behind, the link would name whatever terminal gets its number next.
// Both are held from the start, in every thread, and read from a descriptor.
class StopSignals
{
public:
    StopSignals()
    {
        sigemptyset(&held);
        sigaddset(&held, SIGINT);
        sigaddset(&held, SIGTERM);
        // A shell starts its background jobs with Ctrl+C's signal ignored;
        // a held signal is kept for the descriptor all the same.
        ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
        descriptor = ::signalfd(-1, &held, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    ~StopSignals()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }

    // Quits the event loop when a signal comes; one that came before waits for the loop.
    void watch()
    {
        notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] {
            if (taken())
                QCoreApplication::quit();
        });
    }

    // Ends the program of the signal that stopped it, as the shell expects; nothing when none came.
    void endOfTheSignal()
    {
        if (!taken())
            return;
        notifier.reset();
        std::signal(stopSignal, SIG_DFL);
        ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
        ::raise(stopSignal);
    }

private:
    bool taken()
    {
        signalfd_siginfo info;
        if (stopSignal == 0 && ::read(descriptor, &info, sizeof info) == ssize_t(sizeof info))
            stopSignal = int(info.ssi_signo);
        return stopSignal != 0;
    }

    sigset_t held;
    int descriptor = -1;
    int stopSignal = 0;
    std::unique_ptr<QSocketNotifier> notifier;
};

int run(const QStringList& arguments)
{
    const QString kind = arguments.value(0);
    const QString folder = arguments.value(1);
    if (kind == QLatin1String("bus"))
        return runBus();
    if (kind == QLatin1String("quomax"))
        return runQuomax();
    if (kind == QLatin1String("poslog"))
        return runPoslog();
    if (kind == QLatin1String("bootloader") && !folder.isEmpty())
        return runBootLoader(folder);
    if (kind == QLatin1String("disk") && !folder.isEmpty())
        return makeDisk(folder);
    return fail(
        QStringLiteral("Usage: voltrim-simulator bus | quomax | poslog | bootloader FOLDER | disk FOLDER"));
}

} // namespace

int main(int argc, char* argv[])
{
    // Before the first thread, which inherits the held signals.
    StopSignals stop;
    QCoreApplication application(argc, argv);
    stop.watch();
    const int status = run(application.arguments().mid(1));
    stop.endOfTheSignal();
    return status;
}
