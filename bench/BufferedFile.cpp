/*
 * Collects text in memory and writes it out in chunks of about 1 MiB; a failed open or short write
 * clears ok for good, so finish() reports failures from every append.
 */
#include "bench/BufferedFile.h"

BufferedFile::BufferedFile(const QString& path)
    : file(path)
{
    ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    buffer.reserve(1 << 20);
}

void BufferedFile::append(const char* text, int length)
{
    buffer.append(text, size_t(length));
    if (buffer.size() >= (1 << 20))
        flush();
}

bool BufferedFile::finish()
{
    flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

void BufferedFile::flush()
{
    if (ok && file.write(buffer.data(), qint64(buffer.size())) != qint64(buffer.size()))
        ok = false;
    buffer.clear();
}
