/*
 * Turns rows of fields into the devices, parameters, samples and messages of a telemetry package,
 * for the readers built on it. A load begins with start(), which sets the package that later calls
 * write to. parseLine() cuts raw bytes and parseRow() converts text fields, and both end in
 * parseFields(), where a row time of 0 leads to parseDefinition() and another time to samples or a
 * message. The time range seen so far is carried from row to row. passOver() notes a problem and
 * lets reading go on, while refuse() makes the row's result tell the caller to stop.
 */
#include "telemetry/LogFileLoader.h"

#include "telemetry/NativeLogFormat.h"
#include "telemetry/SensorDefaultsLookup.h"
#include "telemetry/TelemetryDataPackage.h"
#include "telemetry/TextNumbers.h"

#include <QIODevice>
#include <QLocale>
#include <QTextCodec>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Fields that are not numbers, overflow included, read as 0.
int64_t parseInteger(const char* data, int size, int64_t minimum, int64_t maximum)
{
    int64_t value = 0;
    return parseDecimal(data, size, minimum, maximum, &value) ? value : 0;
}

int32_t parseInt(const char* data, int size)
{
    return int32_t(
        parseInteger(data, size, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t parseLong(const char* data, int size)
{
    return parseInteger(data, size, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

QString decodedText(QTextCodec* codec, const char* data, int size)
{
    return codec->toUnicode(data, size).trimmed();
}

bool isBlank(const char* data, int size)
{
    for (int i = 0; i < size; ++i) {
        // Without the cast a byte above 127 could turn negative and be looked up as a different
        // character.
        if (!QChar::isSpace(uchar(data[i])))
            return false;
    }
    return true;
}

// Numbers of type 0 and 1 are 8-bit and 16-bit quantities in the log formats.
int32_t narrowed(int32_t type, int64_t value)
{
    // The low bits are read as a signed number: 200 of type 0 becomes -56, and 40000 of type 1
    // becomes -25536.
    if (type == 0)
        return int8_t(uint8_t(value));
    if (type == 1)
        return int16_t(uint16_t(value));
    return int32_t(uint32_t(value));
}

} // namespace

LogFileLoader::LogFileLoader(QIODevice* device)
    : device(device)
{
    // A device already open for reading keeps its mode and position. A failed open is not reported
    // here; load() finds the device closed and calls failToOpen().
    if (!device->isOpen() || !device->isReadable()) {
        if (device->isOpen())
            device->close();
        device->open(QIODevice::ReadOnly | QIODevice::Text);
    }
}

LogFileLoader::~LogFileLoader()
{
    // This also closes a device that the caller had opened, so the device must outlive the loader.
    device->close();
}

void LogFileLoader::start(TelemetryDataPackage* target)
{
    package = target;
    m_error.clear();
    // m_latestTime needs no reset, as it is read only once this flag is set.
    m_firstTimeSeen = false;
}

bool LogFileLoader::failToOpen()
{
    m_error = device->errorString();
    return false;
}

LogFileLoader::Row LogFileLoader::passOver(int line, const QString& reason)
{
    // The first row passed over keeps its message, while refuse() replaces it, since that is what
    // ended the load.
    if (m_error.isEmpty())
        m_error = tr("line %1: %2").arg(line).arg(reason);
    return Row::Skipped;
}

LogFileLoader::Row LogFileLoader::refuse(int line, const QString& reason)
{
    m_error = tr("line %1: %2").arg(line).arg(reason);
    return Row::Refused;
}

QDateTime LogFileLoader::dateInText(const QString& text)
{
    // The second attempt follows the system's locale, so the same text may be a date on one
    // machine and not on another.
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QLocale::system().toDateTime(text, QLocale::LongFormat);
    return date.isValid() ? date.toLocalTime() : QDateTime();
}

uint32_t LogFileLoader::parseId(const char* data, int size)
{
    if (size == NativeLogFormat::idFieldLength) {
        const auto half = [](const char* digits) {
            return uint32_t(
                parseInteger(digits, NativeLogFormat::idHalfDigits, 0, std::numeric_limits<uint32_t>::max()));
        };
        // The second half of the field is the upper 16 bits: halves of 5 and 2 give 2 * 65536 + 5
        // = 131077. A field of another length is read as one plain number.
        return (half(data + NativeLogFormat::idHalfDigits) << 16) | (half(data) & 0xFFFF);
    }
    return uint32_t(parseInteger(data, size, 0, std::numeric_limits<uint32_t>::max()));
}

LogFileLoader::Row LogFileLoader::parseRow(const QStringList& fields, int line)
{
    // These arrays own the text that the spans point to, so they must live until parseFields()
    // returns.
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(fields.size()));
    std::vector<Field> spans;
    spans.reserve(size_t(fields.size()));
    for (const QString& field : fields) {
        bytes.push_back(field.toUtf8());
        spans.push_back({ bytes.back().constData(), bytes.back().size() });
    }
    return parseFields(spans.data(), int(spans.size()), QTextCodec::codecForMib(106), line);
}

LogFileLoader::Row LogFileLoader::parseLine(
    const char* line, int length, QTextCodec* labelCodec, int lineNumber)
{
    // Fields are a few bytes long: a plain walk beats a library call per
    // field, and writing each field straight into the list beats appending a
    // finished one.
    if (m_fields.size() < size_t(length) + 1)
        m_fields.resize(size_t(length) + 1);
    // A line of nothing but separators has length + 1 fields, so the list cannot overflow. It is
    // kept between lines and never shrinks; entries past the count passed on are left over from
    // earlier lines.
    Field* field = m_fields.data();
    const char* end = line + length;
    const char* start = line;
    for (const char* p = line; p < end; ++p) {
        if (*p == ';') {
            field->data = start;
            field->size = int(p - start);
            ++field;
            start = p + 1;
        }
    }
    // The last field has no separator behind it. An empty line therefore yields one empty field,
    // and a line ending in a separator yields an empty last one.
    field->data = start;
    field->size = int(end - start);
    ++field;
    return parseFields(m_fields.data(), int(field - m_fields.data()), labelCodec, lineNumber);
}

LogFileLoader::Row LogFileLoader::parseFields(
    const Field* fields, int count, QTextCodec* labelCodec, int line)
{
    if (count < 1)
        return Row::Taken;
    int64_t time = 0;
    if (!parseDecimal(fields[0].data, fields[0].size, std::numeric_limits<int64_t>::min(),
            std::numeric_limits<int64_t>::max(), &time)) {
        if (count == 1 && isBlank(fields[0].data, fields[0].size))
            return Row::Taken; // an empty line
        return passOver(line, tr("not a native log row"));
    }
    // Bounding each time first keeps the difference taken below within twice maxTime.
    if (time < -NativeLogFormat::maxTime || time > NativeLogFormat::maxTime)
        return refuse(line, tr("the time %1 lies outside any log").arg(time));
    // The earliest time is the log's start, also when it is negative.
    if (time != 0) {
        // Times 5000, -200 and 9000 give a range from -200 to 9000. The range is stored only after
        // the span check, so a refused time does not widen it.
        const int64_t earliest = m_firstTimeSeen ? std::min(time, package->firstTimestamp()) : time;
        const int64_t latest = m_firstTimeSeen ? std::max(time, m_latestTime) : time;
        if (latest - earliest >= NativeLogFormat::maxTime)
            return refuse(line, tr("the time %1 lies too far from the log's other times").arg(time));
        package->setFirstTimestamp(earliest);
        m_latestTime = latest;
        m_firstTimeSeen = true;
    }
    if (count < 2)
        return Row::Taken;
    const uint32_t id = parseId(fields[1].data, fields[1].size);
    if (time == 0) {
        parseDefinition(fields, count, id, labelCodec);
        return Row::Taken;
    }

    TelemetrySensor* sensor = nullptr;
    bool sensorFound = false;
    // Groups of parameter, type, decimals and value follow the time and the id. Ten fields hold
    // two groups; with nine the second is incomplete and ignored.
    for (int i = 2; i + 3 < count; i += 4) {
        const int32_t param = parseInt(fields[i].data, fields[i].size);
        const int32_t type = parseInt(fields[i + 1].data, fields[i + 1].size);
        const int32_t decimals = parseInt(fields[i + 2].data, fields[i + 2].size);
        const Field& value = fields[i + 3];
        // A message ends the row and needs no known device; groups before it have already been
        // taken.
        if (type == TelemetryValue::MessageType) {
            const QString text = QString::fromUtf8(value.data, value.size).trimmed();
            if (i + 5 < count) {
                const int32_t messageClass = parseInt(fields[i + 4].data, fields[i + 4].size);
                const uint8_t extra = uint8_t(parseInt(fields[i + 5].data, fields[i + 5].size));
                package->alarms().append(TelemetryAlarm(id, time, text, extra, messageClass));
            } else {
                package->alarms().append(TelemetryAlarm(id, time, text));
            }
            return Row::Taken;
        }
        if (decimals < 0 || decimals > NativeLogFormat::maxDecimals)
            return refuse(line,
                tr("%1 decimal places lie outside 0 to %2").arg(decimals).arg(NativeLogFormat::maxDecimals));
        if (type < TelemetryValue::smallest || type > TelemetryValue::largest)
            return refuse(line,
                tr("the sample type %1 lies outside %2 to %3")
                    .arg(type)
                    .arg(TelemetryValue::smallest)
                    .arg(TelemetryValue::largest));
        // The device is looked up once per row, and only when a sample needs it. The flag keeps an
        // unknown device from being searched for again.
        if (!sensorFound) {
            sensor = package->sensorById(id);
            sensorFound = true;
        }
        // Going on instead of returning lets later groups still be checked and a message among
        // them be kept.
        if (!sensor)
            continue;
        if (TelemetryVar* var = sensor->varByParam(param))
            var->addValue(
                TelemetryValue(type, decimals, narrowed(type, parseLong(value.data, value.size)), time),
                false);
    }
    return Row::Taken;
}

void LogFileLoader::reserveForRest(qint64 consumed, qint64 total)
{
    // A total of 0, which CSVLogLoader passes for a sequential device, also ends here, as there is
    // nothing to estimate from.
    if (consumed <= 0 || total <= consumed)
        return;
    // With a tenth of the log read, 1000 samples promise 10000; at a capacity of 2000 the room
    // becomes 10000 * 1.05 + 64 = 10564.
    const double scale = double(total) / double(consumed);
    constexpr double largest = double(std::numeric_limits<int>::max() / int(sizeof(TelemetryValue)));
    for (TelemetrySensor& sensor : package->sensors()) {
        for (TelemetryVar& var : sensor.vars()) {
            const int count = var.values().size();
            const double expected = double(count) * scale;
            if (count == 0 || expected <= double(var.capacity()))
                continue;
            // A little more than the part read so far promises: unused room is
            // never touched and costs no memory, too little costs a copy. A
            // rate that keeps rising grows the room by a quarter at least, so
            // that the samples are copied only a few times.
            const double room = std::max(expected * 1.05 + 64, 1.25 * double(var.capacity()));
            // The limit is applied before the conversion, as a double too large for an int must
            // not be converted.
            var.reserve(int(std::min(largest, room)));
        }
    }
}

void LogFileLoader::parseDefinition(const Field* fields, int count, uint32_t id, QTextCodec* labelCodec)
{
    if (count < 4)
        return;
    const int32_t param = parseInt(fields[2].data, fields[2].size);
    const QString label = decodedText(labelCodec, fields[3].data, fields[3].size);
    // Parameter 0 stands for the device itself, so its row carries a name and needs no unit field.
    // Only a device new to the package has its name passed to storeDeviceName(); a known one is
    // just renamed.
    if (param == 0) {
        if (TelemetrySensor* sensor = package->sensorById(id)) {
            sensor->setName(label);
        } else {
            package->sensors().append(TelemetrySensor(id, label));
            storeDeviceName(id, label);
        }
        return;
    }
    if (count < 5)
        return;
    const QString unit = decodedText(labelCodec, fields[4].data, fields[4].size);
    TelemetrySensor* sensor = package->sensorById(id);
    // A parameter may be defined before its device. The device then starts under the name from
    // storedDeviceName(), and a later row for parameter 0 renames it.
    if (!sensor) {
        package->sensors().append(TelemetrySensor(id, storedDeviceName(id, tr("Sensor"))));
        sensor = &package->sensors().last();
    }
    // A repeated definition changes only the label; the unit in the row is not used, and samples
    // already read stay with the parameter.
    if (TelemetryVar* var = sensor->varByParam(param))
        var->setLabel(label);
    else
        sensor->addVar(varWithStoredDefaults(id, param, label, unit), false);
}
