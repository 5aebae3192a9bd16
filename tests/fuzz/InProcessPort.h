#pragma once

#include <QByteArray>
#include <QSerialPort>

// A serial port with its device in the same process: what the device sends
// waits in a buffer for the program to read, writes take no time, and there
// is no operating-system device behind it. Subclasses play the device.
class InProcessPort : public QSerialPort
{
public:
    InProcessPort();
    ~InProcessPort() override;

    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override { return 0; }
    bool waitForBytesWritten(int) override { return true; }
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    // Bytes the program reads next, after those still waiting.
    void send(const QByteArray& bytes) { pending += bytes; }
    bool hasUnread() const { return !pending.isEmpty(); }

private:
    QByteArray pending;
};
