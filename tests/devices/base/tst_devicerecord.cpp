/*
 * Checks the plain device record by itself, with no bus and no thread: what a reset leaves in it,
 * how its fixed-size texts are cut, how the version bytes join and that its bytes can be copied
 * whole. One shared list of defaults is compared both after an explicit reset and after a list has
 * grown, so the two ways to a fresh record must agree.
 */
#include "core/Vector.h"
#include "devices/base/Device.h"

#include <QtTest>

#include <cstring>

class TestDeviceRecord : public QObject
{
    Q_OBJECT

private:
    // A failed QCOMPARE returns from this helper only; the test that called it carries on.
    static void expectDefault(const Device& device)
    {
        QCOMPARE(device.id, 0u);
        QCOMPARE(QByteArray(device.name), QByteArray());
        QCOMPARE(int(device.extensions), 0);
        QCOMPARE(int(device.hw), 0);
        QCOMPARE(int(device.protocol), 0);
        QCOMPARE(device.parentId, 0u);
        QCOMPARE(int(device.parentExtension), 0);
        QCOMPARE(int(device.elapsedMs), 0);
        QCOMPARE(int(device.intervalMs), 3000);
        QCOMPARE(int(device.versionMinor), 0);
        QCOMPARE(int(device.versionMajor), 0);
        QCOMPARE(QByteArray(device.description), QByteArray());
        QCOMPARE(device.state, 0);
        QCOMPARE(device.kind, 0);
    }

private slots:
    void initResetsEveryField()
    {
        Device device;
        // The fill pattern is not a default of any field, so a field that the reset skips shows up
        // here.
        std::memset(static_cast<void*>(&device), 0x5A, sizeof device);
        Device::init(device);
        expectDefault(device);
    }

    void listElementsStartAsDefault()
    {
        Vector<Device> list;
        // Asking an empty list for index 2 grows it to three elements, so 0 and 1 are made on the
        // way.
        Device* third = list.at(2);
        QVERIFY(third);
        QCOMPARE(int(list.count()), 3);
        for (int i = 0; i < 3; ++i)
            expectDefault(list[i]);
    }

    void textsAreCut_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("description");
        QTest::newRow("short") << QByteArray("Vario") << QByteArray("Vario") << QByteArray("Vario");
        // One byte is kept for the closing zero: 31 letters fill the description but are cut to 19
        // in the name.
        QTest::newRow("19 and 31 fit") << QByteArray(31, 'd') << QByteArray(19, 'd') << QByteArray(31, 'd');
        QTest::newRow("longer") << QByteArray(40, 'x') << QByteArray(19, 'x') << QByteArray(31, 'x');
        // The explicit length 5 keeps the zero byte and what follows it in the input.
        QTest::newRow("ends at a zero byte")
            << QByteArray("ab\0cd", 5) << QByteArray("ab") << QByteArray("ab");
    }

    void textsAreCut()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, description);
        Device device;
        // Longer texts go in first, so remains of an old text would show behind a short one.
        device.setName(QByteArray(30, 'o'));
        device.setDescription(QByteArray(40, 'o'));
        device.setName(text);
        device.setDescription(text);
        QCOMPARE(QByteArray(device.name), name);
        QCOMPARE(QByteArray(device.description), description);
        QCOMPARE(device.name[Device::NameSize - 1], '\0');
        QCOMPARE(device.description[Device::DescriptionSize - 1], '\0');
    }

    void versionWord()
    {
        Device device;
        device.versionMajor = 1;
        device.versionMinor = 5;
        // The major number is the high byte: 1 and 5 give 0x0105.
        QCOMPARE(device.version(), quint16(0x0105));
        device.versionMajor = 0xFF;
        device.versionMinor = 0xFE;
        QCOMPARE(device.version(), quint16(0xFFFE));
    }

    void bytewiseCopyIsFull()
    {
        Device device;
        device.id = 0xA1B2C3D4;
        device.setName("Gyro");
        device.setDescription("/media/disk");
        device.state = Device::Present;
        device.kind = Device::TransmitterDisk;
        Device copy;
        std::memcpy(static_cast<void*>(&copy), &device, sizeof device);
        QCOMPARE(copy.id, device.id);
        QCOMPARE(QByteArray(copy.name), QByteArray("Gyro"));
        QCOMPARE(QByteArray(copy.description), QByteArray("/media/disk"));
        QCOMPARE(copy.kind, qint32(Device::TransmitterDisk));
        QVERIFY(std::is_trivially_copyable_v<Device>);
    }
};

QTEST_GUILESS_MAIN(TestDeviceRecord)
#include "tst_devicerecord.moc"
