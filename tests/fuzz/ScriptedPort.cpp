/*
 * Feeds the script into the base class's buffer one piece per wait, and records all that passes
 * through bring(), echo included.
 */
#include "tests/fuzz/ScriptedPort.h"

ScriptedPort::ScriptedPort(const QVector<QByteArray>& pieces, bool echo)
    : pieces(pieces)
    , echo(echo)
{
}

void ScriptedPort::bring(const QByteArray& bytes)
{
    send(bytes);
    brought += bytes;
}

bool ScriptedPort::waitForReadyRead(int)
{
    if (hasUnread())
        return true;
    // Closing the port tells the reader that the script is over, unlike an empty piece.
    if (next >= pieces.size()) {
        close();
        return false;
    }
    bring(pieces.at(next++));
    return hasUnread();
}

qint64 ScriptedPort::writeData(const char* data, qint64 size)
{
    if (echo)
        bring(QByteArray(data, int(size)));
    return size;
}
