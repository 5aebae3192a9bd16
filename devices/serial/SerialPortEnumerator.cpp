/*
 * Lists the serial ports, from a replaceable provider or else from Qt, and looks up names in that
 * list. The provider is shared between threads, and a mutex guards its copying and replacement.
 */
#include "devices/serial/SerialPortEnumerator.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSerialPortInfo>

namespace {

QMutex providerMutex;
SerialPortEnumerator::Provider currentProvider;

QList<SerialPortEntry> systemPorts()
{
    QList<SerialPortEntry> entries;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports) {
        SerialPortEntry entry;
        entry.name = info.portName();
        entry.description = info.description();
        entry.manufacturer = info.manufacturer();
        // A missing id reads as 0, so the two numbers mean something only when this flag is set.
        entry.hasIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
        entry.vendorId = info.vendorIdentifier();
        entry.productId = info.productIdentifier();
        entries.append(entry);
    }
    return entries;
}

} // namespace

QList<SerialPortEntry> SerialPortEnumerator::availablePorts()
{
    Provider provider;
    {
        // Only the copy is made under the lock. The provider runs after its release, so it can be
        // slow or call setProvider without a deadlock.
        QMutexLocker lock(&providerMutex);
        provider = currentProvider;
    }
    return provider ? provider() : systemPorts();
}

void SerialPortEnumerator::setProvider(Provider provider)
{
    QMutexLocker lock(&providerMutex);
    currentProvider = std::move(provider);
}

bool SerialPortEnumerator::isPresent(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QList<SerialPortEntry> ports = availablePorts();
    for (const SerialPortEntry& entry : ports) {
        if (entry.name == name)
            return true;
    }
    return false;
}
