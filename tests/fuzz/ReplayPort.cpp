/*
 * Hands out the bytes given at construction, and those added by arrive(), from the front of one
 * buffer.
 */
#include "tests/fuzz/ReplayPort.h"

#include <cstring>

ReplayPort::ReplayPort(const QByteArray& line)
    : pending(line)
{
    // Unbuffered, so that unread bytes stay in pending, the only place waitForReadyRead() looks.
    QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

ReplayPort::~ReplayPort()
{
    close();
}

void ReplayPort::close()
{
    // There is no device to release, only the device's state.
    if (isOpen())
        QIODevice::close();
}

qint64 ReplayPort::bytesAvailable() const
{
    return pending.size() + QIODevice::bytesAvailable();
}

qint64 ReplayPort::readData(char* data, qint64 maxSize)
{
    const int count = int(qMin<qint64>(maxSize, pending.size()));
    std::memcpy(data, pending.constData(), size_t(count));
    pending.remove(0, count);
    return count;
}
