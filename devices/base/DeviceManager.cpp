/*
 * Supplies empty defaults for the optional manager hooks and the check for a lost line.
 */
#include "devices/base/DeviceManager.h"

#include <QSerialPort>

#include <poll.h>

DeviceManager::DeviceManager(QSerialPort* port, QObject* parent)
    : QObject(parent)
    , port(port)
{
}

void DeviceManager::handleError() { }

void DeviceManager::reset() { }

void DeviceManager::readResponse(const uchar* frame, int length) { }

void DeviceManager::portClosed(const QString& reason) { }

bool DeviceManager::lineHungUp(const QSerialPort* port)
{
    pollfd line { int(port->handle()), POLLIN, 0 };
    // With a timeout of 0 the poll returns at once; waiting input alone does not count as a
    // hang-up.
    return ::poll(&line, 1, 0) < 0 || (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool DeviceManager::lineLost() const
{
    return !port || !port->isOpen() || lineHungUp(port);
}
