#include "telemetry/NmeaInfoSourceLoader.h"

#include "telemetry/TextNumbers.h"

#include <QDateTime>
#include <QGeoCoordinate>
#include <QIODevice>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

constexpr int64_t dayMs = 86400000;
// Longest step back in the time of day that is taken for a sentence out of
// order rather than for the next day.
constexpr int64_t maxStepBackMs = 600000;

int64_t dayOf(int64_t runningTime)
{
    return runningTime >= 0 ? runningTime / dayMs : -((-runningTime - 1) / dayMs) - 1;
}

int64_t timeOfDayOf(int64_t runningTime)
{
    return runningTime - dayOf(runningTime) * dayMs;
}

// The comma-separated fields of a sentence.
struct SentenceFields
{
    static constexpr int capacity = 24;
    struct Span
    {
        const char* data = nullptr;
        int size = 0;
    };

    SentenceFields(const char* data, int size)
    {
        const char* end = data + size;
        const char* start = data;
        for (;;) {
            const char* comma = static_cast<const char*>(std::memchr(start, ',', size_t(end - start)));
            const char* fieldEnd = comma ? comma : end;
            if (count < capacity)
                spans[count] = { start, int(fieldEnd - start) };
            ++count;
            if (!comma)
                break;
            start = comma + 1;
        }
    }

    // Field i, empty when the sentence has fewer fields.
    Span at(int i) const { return i < count && i < capacity ? spans[i] : Span(); }
    char single(int i) const { return at(i).size == 1 ? at(i).data[0] : '\0'; }
    bool has(int i) const { return at(i).size > 0; }
    int64_t integer(int i) const
    {
        int64_t value = 0;
        return parseDecimal(at(i).data, at(i).size, INT32_MIN, INT32_MAX, &value) ? value : 0;
    }
    bool floating(int i, double* value) const { return parseFloating(at(i).data, at(i).size, value); }

    Span spans[capacity];
    int count = 0;
};

// Sentences that carry a time.
enum class TimedSentence
{
    None,
    Gga,
    Gll,
    Rmc,
    Zda
};

TimedSentence timedSentence(const char* data, int size)
{
    if (size < 6 || data[0] != '$')
        return TimedSentence::None;
    const char* type = data + 3;
    if (std::memcmp(type, "GGA", 3) == 0)
        return TimedSentence::Gga;
    if (std::memcmp(type, "GLL", 3) == 0)
        return TimedSentence::Gll;
    if (std::memcmp(type, "RMC", 3) == 0)
        return TimedSentence::Rmc;
    if (std::memcmp(type, "ZDA", 3) == 0)
        return TimedSentence::Zda;
    return TimedSentence::None;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The XOR of the characters between '$' and '*' must match the two hex digits
// after '*'. Returns the position of '*', or -1 when the check fails.
int checkedSentenceEnd(const char* data, int size)
{
    const char* asterisk = static_cast<const char*>(std::memchr(data, '*', size_t(size)));
    if (!asterisk)
        return -1;
    const int at = int(asterisk - data);
    if (at + 2 >= size)
        return -1;
    int sum = 0;
    for (int i = 1; i < at; ++i)
        sum ^= static_cast<signed char>(data[i]);
    const int high = hexDigit(data[at + 1]);
    const int low = hexDigit(data[at + 2]);
    if (high < 0 || low < 0 || high * 16 + low != sum)
        return -1;
    return at;
}

// Three two-digit numbers from six decimal digits; false for any other character.
bool readDigitPairs(const char* data, int pairs[3])
{
    for (int i = 0; i < 3; ++i) {
        const unsigned high = unsigned(data[2 * i]) - '0';
        const unsigned low = unsigned(data[2 * i + 1]) - '0';
        if (high > 9 || low > 9)
            return false;
        pairs[i] = int(high * 10 + low);
    }
    return true;
}

// A time of day "hhmmss" with up to three digits of fractions after a dot.
QTime nmeaTime(const SentenceFields::Span& field)
{
    const char* dot = static_cast<const char*>(std::memchr(field.data, '.', size_t(field.size)));
    const int headSize = dot ? int(dot - field.data) : field.size;
    int pairs[3];
    if (headSize != 6 || !readDigitPairs(field.data, pairs))
        return QTime();
    QTime time(pairs[0], pairs[1], pairs[2]);
    if (!time.isValid() || !dot)
        return time;
    const int fractionSize = std::min(3, field.size - headSize - 1);
    int64_t fraction = 0;
    if (fractionSize > 0 && parseDecimal(dot + 1, fractionSize, 0, INT32_MAX, &fraction))
        time = time.addMSecs(int(fraction) * (fractionSize == 1 ? 100 : fractionSize == 2 ? 10 : 1));
    return time;
}

// A date "ddMMyy" of the years 2000 to 2099; two-digit years are read in the
// 1900s first, so 29 February counts only in years divisible by four.
QDate nmeaDate(const SentenceFields::Span& field)
{
    int pairs[3];
    if (field.size != 6 || !readDigitPairs(field.data, pairs))
        return QDate();
    // 1900 and 2000 differ only in that 2000 is a leap year.
    if (pairs[2] == 0 && pairs[1] == 2 && pairs[0] == 29)
        return QDate();
    return QDate(2000 + pairs[2], pairs[1], pairs[0]);
}

// Whether the text holds "GGA" in any letter case.
bool containsGga(const char* data, int size)
{
    for (int i = 0; i + 2 < size; ++i) {
        if ((data[i] | 0x20) == 'g' && (data[i + 1] | 0x20) == 'g' && (data[i + 2] | 0x20) == 'a')
            return true;
    }
    return false;
}

// GPS, differential (SBAS), RTK fixed and RTK float; not: no fix,
// precise-service, dead reckoning, manual input or simulation.
bool isPositionQuality(int64_t quality)
{
    return quality == 1 || quality == 2 || quality == 4 || quality == 5;
}

// An RMC or GLL sentence whose position is not valid: only the status 'A'
// says it is, and the mode indicator 'N' says it is not.
bool isVoidFix(TimedSentence kind, const SentenceFields& fields)
{
    if (kind == TimedSentence::Rmc)
        return fields.single(2) != 'A' || fields.single(12) == 'N';
    if (kind == TimedSentence::Gll)
        return fields.single(6) != 'A' || fields.single(7) == 'N';
    return false;
}

// A line that begins as an NMEA sentence: '$' and an address of letters and
// digits, at least talker and type.
bool isSentence(const char* data, int size)
{
    int address = 1;
    while (address < size && std::isalnum(static_cast<unsigned char>(data[address])))
        ++address;
    return size > 0 && data[0] == '$' && address > 5
        && (address == size || data[address] == ',' || data[address] == '*');
}

// The time of day that a sentence of the kind gives; invalid when the field
// is empty or not a time.
QTime sentenceTime(TimedSentence kind, const SentenceFields& fields)
{
    const int index = kind == TimedSentence::Gll ? 5 : 1;
    if (kind == TimedSentence::None || !fields.has(index))
        return QTime();
    return nmeaTime(fields.at(index));
}

// The day, month and four-digit year of a ZDA sentence.
QDate zdaDate(const SentenceFields& fields)
{
    int parts[3] = {}; // day, month, year
    for (int i = 0; i < 3; ++i) {
        int64_t value = 0;
        if (fields.has(i + 2)
            && parseDecimal(fields.at(i + 2).data, fields.at(i + 2).size, 0, INT32_MAX, &value))
            parts[i] = int(value);
    }
    return QDate(parts[2], parts[1], parts[0]);
}

// The date that a sentence gives to the fixes of its second: that of a valid
// RMC sentence or of a ZDA sentence; invalid for any other.
QDate sentenceDate(TimedSentence kind, const SentenceFields& fields)
{
    if (kind == TimedSentence::Zda)
        return zdaDate(fields);
    if (kind == TimedSentence::Rmc && !isVoidFix(kind, fields))
        return nmeaDate(fields.at(9));
    return QDate();
}

// What a line tells the look for the date of the second: the date of a
// checked sentence of the second that gives one; decided is set then, and
// for a checked sentence of another second.
QDate dateOfLine(const char* line, int length, int second, bool* decided)
{
    const TimedSentence kind = timedSentence(line, length);
    const int checked = kind == TimedSentence::None ? -1 : checkedSentenceEnd(line, length);
    if (checked < 0)
        return QDate();
    const SentenceFields fields(line, checked);
    const QTime time = sentenceTime(kind, fields);
    if (!time.isValid())
        return QDate();
    if (time.msecsSinceStartOfDay() / 1000 != second) {
        *decided = true;
        return QDate();
    }
    const QDate date = sentenceDate(kind, fields);
    *decided = date.isValid();
    return date;
}

// "dddmm.mmmm" as decimal degrees.
double nmeaDegrees(double value)
{
    double degrees;
    const double minutes = 100.0 * std::modf(value / 100.0, &degrees);
    return degrees + minutes / 60.0;
}

// Sets latitude and longitude from the four fields starting at first.
void readCoordinate(const SentenceFields& fields, int first, QGeoCoordinate* coordinate)
{
    const char latitudeSide = fields.single(first + 1);
    const char longitudeSide = fields.single(first + 3);
    if ((latitudeSide != 'N' && latitudeSide != 'S') || (longitudeSide != 'E' && longitudeSide != 'W'))
        return;
    double latitude;
    double longitude;
    if (!fields.floating(first, &latitude) || !fields.floating(first + 2, &longitude))
        return;
    latitude = nmeaDegrees(latitude);
    if (latitudeSide == 'S')
        latitude = -latitude;
    longitude = nmeaDegrees(longitude);
    if (longitudeSide == 'W')
        longitude = -longitude;
    if (latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0) {
        coordinate->setLatitude(latitude);
        coordinate->setLongitude(longitude);
    }
}

void setValidCoordinate(QGeoPositionInfo* info, const QGeoCoordinate& coordinate)
{
    if (coordinate.type() != QGeoCoordinate::InvalidCoordinate)
        info->setCoordinate(coordinate);
}

void readGga(const SentenceFields& fields, QGeoPositionInfo* info, bool* hasFix)
{
    if (hasFix && fields.has(6))
        *hasFix = fields.integer(6) > 0;
    QGeoCoordinate coordinate;
    readCoordinate(fields, 2, &coordinate);
    // The horizontal accuracy would be the HDOP times the user equivalent range
    // error, which this reader never sets: it is left out.
    double altitude;
    if (fields.has(9) && fields.floating(9, &altitude))
        coordinate.setAltitude(altitude);
    setValidCoordinate(info, coordinate);
}

void readGll(const SentenceFields& fields, QGeoPositionInfo* info, bool* hasFix)
{
    if (hasFix && fields.has(6))
        *hasFix = fields.at(6).data[0] == 'A';
    QGeoCoordinate coordinate;
    readCoordinate(fields, 1, &coordinate);
    setValidCoordinate(info, coordinate);
}

void readRmc(const SentenceFields& fields, QGeoPositionInfo* info, bool* hasFix)
{
    if (hasFix && fields.has(2))
        *hasFix = fields.at(2).data[0] == 'A';
    QGeoCoordinate coordinate;
    readCoordinate(fields, 3, &coordinate);
    double value;
    if (fields.has(7) && fields.floating(7, &value))
        info->setAttribute(QGeoPositionInfo::GroundSpeed, value * 1.852 / 3.6); // knots to m/s
    if (fields.has(8) && fields.floating(8, &value))
        info->setAttribute(QGeoPositionInfo::Direction, value);
    const char variationSide = fields.single(11);
    if ((variationSide == 'E' || variationSide == 'W') && fields.floating(10, &value))
        info->setAttribute(QGeoPositionInfo::MagneticVariation, variationSide == 'W' ? -value : value);
    setValidCoordinate(info, coordinate);
}

// A sentence that carries a time; time is its time of day, invalid when it has none.
void readTimed(
    TimedSentence kind, const SentenceFields& fields, const QTime& time, QGeoPositionInfo* info, bool* hasFix)
{
    switch (kind) {
    case TimedSentence::Gga:
        readGga(fields, info, hasFix);
        break;
    case TimedSentence::Gll:
        readGll(fields, info, hasFix);
        break;
    case TimedSentence::Rmc:
        readRmc(fields, info, hasFix);
        info->setTimestamp(QDateTime(nmeaDate(fields.at(9)), time, Qt::UTC));
        return;
    default:
        // ZDA: date and time without a position.
        info->setTimestamp(QDateTime(zdaDate(fields), time, Qt::UTC));
        return;
    }
    // GGA and GLL: a time of day without a date.
    if (time.isValid())
        info->setTimestamp(QDateTime(QDate(), time, Qt::UTC));
}

} // namespace

NmeaInfoSourceLoader::NmeaInfoSourceLoader(QIODevice* device)
    : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, nullptr)
    , m_device(device)
{
    setDevice(device);
    blockSignals(true);
}

NmeaInfoSourceLoader::~NmeaInfoSourceLoader() = default;

bool NmeaInfoSourceLoader::hasData() const
{
    return hasAhead() || !m_device->atEnd();
}

NmeaPositionInfo NmeaInfoSourceLoader::readPosition()
{
    NmeaPositionInfo result;
    if (m_device->pos() == 0) {
        m_running = false;
        m_dated = false;
        m_hasDates = false;
        m_lastDatedSecond = -1;
        m_sentences = 0;
        m_checkedSentences = 0;
    }
    const int length = readLine();
    if (!isSentence(m_line, length))
        return result;
    ++m_sentences;
    const int end = checkedSentenceEnd(m_line, length);
    if (end < 0)
        return result;
    ++m_checkedSentences;

    bool hasFix = false;
    const SentenceFields fields(m_line, end);
    const SentenceFields::Span first = fields.at(0);
    const TimedSentence kind = timedSentence(m_line, length);
    if (containsGga(first.data, first.size)) {
        const int64_t quality = fields.has(6) ? fields.integer(6) : 0;
        if (!fields.has(7))
            return result;
        const int64_t satellites = fields.integer(7);
        if (satellites <= 3 || !isPositionQuality(quality))
            return result;
        result.satellites = int32_t(satellites);
    } else if (isVoidFix(kind, fields)) {
        return result;
    }
    // The sentences with a time are read here in UTC, without the local-time
    // conversions of the general parser, which cost a file-system call each.
    // A date whose time is missing or damaged would make midnight: the time
    // is taken from the sentence's own field.
    const QTime time = sentenceTime(kind, fields);
    if (kind == TimedSentence::None)
        parsePosInfoFromNmeaData(m_line, length, &result.info, &hasFix);
    else
        readTimed(kind, fields, time, &result.info, &hasFix);
    if (!time.isValid())
        return result;
    const int timeOfDay = time.msecsSinceStartOfDay();
    const QDate date = result.info.timestamp().date();
    if (kind == TimedSentence::Zda && date.isValid()) {
        // No fix of its own, but the date of the fixes of its second, and a
        // place on the clock, so that a file whose fixes all came before it
        // is dated by it. The clock itself stays with the fixes.
        result.time = clockTime(date, timeOfDay);
        result.date = date;
        noteDate(date, timeOfDay);
        return result;
    }
    if (!result.info.coordinate().isValid())
        return result;
    if (date.isValid()) {
        result.time = placeDated(date, timeOfDay);
        result.date = date;
        return result;
    }
    const QDate sameSecond = dateOfSameSecond(timeOfDay);
    if (sameSecond.isValid()) {
        result.time = placeDated(sameSecond, timeOfDay);
        result.date = sameSecond;
        return result;
    }
    if (!m_running) {
        m_running = true;
        m_runningTime = timeOfDay;
    }
    result.time = advanceTime(timeOfDay);
    if (result.time != NmeaPositionInfo::noTime)
        m_lastDatedSecond = -1;
    return result;
}

int NmeaInfoSourceLoader::readLine()
{
    if (!hasAhead()) {
        // Lines read ahead of a position the device was moved away from are not its next ones.
        dropAhead();
        const int length = readDeviceLine(m_line);
        m_lineEnd = m_device->pos();
        return length;
    }
    const AheadLine line = m_aheadLines[m_aheadNext++];
    std::memcpy(m_line, m_ahead + line.offset, size_t(line.length));
    m_lineEnd = line.deviceEnd;
    if (m_aheadNext == m_aheadLines.size())
        dropAhead();
    return line.length;
}

int NmeaInfoSourceLoader::readDeviceLine(char* buffer)
{
    const qint64 length = m_device->readLine(buffer, maxLineBytes + 1);
    if (length <= 0)
        return 0;
    if (length < maxLineBytes || buffer[length - 1] == '\n' || m_device->atEnd())
        return int(length);
    // The rest of a line too long for a sentence is dropped unread.
    char rest[256];
    qint64 part;
    do
        part = m_device->readLine(rest, sizeof(rest));
    while (part > 0 && rest[part - 1] != '\n');
    return 0;
}

bool NmeaInfoSourceLoader::readAhead()
{
    const qint64 reached = m_aheadLines.empty() ? m_lineEnd : m_aheadLines.back().deviceEnd;
    if (reached - m_lineEnd >= lookAheadBytes || m_device->atEnd())
        return false;
    int offset = m_aheadLines.empty() ? 0 : m_aheadLines.back().offset + m_aheadLines.back().length;
    if (offset + maxLineBytes + 1 > int(sizeof(m_ahead))) {
        // The lines parsed since make room: those left move to the front,
        // less than lookAheadBytes of them.
        const int from = m_aheadLines[m_aheadNext].offset;
        std::memmove(m_ahead, m_ahead + from, size_t(offset - from));
        m_aheadLines.erase(m_aheadLines.begin(), m_aheadLines.begin() + std::ptrdiff_t(m_aheadNext));
        m_aheadNext = 0;
        for (AheadLine& line : m_aheadLines)
            line.offset -= from;
        offset -= from;
    }
    const int length = readDeviceLine(m_ahead + offset);
    m_aheadLines.push_back({ offset, length, m_device->pos() });
    return true;
}

bool NmeaInfoSourceLoader::hasAhead() const
{
    return m_aheadNext < m_aheadLines.size() && m_device->pos() == m_aheadLines.back().deviceEnd;
}

void NmeaInfoSourceLoader::dropAhead()
{
    m_aheadLines.clear();
    m_aheadNext = 0;
}

int64_t NmeaInfoSourceLoader::placeDated(const QDate& date, int timeOfDay)
{
    m_runningTime = clockTime(date, timeOfDay);
    m_running = true;
    noteDate(date, timeOfDay);
    return m_runningTime;
}

int64_t NmeaInfoSourceLoader::clockTime(const QDate& date, int timeOfDay)
{
    const int64_t day = date.toJulianDay();
    if (!m_dated) {
        // The first date names the day the clock is on; after undated fixes
        // that is the day on which the clock would have placed this fix.
        int64_t clockDay = 0;
        if (m_running) {
            clockDay = dayOf(m_runningTime);
            if (timeOfDay < timeOfDayOf(m_runningTime) - maxStepBackMs)
                ++clockDay;
        }
        m_dayZero = day - clockDay;
        m_dated = true;
    }
    return (day - m_dayZero) * dayMs + timeOfDay;
}

void NmeaInfoSourceLoader::noteDate(const QDate& date, int timeOfDay)
{
    m_hasDates = true;
    m_lastDatedSecond = timeOfDay / 1000;
    m_lastDate = date;
}

QDate NmeaInfoSourceLoader::dateOfSameSecond(int timeOfDay)
{
    if (timeOfDay / 1000 == m_lastDatedSecond)
        return m_lastDate;
    // Without dates in the file so far, the clock alone places the fix.
    return m_hasDates ? dateAhead(timeOfDay / 1000) : QDate();
}

QDate NmeaInfoSourceLoader::dateAhead(int second)
{
    // The lines looked at are kept for their own parse: the look reads each
    // line once. Reading ahead may move the lines left to the front, so they
    // are counted from the next one to parse.
    for (size_t looked = 0;; ++looked) {
        if (m_aheadNext + looked == m_aheadLines.size() && !readAhead())
            return QDate();
        const AheadLine& line = m_aheadLines[m_aheadNext + looked];
        bool decided = false;
        const QDate date = dateOfLine(m_ahead + line.offset, line.length, second, &decided);
        if (decided)
            return date;
    }
}

int64_t NmeaInfoSourceLoader::advanceTime(int timeOfDay)
{
    int64_t step = timeOfDay - timeOfDayOf(m_runningTime);
    if (step < 0) {
        // A sentence a little behind the last one came out of order; a time
        // of day further back is the next day.
        if (step >= -maxStepBackMs)
            return NmeaPositionInfo::noTime;
        step += dayMs;
    }
    m_runningTime += step;
    return m_runningTime;
}
