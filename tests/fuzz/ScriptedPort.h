#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QVector>

// A serial port whose input is a script, all in-process and at once: each
// wait for input brings the next piece, and once the pieces are used up the
// line closes. On an echoing line what is written comes back first, as on
// the boot loader's half-duplex line.
class ScriptedPort : public QSerialPort
{
public:
    ScriptedPort(const QVector<QByteArray>& pieces, bool echo);
    ~ScriptedPort() override;

    // Everything the line brought so far, the echo included.
    const QByteArray& delivered() const { return brought; }

    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override { return 0; }
    bool waitForReadyRead(int) override;
    bool waitForBytesWritten(int) override { return true; }
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QVector<QByteArray> pieces;
    int next = 0;
    bool echo;
    QByteArray pending;
    QByteArray brought;
};
