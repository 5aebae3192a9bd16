/*
 * Passes bytes from the simulated device to the program through one buffer: send() appends to it
 * and readData() removes from its front.
 */
#include "tests/fuzz/InProcessPort.h"

#include <cstring>

InProcessPort::InProcessPort(const QByteArray& line)
    : pending(line)
{
    // Calls QIODevice's open directly, since QSerialPort's own would look for a real device.
    QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

InProcessPort::~InProcessPort()
{
    close();
}

void InProcessPort::setLineSpeed(qint32 baud)
{
    const OpenMode mode = openMode();
    QIODevice::close();
    setBaudRate(baud);
    // A port that was closed stays closed and only takes the speed.
    if (mode != NotOpen)
        QIODevice::open(mode);
}

void InProcessPort::close()
{
    // There is no device to release, only the line's state.
    if (isOpen())
        QIODevice::close();
}

qint64 InProcessPort::bytesAvailable() const
{
    return pending.size() + QIODevice::bytesAvailable();
}

qint64 InProcessPort::readData(char* data, qint64 maxSize)
{
    const int count = int(qMin<qint64>(maxSize, pending.size()));
    std::memcpy(data, pending.constData(), size_t(count));
    pending.remove(0, count);
    return count;
}
