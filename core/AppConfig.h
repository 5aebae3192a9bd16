#pragma once

#include "core/ErrorCode.h"
#include "core/GPSPoint.h"

#include <QByteArray>
#include <QString>
#include <QVersionNumber>

class DatabaseManager;
class QLocale;
class QNetworkAccessManager;
class QObject;
class QStyle;
class QThread;
class SerialPortWrapper;
class ServerTextReader;
class ServiceHooks;

// The one process-wide settings object and holder of the long-lived services:
// the library database, the serial thread with its worker, the shared
// network access manager and the reader of server text. Built on first use, destroyed at process exit. The
// services are created, handed over and released by the program's start-up.
class AppConfig
{
public:
    static AppConfig& instance();

    // The writable application-data folder (database, settings, logs, caches).
    static QString dataFolder();
    // The downloaded firmware catalogue "updates.sqlite" in the data folder.
    static QString firmwareCataloguePath();
    // Creates the data folder and its "Export" folder; false when one is missing after.
    static bool ensureDataFolders();

    // Reads "config.jsn" from the given folder.
    ErrorCode load(const QString& folder);
    // Writes "config.jsn" to configPath.
    ErrorCode save();

    ErrorCode setSerialPort(const QString& name);
    void setJoystick(const QString& guid);
    void detectJoysticks();
    void setBitmapExport(const QString& path, int width, int height);
    void setOpenDir(const QString& path);
    // Where the log, track and table file dialogs start: the folder of the
    // file chosen last, or the user's home folder before the first choice
    // and when that folder is gone, never the program's working folder.
    QString dialogFolder() const;

    // Language of the firmware catalogue's localised texts.
    static QString updatesLanguageCode(const QLocale& locale);
    // Language of catalogue texts and device definitions.
    static QString currentLanguageCode();

    QString configPath;
    QVersionNumber version;
    QThread* serialThread = nullptr;
    SerialPortWrapper* serial = nullptr;
    QString openDir;
    QString exportDir;
    GPSPoint mapCenter { 50.0875, 14.4214 };
    int mapZoom = 15;
    // Base address (scheme and host) and API key of each map imagery service,
    // indexed by provider, as config.jsn holds them; the environment may
    // override them for a run without changing the file.
    QString mapServiceUrl[2];
    QString mapServiceKey[2];
    QByteArray winState; // percent-encoded by the main window
    QByteArray winGeometry; // percent-encoded by the main window
    QString joystickGuid;
    QString bmpExportPath;
    int bmpExportWidth = 640;
    int bmpExportHeight = 480;
    bool autoUpdate = true;
    // Base address of the update server; empty for the built-in one.
    QString updateServer;
    // Allows plain http to an update server that is not this machine.
    bool updateServerHttp = false;
    int modelId = 0;
    DatabaseManager* database = nullptr;
    bool configLoaded = false;
    bool databaseOk = false;
    // Why the library could not be brought up to date with these settings.
    QString databaseUpdateFailure;
    QStyle* style = nullptr;
    QNetworkAccessManager* network = nullptr;
    // Reads the servers' texts for the windows, off their thread.
    ServerTextReader* serverText = nullptr;
    // Set with the services; without them the settings reach no worker or database.
    ServiceHooks* services = nullptr;

private:
    AppConfig();
    ~AppConfig() = default;
    AppConfig(const AppConfig&) = delete;
    AppConfig& operator=(const AppConfig&) = delete;

    static QString defaultExportDir();
    QObject* serialWorker() const;
    void queueFindDefaultSerialPort();
};
