/*
 * Checks the byte layout of a telemetry frame and the masking of its content. A frame starts with
 * an 8-byte receive time, lowest byte first, followed by the bytes received. isScrambled judges
 * those bytes without the time, and descramble changes a buffer in place from its seventh byte on.
 */
#include "core/TelemetryFrame.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class TestTelemetryFrame : public QObject
{
    Q_OBJECT

private slots:
    void receiveTimeLeadsTheFrame();
    void isScrambled_data();
    void isScrambled();
    void descramble_data();
    void descramble();
    void maskingTwiceGivesTheBytesBack();
};

void TestTelemetryFrame::receiveTimeLeadsTheFrame()
{
    const QByteArray frame = TelemetryFrame::make(0x0102030405060708LL, "\x7E\x0F", 2);
    QCOMPARE(frame.toHex(' '), hex("08 07 06 05 04 03 02 01 7E 0F").toHex(' '));
    QCOMPARE(TelemetryFrame::receiveTime(frame), 0x0102030405060708LL);
    // Seven bytes are one short of the time field, and the answer is then 0 rather than a partial
    // number.
    QCOMPARE(TelemetryFrame::receiveTime(frame.left(7)), 0LL);
}

void TestTelemetryFrame::isScrambled_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("scrambled");
    QTest::newRow("bus device") << hex("7E 0F 4D 00 10 01 00 21") << true;
    QTest::newRow("marker in the id's second byte") << hex("7E 0F 4D 07 4D 02 00 21") << false;
    // Differs from the first row only in its leading byte, 00 for 7E, which is enough to turn the
    // answer to false.
    QTest::newRow("plain source") << hex("00 0F 4D 00 10 01 00 21") << false;
    QTest::newRow("too short for an id") << hex("7E 0F 4D 00") << false;
}

void TestTelemetryFrame::isScrambled()
{
    QFETCH(QByteArray, frame);
    QTEST(TelemetryFrame::isScrambled(reinterpret_cast<const quint8*>(frame.constData()), frame.size()),
        "scrambled");
}

void TestTelemetryFrame::descramble_data()
{
    QTest::addColumn<QByteArray>("masked");
    QTest::addColumn<QByteArray>("clear");
    // From f[2]: kind and length, id, header byte, then a text payload (parameter 3, "Volt", "V").
    QTest::newRow("text payload") << hex("0D 07 00 10 01 00 E5 04 1A 50 57 EB B3 D0")
                                  << hex("0D 07 00 10 01 00 21 03 21 56 6F 6C 74 56");
    // Six bytes are all head, so nothing changes. In the row above, the first difference is at
    // index 6, where E5 becomes 21.
    QTest::newRow("head only") << hex("0D 07 00 10 01 00") << hex("0D 07 00 10 01 00");
    QTest::newRow("nothing") << QByteArray() << QByteArray();
}

void TestTelemetryFrame::descramble()
{
    QFETCH(QByteArray, masked);
    QFETCH(QByteArray, clear);
    TelemetryFrame::descramble(reinterpret_cast<quint8*>(masked.data()), masked.size());
    QCOMPARE(masked.toHex(' '), clear.toHex(' '));
}

void TestTelemetryFrame::maskingTwiceGivesTheBytesBack()
{
    QByteArray bytes(62, '\0');
    // The step of 37 is odd, so the 62 values differ from each other even though they wrap at 256:
    // index 6 gives 233, index 7 gives 270, stored as 14.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 37 + 11);
    QByteArray copy = bytes;
    auto* data = reinterpret_cast<quint8*>(copy.data());
    TelemetryFrame::descramble(data, copy.size());
    QCOMPARE(copy.left(6), bytes.left(6));
    // Without this check, a descramble that did nothing would also pass the round trip.
    QVERIFY(copy != bytes);
    TelemetryFrame::descramble(data, copy.size());
    QCOMPARE(copy, bytes);
}

QTEST_GUILESS_MAIN(TestTelemetryFrame)
#include "tst_telemetryframe.moc"
