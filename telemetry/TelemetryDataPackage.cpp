/*
 * Holds one log and writes it as native text. The text starts with two header lines and the
 * definition rows of devices and parameters, then come the samples, merged from all series into
 * rows by time, and last the messages. The merge relies on each series being in time order and
 * only reads the package. Look-ups search the sensors by id and return pointers into the package's
 * own arrays, which hold only until those arrays change.
 */
#include "telemetry/TelemetryDataPackage.h"

#include "telemetry/NativeLogFormat.h"

#include <QSaveFile>
#include <QTextCodec>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace {

// Appends native log text to a byte array through a raw cursor, growing the
// array geometrically, so that writing millions of samples stays cheap.
class LogTextWriter
{
public:
    // The array's size is the room available and m_size the length written; bytes beyond m_size
    // mean nothing until take() cuts them off.
    explicit LogTextWriter(int expectedSize) { m_text.resize(std::max(expectedSize, 256)); }

    // Makes room for at least bytes more bytes.
    void reserve(int bytes)
    {
        if (m_size + bytes > m_text.size())
            m_text.resize(std::max(m_text.size() * 2, m_size + bytes));
    }
    void append(char c)
    {
        reserve(1);
        m_text.data()[m_size++] = c;
    }
    void append(const char* text, int length)
    {
        reserve(length);
        std::memcpy(m_text.data() + m_size, text, size_t(length));
        m_size += length;
    }
    void append(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }
    // A decimal number, left-padded with zeros to width digits when not negative.
    void appendNumber(int64_t value, int width = 0)
    {
        char digits[24];
        const int length = int(std::to_chars(digits, digits + sizeof(digits), value).ptr - digits);
        reserve(length + width);
        // Fetched only after reserve(), which may move the array. The value 42 with width 5
        // becomes "00042", while -42 stays "-42".
        char* out = m_text.data() + m_size;
        if (value >= 0) {
            for (int i = length; i < width; ++i)
                *out++ = '0';
        }
        std::memcpy(out, digits, size_t(length));
        m_size = int(out + length - m_text.data());
    }
    // The ten-digit id field: low half, then high half.
    void appendId(uint32_t id)
    {
        // The id 0x00010002 has the low half 2 and the high half 1 and is written as "0000200001".
        appendNumber(id & 0xFFFF, NativeLogFormat::idHalfDigits);
        appendNumber(id >> 16, NativeLogFormat::idHalfDigits);
    }
    void appendTime(int64_t ms) { appendNumber(NativeLogFormat::timeField(ms), NativeLogFormat::timeDigits); }

    QByteArray take()
    {
        // The writer is used up afterwards, as its array has been moved out while m_size keeps the
        // old length.
        m_text.truncate(m_size);
        return std::move(m_text);
    }

private:
    QByteArray m_text;
    int m_size = 0;
};

// Header lines may hold ";" but no line break.
QString headerText(QString text)
{
    // Each break character becomes one space, so a CR LF pair leaves two.
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Rows are split on ";" and line feeds: a text field must hold neither.
QString fieldText(QString text)
{
    return headerText(text.replace(QLatin1Char(';'), QLatin1Char(',')));
}

// One parameter's cursor in the merge of all samples into rows.
struct MergeEntry
{
    const TelemetryValue* current;
    const TelemetryValue* end;
    int sensorIndex;
    uint32_t sensorId;
    int param;
};

// A candidate row start: the current sample of one entry. It is stale once the
// entry's cursor has moved past it.
struct MergeNode
{
    int64_t time;
    int entry;
    const TelemetryValue* sample;
};

// Heap order: the smallest time first, the earliest entry on equal times.
bool laterNode(const MergeNode& a, const MergeNode& b)
{
    // The standard heap functions keep the greatest element in front, so the comparison is
    // reversed to bring the earliest there.
    return a.time != b.time ? a.time > b.time : a.entry > b.entry;
}

// One sample's four fields with a leading separator: parameter 3 of type 1 with 2 decimals and raw
// value 1234 gives ";3;1;2;1234".
void appendGroup(LogTextWriter& out, int param, const TelemetryValue& value)
{
    out.reserve(48);
    out.append(';');
    out.appendNumber(param);
    out.append(';');
    out.appendNumber(value.type());
    out.append(';');
    out.appendNumber(value.decimals());
    out.append(';');
    out.appendNumber(value.raw());
}

void appendDefinition(
    LogTextWriter& out, QTextCodec* codec, uint32_t id, int param, const QString& label, const QString& unit)
{
    static const char zeroTime[] = "000000000;";
    // The size less one leaves out the string's closing zero byte.
    out.append(zeroTime, int(sizeof(zeroTime)) - 1);
    out.appendId(id);
    out.append(';');
    out.appendNumber(param);
    out.append(';');
    out.append(codec->fromUnicode(fieldText(label)));
    out.append(';');
    out.append(codec->fromUnicode(fieldText(unit)));
    out.append('\n');
}

void appendMessage(LogTextWriter& out, const TelemetryAlarm& alarm)
{
    static const char messageFields[] = ";16;0;";
    out.appendTime(alarm.timestamp);
    out.append(';');
    out.appendId(alarm.deviceId);
    out.append(';');
    out.appendNumber(NativeLogFormat::messageParam);
    out.append(messageFields, int(sizeof(messageFields)) - 1);
    // Messages are written in UTF-8 but definition rows in Windows-1250, so a reader must choose
    // the decoding by the kind of row.
    out.append(fieldText(alarm.text()).toUtf8());
    out.append(';');
    if (alarm.alarmChar) {
        // An alarm is written under this class whatever its messageClass holds. Its character goes
        // out as a signed byte, so 200 is written as -56.
        out.appendNumber(TelemetryAlarm::AlarmClass);
        out.append(';');
        out.appendNumber(int8_t(alarm.alarmChar));
    } else {
        out.appendNumber(alarm.messageClass);
        out.append(';');
        out.appendNumber(alarm.extra);
    }
    out.append('\n');
}

} // namespace

TelemetryDataPackage::TelemetryDataPackage()
{
    registerMetaTypes();
}

void TelemetryDataPackage::registerMetaTypes()
{
    // The static's initialiser runs once, so the later constructor calls cost only a check.
    static const bool registered = [] {
        qRegisterMetaType<TelemetryDataPackage>("TelemetryDataPackage");
        qRegisterMetaType<QVector<TelemetryDataPackage>>("QVector<TelemetryDataPackage>");
        return true;
    }();
    Q_UNUSED(registered);
}

bool TelemetryDataPackage::hasData() const
{
    // One message is enough; sensors and parameters without samples do not count as data.
    if (!m_alarms.isEmpty())
        return true;
    for (const TelemetrySensor& sensor : m_sensors) {
        for (const TelemetryVar& var : sensor.vars()) {
            if (!var.values().isEmpty())
                return true;
        }
    }
    return false;
}

const TelemetrySensor* TelemetryDataPackage::findSensor(uint32_t id) const
{
    for (const TelemetrySensor& sensor : m_sensors) {
        if (sensor.id() == id)
            return &sensor;
    }
    return nullptr;
}

TelemetrySensor* TelemetryDataPackage::sensorById(uint32_t id)
{
    // Must come before the search, which would otherwise return a pointer into an array still
    // shared with other packages.
    m_sensors.detach(); // the caller writes into the sensor
    return const_cast<TelemetrySensor*>(findSensor(id));
}

const TelemetryVar* TelemetryDataPackage::findVar(const TelemetrySimplePair& pair) const
{
    const TelemetrySensor* sensor = findSensor(pair.sensorId);
    return sensor ? sensor->findVar(int(pair.param)) : nullptr;
}

const TelemetrySensor* TelemetryDataPackage::sensorOf(const TelemetryVar* var) const
{
    return var ? findSensor(var->sensorId()) : nullptr;
}

bool TelemetryDataPackage::isLive(int sensorId, int param) const
{
    const TelemetrySensor* sensor = findSensor(uint32_t(sensorId));
    // Only the low eight bits name the parameter, so 0x0105 looks up parameter 5.
    const TelemetryVar* var = sensor ? sensor->findVar(param & 0xFF) : nullptr;
    if (!var)
        return false;
    // The series' times count from m_startOffset. With an offset of 1,000,000 and a last sample at
    // 2,000, the parameter is live up to the clock time 1,006,000.
    return m_startOffset + var->lastTimestamp() + 4000 >= QDateTime::currentMSecsSinceEpoch();
}

void TelemetryDataPackage::clear()
{
    // The log id, the time base, the duration and the logging, fresh and loading flags are left as
    // they are; a caller that starts a new log sets what it needs.
    m_sensors.clear();
    m_alarms.clear();
    m_lastAlarmChar = 0;
    m_lastAlarmTime = 0;
    m_title.clear();
    m_name.clear();
    m_description.clear();
    m_date = QDateTime();
    m_unsaved = false;
}

TelemetryDataPackage TelemetryDataPackage::snapshot() const
{
    TelemetryDataPackage copy(*this);
    // The sensor array is separated first, then each sensor's parameters, so that pointers into
    // the open log's arrays do not lead into the copy.
    copy.m_sensors.detach();
    for (TelemetrySensor& sensor : copy.m_sensors)
        sensor.vars().detach();
    return copy;
}

QByteArray TelemetryDataPackage::toCSVLog() const
{
    std::vector<MergeEntry> entries;
    int64_t sampleCount = 0;
    for (int s = 0; s < m_sensors.size(); ++s) {
        const TelemetrySensor& sensor = m_sensors.at(s);
        for (const TelemetryVar& var : sensor.vars()) {
            const TelemetryValue* begin = var.values().constData();
            // Entries of one sensor stand side by side in the order of its parameters; the row
            // loop below stops at the first entry of another sensor and depends on this.
            entries.push_back({ begin, begin + var.values().size(), s, sensor.id(), var.param() });
            sampleCount += var.values().size();
        }
    }

    // About 16 bytes per sample in typical logs; the writer grows beyond that when needed.
    LogTextWriter out(int(std::min<int64_t>(sampleCount * 16 + 4096, 1 << 30)));
    static const char headerStart[] = "# ";
    for (const QString* header : { &m_title, &m_description }) {
        out.append(headerStart, 2);
        out.append(headerText(*header).toUtf8());
        out.append('\n');
    }

    QTextCodec* definitionCodec = QTextCodec::codecForName("Windows-1250");
    for (const TelemetrySensor& sensor : m_sensors) {
        appendDefinition(out, definitionCodec, sensor.id(), 0, sensor.name(), QStringLiteral(" "));
        for (const TelemetryVar& var : sensor.vars())
            appendDefinition(out, definitionCodec, sensor.id(), var.param(), var.label(), var.unit());
    }

    std::vector<MergeNode> heap;
    heap.reserve(entries.size() * 2);
    for (int i = 0; i < int(entries.size()); ++i) {
        // An empty series gets no node, so its end pointer is never read.
        if (entries[size_t(i)].current != entries[size_t(i)].end)
            heap.push_back({ entries[size_t(i)].current->timestamp(), i, entries[size_t(i)].current });
    }
    std::make_heap(heap.begin(), heap.end(), laterNode);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), laterNode);
        const MergeNode start = heap.back();
        heap.pop_back();
        // An earlier row already took this sample. If parameters A and B of one device both have a
        // sample at 100, A's node starts the row and takes B's sample too; B's node for 100 then
        // comes up and is skipped.
        if (entries[size_t(start.entry)].current != start.sample)
            continue;
        const int sensorIndex = entries[size_t(start.entry)].sensorIndex;
        out.appendTime(start.time);
        out.append(';');
        out.appendId(entries[size_t(start.entry)].sensorId);
        // The row gathers the samples of the same device at the same time that
        // follow in parameter order; the others keep their place.
        for (int i = start.entry; i < int(entries.size()) && entries[size_t(i)].sensorIndex == sensorIndex;
             ++i) {
            MergeEntry& entry = entries[size_t(i)];
            // Each parameter gives at most one sample to a row, so a second sample with the same
            // time goes back on the heap and starts a row of its own.
            if (entry.current == entry.end || entry.current->timestamp() != start.time)
                continue;
            appendGroup(out, entry.param, *entry.current);
            if (++entry.current != entry.end) {
                heap.push_back({ entry.current->timestamp(), i, entry.current });
                std::push_heap(heap.begin(), heap.end(), laterNode);
            }
        }
        out.append('\n');
    }

    // Messages are not merged by time but follow all samples in their stored order.
    for (const TelemetryAlarm& alarm : m_alarms)
        appendMessage(out, alarm);
    return out.take();
}

bool TelemetryDataPackage::saveLogFile(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or short write leaves an existing log as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray text = toCSVLog();
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
