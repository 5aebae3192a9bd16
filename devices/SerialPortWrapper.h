#pragma once

#include "core/ErrorCode.h"
#include "core/Vector.h"
#include "devices/Device.h"
#include "devices/Joystick.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>

// The serial-link worker. It lives in the serial thread; other threads reach
// it through queued slot calls by name, its signals and its locked getters.
//
// Temporary seam: this version only keeps the port name and reports the port
// as not opened. The serial-link work replaces it with the real worker (port,
// poll loop, bus engine, joystick reader and device managers).
class SerialPortWrapper : public QObject
{
    Q_OBJECT

public:
    explicit SerialPortWrapper(QObject* parent = nullptr);

    QString portName() const;
    bool isPortOpen() const { return portOpen; }
    QString lastError() const;
    // A copy of the device list; the caller owns it.
    Vector<Device> devices() const;
    void resetDevices();

public slots:
    void start();
    ErrorCode setSerialPort(QString name);
    void findDefaultSerialPort();
    void setJoystick(QString guid);
    void detectJoysticks();

signals:
    void telemetryReceived(QByteArray data);
    void error();
    void portOpenedStatus(bool status);
    void percentageChanged(int value);
    void detectedJoysticks(JoystickVector joysticks);
    void joystickUpdated(JoystickAxisMap axes);

private:
    mutable QMutex mutex;
    QString port;
    QString errorText;
    bool portOpen = false;
};
