#pragma once

#include <QList>
#include <QString>

#include <functional>

// One serial port as the machine lists it.
struct SerialPortEntry
{
    QString name; // what QSerialPort::setPortName takes
    QString description;
    QString manufacturer;
    bool hasIds = false; // both the USB vendor and product id are known
    quint16 vendorId = 0;
    quint16 productId = 0;
};

// The serial ports present on the machine. The list comes from Qt's port
// enumeration unless a provider replaces it, so that tests can offer ports
// that Qt does not list, such as pseudo-terminals.
class SerialPortEnumerator
{
public:
    using Provider = std::function<QList<SerialPortEntry>()>;

    static QList<SerialPortEntry> availablePorts();
    // An empty provider goes back to the machine's own list.
    static void setProvider(Provider provider);
    // A port of that name is listed.
    static bool isPresent(const QString& name);
};
