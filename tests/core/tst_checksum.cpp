/*
 * Tests the CRC, little-endian, clamping and size-text functions against fixed tables and, for the
 * CRC, against a second implementation written here. The tables pin down single values and edge
 * cases. The random rounds compare the stepped, seeded and plain CRC forms with the bitwise one
 * over many lengths and start values. Their generators have fixed seeds, so a failing round comes
 * back on the next run.
 */
#include "core/Checksum.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The pointer is into the array's own storage, so the array must outlive its use and stay
// unchanged meanwhile.
const uint8_t* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const uint8_t*>(data.constData());
}

// Textbook bit-at-a-time reflected CCITT CRC, the reference for the byte-wise step.
uint16_t bitwiseCrc(const QByteArray& data, uint16_t crc)
{
    for (char c : data) {
        // The register shifts right, so each byte enters at the low end and its lowest bit is
        // handled first; 0x8408 is the polynomial 0x1021 with its bits reversed to match.
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0x8408) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

// Takes one draw from the generator for each byte, so the content depends on the seed and on all
// draws before it. Length 0 gives an empty array.
QByteArray randomBytes(QRandomGenerator& random, int length)
{
    QByteArray data(length, '\0');
    for (int i = 0; i < length; ++i)
        data[i] = static_cast<char>(random.bounded(256));
    return data;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with "_data" adds; the
// names must stay paired.
class TestChecksum : public QObject
{
    Q_OBJECT

private slots:
    void crcCheckValues_data();
    void crcCheckValues();
    void crcMatchesBitwiseReference_data();
    void crcMatchesBitwiseReference();
    void crcOverReplyWithItsCrcIsZero();
    void readLittleEndian_data();
    void readLittleEndian();
    void clampInt_data();
    void clampInt();
    void clampIntIgnoresMissingValue();
    void byteSizeText_data();
    void byteSizeText();
};

void TestChecksum::crcCheckValues_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("initial"); // -1: crc16, else crc16Seeded with this value
    QTest::addColumn<int>("expected");

    QTest::newRow("kermit check") << QByteArray("123456789") << -1 << 0x2189;
    QTest::newRow("abc") << QByteArray("abc") << -1 << 0x58E9;
    QTest::newRow("empty") << QByteArray() << -1 << 0;
    QTest::newRow("seeded zero equals plain") << QByteArray("123456789") << 0 << 0x2189;
    // With no bytes to step over and no final inversion, the seed itself must come back.
    QTest::newRow("seeded empty keeps seed") << QByteArray() << 0xBEEF << 0xBEEF;
    QTest::newRow("seeded empty keeps all ones") << QByteArray() << 0xFFFF << 0xFFFF;
    // CRC-16/X-25 before its final inversion: init 0xFFFF gives ~0x906E.
    QTest::newRow("seeded all ones") << QByteArray("123456789") << 0xFFFF << (0x906E ^ 0xFFFF);
}

void TestChecksum::crcCheckValues()
{
    QFETCH(QByteArray, data);
    QFETCH(int, initial);
    QFETCH(int, expected);

    const unsigned length = unsigned(data.size());
    // Only a negative value selects crc16. The row with 0 goes through crc16Seeded and must still
    // reach crc16's 0x2189.
    const uint16_t crc
        = initial < 0 ? crc16(bytesOf(data), length) : crc16Seeded(bytesOf(data), length, uint16_t(initial));
    QCOMPARE(int(crc), expected);
}

void TestChecksum::crcMatchesBitwiseReference_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 0xC0FFEE") << 0xC0FFEEu;
}

void TestChecksum::crcMatchesBitwiseReference()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);

    for (int round = 0; round < 200; ++round) {
        // The upper bound is exclusive: lengths run from 0 to 299, so empty input can turn up too.
        const QByteArray data = randomBytes(random, random.bounded(0, 300));
        const uint16_t initial = uint16_t(random.bounded(0x10000));

        uint16_t stepped = initial;
        for (char c : data)
            crc16Update(stepped, uint8_t(c));

        // Checked against the reference first, so that the next line can take the stepped value as
        // its expected result.
        QCOMPARE(stepped, bitwiseCrc(data, initial));
        QCOMPARE(crc16Seeded(bytesOf(data), unsigned(data.size()), initial), stepped);
        QCOMPARE(crc16(bytesOf(data), unsigned(data.size())), bitwiseCrc(data, 0));
    }
}

void TestChecksum::crcOverReplyWithItsCrcIsZero()
{
    // A receiver checks a reply by running the CRC over it including the stored CRC (low byte first).
    QRandomGenerator random(7);
    for (int round = 0; round < 100; ++round) {
        // At least one byte, because the first one is altered below.
        QByteArray reply = randomBytes(random, random.bounded(1, 200));
        const uint16_t crc = crc16(bytesOf(reply), unsigned(reply.size()));
        // The low byte must come first, as it meets the register's low byte and cancels it. With a
        // CRC of 0x2189, appending 0x89 leaves 0x21, and appending 0x21 leaves 0.
        reply.append(char(crc & 0xFF));
        reply.append(char(crc >> 8));
        QCOMPARE(int(crc16Seeded(bytesOf(reply), unsigned(reply.size()), 0)), 0);

        // A CRC detects every single-bit error, so the result is certain to be nonzero, not just
        // likely.
        reply[0] = char(reply[0] ^ 0x01);
        QVERIFY(crc16Seeded(bytesOf(reply), unsigned(reply.size()), 0) != 0);
    }
}

void TestChecksum::readLittleEndian_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("length");
    QTest::addColumn<quint32>("expected");

    // No row reads the fifth byte, 0x99, so it would show up in a result that took one byte too
    // many. Three bytes give 0x34 + 0x12 * 0x100 + 0xCD * 0x10000 = 0xCD1234.
    const QByteArray bytes = QByteArray::fromHex("3412CDAB99");
    QTest::newRow("two bytes") << bytes << 2 << 0x1234u;
    QTest::newRow("one byte") << bytes << 1 << 0x34u;
    QTest::newRow("three bytes") << bytes << 3 << 0xCD1234u;
    QTest::newRow("four bytes") << bytes << 4 << 0xABCD1234u;
    QTest::newRow("zero length") << bytes << 0 << 0u;
    // The top bit must arrive as part of an unsigned value.
    QTest::newRow("high bit") << QByteArray::fromHex("000000FF") << 4 << 0xFF000000u;
}

void TestChecksum::readLittleEndian()
{
    QFETCH(QByteArray, data);
    QFETCH(int, length);
    QFETCH(quint32, expected);
    // Without the leading "::" the name would mean this slot, which hides the free function inside
    // the class.
    QCOMPARE(::readLittleEndian(bytesOf(data), length), expected);
}

void TestChecksum::clampInt_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected");

    QTest::newRow("above") << 7 << 0 << 3 << 3;
    QTest::newRow("below") << -1 << 0 << 3 << 0;
    QTest::newRow("inside") << 2 << 0 << 3 << 2;
    QTest::newRow("at minimum") << 0 << 0 << 3 << 0;
    QTest::newRow("at maximum") << 3 << 0 << 3 << 3;
    QTest::newRow("single point range") << 9 << 4 << 4 << 4;
    // With the minimum above the maximum no value fits; 0 and 9 are both expected back unchanged.
    QTest::newRow("empty range below") << 0 << 5 << 1 << 0;
    QTest::newRow("empty range above") << 9 << 5 << 1 << 9;
    QTest::newRow("extremes") << INT32_MIN << -100 << 100 << -100;
    QTest::newRow("full range") << INT32_MAX << INT32_MIN << INT32_MAX << INT32_MAX;
}

void TestChecksum::clampInt()
{
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, expected);

    // The clamp works in place through a pointer, so it gets a local copy to change.
    int32_t v = value;
    ::clampInt(&v, minimum, maximum);
    QCOMPARE(v, expected);
}

void TestChecksum::clampIntIgnoresMissingValue()
{
    // A null dereference would crash the test program.
    ::clampInt(nullptr, 0, 3);
}

void TestChecksum::byteSizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << qint64(0) << "0 B";
    QTest::newRow("999") << qint64(999) << "999 B";
    // A unit is left only above 1000 of it, so exactly 1000 keeps the smaller one.
    QTest::newRow("1000 stays bytes") << qint64(1000) << "1000 B";
    QTest::newRow("1001") << qint64(1001) << "1 kB";
    // Ties go to the even neighbour: 1.5 becomes 2, and so does 2.5 in the next row.
    QTest::newRow("1500 half to even up") << qint64(1500) << "2 kB";
    QTest::newRow("2500 half to even down") << qint64(2500) << "2 kB";
    QTest::newRow("998500 half to even down") << qint64(998500) << "998 kB";
    QTest::newRow("1000000 stays kB") << qint64(1000000) << "1000 kB";
    QTest::newRow("1000001") << qint64(1000001) << "1 MB";
    QTest::newRow("2500000") << qint64(2500000) << "2 MB";
    // 1000000001 is 1e9 in single precision, so it never passes 1000 MB.
    QTest::newRow("single precision rounding") << qint64(1000000001) << "1000 MB";
    QTest::newRow("1500000000") << qint64(1500000000) << "2 GB";
    QTest::newRow("largest") << qint64(INT32_MAX) << "2 GB";
    // Negative sizes stay in bytes, whatever their magnitude.
    QTest::newRow("negative") << qint64(-1500) << "-1500 B";
    QTest::newRow("most negative") << qint64(INT32_MIN) << "-2147483648 B";
    // A selection of disk files passes 32 bits.
    QTest::newRow("beyond 32 bits") << qint64(5000000000LL) << "5 GB";
    QTest::newRow("terabytes") << qint64(3000000000000LL) << "3 TB";
    QTest::newRow("no unit beyond TB") << qint64(4000000000000000LL) << "4000 TB";
}

void TestChecksum::byteSizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    QCOMPARE(::byteSizeText(bytes), expected);
}

QTEST_GUILESS_MAIN(TestChecksum)
#include "tst_checksum.moc"
