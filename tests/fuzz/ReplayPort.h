#pragma once

#include <QByteArray>
#include <QSerialPort>

// A serial port on whose line the given bytes have arrived, all at once and
// in-process; what is written to it goes nowhere. A wait for more input
// returns at once, so a reader meets the end of the bytes as silence.
class ReplayPort : public QSerialPort
{
public:
    explicit ReplayPort(const QByteArray& line = QByteArray());
    ~ReplayPort() override;

    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override { return 0; }
    bool waitForReadyRead(int) override { return !pending.isEmpty(); }
    bool waitForBytesWritten(int) override { return true; }
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64 size) override { return size; }
    // More bytes arrive behind those not read yet.
    void arrive(const QByteArray& bytes) { pending.append(bytes); }

private:
    QByteArray pending;
};
