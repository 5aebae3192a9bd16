/*
 * Plays the device end of a pseudo-terminal: open() starts a thread that polls it and passes each
 * chunk to heard(), then to received() only while the terminal's line speed equals the
 * constructor's. stop() ends and joins that thread.
 */
#include "tests/devices/simulator/PseudoTerminalPeer.h"

#include <QMutexLocker>

#include <poll.h>
#include <unistd.h>

PseudoTerminalPeer::PseudoTerminalPeer(int lineSpeed)
    : speed(lineSpeed)
{
}

PseudoTerminalPeer::~PseudoTerminalPeer()
{
    stop();
}

bool PseudoTerminalPeer::open()
{
    if (!terminal.open())
        return false;
    worker = std::thread([this] { run(); });
    return true;
}

void PseudoTerminalPeer::stop()
{
    stopping = true;
    if (worker.joinable())
        worker.join();
}

void PseudoTerminalPeer::heard(const QByteArray& bytes) { }

void PseudoTerminalPeer::send(const QByteArray& bytes)
{
    QMutexLocker locker(&sendLock);
    terminal.write(bytes);
}

void PseudoTerminalPeer::run()
{
    char buffer[4096];
    while (!stopping) {
        pollfd input { terminal.deviceFd(), POLLIN, 0 };
        // An idle wait ends after 10 ms, so the loop rereads stopping and the join in stop() can
        // return.
        if (::poll(&input, 1, 10) <= 0 || !(input.revents & POLLIN))
            continue;
        const ssize_t count = ::read(terminal.deviceFd(), buffer, sizeof buffer);
        if (count <= 0)
            continue;
        const QByteArray bytes(buffer, int(count));
        heard(bytes);
        if (terminal.lineSpeed() == speed)
            received(bytes);
    }
}
