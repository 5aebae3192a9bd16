#include "framework/SerialComboBox.h"

#include "core/AppConfig.h"
#include "devices/SerialPortEnumerator.h"
#include "devices/SerialPortWrapper.h"

#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionComboBox>

void fillSerialPortCombo(QComboBox* box)
{
    const QString current = AppConfig::instance().serial->portName();
    box->clear();
    box->addItem(QCoreApplication::translate("SerialComboBox", "None"));
    const QList<SerialPortEntry> ports = SerialPortEnumerator::availablePorts();
    for (const SerialPortEntry& port : ports) {
        box->addItem(port.name, QStringList { port.name, port.description, port.manufacturer });
        if (port.name == current)
            box->setCurrentIndex(box->count() - 1);
    }
}

SerialComboBox::SerialComboBox(QWidget* parent)
    : QComboBox(parent)
{
    fillSerialPortCombo(this);
    const QStyleOptionComboBox option;
    const int arrow
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).width();
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("ttyUSB99_")) + arrow);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void SerialComboBox::showPopup()
{
    fillSerialPortCombo(this);
    QComboBox::showPopup();
}
