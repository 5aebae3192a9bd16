/*
 * Sets up the process a fuzz target runs in and holds the checks and input reading that targets
 * share. startApplication() comes first: it moves the home folders into one temporary folder,
 * creates the Qt application and, on request, installs the device definitions that loadedVario()
 * needs. Checks end in fail(), which aborts, so code after a failed check never runs. The
 * round-trip check compares two text descriptions of a log, while Input cuts raw bytes into fields
 * and pieces.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "core/AppConfig.h"
#include "core/Json.h"
#include "core/JsonStreams.h"
#include "devices/base/Device.h"
#include "devices/definitions/DeviceSettings.h"
#include "framework/JsonTree.h"
#include "telemetry/TelemetryData.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCodec>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace Fuzz {

namespace {

// The static folder is made on the first call and shared by all later ones. abort(), as in fail(),
// skips its destructor and leaves the folder on disk.
QTemporaryDir* temporaryFolder()
{
    // In memory when the system offers it: targets write files for every input.
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    static QTemporaryDir folder(base + QStringLiteral("/voltrim-fuzz-XXXXXX"));
    return &folder;
}

// Diagnostics of damaged input are expected by the thousand; only a fatal
// message still ends the run.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
    std::abort();
}

} // namespace

// The order matters: Qt reads the platform variables while the application object is constructed,
// and the data folders must be created under the new home, not the user's. Qt keeps references to
// argc and argv, so the caller's variables must outlive the application.
void startApplication(int* argc, char*** argv, AppKind kind, Setup setup)
{
    const QByteArray home = temporaryFolder()->path().toLocal8Bit();
    for (const char* folder : { "data", "config", "cache", "runtime" })
        QDir().mkpath(QString::fromLocal8Bit(home + '/' + folder));
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    qputenv("XDG_RUNTIME_DIR", home + "/runtime");
    // FUZZ_VERBOSE=1 (with QT_LOGGING_RULES) shows them, to study one input.
    if (!qEnvironmentVariableIsSet("FUZZ_VERBOSE"))
        qInstallMessageHandler(quietMessages);
    // The application lives until the process ends; libFuzzer never returns from its loop.
    switch (kind) {
    case AppKind::Core:
        new QCoreApplication(*argc, *argv);
        break;
    case AppKind::Gui:
        qputenv("QT_QPA_PLATFORM", "minimal");
        new QGuiApplication(*argc, *argv);
        break;
    case AppKind::Widgets:
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        new QApplication(*argc, *argv);
        break;
    }
    // As at start-up, the program's own folders exist.
    if (!AppConfig::ensureDataFolders())
        fail("cannot create the data folders");
    if (setup == Setup::Definitions)
        installDefinitions();
}

QString workFolder()
{
    return temporaryFolder()->path();
}

// The name may hold a subfolder, as installDefinitions() uses, but that folder must exist already.
// A file of the same name is overwritten, so an input does not see the longer content of an
// earlier one.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(workFolder()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write the input file", path.toLocal8Bit());
    return path;
}

// Reads the JSON sources from the source tree fixed at build time, so that tree must be present
// when the target runs. Only the last extension is replaced: "a.b.json" becomes "Devices/a.b.bin".
QString installDefinitions()
{
    const QString folder = QDir(workFolder()).filePath(QStringLiteral("Devices"));
    const std::optional<XxteaKey> key = binFileKey(JsonBinFileReader::CipheredMode);
    const QDir sources(QStringLiteral(VOLTRIM_SOURCE_DIR "/Data/Devices"));
    const QStringList names = sources.entryList({ QStringLiteral("*.json") }, QDir::Files);
    // A missing key or an empty source folder stops the run here, since targets would otherwise
    // run without any definitions.
    if (!key || names.isEmpty() || !QDir().mkpath(folder))
        fail("cannot install the device definitions");
    for (const QString& name : names) {
        QFile source(sources.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            fail("cannot read a device definition", name.toLocal8Bit());
        writeFile(QStringLiteral("Devices/") + QFileInfo(name).completeBaseName() + QStringLiteral(".bin"),
            binFileImage(source.readAll(), JsonBinFileReader::CipheredMode, *key));
    }
    DeviceSettings::setDefinitionFolder(folder);
    return folder;
}

Device varioRecord(const char* fileName)
{
    Device device;
    Device::init(device);
    device.id = 0x00311001;
    device.hw = 784;
    device.protocol = 1;
    device.setName(fileName);
    device.versionMajor = 2;
    device.versionMinor = 10;
    return device;
}

// Needs installDefinitions() to have run, as Setup::Definitions arranges; otherwise the load has
// no folder of ours to read from.
DeviceSettings loadedVario()
{
    DeviceSettings settings;
    if (settings.loadPage(varioRecord("MVario"), 1, nullptr, true) != Error::Ok)
        fail("our own variometer definition does not load");
    return settings;
}

// The abort is what makes libFuzzer treat the finding as a crash and keep the input. The detail is
// printed as a C string, so it ends at the first zero byte; binary data should be passed as hex.
void fail(const char* what, const QByteArray& detail)
{
    std::fprintf(stderr, "\nFINDING: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "%s\n", detail.constData());
    std::abort();
}

QByteArray jsonText(const JsonValue& value)
{
    QByteArray text;
    JsonByteArrayWriter sink(text);
    Json json;
    json.beginWrite(sink);
    writeJsonValue(json, value);
    // The text is taken only after endWrite() has reported success.
    if (json.endWrite() != JsonError::Ok)
        fail("the writer refuses a tree the reader built");
    return text;
}

namespace {

// A text as the native log carries it: no field separator or line break, no
// blanks around it, in the encoding of its row.
QString carriedText(QString text, QTextCodec* codec)
{
    text.replace(QLatin1Char(';'), QLatin1Char(',')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Trimming comes last so that a blank made from a line break at the end goes too: " a;b\n"
    // becomes "a,b", and running the steps on that again changes nothing. The trip through the
    // codec applies the loss of characters the encoding lacks to both logs alike.
    return codec->toUnicode(codec->fromUnicode(text)).trimmed();
}

// Everything of a log that its native text carries, in a form that two
// loads of the same log share: times from the log's earliest sample or
// message (a load starts the log where its earliest row was), alarms as the
// messages the format makes of them.
QByteArray describe(const TelemetryDataPackage& package)
{
    QTextCodec* definitions = QTextCodec::codecForName("Windows-1250");
    QTextCodec* messages = QTextCodec::codecForName("UTF-8");
    // A log without samples or messages leaves this at the maximum, which does no harm because
    // nothing is then subtracted from it.
    int64_t start = std::numeric_limits<int64_t>::max();
    for (const TelemetrySensor& sensor : package.sensors()) {
        for (const TelemetryVar& var : sensor.vars()) {
            for (const TelemetryValue& value : var.values())
                start = qMin(start, value.timestamp());
        }
    }
    for (const TelemetryAlarm& alarm : package.alarms())
        start = qMin(start, alarm.timestamp);

    QByteArray text;
    for (const TelemetrySensor& sensor : package.sensors()) {
        text += "device " + QByteArray::number(sensor.id()) + " "
            + carriedText(sensor.name(), definitions).toUtf8() + "\n";
        for (const TelemetryVar& var : sensor.vars()) {
            text += "  parameter " + QByteArray::number(var.param()) + " "
                + carriedText(var.label(), definitions).toUtf8() + " ["
                + carriedText(var.unit(), definitions).toUtf8() + "]\n";
            // Type, decimals and raw number are written separately, so raw 120 with one decimal
            // and raw 12 with none count as different.
            for (const TelemetryValue& value : var.values())
                text += "    " + QByteArray::number(qint64(value.timestamp() - start)) + ": "
                    + QByteArray::number(value.type()) + "/" + QByteArray::number(value.decimals()) + " "
                    + QByteArray::number(value.raw()) + "\n";
        }
    }
    for (const TelemetryAlarm& alarm : package.alarms()) {
        // An alarm with character 'A' is described as AlarmClass/65, the same as a message that
        // already has that class and 65 as its extra.
        const int messageClass = alarm.alarmChar ? TelemetryAlarm::AlarmClass : alarm.messageClass;
        const int extra = alarm.alarmChar ? alarm.alarmChar : alarm.extra;
        text += "message " + QByteArray::number(qint64(alarm.timestamp - start)) + " "
            + QByteArray::number(alarm.deviceId) + " " + QByteArray::number(messageClass) + "/"
            + QByteArray::number(extra) + " " + carriedText(alarm.text(), messages).toUtf8() + "\n";
    }
    return text;
}

} // namespace

// Both logs go through describe(), so what the format cannot carry does not count as a difference.
// The saved text is added to either finding, to show which side lost something.
void checkNativeRoundTrip(const TelemetryData& loaded)
{
    const QByteArray saved = loaded.package().toCSVLog();
    TelemetryData reloaded;
    if (!reloaded.loadLogData(saved, QDateTime(), 1))
        fail("the saved log cannot be loaded again",
            reloaded.loadError().toUtf8() + "\n--- saved text:\n" + saved);
    const QByteArray before = describe(loaded.package());
    const QByteArray after = describe(reloaded.package());
    if (after != before)
        fail("the log loaded again differs from the log saved",
            "--- saved:\n" + before + "--- loaded again:\n" + after + "--- text:\n" + saved);
}

// The position stops at the size, which keeps remaining() from wrapping below zero.
quint8 Input::byte()
{
    return position < size ? data[position++] : 0;
}

quint16 Input::word()
{
    // The low byte is read in its own statement because the order of two calls within one
    // expression is not fixed. Bytes 34 12 give 0x1234; a lone 34 gives 0x0034.
    const quint16 low = byte();
    return quint16(low | byte() << 8);
}

QByteArray Input::bytes(size_t count)
{
    const size_t taken = qMin(count, remaining());
    const QByteArray result(reinterpret_cast<const char*>(data + position), int(taken));
    position += taken;
    return result;
}

// A length beyond the end is cut to what is left: 05 61 62 gives two bytes. A zero length gives an
// empty piece but still uses up its length byte, so a loop until atEnd() ends.
QByteArray Input::piece(bool wide)
{
    return bytes(wide ? word() : byte());
}

QByteArray Input::rest()
{
    return bytes(remaining());
}

} // namespace Fuzz
