// The live-frame part of TelemetryData: frames from the serial link (bus
// telemetry answers, terminal items) become names, parameters, samples,
// messages and alarms of the open log.

#include "telemetry/TelemetryData.h"

#include "core/TelemetryFrame.h"
#include "telemetry/SensorDefaultsLookup.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QtEndian>

#include <cstring>

Q_LOGGING_CATEGORY(lcLive, "voltrim.telemetry")

namespace {

// Frames are read from a copy of this size; no valid frame needs more than 72 bytes.
constexpr int WorkBufferSize = 96;
constexpr int HeadSize = 8; // f[0] to f[7]: start, type, kind and length, id, header byte
constexpr int TextStart = 10; // label and message texts start at f[10]
constexpr int MaxLabel = 14;
constexpr int MaxUnit = 4;
constexpr int MaxSamples = 15;
constexpr int ItemLimitOffset = 6; // items end where o + 6 reaches the length field
constexpr qint64 AlarmRepeatMs = 1500;
constexpr quint8 AlarmMark = '#';

enum FrameKind
{
    TextFrame = 0,
    DataFrame = 1,
    MessageFrame = 2,
    EmptyFrame = 3,
    AlarmFrame
};

struct Sample
{
    int param = 0;
    int type = 0;
    int decimals = 0;
    qint32 raw = 0;
};

int valueWidth(int type)
{
    return type == 0 ? 1 : type <= 3 ? 2 : type <= 7 ? 3 : type <= 11 ? 4 : 5;
}

// The value bytes of one sample: a magnitude, two decimals bits and a sign bit
// on top; the widest type carries a plain signed raw value and a decimals byte.
void decodeValue(const quint8* bytes, Sample* sample)
{
    const int width = valueWidth(sample->type);
    if (width == 5) {
        sample->raw = qFromLittleEndian<qint32>(bytes);
        sample->decimals = (bytes[4] >> 5) & 0x03;
        return;
    }
    if (sample->type == 2 || sample->type == 3)
        return; // two bytes that carry no value
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value |= quint32(bytes[i]) << (8 * i);
    const int magnitudeBits = 8 * width - 3;
    const qint32 magnitude = qint32(value & ((1u << magnitudeBits) - 1));
    sample->decimals = int((value >> magnitudeBits) & 0x03);
    sample->raw = (value >> (8 * width - 1)) ? magnitude - (qint32(1) << magnitudeBits) : magnitude;
}

// A frame's time in the log: frames received just before the record click
// still reach the log after it and belong to its start.
qint64 logTime(const TelemetryDataPackage& package, qint64 receiveTime)
{
    return qMax<qint64>(0, receiveTime - package.startOffset());
}

bool isLabelByte(quint8 byte)
{
    return byte >= 32 && byte <= 126;
}

bool isUnitByte(quint8 byte)
{
    return isLabelByte(byte) || byte == 0xB0 || byte == 0xDF;
}

} // namespace

struct TelemetryData::LiveFrame
{
    // Reads and checks the whole frame; false when it is longer than the work
    // buffer, shorter than the fields it announces, or a text holds a byte
    // that no label or unit may hold. Such a frame must change nothing.
    bool read(const QByteArray& data);

    qint64 time = 0;
    int kind = EmptyFrame;
    quint32 id = 0;
    bool telemetry = false; // a telemetry or an alarm frame; others are ignored
    // Text frame.
    int param = 0;
    QString label;
    QString unit;
    // Data frame.
    Sample samples[MaxSamples];
    int sampleCount = 0;
    // Message frame.
    quint8 extra = 0;
    int messageClass = 0;
    QString text;
    // Alarm frame.
    quint8 alarmChar = 0;

private:
    bool readText(const quint8* f, int n);
    bool readData(const quint8* f, int n, int length);
    bool readMessage(const quint8* f, int n);
};

bool TelemetryData::LiveFrame::read(const QByteArray& data)
{
    const int n = data.size() - TelemetryFrame::TimeSize;
    if (n < 3 || n > WorkBufferSize)
        return false;
    quint8 f[WorkBufferSize];
    std::memcpy(f, data.constData() + TelemetryFrame::TimeSize, size_t(n));
    time = TelemetryFrame::receiveTime(data);

    if ((f[1] & 0x0F) != 0x0F) {
        if (f[2] != AlarmMark)
            return true; // neither telemetry nor alarm: ignored
        if (n < 4)
            return false;
        telemetry = true;
        kind = AlarmFrame;
        alarmChar = f[3];
        return true;
    }
    if (n < HeadSize)
        return false;
    if (TelemetryFrame::isScrambled(f, n))
        TelemetryFrame::descramble(f + 2, n - 2);
    telemetry = true;
    kind = f[2] >> 6;
    id = qFromLittleEndian<quint32>(f + 3);
    switch (kind) {
    case TextFrame:
        return readText(f, n);
    case DataFrame:
        return readData(f, n, f[2] & 0x3F);
    case MessageFrame:
        return readMessage(f, n);
    default:
        return true;
    }
}

bool TelemetryData::LiveFrame::readText(const quint8* f, int n)
{
    if (n < TextStart)
        return false;
    const int labelField = f[9] >> 3;
    const int labelLength = qMin(labelField, MaxLabel);
    const int unitLength = qMin(f[9] & 0x07, MaxUnit);
    // The unit starts after the whole label field, even past the 14 characters read.
    const int unitStart = TextStart + labelField;
    if (TextStart + labelLength > n || (unitLength > 0 && unitStart + unitLength > n))
        return false;
    for (int i = 0; i < labelLength; ++i) {
        if (!isLabelByte(f[TextStart + i]))
            return false;
    }
    for (int i = 0; i < unitLength; ++i) {
        if (!isUnitByte(f[unitStart + i]))
            return false;
    }
    param = f[8];
    label = QString::fromLatin1(reinterpret_cast<const char*>(f + TextStart), labelLength);
    unit = QString::fromLatin1(reinterpret_cast<const char*>(f + unitStart), unitLength);
    return true;
}

bool TelemetryData::LiveFrame::readData(const quint8* f, int n, int length)
{
    if (length <= ItemLimitOffset)
        return true; // no items
    int offset = 0;
    while (sampleCount < MaxSamples) {
        int position = HeadSize + offset;
        if (position >= n)
            return false;
        Sample& sample = samples[sampleCount];
        sample.param = f[position] >> 4;
        sample.type = f[position] & 0x0F;
        ++position;
        if (sample.param == 0) {
            if (position >= n)
                return false;
            sample.param = f[position++];
        }
        if (position + valueWidth(sample.type) > n)
            return false;
        decodeValue(f + position, &sample);
        offset = position + valueWidth(sample.type) - HeadSize;
        ++sampleCount;
        if (offset + ItemLimitOffset >= length)
            break;
    }
    return true;
}

bool TelemetryData::LiveFrame::readMessage(const quint8* f, int n)
{
    if (n < TextStart)
        return false;
    const int textLength = f[9] & 0x1F;
    if (TextStart + textLength > n)
        return false;
    extra = f[8];
    messageClass = f[9] >> 5;
    text = QString::fromUtf8(reinterpret_cast<const char*>(f + TextStart), textLength);
    return true;
}

void TelemetryData::processTelemetryFrame(const QByteArray& frame)
{
    LiveFrame live;
    if (!live.read(frame))
        return;
    if (!m_frameTimeSeen || m_package.m_firstTimestamp > live.time) {
        m_package.m_firstTimestamp = live.time;
        m_frameTimeSeen = true;
    }
    if (!live.telemetry)
        return;

    bool sensorsAdded = false;
    bool valuesAdded = false;
    switch (live.kind) {
    case TextFrame:
        applyText(live, &sensorsAdded, &valuesAdded);
        break;
    case DataFrame:
        applyData(live, &sensorsAdded, &valuesAdded);
        break;
    case MessageFrame:
        applyMessage(live);
        break;
    case AlarmFrame:
        applyAlarm(live);
        break;
    default:
        break;
    }
    if (m_package.m_loading)
        return;
    if (sensorsAdded)
        emit sensorsChanged(&m_package.m_sensors);
    if (valuesAdded)
        emit valueAdded(&m_package.m_sensors);
}

void TelemetryData::applyText(const LiveFrame& frame, bool* sensorsAdded, bool* valuesAdded)
{
    SensorVector& sensors = m_package.m_sensors;
    TelemetrySensor* sensor = m_package.sensorById(frame.id);
    if (frame.param == 0) {
        if (sensor) {
            sensor->setName(frame.label);
        } else {
            if (m_package.m_logging)
                sensors.append(TelemetrySensor(frame.id, frame.label));
            *valuesAdded = true;
        }
        storeDeviceName(frame.id, frame.label);
        return;
    }

    if (!sensor) {
        // Parameters of devices that the log does not hold yet are learnt only while recording.
        if (!m_package.m_logging)
            return;
        SensorDefaults device;
        if (!storedDefaults(frame.id, 0, &device)) {
            // A device the sensors table does not know: nothing is stored for it.
            sensors.append(TelemetrySensor(frame.id, QCoreApplication::translate("QObject", "Sensor")));
            TelemetryVar var(frame.param, frame.label, frame.unit);
            SensorDefaults stored;
            if (storedDefaults(frame.id, frame.param, &stored))
                applyStoredConversion(var, stored);
            sensors.last().addVar(var, true);
            *sensorsAdded = true;
            return;
        }
        sensors.append(TelemetrySensor(frame.id, device.label));
        sensor = &sensors.last();
        *sensorsAdded = true;
    }

    if (TelemetryVar* var = sensor->varByParam(frame.param)) {
        var->setLabel(frame.label);
        *valuesAdded = true;
        return;
    }
    sensor->addVar(varWithStoredDefaults(frame.id, frame.param, frame.label, frame.unit), true);
    *sensorsAdded = true;
}

void TelemetryData::applyData(const LiveFrame& frame, bool* sensorsAdded, bool* valuesAdded)
{
    if (!m_package.m_logging)
        return;
    const qint64 time = logTime(m_package, frame.time);
    for (int i = 0; i < frame.sampleCount; ++i) {
        const Sample& sample = frame.samples[i];
        // Data frames add only what the log or the sensors table knows.
        TelemetrySensor* sensor = m_package.sensorById(frame.id);
        if (!sensor) {
            SensorDefaults device;
            if (!storedDefaults(frame.id, 0, &device))
                continue;
            m_package.m_sensors.append(TelemetrySensor(frame.id, device.label));
            sensor = &m_package.m_sensors.last();
            *sensorsAdded = true;
        }
        TelemetryVar* var = sensor->varByParam(sample.param);
        if (!var) {
            SensorDefaults stored;
            if (!storedDefaults(frame.id, sample.param, &stored))
                continue;
            TelemetryVar added(stored.param, stored.label, stored.unit);
            applyStoredConversion(added, stored);
            sensor->addVar(added, true);
            var = sensor->varByParam(sample.param);
            *sensorsAdded = true;
        }
        var->addValue(TelemetryValue(sample.type, sample.decimals, sample.raw, time), true);
        m_package.m_duration = double(time);
        *valuesAdded = true;
    }
}

void TelemetryData::applyMessage(const LiveFrame& frame)
{
    if (m_package.m_logging) {
        const qint64 time = logTime(m_package, frame.time);
        m_package.m_alarms.append(
            TelemetryAlarm(frame.id, time, frame.text.trimmed(), frame.extra, frame.messageClass));
        m_package.m_duration = double(time);
    }
    qCDebug(lcLive).noquote() << frame.text;
    if (!m_package.m_loading)
        emit statusChanged(frame.text);
}

void TelemetryData::applyAlarm(const LiveFrame& frame)
{
    const qint64 time = logTime(m_package, frame.time);
    const TelemetryAlarm alarm(time, frame.alarmChar);
    qCDebug(lcLive).noquote() << alarm.text();
    if (m_package.m_logging) {
        // A repeated alarm is stored about once every 1.5 s.
        if (alarm.alarmChar == 0 || alarm.alarmChar != m_package.m_lastAlarmChar
            || time > m_package.m_lastAlarmTime + AlarmRepeatMs) {
            m_package.m_alarms.append(alarm);
            m_package.m_lastAlarmChar = alarm.alarmChar;
            m_package.m_lastAlarmTime = time;
        }
        m_package.m_duration = double(time);
    }
    if (!m_package.m_loading)
        emit statusChanged(alarm.text());
}
