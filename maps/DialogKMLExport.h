#pragma once

#include "telemetry/TelemetrySensor.h"
#include "telemetry/TelemetrySimplePair.h"

#include <QDialog>
#include <QIcon>

class QComboBox;
class QDialogButtonBox;
class WidgetManager;

// "KML Export Properties": the parameters that carry latitude, longitude and
// altitude, proposed from the open log's parameters. OK is enabled while all
// three have a choice.
class DialogKMLExport : public QDialog
{
    Q_OBJECT

public:
    enum Kind
    {
        Latitude = 1,
        Longitude = 2,
        Altitude = 3
    };

    DialogKMLExport(WidgetManager* owner, QWidget* parent = nullptr);

    // The chosen parameter of a kind; (0, 0) for another kind or an item without one.
    TelemetrySimplePair selectedSensor(int kind) const;
    static QIcon sensorIcon(const TelemetryVar& var);

public slots:
    void checkEnabled();

private:
    void fillSensorCombo(const SensorVector& sensors, QComboBox* combo, int kind);
    QComboBox* comboOf(int kind) const;

    WidgetManager* owner = nullptr;
    QComboBox* comboLat = nullptr;
    QComboBox* comboLon = nullptr;
    QComboBox* comboAlt = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
