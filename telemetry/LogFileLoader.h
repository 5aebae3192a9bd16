#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <cstdint>
#include <vector>

class QIODevice;
class QTextCodec;
class TelemetryDataPackage;

// Base of the log file readers: reads a log from a device into a cleared
// package. The loader opens the device when needed and closes it when destroyed.
class LogFileLoader
{
    Q_DECLARE_TR_FUNCTIONS(LogFileLoader)

public:
    // What a row did: taken, passed over as no row of a log, or refused
    // because a value lies outside anything a log holds, which stops the load.
    enum class Row
    {
        Taken,
        Skipped,
        Refused
    };

    explicit LogFileLoader(QIODevice* device);
    virtual ~LogFileLoader();
    LogFileLoader(const LogFileLoader&) = delete;
    LogFileLoader& operator=(const LogFileLoader&) = delete;

    virtual bool load(TelemetryDataPackage* package) = 0;

    // Why the last load failed, naming the line where it stopped; after a
    // load that succeeded, the first line it passed over (empty when none).
    const QString& errorString() const { return m_error; }

    // The date and time that a header text holds as a whole, in local time:
    // ISO 8601, or the system's long format in which the program describes
    // the logs it takes from the transmitter. Invalid for any other text.
    static QDateTime dateInText(const QString& text);

    // Applies one native log row, already split on ";", to the target
    // package; line (counted from 1) names the row in errorString.
    Row parseRow(const QStringList& fields, int line);

protected:
    // One field of a row: bytes inside the row's text.
    struct Field
    {
        const char* data;
        int size;
    };

    // Sets the target package and forgets the previous load's problems.
    void start(TelemetryDataPackage* target);
    // A load that cannot start: the device did not open.
    bool failToOpen();

    // The native row parser over fields of raw bytes; texts of definition rows
    // are decoded with labelCodec, message texts as UTF-8.
    Row parseFields(const Field* fields, int count, QTextCodec* labelCodec, int line);

    // Splits a row on ";" into the reusable field list and parses it.
    Row parseLine(const char* line, int length, QTextCodec* labelCodec, int lineNumber);

    // Gives every parameter room for the samples that the rest of a device of
    // total bytes likely holds, judged by the samples of the consumed bytes.
    void reserveForRest(qint64 consumed, qint64 total);

    // A device id field: ten characters are the low and high halves, anything
    // else the whole id in decimal.
    static uint32_t parseId(const char* data, int size);

    // Notes the first line passed over; a refusal replaces the note.
    Row passOver(int line, const QString& reason);
    Row refuse(int line, const QString& reason);
    void setError(const QString& reason) { m_error = reason; }

    QIODevice* device;
    TelemetryDataPackage* package = nullptr;

private:
    void parseDefinition(const Field* fields, int count, uint32_t id, QTextCodec* labelCodec);

    std::vector<Field> m_fields;
    QString m_error;
    bool m_firstTimeSeen = false;
    int64_t m_latestTime = 0;
};
