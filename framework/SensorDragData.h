#pragma once

#include "telemetry/TelemetrySimplePair.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class QDragMoveEvent;
class QMimeData;
class TelemetryVar;

// The payload of one sensor parameter dragged out of the sensor tree. The
// chart and the data table read the binary format, the map window the GPS
// format, the QML views the JSON text. The binary formats hold 5 bytes: the
// sensor id as a big-endian 32-bit integer, then the parameter's low byte.
// The text formats hold {"Sensor":<unsigned id>,"Param":<0..255>}.
class SensorDragData
{
public:
    static constexpr char SensorFormat[] = "application/x-voltrimsensor";
    static constexpr char GpsFormat[] = "application/x-voltrim-gps";
    static constexpr char JsonFormat[] = "text/json";
    static constexpr char TextFormat[] = "text/plain";
    static constexpr int PayloadSize = 5;

    SensorDragData(uint32_t sensorId, int param, bool gps);
    // The payload of a parameter; GPS coordinates also carry the GPS format.
    explicit SensorDragData(const TelemetryVar& var);

    uint32_t sensorId() const { return m_sensorId; }
    // The parameter number as carried: its low byte, 0 to 255.
    uint8_t param() const { return m_param; }
    bool isGps() const { return m_gps; }
    // The parameter's key for lookups in the open log (TelemetryDataPackage::findVar).
    TelemetrySimplePair pair() const { return TelemetrySimplePair(m_sensorId, m_param); }

    QByteArray payload() const;
    QByteArray jsonText() const;
    // A new object with every format of this payload; the caller owns it.
    QMimeData* toMimeData() const;

    // Reads one format of dragged data; nothing when the data lacks the format
    // or its content is malformed. The GPS flag tells whether the data also
    // offers the GPS format.
    static std::optional<SensorDragData> fromMimeData(const QMimeData* data, const QString& format);
    // Accepts the proposed action of a drag (entering or moving) that carries
    // the format, and ignores any other.
    static void acceptDrag(QDragMoveEvent* event, const char* format);
    // Exactly 5 bytes.
    static std::optional<SensorDragData> fromPayload(const QByteArray& bytes, bool gps);
    // An object with integer members "Sensor" and "Param", the latter 0 to 255.
    static std::optional<SensorDragData> fromJsonText(const QByteArray& text, bool gps);

private:
    uint32_t m_sensorId = 0;
    uint8_t m_param = 0;
    bool m_gps = false;
};
