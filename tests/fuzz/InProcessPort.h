#pragma once

#include <QByteArray>
#include <QSerialPort>

// A serial port with its device in the same process: what the device sends
// waits in a buffer for the program to read, writes take no time, and there
// is no operating-system device behind it. On its own it replays the bytes
// given, which have all arrived, and drops what is written; a wait for more
// input returns at once, so a reader meets the end of the bytes as silence.
// Subclasses play a device that answers.
class InProcessPort : public QSerialPort
{
public:
    explicit InProcessPort(const QByteArray& line = QByteArray());
    ~InProcessPort() override;

    // The line speed the port is at: set as the port takes it while closed,
    // since there is no device to set it on.
    void setLineSpeed(qint32 baud);

    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override { return 0; }
    bool waitForReadyRead(int) override { return hasUnread(); }
    bool waitForBytesWritten(int) override { return true; }
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64 size) override { return size; }
    // Bytes the program reads next, after those still waiting.
    void send(const QByteArray& bytes) { pending += bytes; }
    bool hasUnread() const { return !pending.isEmpty(); }

private:
    QByteArray pending;
};
