/*
 * Offers the available serial ports in a combo box, listing them anew at each popup so that a port
 * plugged in meanwhile appears.
 */
#include "app/SerialComboBox.h"

#include "core/AppConfig.h"
#include "devices/SerialPortEnumerator.h"
#include "devices/SerialPortWrapper.h"

void fillSerialPortCombo(QComboBox* box)
{
    box->clear();
    box->addItem(QObject::tr("None"));
    const QString current = AppConfig::instance().serial->portName();
    const QList<SerialPortEntry> ports = SerialPortEnumerator::availablePorts();
    for (const SerialPortEntry& port : ports) {
        // The enumeration does not report the manufacturer.
        box->addItem(port.name, QStringList { port.name, port.description, QString() });
        // With no match the first entry, "None", stays current, as for a configured port that is
        // unplugged.
        if (port.name == current)
            box->setCurrentIndex(box->count() - 1);
    }
}

SerialComboBox::SerialComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("ttyUSB99_")));
    fillSerialPortCombo(this);
}

void SerialComboBox::showPopup()
{
    fillSerialPortCombo(this);
    QComboBox::showPopup();
}

void SerialComboBox::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    // Adjusted at the first show alone, so later shows keep whatever size the box has by then.
    if (!sized) {
        sized = true;
        adjustSize();
    }
}
