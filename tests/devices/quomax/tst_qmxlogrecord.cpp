/*
 * Feeds log bytes to the record assembler one at a time and checks the result code of each push,
 * then checks how whole files turn into telemetry frames. A record here has a start byte of 0xF0
 * or 0xDF, a second byte, its total length, a type, the data and a 32-bit timestamp, low byte
 * first. push() returns 0 while a record is open, 1 when it is complete and other codes when it
 * drops a byte.
 */
#include "core/TelemetryFrame.h"
#include "devices/quomax/QMXLogRecord.h"
#include "devices/quomax/QMXManager.h"
#include "simulator/QuomaxFlashImage.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QList<int> pushAll(QMXLogRecord& record, const QByteArray& bytes)
{
    QList<int> results;
    for (char byte : bytes)
        results.append(record.push(quint8(byte)));
    return results;
}

QList<int> repeated(int value, int count)
{
    QList<int> list;
    for (int i = 0; i < count; ++i)
        list.append(value);
    return list;
}

} // namespace

class TestQMXLogRecord : public QObject
{
    Q_OBJECT

private slots:
    void assembly();
    void badStartBytesAreDropped();
    void recordThatNeverCompletes();
    void recordsToFrames_data();
    void recordsToFrames();
};

void TestQMXLogRecord::assembly()
{
    QMXLogRecord record;
    QCOMPARE(record.type(), quint8(0));
    QCOMPARE(record.dataLength(), 0);
    QCOMPARE(record.timestamp(), 0u);

    const QByteArray bytes = hex("F0 55 0B B0 01 02 03 10 27 00 00");
    // Length 0x0B counts the whole record, so the eleventh byte completes it. Without the eight
    // fixed bytes 3 remain as data, and 10 27 00 00 is 0x2710, or 10000.
    QCOMPARE(pushAll(record, bytes), repeated(0, 10) << 1);
    QCOMPARE(record.type(), quint8(0xB0));
    QCOMPARE(record.dataLength(), 3);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.data()), 3), hex("01 02 03"));
    QCOMPARE(record.timestamp(), 10000u);

    // Below eight bytes a record has no fields.
    record.clear();
    // The length byte alone decides completion, so 7 still ends with a 1.
    QCOMPARE(pushAll(record, hex("DF 00 07 A0 01 02 03")), repeated(0, 6) << 1);
    QCOMPARE(record.type(), quint8(0));
    QCOMPARE(record.dataLength(), 0);
    QCOMPARE(record.timestamp(), 0u);
}

void TestQMXLogRecord::badStartBytesAreDropped()
{
    QMXLogRecord record;
    // 0x00 and 0x7E cannot start a record and give 3 each. 0xDF can, and the 00 pushed next is
    // then accepted, because only the first byte is checked as a start.
    QCOMPARE(pushAll(record, hex("00 7E DF")), (QList<int> { 3, 3, 0 }));
    QCOMPARE(pushAll(record, hex("00 08 D0 01 00 00 00")), (QList<int> { 0, 0, 0, 0, 0, 0, 1 }));
    QCOMPARE(record.type(), quint8(0xD0));
    QCOMPARE(record.timestamp(), 1u);
}

void TestQMXLogRecord::recordThatNeverCompletes()
{
    // A length byte of 2 is passed before it is read: the record runs to the buffer's end.
    QMXLogRecord record;
    // The filler brings the total to exactly BufferSize, which still fits. The next byte is the
    // one refused, even though 0xF0 could start a record.
    QByteArray bytes = hex("F0 00 02") + QByteArray(QMXLogRecord::BufferSize - 3, '\x11');
    QCOMPARE(pushAll(record, bytes), repeated(0, QMXLogRecord::BufferSize));
    QCOMPARE(record.push(0xF0), int(QMXLogRecord::Overflow));
    // Assembly starts again with the byte after the dropped one.
    QCOMPARE(pushAll(record, hex("F0 00 08 A0 05 00 00 00")), repeated(0, 7) << 1);
    QCOMPARE(record.timestamp(), 5u);
}

void TestQMXLogRecord::recordsToFrames_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("frames");

    const QByteArray data = hex("41 78 56 07 00 21 11 05 00");
    // Ten header bytes precede the unchanged data: the timestamp 1000 as E8 03 00 00, five zero
    // bytes and 9F.
    const QByteArray frame = hex("E8 03 00 00 00 00 00 00 00 9F") + data;
    QTest::newRow("one record") << QuomaxFlashImage::record(0xA0, data, 1000) << QList<QByteArray> { frame };
    // Length 8 leaves no data, yet the record still gives a frame, made of the header alone.
    QTest::newRow("no data") << hex("F0 00 08 B0 FF FF FF FF")
                             << QList<QByteArray> { hex("FF FF FF FF 00 00 00 00 00 9F") };
    // Types 0x00 and 0xC0 give nothing, while 0xD0 gives a frame just as 0xA0 and 0xB0 do.
    QTest::newRow("other types skipped") << QuomaxFlashImage::record(0x00, data, 1)
            + QuomaxFlashImage::record(0xC0, data, 2) + QuomaxFlashImage::record(0xD0, data, 1000)
                                         << QList<QByteArray> { frame };
    QTest::newRow("noise between records")
        << hex("00 FF 12") + QuomaxFlashImage::record(0xB0, data, 1000, 0xDF) + hex("99")
            + QuomaxFlashImage::record(0xA0, hex("01"), 2)
        << QList<QByteArray> { frame, hex("02 00 00 00 00 00 00 00 00 9F 01") };
    // The second record has 8 + 9 = 17 bytes, so 12 leave it open and it gives no frame. The one
    // before it is kept.
    QTest::newRow("last record cut short")
        << QuomaxFlashImage::record(0xA0, data, 1000) + QuomaxFlashImage::record(0xA0, data, 2000).left(12)
        << QList<QByteArray> { frame };
}

void TestQMXLogRecord::recordsToFrames()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, frames);
    QCOMPARE(QMXManager::recordFrames(file).toList(), frames);
}

QTEST_GUILESS_MAIN(TestQMXLogRecord)
#include "tst_qmxlogrecord.moc"
