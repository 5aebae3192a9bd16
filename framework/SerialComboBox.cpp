/*
 * Fills a combo box with the serial ports found now and lets a person type one that is not found.
 * The fill starts over each time, from the constructor and from showPopup, and takes the selection
 * from the serial worker's port name, not from the entry selected before. A typed name is
 * announced through the activated signal, as a picked one is.
 */
#include "framework/SerialComboBox.h"

#include "core/AppConfig.h"
#include "devices/serial/SerialPortEnumerator.h"
#include "devices/serial/SerialPortWrapper.h"

#include <QCoreApplication>
#include <QLineEdit>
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
    // Index 0 is "None", which Qt selects as the first entry added to an empty box, so 0 here
    // means that no listed port matched.
    if (box->currentIndex() == 0 && !current.isEmpty() && AppConfig::instance().serial->isPortOpen()) {
        box->addItem(current, QStringList { current, QString(), QString() });
        box->setCurrentIndex(box->count() - 1);
    }
}

SerialComboBox::SerialComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Enter alone chooses: a completion would choose a second time.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &SerialComboBox::portTyped);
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

void SerialComboBox::portTyped()
{
    const QString name = currentText().trimmed();
    if (name.isEmpty())
        return;
    int index = findText(name);
    if (index < 0) {
        addItem(name, QStringList { name, QString(), QString() });
        index = count() - 1;
    }
    setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so listeners would miss a typed port without this.
    emit activated(index);
}
