#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

class DeviceSettings;
class JsonValue;
struct Device;
class TelemetryData;

// What every fuzz target shares: the application object, a private home and
// work folder, quiet diagnostics, and the way a target reports a property it
// found broken (a finding, like a crash).
namespace Fuzz {

enum class AppKind
{
    Core, // QCoreApplication
    Gui, // QGuiApplication on the minimal platform
    Widgets // QApplication on the offscreen platform
};

// What a target needs besides the application.
enum class Setup
{
    Plain,
    Definitions // installDefinitions()
};

// Creates the application once, from LLVMFuzzerInitialize, after pointing
// HOME and the XDG folders at a temporary folder, so that no target touches
// the user's own settings, library or caches.
void startApplication(int* argc, char*** argv, AppKind kind, Setup setup = Setup::Plain);

// A folder that lives as long as the process.
QString workFolder();

// Writes the bytes to a file of that name in the work folder and returns its path.
QString writeFile(const QString& name, const QByteArray& bytes);

// Our own device definitions (Data/Devices), enciphered as the build writes
// them, in a folder of the work folder that the definition loader reads.
// Returns that folder.
QString installDefinitions();

// The bus record of a device of our variometer's kind (hardware type 784,
// protocol 1, firmware 2.10) whose definition file has the given name.
Device varioRecord(const char* fileName);
// Our variometer's definition with its first page, loaded from installDefinitions().
DeviceSettings loadedVario();

// Stops the run with the message: silent data loss and broken round trips
// are findings just as crashes are.
[[noreturn]] void fail(const char* what, const QByteArray& detail = QByteArray());

// The writer's text of a tree; a finding when the writer refuses it.
QByteArray jsonText(const JsonValue& value);

// Saves the loaded log as native text and loads that text again: the log
// must come back with everything the format carries, or the save and the
// load lost or changed something.
void checkNativeRoundTrip(const TelemetryData& loaded);

// Takes an input apart front to back; past its end every read gives zeros
// or nothing.
class Input
{
public:
    Input(const uint8_t* data, size_t size)
        : data(data)
        , size(size)
    {
    }

    bool atEnd() const { return position >= size; }
    size_t remaining() const { return size - position; }
    quint8 byte();
    quint16 word();
    // Up to count bytes.
    QByteArray bytes(size_t count);
    // A piece whose length is the next byte (or, with wide, the next two bytes).
    QByteArray piece(bool wide = false);
    QByteArray rest();

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

} // namespace Fuzz

// Defines the target's LLVMFuzzerInitialize, which starts the application
// (the arguments of startApplication after argv).
#define VOLTRIM_FUZZ_APPLICATION(...)                                                                        \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                             \
    {                                                                                                        \
        Fuzz::startApplication(argc, argv, __VA_ARGS__);                                                     \
        return 0;                                                                                            \
    }
