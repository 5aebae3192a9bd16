#pragma once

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
public:
    explicit LogFileLoader(QIODevice* device);
    virtual ~LogFileLoader();
    LogFileLoader(const LogFileLoader&) = delete;
    LogFileLoader& operator=(const LogFileLoader&) = delete;

    virtual bool load(TelemetryDataPackage* package) = 0;

    // Applies one native log row, already split on ";", to the target package.
    void parseRow(const QStringList& fields);

protected:
    // One field of a row: bytes inside the row's text.
    struct Field
    {
        const char* data;
        int size;
    };

    // The native row parser over fields of raw bytes; texts of definition rows
    // are decoded with labelCodec, message texts as UTF-8.
    void parseFields(const Field* fields, int count, QTextCodec* labelCodec);

    // Splits a row on ";" into the reusable field list and parses it.
    void parseLine(const char* line, int length, QTextCodec* labelCodec);

    // A device id field: ten characters are the low and high halves, anything
    // else the whole id in decimal.
    static uint32_t parseId(const char* data, int size);

    QIODevice* device;
    TelemetryDataPackage* package = nullptr;

private:
    void parseDefinition(const Field* fields, int count, uint32_t id, QTextCodec* labelCodec);

    std::vector<Field> m_fields;
};
