#include "telemetry/CSVLogLoader.h"

#include "telemetry/TelemetryDataPackage.h"

#include <QByteArray>
#include <QIODevice>
#include <QTextCodec>
#include <cstring>

namespace {

// Bytes read from the device at a time; lines are cut out of this block.
constexpr int readBlockSize = 1 << 20;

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

    QTextCodec* definitionCodec = QTextCodec::codecForName("Windows-1250");
    QByteArray block(readBlockSize, Qt::Uninitialized);
    int filled = 0;
    int lineIndex = 0;
    for (;;) {
        if (filled == block.size())
            block.resize(block.size() * 2); // a line longer than the block
        const qint64 read = device->read(block.data() + filled, block.size() - filled);
        if (read <= 0)
            return filled == 0 || handleLine(block.constData(), filled, lineIndex, definitionCodec);
        filled += int(read);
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
    }
}

bool CSVLogLoader::handleLine(const char* line, int length, int lineIndex, QTextCodec* definitionCodec)
{
    if (length > 0 && line[length - 1] == '\r')
        --length;
    if (length > 0 && line[0] == '#') {
        const QString text = QString::fromUtf8(line, length).mid(2).trimmed();
        if (lineIndex == 0)
            package->setTitle(text);
        else
            package->setDescription(package->description() + text);
        return true;
    }
    return parseLine(line, length, definitionCodec, lineIndex + 1) != Row::Refused;
}
