#pragma once

#include <QString>
#include <QTypeInfo>
#include <cstdint>

class QDate;
class QTime;
class TelemetryVar;

// One sample: a raw 32-bit integer with a type code and a decimals word, and
// its time in milliseconds from the start of the log. Every other form of the
// sample (number, date, time of day, GPS coordinate, text) is derived on demand.
class TelemetryValue
{
public:
    // Type codes shared by the log formats and live frames.
    enum : int32_t
    {
        DateTimeType = 5, // date when bit 0 of decimals is set, else time of day
        GpsType = 9,
        MessageType = 16 // only in the native log: a message group
    };
    // Flag bits of the decimals word of a GPS coordinate.
    enum : int32_t
    {
        LongitudeFlag = 1,
        SouthWestFlag = 2
    };

    TelemetryValue() = default;
    // Type codes and decimals words beyond 16 bits are held at the nearest
    // 16-bit value: no log format or device produces them.
    TelemetryValue(int32_t type, int32_t decimals, int32_t raw, int64_t timestamp)
        : m_timestamp(timestamp)
        , m_raw(raw)
        , m_type(narrowed(type))
        , m_decimals(narrowed(decimals))
    {
    }
    // A GPS coordinate; flags bit 0 marks a longitude, the sign of degrees sets bit 1.
    TelemetryValue(uint8_t flags, double degrees, int64_t timestamp);
    // A date (type 5, decimals 1).
    TelemetryValue(const QDate& date, int64_t timestamp);
    // A time of day (type 5, decimals 0).
    TelemetryValue(const QTime& time, int64_t timestamp);

    int32_t type() const { return m_type; }
    int32_t decimals() const { return m_decimals; }
    int32_t raw() const { return m_raw; }
    int64_t timestamp() const { return m_timestamp; }
    void setTimestamp(int64_t timestamp) { m_timestamp = timestamp; }

    static bool isNumberType(int32_t type)
    {
        return type == 0 || type == 1 || type == 4 || type == 8 || type == 12;
    }

    // The numeric value: scaled number, month.day for dates, seconds of the day
    // for times, signed degrees for coordinates, 0 for other types.
    double toDouble() const
    {
        if (isNumberType(m_type))
            return scaled(m_raw, m_decimals);
        return derivedDouble();
    }

    // The display text, numbers through the parameter's unit conversion.
    static QString toString(const TelemetryValue& value, const TelemetryVar* var, bool withUnit);

    bool operator<(const TelemetryValue& other) const { return m_timestamp < other.m_timestamp; }

    // raw / 10^decimals, exact for the usual decimal counts.
    static double scaled(int32_t raw, int32_t decimals)
    {
        if (decimals >= 0 && decimals < exactPowerCount)
            return raw / exactPowers[decimals];
        return scaledByAnyPower(raw, decimals);
    }

    // The range of type codes and decimals words a sample holds.
    static constexpr int32_t smallest = INT16_MIN;
    static constexpr int32_t largest = INT16_MAX;

private:
    // Powers of ten that a double holds exactly.
    static constexpr double exactPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    static constexpr int exactPowerCount = int(sizeof(exactPowers) / sizeof(exactPowers[0]));

    static double scaledByAnyPower(int32_t raw, int32_t decimals);
    static int16_t narrowed(int32_t word)
    {
        return int16_t(word < smallest ? smallest : word > largest ? largest : word);
    }
    double derivedDouble() const;

    // Logs hold millions of samples: type and decimals take 16 bits each, so
    // that a sample takes 16 bytes.
    int64_t m_timestamp = 0;
    int32_t m_raw = 0;
    int16_t m_type = 0;
    int16_t m_decimals = 0;
};
static_assert(sizeof(TelemetryValue) == 16, "a sample takes 16 bytes");
Q_DECLARE_TYPEINFO(TelemetryValue, Q_PRIMITIVE_TYPE);
