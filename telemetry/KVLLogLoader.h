#pragma once

#include "telemetry/LogFileLoader.h"

// Reader of the KVL XML log: one dataStorage element per device with its
// attrDescription parameters and entity sample rows.
class KVLLogLoader : public LogFileLoader
{
    Q_DECLARE_TR_FUNCTIONS(KVLLogLoader)

public:
    explicit KVLLogLoader(QIODevice* device);
    ~KVLLogLoader() override;

    // False when the device is not open, the XML cannot be parsed, or a
    // parameter or row holds what no log holds.
    bool load(TelemetryDataPackage* package) override;
};
