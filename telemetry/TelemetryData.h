#pragma once

#include "telemetry/TelemetryDataPackage.h"
#include "telemetry/TelemetrySimplePair.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVector>

class QIODevice;

// The one place where an open log changes: loading a file, a stored log or a
// downloaded package, live recording, bulk collection, cuts and display units.
// Every change is announced by signals that carry a pointer to the model's own
// sensor vector; windows re-resolve their pointers on sensorsChanged.
class TelemetryData : public QObject
{
    Q_OBJECT

public:
    // Loader kinds chosen by file extension.
    enum LogKind
    {
        NativeLog = 0,
        KvlLog = 1,
        NmeaLog = 2
    };

    explicit TelemetryData(QObject* parent = nullptr);

    TelemetryDataPackage& package() { return m_package; }
    const TelemetryDataPackage& package() const { return m_package; }

    // Opens a ".log", ".kvl", ".nmea" or ".txt" file as a new, unsaved log.
    // False for other extensions, for files that cannot be read and for
    // files without a single sample or message; the open log then stays as
    // it was and loadError() says why.
    bool loadLogFile(const QString& path);
    // Reads such a file as loadLogFile does without opening it. The log's
    // date is its own where it carries one, else the file's time.
    bool readLogFile(const QString& path, TelemetryDataPackage* loaded);
    // Loads a log of the given kind from a device; name and date describe it,
    // the date unless the log carries its own.
    bool loadLogDevice(QIODevice* device, int kind, const QString& name, const QDateTime& date);
    // Loads a stored native log text; the result counts as saved.
    bool loadLogData(const QByteArray& text, const QDateTime& date, int logId);
    // Reads it as loadLogData does without opening it.
    bool readLogData(const QByteArray& text, const QDateTime& date, int logId, TelemetryDataPackage* loaded);
    // Makes a log that readLogFile or readLogData accepted the open log:
    // recording stops, times are rebased.
    void openLog(TelemetryDataPackage&& loaded);
    // Why the last load failed.
    const QString& loadError() const { return m_loadError; }
    // Adopts a whole package, flags included.
    void setPackage(const TelemetryDataPackage& package);

signals:
    void sensorsChanged(const QVector<TelemetrySensor>* data);
    void valueAdded(const QVector<TelemetrySensor>* data);
    void loggingStatusChanged(bool status);
    void statusChanged(QString status);
    void logFileLoaded(int logId);

public slots:
    void clearSensors();
    void setLogging(bool loggingEnabled);
    void stopLogging(bool loggingStopped);
    void loadingStarted();
    void loadingFinished(bool updateTimestamps);
    void loadingFinished();
    void setUnit(TelemetrySimplePair sensor, QString unit);
    void removeDataBeforeTimestamp(long timestamp);
    void removeDataAfterTimestamp(long timestamp);
    // Takes one live frame: 8 bytes of receive time (ms since the epoch,
    // little-endian), then the frame bytes. Names, parameters, samples,
    // messages and alarms go into the log; malformed frames change nothing.
    void processTelemetryFrame(const QByteArray& frame);

private:
    // A live frame read and checked against its length (TelemetryFrameDecoder.cpp).
    struct LiveFrame;
    void applyText(const LiveFrame& frame, bool* sensorsAdded, bool* valuesAdded);
    void applyData(const LiveFrame& frame, bool* sensorsAdded, bool* valuesAdded);
    void applyMessage(const LiveFrame& frame);
    void applyAlarm(const LiveFrame& frame);

    // Reads a whole log into a new package; false, with loadError set, when
    // it cannot be read or holds no sample and no message. Only a log that
    // is accepted stores the sensor defaults it brings.
    bool readLog(QIODevice* device, int kind, TelemetryDataPackage* target);
    bool readLogDevice(QIODevice* device, int kind, const QString& name, const QDateTime& date,
        TelemetryDataPackage* loaded);
    // Sorts and rebases every series and the messages, computing the duration.
    void finalizeLog();
    void emitLoaded();

    TelemetryDataPackage m_package;
    QString m_loadError;
    // A frame has set the package's first timestamp since the collection
    // began: 0 is a time stamp too (a recording's first record).
    bool m_frameTimeSeen = false;
};
