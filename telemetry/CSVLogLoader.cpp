#include "telemetry/CSVLogLoader.h"

#include "telemetry/TelemetryDataPackage.h"

#include <QByteArray>
#include <QIODevice>
#include <QTextCodec>
#include <cstring>

namespace {

// Bytes read from the device at a time; lines are cut out of this block.
constexpr int readBlockSize = 1 << 20;

// Drops every carriage return from the bytes; gives their new length.
int withoutReturns(char* data, int size)
{
    char* to = static_cast<char*>(std::memchr(data, '\r', size_t(size)));
    if (!to)
        return size;
    const char* from = to + 1;
    const char* end = data + size;
    while (const char* next = static_cast<const char*>(std::memchr(from, '\r', size_t(end - from)))) {
        std::memmove(to, from, size_t(next - from));
        to += next - from;
        from = next + 1;
    }
    std::memmove(to, from, size_t(end - from));
    return int(to + (end - from) - data);
}

} // namespace

CSVLogLoader::CSVLogLoader(QIODevice* device)
    : LogFileLoader(device)
{
}

CSVLogLoader::~CSVLogLoader() = default;

bool CSVLogLoader::load(TelemetryDataPackage* target)
{
    start(target);
    if (!device->isOpen())
        return failToOpen();

    // The device's text mode drops carriage returns byte by byte; here they
    // are dropped block by block, with the same result.
    const bool dropReturns = device->isTextModeEnabled();
    device->setTextModeEnabled(false);
    const bool loaded = readLines(dropReturns);
    device->setTextModeEnabled(dropReturns);
    return loaded;
}

bool CSVLogLoader::readLines(bool dropReturns)
{
    QTextCodec* definitionCodec = QTextCodec::codecForName("Windows-1250");
    const qint64 total = device->isSequential() ? 0 : device->size();
    QByteArray block(readBlockSize, Qt::Uninitialized);
    int filled = 0;
    int lineIndex = 0;
    for (;;) {
        if (filled == block.size())
            block.resize(block.size() * 2); // a line longer than the block
        const qint64 read = device->read(block.data() + filled, block.size() - filled);
        if (read <= 0)
            return filled == 0 || handleLine(block.constData(), filled, lineIndex, definitionCodec);
        filled += dropReturns ? withoutReturns(block.data() + filled, int(read)) : int(read);
        const char* start = block.constData();
        const char* end = start + filled;
        while (
            const char* lineEnd = static_cast<const char*>(std::memchr(start, '\n', size_t(end - start)))) {
            if (!handleLine(start, int(lineEnd - start), lineIndex++, definitionCodec))
                return false;
            start = lineEnd + 1;
        }
        filled = int(end - start);
        std::memmove(block.data(), start, size_t(filled));
        reserveForRest(device->pos(), total);
    }
}

bool CSVLogLoader::handleLine(const char* line, int length, int lineIndex, QTextCodec* definitionCodec)
{
    if (length > 0 && line[length - 1] == '\r')
        --length;
    if (length > 0 && line[0] == '#') {
        const QString text = QString::fromUtf8(line, length).mid(2).trimmed();
        // The first header line that is a date dates the log.
        if (!package->date().isValid())
            package->setDate(dateInText(text));
        if (lineIndex == 0)
            package->setTitle(text);
        else
            package->setDescription(package->description() + text);
        return true;
    }
    return parseLine(line, length, definitionCodec, lineIndex + 1) != Row::Refused;
}
