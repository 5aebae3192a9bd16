#pragma once

#include "telemetry/LogFileLoader.h"

// Reader of the native text log: two "#" header lines, definition rows,
// data rows and message rows.
class CSVLogLoader : public LogFileLoader
{
public:
    explicit CSVLogLoader(QIODevice* device);
    ~CSVLogLoader() override;

    // Reads from the device's position to its end; false when it is not
    // open or a row holds a value that no log holds.
    bool load(TelemetryDataPackage* package) override;

private:
    // Reads the lines to the device's end; false when one is refused.
    bool readLines(bool dropReturns);
    // False when the line is refused.
    bool handleLine(const char* line, int length, int lineIndex, QTextCodec* definitionCodec);
};
