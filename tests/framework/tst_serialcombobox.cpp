/*
 * Checks the combo boxes that list serial ports: their entries, the one selected at first, the
 * refill when the list opens, and the minimum width. The ports come from a provider that hands out
 * the member list of this test, and the worker's port name decides the selection. Both are
 * installed process-wide before the first test and removed after the last, so a test only has to
 * set the list and the name before it fills or opens a box.
 */
#include "core/AppConfig.h"
#include "devices/serial/SerialPortEnumerator.h"
#include "devices/serial/SerialPortWrapper.h"
#include "framework/SerialComboBox.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

namespace {

SerialPortEntry entry(const QString& name, const QString& description, const QString& manufacturer)
{
    SerialPortEntry port;
    port.name = name;
    port.description = description;
    port.manufacturer = manufacturer;
    return port;
}

} // namespace

// The port lists of the status bar and the dialogs, over an injected port
// enumeration and a worker that is never started.
class TestSerialComboBox : public QObject
{
    Q_OBJECT

    SerialPortWrapper worker;
    // Read anew at each enumeration, so a change shows up without installing the provider again.
    QList<SerialPortEntry> present;

    // The worker takes the name even when the port cannot be opened.
    void setWorkerPort(const QString& name) { worker.setSerialPort(name); }

private slots:
    void initTestCase()
    {
        AppConfig::instance().serial = &worker;
        SerialPortEnumerator::setProvider([this] { return present; });
    }

    void cleanupTestCase()
    {
        // The provider captures this object, so it must be gone before the object is; the same
        // holds for the pointer to the worker below.
        SerialPortEnumerator::setProvider({});
        AppConfig::instance().serial = nullptr;
    }

    void fill_data()
    {
        QTest::addColumn<QString>("workerPort");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");
        QTest::newRow("no ports") << QString() << QStringList() << 0;
        // Index 0 is the entry "None", so ttyS0 is 1 and ttyUSB0 is 2.
        QTest::newRow("worker's port") << "ttyUSB0" << QStringList { "ttyS0", "ttyUSB0" } << 2;
        // A name that is no longer among the ports falls back to "None" and is not added to the
        // list.
        QTest::newRow("worker's port gone") << "ttyUSB1" << QStringList { "ttyS0", "ttyUSB0" } << 0;
        QTest::newRow("no worker port") << QString() << QStringList { "ttyS0" } << 0;
    }

    void fill()
    {
        QFETCH(QString, workerPort);
        QFETCH(QStringList, names);
        QFETCH(int, selected);
        present.clear();
        for (const QString& name : qAsConst(names))
            present.append(entry(name, "Adapter " + name, "Maker " + name));
        setWorkerPort(workerPort);

        QComboBox box;
        // An entry from before, with data of another type, must not survive the filling; the count
        // below would be one too high.
        box.addItem(QStringLiteral("stale"), 7);
        fillSerialPortCombo(&box);
        QCOMPARE(box.count(), names.size() + 1);
        QCOMPARE(box.itemText(0), QStringLiteral("None"));
        // "None" carries no data, which tells it apart from a port, whose data is the list of
        // name, description and manufacturer.
        QVERIFY(!box.itemData(0).isValid());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(box.itemText(i + 1), names[i]);
            QCOMPARE(box.itemData(i + 1).toStringList(),
                QStringList({ names[i], "Adapter " + names[i], "Maker " + names[i] }));
        }
        QCOMPARE(box.currentIndex(), selected);
    }

    // A port plugged in after the box was built is offered when its list opens.
    void refillsOnPopup()
    {
        present = { entry("ttyS0", "Serial", QString()) };
        setWorkerPort(QString());
        SerialComboBox box;
        // "None" and the one port present when the box was built.
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.sizeAdjustPolicy(), QComboBox::AdjustToContents);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        present.append(entry("ttyUSB0", "Corvex adapter", "ZARN"));
        box.showPopup();
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(2), QStringLiteral("ttyUSB0"));
        // Closes the list before the box goes out of scope.
        box.hidePopup();
    }

    // Room for the longest usual port name beside the arrow.
    void minimumWidth()
    {
        // With no ports in the list, the width cannot come from a port's name.
        present.clear();
        SerialComboBox box;
        const QStyleOptionComboBox option;
        const int arrow = box.style()
                              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box)
                              .width();
        // A width of zero would let the comparison below pass without any room for the arrow.
        QVERIFY(arrow > 0);
        QCOMPARE(
            box.minimumWidth(), box.fontMetrics().horizontalAdvance(QStringLiteral("ttyUSB99_")) + arrow);
    }
};

QTEST_MAIN(TestSerialComboBox)
#include "tst_serialcombobox.moc"
