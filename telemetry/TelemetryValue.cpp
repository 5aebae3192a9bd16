/*
 * Packs coordinates, dates and times of day into the raw 32-bit word of a sample and unpacks them
 * as numbers or text. The constructors place the fields in separate bit ranges; derivedDouble and
 * toString read the same ranges, so a change of layout must touch both sides. Plain numbers skip
 * the unpacking and are scaled by a power of ten.
 */
#include "telemetry/TelemetryValue.h"

#include "core/DateFormats.h"
#include "telemetry/TelemetryVar.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>

// Whole degrees go to bits 16 to 23 and thousandths of a minute to the low 16: 49.5 becomes 49 and
// 30000. The sign lives only in the decimals word.
TelemetryValue::TelemetryValue(uint8_t flags, double degrees, int64_t timestamp)
    : m_timestamp(timestamp)
    , m_type(GpsType)
    , m_decimals(int16_t(flags | (std::signbit(degrees) ? SouthWestFlag : 0)))
{
    const double magnitude = std::fabs(degrees);
    const double whole = std::floor(magnitude);
    // The remainder keeps the value within its field, since converting an out-of-range double to
    // an integer is undefined.
    const uint32_t wholeBits = uint32_t(std::fmod(whole, 256.0));
    const uint32_t minuteBits = uint32_t(std::fmod(std::trunc((magnitude - whole) * 60000.0 + 0.5), 65536.0));
    m_raw = int32_t(wholeBits << 16 | minuteBits);
}

// 15 March 2024 packs as 15, 3 and 24 from bit 16 down; the year's byte spans 2000 to 2255.
TelemetryValue::TelemetryValue(const QDate& date, int64_t timestamp)
    : m_timestamp(timestamp)
    , m_raw(int32_t(
          uint32_t(date.day()) << 16 | uint32_t(date.month()) << 8 | (uint32_t(date.year() - 2000) & 0xFF)))
    , m_type(DateTimeType)
    , m_decimals(1)
{
}

TelemetryValue::TelemetryValue(const QTime& time, int64_t timestamp)
    : m_timestamp(timestamp)
    , m_raw(int32_t(uint32_t(time.hour()) << 16 | uint32_t(time.minute()) << 8 | uint32_t(time.second())))
    , m_type(DateTimeType)
    , m_decimals(0)
{
}

double TelemetryValue::scaledByAnyPower(int32_t raw, int32_t decimals)
{
    // Compared without negating: -2147483648 has no positive counterpart.
    if (decimals < 0 && decimals > -exactPowerCount)
        return raw * exactPowers[-decimals];
    // Widened to double before the sign changes, so the smallest integer cannot overflow.
    return raw * std::pow(10.0, -double(decimals));
}

double TelemetryValue::derivedDouble() const
{
    const uint32_t bits = uint32_t(m_raw);
    if (m_type == DateTimeType) {
        // Month before day: 15 March yields 3.15.
        if (m_decimals & 1)
            return ((bits >> 8) & 0xFF) + ((bits >> 16) & 0x1F) / 100.0;
        return ((bits >> 16) & 0x1F) * 3600.0 + ((bits >> 8) & 0xFF) * 60.0 + (bits & 0xFF);
    }
    if (m_type == GpsType) {
        const double degrees = ((bits >> 16) & 0xFF) + (bits & 0xFFFF) / 1000.0 / 60.0;
        return (m_decimals & SouthWestFlag) ? -degrees : degrees;
    }
    return 0;
}

QString TelemetryValue::toString(const TelemetryValue& value, const TelemetryVar* var, bool withUnit)
{
    const uint32_t bits = uint32_t(value.m_raw);
    if (value.m_type == DateTimeType) {
        if (value.m_decimals & 1) {
            const QDate date(2000 + int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0x1F));
            return date.toString(longYearDateFormat(QLocale()));
        }
        const QTime time(int((bits >> 16) & 0x1F), int((bits >> 8) & 0xFF), int(bits & 0xFF));
        return time.toString(Qt::TextDate);
    }
    if (value.m_type == GpsType) {
        const double minutes = (bits & 0xFFFF) / 1000.0;
        const int whole = int(((bits >> 16) & 0xFF) + minutes / 60.0);
        const bool southWest = value.m_decimals & SouthWestFlag;
        const QChar hemisphere = (value.m_decimals & LongitudeFlag) ? QLatin1Char(southWest ? 'W' : 'E')
                                                                    : QLatin1Char(southWest ? 'S' : 'N');
        return QStringLiteral("%1\u00B0 %2' %3")
            .arg(whole)
            .arg(QLocale().toString(minutes, 'f', 4))
            .arg(hemisphere);
    }
    // Without a parameter the number stays in its logged unit, and no unit is appended.
    const double number = var ? var->convertValue(value) : value.toDouble();
    QString text = QLocale().toString(number, 'f', value.m_decimals);
    if (withUnit && var)
        text += QLatin1Char(' ') + var->displayUnit();
    return text;
}
