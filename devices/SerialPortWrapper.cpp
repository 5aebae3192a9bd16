#include "devices/SerialPortWrapper.h"

#include <QMutexLocker>

SerialPortWrapper::SerialPortWrapper(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<JoystickVector>("JoystickVector");
    qRegisterMetaType<JoystickAxisMap>("JoystickAxisMap");
}

QString SerialPortWrapper::portName() const
{
    QMutexLocker lock(&mutex);
    return port;
}

QString SerialPortWrapper::lastError() const
{
    QMutexLocker lock(&mutex);
    return errorText;
}

Vector<Device> SerialPortWrapper::devices() const
{
    // No bus engine yet, so no device has been seen.
    return Vector<Device>();
}

void SerialPortWrapper::resetDevices() { }

void SerialPortWrapper::start() { }

ErrorCode SerialPortWrapper::setSerialPort(QString name)
{
    QMutexLocker lock(&mutex);
    port = name;
    // Nothing opens a port yet.
    return name.isEmpty() ? Error::Ok : Error::PortNotOpened;
}

void SerialPortWrapper::findDefaultSerialPort() { }

void SerialPortWrapper::setJoystick(QString guid) { }

void SerialPortWrapper::detectJoysticks()
{
    // Without the joystick reader there is nothing to list.
    emit detectedJoysticks(JoystickVector());
}
