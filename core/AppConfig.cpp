/*
 * Keeps the program's settings in one shared object, fills them from config.jsn and writes them
 * back. load() must come before save(), since it sets the path that save() writes to, even when
 * reading then fails. Serial port and joystick choices are not acted on here: they are queued by
 * method name to the worker object that the services hooks supply, so they take effect later, and
 * without hooks they go nowhere. The loaded version is handed to the hooks' database update as the
 * last step of loading.
 */
#include "core/AppConfig.h"

#include "core/Json.h"
#include "core/LanguageCode.h"
#include "core/ProgramVersion.h"
#include "core/ServiceHooks.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <QStandardPaths>

namespace {

// The pointer must not be null, so callers test the lookup's result first.
QString stringValue(const CString* text)
{
    return QString::fromUtf8(text->text(), int(text->length()));
}

// After a failure the writer ignores the rest; endWrite() reports it.
void writeStringMember(Json& json, const char* key, const QByteArray& value)
{
    json.writeKey(key);
    json.writeString(value.constData());
    json.endMember();
}

void writeIntMember(Json& json, const char* key, qint32 value)
{
    json.writeKey(key);
    json.writeInt(value);
    json.endMember();
}

// config.jsn keys of the map services' addresses and keys, by provider.
const char* const mapServiceUrlKeys[2] = { "Maps-Google-Url", "Maps-Microsoft-Url" };
const char* const mapServiceKeyKeys[2] = { "Maps-Google-Key", "Maps-Microsoft-Key" };

} // namespace

// Built on the first call, which also creates the data folders. The application's name has to be
// set before then, because Qt makes it part of the data location.
AppConfig& AppConfig::instance()
{
    static AppConfig config;
    return config;
}

QString AppConfig::dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DataLocation);
}

QString AppConfig::firmwareCataloguePath()
{
    return dataFolder() + QDir::separator() + QStringLiteral("updates.sqlite");
}

// An empty location is ruled out first, as the export path would then start at the root. Folders
// that exist already count as success. Only the default export folder is made, not one chosen by
// the user.
bool AppConfig::ensureDataFolders()
{
    const QString folder = dataFolder();
    return !folder.isEmpty() && QDir().mkpath(folder) && QDir().mkpath(defaultExportDir());
}

QString AppConfig::defaultExportDir()
{
    return dataFolder() + QDir::separator() + QStringLiteral("Export");
}

AppConfig::AppConfig()
    : exportDir(defaultExportDir())
{
    // On the first start the data folder does not exist yet.
    ensureDataFolders();
}

// Absent texts are reset to empty or to their default, while absent numbers, except
// Update-Server-Http, keep the value they had. The string keys that save() writes are matched by
// name here, so a key has to change in both.
ErrorCode AppConfig::load(const QString& folder)
{
    configPath = QDir::toNativeSeparators(folder + QDir::separator() + QStringLiteral("config.jsn"));

    Json json;
    JsonFileReader reader(configPath);
    if (json.parse(reader) != JsonError::Ok) {
        // With no readable file there is no saved port, so the worker is asked to look for one.
        queueFindDefaultSerialPort();
        return Error::FileError;
    }
    const JsonObject* root = json.root().asObject();
    if (!root)
        return Error::FileError;

    const CString* text = jsonGetString("Version", root);
    // A file without a version counts as 0.0.0, older than any release, when the database update
    // compares it.
    version = text ? QVersionNumber::fromString(stringValue(text)) : QVersionNumber(0, 0, 0);

    text = jsonGetString("Opendir", root);
    openDir = text ? stringValue(text) : QString();

    text = jsonGetString("Exportdir", root);
    exportDir = text ? stringValue(text) : defaultExportDir();

    text = jsonGetString("Bmp-Export-Path", root);
    bmpExportPath = text ? stringValue(text) : QString();

    // Small sizes are raised to the minimum: a stored width of 120 becomes 200, and 640 stays.
    if (const qint32* value = jsonGetInt("Bmp-Export-Width", root))
        bmpExportWidth = qMax(*value, 200);
    if (const qint32* value = jsonGetInt("Bmp-Export-Height", root))
        bmpExportHeight = qMax(*value, 150);
    if (const qint32* value = jsonGetInt("Model-ID", root))
        modelId = *value;
    if (const qint32* value = jsonGetInt("AutoUpdate", root))
        autoUpdate = *value != 0;

    text = jsonGetString("Update-Server", root);
    updateServer = text ? stringValue(text) : QString();
    const qint32* allowHttp = jsonGetInt("Update-Server-Http", root);
    updateServerHttp = allowHttp && *allowHttp != 0;

    text = jsonGetString("Win-State", root);
    // Kept as raw bytes, without a conversion to text, as save() writes them back.
    winState = text ? QByteArray(text->text(), int(text->length())) : QByteArray();

    text = jsonGetString("Win-Size", root);
    winGeometry = text ? QByteArray(text->text(), int(text->length())) : QByteArray();

    for (int provider = 0; provider < 2; ++provider) {
        text = jsonGetString(mapServiceUrlKeys[provider], root);
        mapServiceUrl[provider] = text ? stringValue(text) : QString();
        text = jsonGetString(mapServiceKeyKeys[provider], root);
        mapServiceKey[provider] = text ? stringValue(text) : QString();
    }

    text = jsonGetString("Joy-GUID", root);
    setJoystick(text ? stringValue(text) : QString());

    text = jsonGetString("Port", root);
    if (!text) {
        queueFindDefaultSerialPort();
    } else {
        // A saved port is passed on only if it is present now; the device may have been unplugged
        // since.
        const QString port = stringValue(text);
        if (services && services->serialPortPresent(port))
            setSerialPort(port);
    }

    configLoaded = true;
    // A library that could not be read is told of already; no update could change it.
    databaseUpdateFailure = services && databaseOk ? services->updateDatabase(version) : QString();
    return Error::Ok;
}

ErrorCode AppConfig::save()
{
    JsonFileWriter writer(configPath);
    Json json;
    json.beginWrite(writer);
    json.beginObject();
    // The running program's version is written, not the loaded one, so the next load sees which
    // version last saved the file.
    writeStringMember(json, "Version", QByteArray(ProgramVersion));
    writeStringMember(json, "Opendir", openDir.toUtf8());
    writeStringMember(json, "Exportdir", exportDir.toUtf8());
    // The port's name comes from the services, which hold the current one; no copy is kept here.
    writeStringMember(json, "Port", services ? services->serialPortName().toUtf8() : QByteArray());
    writeStringMember(json, "Win-State", winState);
    writeStringMember(json, "Win-Size", winGeometry);
    writeStringMember(json, "Joy-GUID", joystickGuid.toUtf8());
    writeStringMember(json, "Bmp-Export-Path", bmpExportPath.toUtf8());
    writeIntMember(json, "Bmp-Export-Width", bmpExportWidth);
    writeIntMember(json, "Bmp-Export-Height", bmpExportHeight);
    writeIntMember(json, "AutoUpdate", autoUpdate ? 1 : 0);
    writeIntMember(json, "Model-ID", modelId);
    for (int provider = 0; provider < 2; ++provider) {
        writeStringMember(json, mapServiceUrlKeys[provider], mapServiceUrl[provider].toUtf8());
        writeStringMember(json, mapServiceKeyKeys[provider], mapServiceKey[provider].toUtf8());
    }
    // Written only when chosen, so that the built-in address can change with the program.
    if (!updateServer.isEmpty())
        writeStringMember(json, "Update-Server", updateServer.toUtf8());
    // Left out when off, which load() reads back as off.
    if (updateServerHttp)
        writeIntMember(json, "Update-Server-Http", 1);
    json.endObject();
    return json.endWrite() == JsonError::Ok ? Error::Ok : Error::FileError;
}

// Ok means only that the request was queued, not that the port was opened.
ErrorCode AppConfig::setSerialPort(const QString& name)
{
    QMetaObject::invokeMethod(serialWorker(), "setSerialPort", Qt::QueuedConnection, Q_ARG(QString, name));
    return Error::Ok;
}

void AppConfig::setJoystick(const QString& guid)
{
    // An unchanged joystick is not sent to the worker again.
    if (guid == joystickGuid)
        return;
    joystickGuid = guid;
    QMetaObject::invokeMethod(serialWorker(), "setJoystick", Qt::QueuedConnection, Q_ARG(QString, guid));
}

void AppConfig::detectJoysticks()
{
    QMetaObject::invokeMethod(serialWorker(), "detectJoysticks", Qt::QueuedConnection);
}

QObject* AppConfig::serialWorker() const
{
    // Invoking on no object does nothing.
    return services ? services->serialWorker() : nullptr;
}

void AppConfig::queueFindDefaultSerialPort()
{
    QMetaObject::invokeMethod(serialWorker(), "findDefaultSerialPort", Qt::QueuedConnection);
}

void AppConfig::setBitmapExport(const QString& path, int width, int height)
{
    bmpExportPath = path;
    bmpExportWidth = width;
    bmpExportHeight = height;
}

void AppConfig::setOpenDir(const QString& path)
{
    const QFileInfo info(path);
    // For a file its folder is kept: /home/u/a.bin gives /home/u.
    openDir = info.isDir() ? path : info.absolutePath();
}

QString AppConfig::dialogFolder() const
{
    // A relative or empty name would be taken from the working folder.
    const QFileInfo folder(openDir);
    if (!openDir.isEmpty() && folder.isAbsolute() && folder.isDir())
        return openDir;
    return QDir::homePath();
}

// Works on the first two letters of the locale's name: cs_CZ gives cz, de_AT gives de, and C or
// it_IT fall back to en.
QString AppConfig::updatesLanguageCode(const QLocale& locale)
{
    const QString code = locale.name().left(2);
    if (code == QLatin1String("cs"))
        return QStringLiteral("cz");
    if (code == QLatin1String("fr") || code == QLatin1String("de"))
        return code;
    return QStringLiteral("en");
}

QString AppConfig::currentLanguageCode()
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::currentLanguageCode();
}
