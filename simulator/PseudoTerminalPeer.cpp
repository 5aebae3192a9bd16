#include "simulator/PseudoTerminalPeer.h"

#include <QMutexLocker>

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
    if (terminal.isOpen())
        return true;
    // A peer that unplugged itself has a thread that ended but was not joined.
    stop();
    if (!terminal.open())
        return false;
    stopping = false;
    worker = std::thread([this] { run(); });
    return true;
}

void PseudoTerminalPeer::close()
{
    stop();
    QMutexLocker locker(&sendLock);
    terminal.close();
}

void PseudoTerminalPeer::stop()
{
    stopping = true;
    if (worker.joinable())
        worker.join();
}

void PseudoTerminalPeer::unplug()
{
    // The thread cannot wait for itself: it ends once the current input is handled.
    stopping = true;
    QMutexLocker locker(&sendLock);
    terminal.close();
}

void PseudoTerminalPeer::heard(const QByteArray& bytes) { }

int PseudoTerminalPeer::afterWait()
{
    return 10;
}

void PseudoTerminalPeer::send(const QByteArray& bytes)
{
    QMutexLocker locker(&sendLock);
    terminal.write(bytes);
}

void PseudoTerminalPeer::run()
{
    int waitMs = 10;
    while (!stopping) {
        const QByteArray bytes = terminal.read(waitMs);
        if (!bytes.isEmpty()) {
            heard(bytes);
            if (terminal.lineSpeed() == speed)
                received(bytes);
        }
        waitMs = afterWait();
    }
}
