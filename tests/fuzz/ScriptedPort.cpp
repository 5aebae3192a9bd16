#include "tests/fuzz/ScriptedPort.h"

#include <cstring>

ScriptedPort::ScriptedPort(const QVector<QByteArray>& pieces, bool echo)
    : pieces(pieces)
    , echo(echo)
{
    QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

ScriptedPort::~ScriptedPort()
{
    close();
}

void ScriptedPort::close()
{
    // There is no device to release, only the line's state.
    if (isOpen())
        QIODevice::close();
}

qint64 ScriptedPort::bytesAvailable() const
{
    return pending.size() + QIODevice::bytesAvailable();
}

bool ScriptedPort::waitForReadyRead(int)
{
    if (!pending.isEmpty())
        return true;
    if (next >= pieces.size()) {
        close();
        return false;
    }
    pending += pieces.at(next);
    brought += pieces.at(next);
    ++next;
    return true;
}

qint64 ScriptedPort::readData(char* data, qint64 maxSize)
{
    const int count = int(qMin<qint64>(maxSize, pending.size()));
    std::memcpy(data, pending.constData(), size_t(count));
    pending.remove(0, count);
    return count;
}

qint64 ScriptedPort::writeData(const char* data, qint64 size)
{
    if (echo) {
        pending.append(data, int(size));
        brought.append(data, int(size));
    }
    return size;
}
