#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

class QSerialPort;

// A protocol other than the bus that takes over the serial adapter in a
// state of its own. The serial worker owns its managers, shares its port
// with them and drives the manager of the current state once per pass.
class DeviceManager : public QObject
{
public:
    DeviceManager(QSerialPort* port, QObject* parent);

    // The manager's mode name.
    virtual QString managerName() const = 0;
    // One step of the protocol per poll pass. Only the firmware updater gets
    // nextPollMs (holding 20) and may change the delay before the next pass.
    virtual void process(int elapsedMs, int* nextPollMs) = 0;
    // After every 50th soft port error in the updater's state.
    virtual void handleError();
    // Back to the manager's initial protocol state.
    virtual void reset();
    // A complete frame whose CRC held, header and CRC included.
    virtual void readResponse(const uchar* frame, int length);
    // The worker's port went, for the reason given, between two passes: a
    // step the manager was asked for and has not run yet ends with a report.
    // Serial thread.
    virtual void portClosed(const QString& reason);

    // The line of an open port hung up: its device end was closed or unplugged.
    static bool lineHungUp(const QSerialPort* port);

    // While busy, the worker leaves the port's input to the manager, which
    // reads its answers itself with waitForReadyRead.
    bool isBusy() const { return busy; }

protected:
    // The port is closed, or its line hung up: no answer can come any more.
    // A manager finds out in its own exchanges, before the worker does.
    bool lineLost() const;

    QSerialPort* port;
    bool busy = false;
    // Guards what the manager's queued slots share with process.
    QMutex mutex;
};
