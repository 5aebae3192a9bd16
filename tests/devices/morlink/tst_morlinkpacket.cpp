/*
 * Checks the packets that MorlinkPacket builds and what it reads from answers. The requests table
 * runs the five builders, chosen by kind, against literal bytes; deviceInfo reads answers of
 * several lengths into a Device; echoes compares answers with one fixed read request. A packet is
 * a sequence byte, a type byte, a length byte and the bytes that length counts, with addresses low
 * byte first.
 */
#include "devices/base/Device.h"
#include "devices/morlink/MorlinkPacket.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

const quint8* bytes(const QByteArray& data)
{
    return reinterpret_cast<const quint8*>(data.constData());
}

// Chooses the builder in requests(). The table stores it as int, so it needs no meta type of its
// own.
enum Request
{
    Poll,
    Discovery,
    Telemetry,
    Read,
    Write
};

} // namespace

class TestMorlinkPacket : public QObject
{
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void deviceInfo_data();
    void deviceInfo();
    void echoes_data();
    void echoes();
};

void TestMorlinkPacket::requests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<quint32>("address");
    QTest::addColumn<int>("extensionOrMode");
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QByteArray>("expected"); // empty: refused

    // Length 05 counts the four address bytes and the extension byte; the three bytes of head are
    // not in it.
    QTest::newRow("poll of the device itself")
        << int(Poll) << 7 << quint32(0x5678) << 0 << QByteArray() << hex("07 50 05 78 56 00 00 00");
    QTest::newRow("poll through extension port 2")
        << int(Poll) << 0xFF << quint32(0xA1B2C3D4) << 2 << QByteArray() << hex("FF 50 05 D4 C3 B2 A1 02");
    QTest::newRow("discovery") << int(Discovery) << 0x2A << quint32(0) << 0 << QByteArray()
                               << hex("2A 40 00");
    QTest::newRow("telemetry") << int(Telemetry) << 0 << quint32(0) << 0 << QByteArray() << hex("00 3A 00");
    QTest::newRow("read one item") << int(Read) << 1 << quint32(0x0102) << 0 << hex("10 00 04")
                                   << hex("01 57 07 02 01 00 00 10 00 04");
    // 23 item bytes and 4 of address give the length 0x1B, and with the head a packet of 30. One
    // more is refused, not cut. 23 is no whole number of 3-byte items, so the builder does not
    // insist on their form.
    QTest::newRow("read of 23 item bytes") << int(Read) << 3 << quint32(1) << 0 << QByteArray(23, '\x11')
                                           << hex("03 57 1B 01 00 00 00") + QByteArray(23, '\x11');
    QTest::newRow("read of 24 item bytes is refused")
        << int(Read) << 3 << quint32(1) << 0 << QByteArray(24, '\x11') << QByteArray();
    QTest::newRow("write one item") << int(Write) << 9 << quint32(0x11223344) << 2 << hex("10 00 02 34 12")
                                    << hex("09 54 0A 44 33 22 11 02 10 00 02 34 12");
    // The mode byte takes one place of the same 30, so a write holds 22 item bytes where a read
    // holds 23.
    QTest::newRow("write of 22 item bytes") << int(Write) << 4 << quint32(2) << 2 << QByteArray(22, '\x22')
                                            << hex("04 54 1B 02 00 00 00 02") + QByteArray(22, '\x22');
    QTest::newRow("write of 23 item bytes is refused")
        << int(Write) << 4 << quint32(2) << 2 << QByteArray(23, '\x22') << QByteArray();
}

void TestMorlinkPacket::requests()
{
    QFETCH(int, kind);
    QFETCH(int, sequence);
    QFETCH(quint32, address);
    QFETCH(int, extensionOrMode);
    QFETCH(QByteArray, items);
    QFETCH(QByteArray, expected);

    quint8 out[MorlinkPacket::MaxSize + 8];
    // Guard bytes: the one at out[size] must survive below. A refusal returns size 0, so there it
    // is out[0] that must stay untouched.
    std::fill(std::begin(out), std::end(out), 0xEE);
    int size = 0;
    switch (kind) {
    case Poll:
        size = MorlinkPacket::buildPoll(out, quint8(sequence), address, quint8(extensionOrMode));
        break;
    case Discovery:
        size = MorlinkPacket::buildDiscovery(out, quint8(sequence));
        break;
    case Telemetry:
        size = MorlinkPacket::buildTelemetryRequest(out, quint8(sequence));
        break;
    case Read:
        size = MorlinkPacket::buildRead(out, quint8(sequence), address, bytes(items), items.size());
        break;
    case Write:
        size = MorlinkPacket::buildWrite(
            out, quint8(sequence), address, quint8(extensionOrMode), bytes(items), items.size());
        break;
    }
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), size).toHex(' '), expected.toHex(' '));
    QVERIFY(size <= MorlinkPacket::MaxSize);
    QCOMPARE(out[size], quint8(0xEE)); // nothing written past the packet
}

void TestMorlinkPacket::deviceInfo_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("extensions");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("version");

    // The length byte stays 0x16 in all rows, so the shorter ones show that the size passed in
    // decides what is read. A3 02 is the hw 0x02A3.
    const QByteArray head = hex("05 40 16 78 56 34 12 A3 02 01 03");
    // The versions sit at bytes 23 and 24, behind 11 bytes of head and 12 of name, so 05 01 reads
    // as 0x0105. They are taken from there even when the name runs on, which is why the long name
    // below yields 'N' and 'M'.
    QTest::newRow("full answer") << head + QByteArray("Servo\0\0\0\0\0\0\0", 12) + hex("05 01") << true
                                 << quint32(0x12345678) << 0x02A3 << 1 << 3 << QByteArray("Servo") << 0x0105;
    QTest::newRow("20 bytes: no versions")
        << head + QByteArray("GPS\0\0\0\0\0\0", 9) << true << quint32(0x12345678) << 0x02A3 << 1 << 3
        << QByteArray("GPS") << 0;
    QTest::newRow("12 bytes: one name byte")
        << head + "V" << true << quint32(0x12345678) << 0x02A3 << 1 << 3 << QByteArray("V") << 0;
    QTest::newRow("11 bytes: refused") << head << false << quint32(0) << 0 << 0 << 0 << QByteArray() << 0;
    // The name is read up to its zero byte, never past 19 characters or the answer's end.
    QTest::newRow("long name without zero")
        << head + QByteArray("ABCDEFGHIJKLMNOPQRSTUVW") << true << quint32(0x12345678) << 0x02A3 << 1 << 3
        << QByteArray("ABCDEFGHIJKLMNOPQRS") << int('N' << 8 | 'M');
    QTest::newRow("name ends with the answer") << head + QByteArray("Rx1") << true << quint32(0x12345678)
                                               << 0x02A3 << 1 << 3 << QByteArray("Rx1") << 0;
}

void TestMorlinkPacket::deviceInfo()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);

    Device device;
    // A value that no answer here carries, so a refused answer that still changed the id would
    // show.
    device.id = 99;
    QCOMPARE(MorlinkPacket::readDeviceInfo(bytes(answer), answer.size(), &device), accepted);
    if (!accepted) {
        QCOMPARE(device.id, quint32(99));
        return;
    }
    // QTEST compares with the column of that name and needs the same type on both sides, hence the
    // int casts.
    QTEST(device.id, "id");
    QTEST(int(device.hw), "hw");
    QTEST(int(device.protocol), "protocol");
    QTEST(int(device.extensions), "extensions");
    QTEST(QByteArray(device.name), "name");
    QTEST(int(device.version()), "version");
    QCOMPARE(device.intervalMs, Device::DefaultIntervalMs);
    QCOMPARE(device.state, qint32(Device::Placeholder));
}

void TestMorlinkPacket::echoes_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("echoes");
    // The request: read 4 bytes at parameter 0x10 of the device 0x0102.
    QTest::newRow("same head, other length") << hex("01 57 0B 02 01 00 00 00 10 00 04 01 02 03 04") << true;
    // The length byte is not compared, being 07 in the request and 0B in the answers; sequence,
    // type and address must all match.
    QTest::newRow("other sequence") << hex("02 57 0B 02 01 00 00 00 10 00 04 01 02 03 04") << false;
    QTest::newRow("other type") << hex("01 54 0B 02 01 00 00 00 10 00 04 01 02 03 04") << false;
    QTest::newRow("other address") << hex("01 57 0B 02 01 00 01 00 10 00 04 01 02 03 04") << false;
    // Six bytes end before the fourth address byte; comparing anyway would read past the answer.
    QTest::newRow("too short for the address") << hex("01 57 0B 02 01 00") << false;
}

void TestMorlinkPacket::echoes()
{
    QFETCH(QByteArray, answer);
    const QByteArray request = hex("01 57 07 02 01 00 00 10 00 04");
    QTEST(MorlinkPacket::echoes(bytes(request), request.size(), bytes(answer), answer.size()), "echoes");
}

QTEST_GUILESS_MAIN(TestMorlinkPacket)
#include "tst_morlinkpacket.moc"
