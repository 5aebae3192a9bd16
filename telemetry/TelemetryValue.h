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
    TelemetryValue(int32_t type, int32_t decimals, int32_t raw, int64_t timestamp)
        : m_type(type)
        , m_decimals(decimals)
        , m_raw(raw)
    {
        setTimestamp(timestamp);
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
    int64_t timestamp() const { return int64_t(uint64_t(m_timeHigh) << 32 | m_timeLow); }
    void setTimestamp(int64_t timestamp)
    {
        m_timeLow = uint32_t(uint64_t(timestamp));
        m_timeHigh = uint32_t(uint64_t(timestamp) >> 32);
    }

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

    bool operator<(const TelemetryValue& other) const { return timestamp() < other.timestamp(); }

    // raw / 10^decimals, exact for the usual decimal counts.
    static double scaled(int32_t raw, int32_t decimals);

private:
    double derivedDouble() const;

    int32_t m_type = 0;
    int32_t m_decimals = 0;
    int32_t m_raw = 0;
    // The time in two halves: without a 64-bit member the record needs no
    // padding and takes 20 bytes instead of 24, which long logs feel.
    uint32_t m_timeLow = 0;
    uint32_t m_timeHigh = 0;
};
static_assert(sizeof(TelemetryValue) == 20, "a sample takes five 32-bit words");
Q_DECLARE_TYPEINFO(TelemetryValue, Q_PRIMITIVE_TYPE);
