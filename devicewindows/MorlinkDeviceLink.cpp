/*
 * Keeps the settings of one device and moves them between a configuration window, the serial
 * worker and JSON files. The worker is reached only through invokeMethod: activation and writes
 * are queued, while a command waits for its result. Values that come back pass through merge,
 * which protects changes the user has made but the device has not yet confirmed. Releasing the
 * link empties the settings and hands the empty ones to the worker.
 */
#include "devicewindows/MorlinkDeviceLink.h"

#include "core/AppConfig.h"
#include "devices/serial/SerialPortWrapper.h"
#include "framework/UserPrompt.h"

#include <QDir>
#include <QWidget>

Q_LOGGING_CATEGORY(lcDeviceWindows, "voltrim.devicewindows")

namespace {

// The macro only marks the text for translation; the lookup happens where it is used. Both places
// must name the same context, or the text stays untranslated.
const char* const SettingsFilter
    = QT_TRANSLATE_NOOP("WidgetMorlinkConfig", "JSON files (*.jsn);;All files (*)");

// The export folder keeps the whole path of the file chosen last.
QString chooseSettingsFile(QWidget* window, const QString& caption, bool save)
{
    AppConfig& config = AppConfig::instance();
    const QString start = QDir(config.exportDir).absolutePath();
    const QString filter = QCoreApplication::translate("WidgetMorlinkConfig", SettingsFilter);
    const QString path = save
        ? UserPrompt::getSaveFileName(window, caption, start, filter, QStringLiteral("jsn"))
        : UserPrompt::getOpenFileName(window, caption, start, filter);
    // A cancelled dialog returns an empty path and leaves the remembered one alone.
    if (!path.isEmpty())
        config.exportDir = path;
    return path;
}

// Why a settings file could not be written or applied.
QString fileFailure(ErrorCode result)
{
    // Holds the untranslated text, which the last line looks up. Codes without a case of their own
    // share the default text.
    const char* reason = nullptr;
    switch (result) {
    case Error::PortNotOpened:
        reason = QT_TRANSLATE_NOOP("WidgetMorlinkConfig", "The file was made for another kind of device.");
        break;
    case Error::FileNotFound:
        reason = QT_TRANSLATE_NOOP("WidgetMorlinkConfig", "The file cannot be opened.");
        break;
    case Error::BadContent:
        reason = QT_TRANSLATE_NOOP(
            "WidgetMorlinkConfig", "The file holds no device configuration, or a damaged one.");
        break;
    case Error::NothingToExport:
        reason = QT_TRANSLATE_NOOP("WidgetMorlinkConfig", "The device's definition names no device kind.");
        break;
    case Error::WriteError:
        reason = QT_TRANSLATE_NOOP(
            "WidgetMorlinkConfig", "Writing the file failed; a file of that name stays as it was.");
        break;
    default:
        reason = QT_TRANSLATE_NOOP("WidgetMorlinkConfig", "The file is not a JSON document.");
        break;
    }
    return QCoreApplication::translate("WidgetMorlinkConfig", reason);
}

// A part of a version number in hexadecimal, at least width digits.
QString hex(int number, int width)
{
    // The width is a minimum and pads with zeros: 5 at width 2 gives "05", 21 gives "15", and 5 at
    // width 0 stays "5".
    return QStringLiteral("%1").arg(number, width, 16, QLatin1Char('0'));
}

} // namespace

MorlinkDeviceLink::MorlinkDeviceLink(const Device& device, SerialPortWrapper* serial)
    : serial(serial)
    , record(device)
{
}

// The window deletes itself when closed, so it must be created with new and not be used after
// closing.
void MorlinkDeviceLink::setUpWindow(QWidget* window)
{
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    window->setWindowTitle(tr("Morlink Device Properties"));
    window->resize(640, 480);
}

QString MorlinkDeviceLink::deviceName() const
{
    // The length is bounded because a name that fills the whole field has no terminating zero.
    return QString::fromLatin1(record.name, int(qstrnlen(record.name, Device::NameSize)));
}

// A queued call carries its own copy of the settings, so later changes here reach the worker only
// with another activation.
void MorlinkDeviceLink::activate() const
{
    QMetaObject::invokeMethod(
        serial, "setActiveDevice", Qt::QueuedConnection, Q_ARG(DeviceSettings, settings));
}

void MorlinkDeviceLink::write(const DevParamVector& params) const
{
    QMetaObject::invokeMethod(
        serial, "MorlinkDeviceWrite", Qt::QueuedConnection, Q_ARG(DevParamVector, params));
}

// Blocks the caller until the serial thread has run the command, after the calls queued before it.
// Calling it from the serial thread itself would deadlock. The result stays 1 if the call cannot
// be made.
int MorlinkDeviceLink::execCommand(int address, int value, int size) const
{
    int result = 1;
    QMetaObject::invokeMethod(serial, "MorlinkDeviceExecCommand", Qt::BlockingQueuedConnection,
        Q_RETURN_ARG(int, result), Q_ARG(int, address), Q_ARG(int, value), Q_ARG(int, size));
    return result;
}

// The settings are cleared first, so that the worker is given the empty ones.
void MorlinkDeviceLink::restart()
{
    settings.clear();
    activate();
}

void MorlinkDeviceLink::release()
{
    // Address 0 counts as no active device, so there is nothing to take back from the worker.
    if (settings.address == 0)
        return;
    restart();
    qCDebug(lcDeviceWindows) << "Close";
}

// Returns the updated entry, still owned by the settings, or null when the address is unknown or
// the received value is ignored, so the caller has nothing to show.
const DevParamMap* MorlinkDeviceLink::merge(const DevParamMap& received)
{
    DevParamMap* param = settings.findParamByAddress(received.address);
    if (!param)
        return nullptr;
    // A pending change yields only to its own confirmation. If the user set 50 and an older
    // reading of 40 arrives, it is dropped; a loaded 50 is accepted, and its flags replace the
    // pending request.
    if (param->has(DevParamMap::WriteRequested) && !received.has(DevParamMap::WriteRequested)
        && !(received.has(DevParamMap::Loaded) && param->sameValue(received)))
        return nullptr;
    *param = received;
    return param;
}

// Gives copies of the entries, whose requests stay pending in the settings until merge accepts an
// answer. The loop relies on paramAt returning null past the last entry.
DevParamVector MorlinkDeviceLink::requestedWrites() const
{
    DevParamVector writes;
    for (int i = 0; const DevParamMap* param = settings.paramAt(i); ++i) {
        if (param->has(DevParamMap::Writable) && param->has(DevParamMap::WriteRequested))
            writes.append(*param);
    }
    return writes;
}

void MorlinkDeviceLink::reportLoadError(QWidget* window) const
{
    UserPrompt::critical(
        window, tr("Error"), tr("Error loading device configuration file: %1").arg(deviceName()));
}

// With the port closed the message is left out, but the window closes in both cases.
void MorlinkDeviceLink::closeOnDeviceError(QWidget* window, const QString& error) const
{
    if (serial->isPortOpen())
        UserPrompt::critical(window, tr("Device error"), error);
    UserPrompt::closeWhenNoPromptIsOpen(window);
}

void MorlinkDeviceLink::warnIfOutdated(QWidget* window) const
{
    // The minor version counts only when the majors are equal: with 2.05 required, 1.99 and 2.04
    // are outdated, while 2.05 and 3.00 are not.
    const bool outdated = record.versionMajor < settings.requiredMajor
        || (record.versionMajor == settings.requiredMajor && record.versionMinor < settings.requiredMinor);
    if (!outdated)
        return;
    UserPrompt::information(window, tr("Device information"),
        RichText(tr("Please update your device <ul><li>%1 Version %2.%3 <i>(Required %4.%5)</i></li></ul>"))
            .arg(deviceName(), hex(record.versionMajor, 0), hex(record.versionMinor, 2),
                hex(settings.requiredMajor, 0), hex(settings.requiredMinor, 2)));
}

// Cancelling the file dialog ends the export without a message.
void MorlinkDeviceLink::exportSettings(QWidget* window) const
{
    const QString path = chooseSettingsFile(window, tr("Open Morlink for export"), true);
    if (path.isEmpty())
        return;
    const ErrorCode result = settings.exportJson(path, QString::fromUtf8(settings.name.text()));
    if (result != Error::Ok) {
        UserPrompt::critical(window, tr("Error"),
            RichText(tr("<b>Unable to export device<br> configuration to a file:</b><ul><li>%1</li></ul>"))
                    .arg(path)
                + RichText::fromPlainLines(fileFailure(result)));
    }
}

// True means the file was applied to the settings here; nothing is sent to the device. False
// covers both a cancelled dialog and a failure, of which only the failure is reported.
bool MorlinkDeviceLink::importSettings(QWidget* window)
{
    const QString path = chooseSettingsFile(window, tr("Open Morlink exported data"), false);
    if (path.isEmpty())
        return false;
    const ErrorCode result = settings.importJson(path);
    if (result == Error::Ok)
        return true;
    UserPrompt::critical(window, tr("Error"),
        RichText(tr("<b>Unable to import device<br> configuration from a file:</b><ul><li>%1</li></ul>"))
                .arg(path)
            + RichText::fromPlainLines(fileFailure(result)));
    return false;
}
