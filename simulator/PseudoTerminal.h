#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A pseudo-terminal pair for the device simulators: the program opens
// portName() like a USB serial adapter, the simulator reads and writes the
// device end (masterFd, non-blocking). The program's end is held open too,
// so the device end stays readable while the program closes and reopens
// its port, and the simulator can see whether the program has read what it
// was sent.
//
// portName() is a link of the terminal's own to the program's end, gone once
// the terminal is closed, like the device file of an unplugged adapter, and
// never made again. The system gives a freed terminal number to the next
// program that asks, so the number's own name could reopen another program's
// terminal, and the serial port's lock file, named after the port, could
// still be held by the program that had the number before.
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
    // The link's name, kept once the terminal is closed.
    QString portName() const { return linkName; }
    // The name the system gave the program's end, for what must hold of such names.
    QString deviceName() const { return slaveName; }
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
    std::unique_ptr<QTemporaryDir> linkFolder;
    QString linkName;
};
