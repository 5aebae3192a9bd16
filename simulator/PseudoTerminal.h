#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair for the device simulators: the program opens
// portName() like a USB serial adapter, the simulator reads and writes the
// device end (masterFd, non-blocking). The program's end is held open too,
// so the device end stays readable while the program closes and reopens
// its port, and the simulator can see whether the program has read what it
// was sent.
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() { close(); }

    // Creates the pair; false when that fails.
    bool open();
    bool isOpen() const { return masterFd >= 0; }
    void close();
    QString portName() const { return slaveName; }
    int deviceFd() const { return masterFd; }
    // The line speed in Bd the program set on its end; -1 when closed.
    int lineSpeed() const;
    // Writes all bytes, waiting up to a second for room while the program
    // does not read; false when they could not all be written.
    bool write(const QByteArray& bytes) const;
    // Waits up to timeoutMs for bytes from the program; empty when none came.
    QByteArray read(int timeoutMs) const;
    // Bytes written to the program wait in its input queue, unread.
    bool programHasUnread() const;

private:
    int masterFd = -1;
    int slaveFd = -1;
    QString slaveName;
};
