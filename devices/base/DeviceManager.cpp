#include "devices/base/DeviceManager.h"

DeviceManager::DeviceManager(QSerialPort* port, QObject* parent)
    : QObject(parent)
    , port(port)
{
}

void DeviceManager::handleError() { }

void DeviceManager::reset() { }

void DeviceManager::readResponse(const uchar* frame, int length) { }
