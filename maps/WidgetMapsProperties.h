#pragma once

#include "maps/engine/MapProperties.h"

#include <QColor>
#include <QDialog>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QPushButton;
class QSpinBox;
class TelemetryVar;
class WidgetManager;

// The map window's non-modal "Map properties": the position parameters, the
// time window of the drawn route and the colours by value. Every change is
// sent at once, so the map shows it while the dialog is open; Cancel sends
// the properties as they were when the dialog opened.
class WidgetMapsProperties : public QDialog
{
    Q_OBJECT

public:
    WidgetMapsProperties(WidgetManager* owner, QWidget* parent = nullptr);

    // Loads the dialog; called before every showing.
    void setProperties(const MapProperties& properties);
    const MapProperties& properties() const { return edited; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void propertiesUpdated(MapProperties properties);

public slots:
    void openMinColorDialog();
    void openMidColorDialog();
    void openMaxColorDialog();
    void setMinColor(QColor color);
    void setMidColor(QColor color);
    void setMaxColor(QColor color);
    void setMinColorValue();
    void setMidColorValue();
    void setMaxColorValue();
    void setLatitudeSensor(int comboIndex);
    void setLongitudeSensor(int comboIndex);
    void setAltitudeSensor(int comboIndex);
    void sensorsChanged();
    void accept() override;
    void reject() override;

private:
    enum Kind
    {
        LatitudeKind,
        LongitudeKind,
        ValueKind
    };
    enum Level
    {
        Min,
        Mid,
        Max
    };

    void fillSensorCombo(QComboBox* combo, Kind kind, const TelemetrySimplePair& current);
    void setPositionSensor(Kind kind, int comboIndex);
    void fillValueRange();
    void updateColorButtons();
    void updateValueSuffix();
    void openColorDialog(Level level);
    QColor& colorOf(Level level);
    void setColor(Level level, const QColor& color);
    void setRestrictEnabled(bool enabled);
    void send();
    const TelemetryVar* valueVar() const;

    MapProperties edited;
    MapProperties opening;
    WidgetManager* owner = nullptr;
    QComboBox* latitudeCombo = nullptr;
    QComboBox* longitudeCombo = nullptr;
    QComboBox* valueCombo = nullptr;
    QCheckBox* restrictCheck = nullptr;
    QSpinBox* secondsSpin = nullptr;
    QCheckBox* colorCheck = nullptr;
    QColor savedColors[3];
    QColorDialog* colorDialogs[3] = {};
    QPushButton* colorButtons[3] = {};
    QSpinBox* valueSpins[3] = {};
    bool updating = false;
};
