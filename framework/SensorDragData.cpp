/*
 * Packs a sensor id and parameter into drag data and reads them back. toMimeData offers the same
 * pair as binary and as JSON text, and the mere presence of the GPS format marks a GPS sensor.
 * fromMimeData picks the decoder by the requested format and takes the GPS mark from the whole
 * data object, whichever format is read.
 */
#include "framework/SensorDragData.h"

#include "core/Json.h"
#include "telemetry/TelemetryValue.h"
#include "telemetry/TelemetryVar.h"

#include <QDataStream>
#include <QDragMoveEvent>
#include <QMimeData>

SensorDragData::SensorDragData(uint32_t sensorId, int param, bool gps)
    : m_sensorId(sensorId)
    , m_param(uint8_t(param & 0xFF))
    , m_gps(gps)
{
}

SensorDragData::SensorDragData(const TelemetryVar& var)
    : SensorDragData(var.sensorId(), var.param(), var.valueType() == TelemetryValue::GpsType)
{
}

QByteArray SensorDragData::payload() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Four bytes of id, high byte first, then one of parameter: id 258 with parameter 3 gives 00
    // 00 01 02 03.
    stream << qint32(m_sensorId) << qint8(m_param);
    return bytes;
}

QByteArray SensorDragData::jsonText() const
{
    return QStringLiteral("{\"Sensor\":%1,\"Param\":%2}").arg(m_sensorId).arg(uint(m_param)).toUtf8();
}

QMimeData* SensorDragData::toMimeData() const
{
    // It has no parent, so the caller owns it.
    auto* data = new QMimeData;
    const QByteArray bytes = payload();
    const QByteArray text = jsonText();
    data->setData(QString::fromLatin1(SensorFormat), bytes);
    data->setData(QString::fromLatin1(JsonFormat), text);
    data->setData(QString::fromLatin1(TextFormat), text);
    if (m_gps)
        data->setData(QString::fromLatin1(GpsFormat), bytes);
    return data;
}

std::optional<SensorDragData> SensorDragData::fromMimeData(const QMimeData* data, const QString& format)
{
    if (!data || !data->hasFormat(format))
        return std::nullopt;
    const bool gps = data->hasFormat(QString::fromLatin1(GpsFormat));
    if (format == QLatin1String(SensorFormat) || format == QLatin1String(GpsFormat))
        return fromPayload(data->data(format), gps);
    if (format == QLatin1String(JsonFormat) || format == QLatin1String(TextFormat))
        return fromJsonText(data->data(format), gps);
    return std::nullopt;
}

std::optional<SensorDragData> SensorDragData::fromPayload(const QByteArray& bytes, bool gps)
{
    // Longer input is refused as well as shorter.
    if (bytes.size() != PayloadSize)
        return std::nullopt;
    QDataStream stream(bytes);
    qint32 id = 0;
    qint8 param = 0;
    stream >> id >> param;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    // The unsigned casts undo the signed stream types: parameter 200 is written as -56 and read
    // back as 200.
    return SensorDragData(uint32_t(id), uint8_t(param), gps);
}

std::optional<SensorDragData> SensorDragData::fromJsonText(const QByteArray& text, bool gps)
{
    Json json;
    JsonByteArrayReader reader(text);
    if (json.parse(reader) != JsonError::Ok)
        return std::nullopt;
    const JsonObject* object = json.root().asObject();
    // Ids above 2^31 come back wrapped to the same 32 bits.
    const qint32* id = jsonGetInt("Sensor", object);
    const qint32* param = jsonGetInt("Param", object);
    // The range is checked here because the constructor keeps only the low eight bits and would
    // turn 256 into 0. A negative id is accepted, being a large one that wrapped.
    if (!id || !param || *param < 0 || *param > 0xFF)
        return std::nullopt;
    return SensorDragData(uint32_t(*id), *param, gps);
}

void SensorDragData::acceptDrag(QDragMoveEvent* event, const char* format)
{
    if (event->mimeData()->hasFormat(QLatin1String(format)))
        event->acceptProposedAction();
    else
        event->ignore();
}
