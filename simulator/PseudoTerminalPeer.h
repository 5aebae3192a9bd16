#pragma once

#include "simulator/PseudoTerminal.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <thread>

// A device on the device end of a pseudo-terminal that answers from a thread
// of its own, so that the program may wait for it blocking in any thread.
// It takes only what the program sends while its end runs at the device's
// line speed, as a real line would garble anything else; a device may change
// its speed. A subclass's destructor calls stop() first, so that no input
// reaches it half destroyed.
class PseudoTerminalPeer
{
public:
    explicit PseudoTerminalPeer(int lineSpeed);
    virtual ~PseudoTerminalPeer();
    PseudoTerminalPeer(const PseudoTerminalPeer&) = delete;
    PseudoTerminalPeer& operator=(const PseudoTerminalPeer&) = delete;

    // Creates the pseudo-terminal and starts answering; false when that fails.
    bool open();
    // Stops answering and closes the device end: the program's port reports an error.
    void close();
    bool isOpen() const { return terminal.isOpen(); }
    QString portName() const { return terminal.portName(); }
    QString deviceName() const { return terminal.deviceName(); }
    int lineSpeed() const { return terminal.lineSpeed(); }

protected:
    // Everything the program sends, at whatever speed, in the peer's thread;
    // for what the wire itself does, such as the echo of a half-duplex line.
    virtual void heard(const QByteArray& bytes);
    // Bytes from the program at the device's speed, in the peer's thread, after heard().
    virtual void received(const QByteArray& bytes) = 0;
    // In the peer's thread after every wait for input, whether bytes came or
    // not; the next wait lasts at most the milliseconds it returns.
    virtual int afterWait();
    // Bytes to the program, from any thread.
    void send(const QByteArray& bytes);
    // What was sent waits in the program's input queue, unread.
    bool programHasUnread() const { return terminal.programHasUnread(); }
    void stop();
    // Pulls the device's end from the peer's own thread, as an unplugged
    // adapter does, at the moment of the exchange: nothing more is read or
    // sent, and the program's port reports an error. close() is for other threads.
    void unplug();
    // stop() was called: a device that is still sending gives up.
    bool isStopping() const { return stopping; }
    int deviceSpeed() const { return speed; }
    void setDeviceSpeed(int lineSpeed) { speed = lineSpeed; }

private:
    void run();

    std::atomic<int> speed;
    PseudoTerminal terminal;
    std::thread worker;
    std::atomic<bool> stopping { false };
    QMutex sendLock;
};
