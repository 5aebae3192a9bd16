/*
 * Checks how master frames are built, how axis values become channel values, how the CRC is tested
 * and how MorlinkFrameParser cuts frames out of a byte stream. The tables hold literal frames,
 * while the long frames of the parser tests are put together here with crc16. Parser tests send
 * chunks through parse(), where one parser keeps its state from chunk to chunk. A frame runs
 * header, type, one or two length bytes, packet and CRC, with numbers low byte first.
 */
#include "core/Checksum.h"
#include "devices/morlink/MorlinkFrame.h"
#include "devices/morlink/MorlinkFrameParser.h"

#include <QtTest>
#include <cstring>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Runs the chunks through one parser and returns the frames it completed.
QList<QByteArray> parse(MorlinkFrameParser& parser, const QList<QByteArray>& chunks)
{
    QList<QByteArray> frames;
    for (const QByteArray& chunk : chunks) {
        for (char byte : chunk) {
            // frame() is read as soon as take() reports a frame, before the next byte goes in. One
            // split over two chunks is therefore listed once.
            if (parser.take(quint8(byte)))
                frames.append(parser.frame());
        }
    }
    return frames;
}

// A device frame with two length bytes around packet, its CRC appended.
QByteArray twoLengthByteFrame(const QByteArray& packet)
{
    // Type 02 goes with two length bytes. The length counts the whole frame: header, type, 2
    // length bytes and 2 CRC bytes are the 6 added to the packet, so 294 packet bytes give 300,
    // sent as 2C 01.
    QByteArray frame = hex("3B 02");
    const int length = packet.size() + 6;
    frame.append(char(length & 0xFF)).append(char(length >> 8)).append(packet);
    // Taken before the CRC bytes are appended, so it covers everything from the header to the end
    // of the packet.
    const quint16 crc = crc16(reinterpret_cast<const quint8*>(frame.constData()), unsigned(frame.size()));
    return frame.append(char(crc & 0xFF)).append(char(crc >> 8));
}

} // namespace

Q_DECLARE_METATYPE(JoystickAxisMap)

class TestMorlinkFrame : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and first calls the slot of the same name with
    // _data added, to fill its table. Renaming one of a pair alone leaves the test without rows.
    void masterFrame_data();
    void masterFrame();
    void channelValue_data();
    void channelValue();
    void crcHolds_data();
    void crcHolds();
    void parser_data();
    void parser();
    void parserCollectsLongFrameWhole();
    void parserLengthLimits_data();
    void parserLengthLimits();
    void parserClearDropsPartialFrame();
    void packetOfFrame_data();
    void packetOfFrame();
};

void TestMorlinkFrame::masterFrame_data()
{
    QTest::addColumn<bool>("joystick");
    QTest::addColumn<JoystickAxisMap>("axes");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");

    // An empty map is an open joystick without axes and still sends eight centred channels.
    // Without a joystick masterFrame() passes a null pointer, and the frame carries two channels,
    // each E0 2E or 12000.
    const JoystickAxisMap none;
    QTest::newRow("no joystick, nothing queued")
        << false << none << QByteArray() << hex("3E 01 0C 00 31 04 E0 2E E0 2E 27 E1");
    // Three axes fill channels 1 to 3 in axis order; channels 4 to 8 stay centred.
    QTest::newRow("joystick with three axes")
        << true << JoystickAxisMap { { 2, 32767 }, { 0, -32768 }, { 1, 0 } } << QByteArray()
        << hex("3E 01 18 00 31 10 40 1F E0 2E 80 3E E0 2E E0 2E E0 2E E0 2E E0 2E 17 C6");
    // 16383 gives AF 36, which is 13999: 12000 plus 16383 * 4000 / 32767, cut from 1999.9. A ninth
    // axis that was sent would show as a second 40 1F.
    QTest::newRow("joystick with nine axes uses the first eight")
        << true
        << JoystickAxisMap { { 0, -32767 }, { 1, 16383 }, { 2, 16383 }, { 3, 16383 }, { 4, 16383 },
               { 5, 16383 }, { 6, 16383 }, { 7, 16383 }, { 8, -32768 } }
        << QByteArray() << hex("3E 01 18 00 31 10 40 1F AF 36 AF 36 AF 36 AF 36 AF 36 AF 36 AF 36 93 DE");
    QTest::newRow("open joystick without axes")
        << true << none << QByteArray()
        << hex("3E 01 18 00 31 10 E0 2E E0 2E E0 2E E0 2E E0 2E E0 2E "
               "E0 2E E0 2E 81 03");
    // Polls, reads and writes travel inside the master frame, after the channel block.
    QTest::newRow("poll inside") << false << none << hex("42 50 05 78 56 00 00 00")
                                 << hex("3E 01 13 42 31 04 E0 2E E0 2E 50 05 78 56 00 00 00 5E 28");
    // The request's sequence 09 moves to the frame's sequence place and the rest, from 54 on,
    // follows the channels: 12 + 12 bytes make the length 0x18.
    QTest::newRow("write inside")
        << false << none << hex("09 54 0A 44 33 22 11 02 10 00 02 34 12")
        << hex("3E 01 18 09 31 04 E0 2E E0 2E 54 0A 44 33 22 11 02 10 00 02 34 12 C9 83");
    // Telemetry and discovery requests follow in a request frame of their own.
    QTest::newRow("telemetry request behind")
        << false << none << hex("07 3A 00")
        << hex("3E 03 0C 07 31 04 E0 2E E0 2E C5 BD 3D 01 08 07 3A 00 44 DB");
    // The master frame has type 03 here and keeps its length of 12. The request goes whole into
    // the second frame, so the sequence 2A stands in both.
    QTest::newRow("discovery behind") << false << none << hex("2A 40 00")
                                      << hex("3E 03 0C 2A 31 04 E0 2E E0 2E 09 F0 3D 01 08 2A 40 00 B4 2A");
}

void TestMorlinkFrame::masterFrame()
{
    QFETCH(bool, joystick);
    QFETCH(JoystickAxisMap, axes);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);

    quint8 buffer[MorlinkFrame::MaxMasterFrame];
    std::memset(buffer, 0xAA, sizeof buffer);
    const int size = MorlinkFrame::buildMasterFrame(buffer, joystick ? &axes : nullptr,
        reinterpret_cast<const quint8*>(request.constData()), request.size());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), size).toHex(' '), expected.toHex(' '));
}

void TestMorlinkFrame::channelValue_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("expected");
    // -32768 * 4000 / 32767 is -4000.1. Cutting the fraction gives 8000 for both lowest rows, so
    // the extra negative step of a 16-bit axis stays in range.
    QTest::newRow("lowest") << -32768 << 8000;
    QTest::newRow("lowest but one") << -32767 << 8000;
    QTest::newRow("centre") << 0 << 12000;
    QTest::newRow("highest") << 32767 << 16000;
    // Truncated toward zero on both sides of the centre.
    QTest::newRow("small positive") << 9 << 12001;
    QTest::newRow("small negative") << -9 << 11999;
}

void TestMorlinkFrame::channelValue()
{
    QFETCH(int, axis);
    QFETCH(int, expected);
    QCOMPARE(MorlinkFrame::channelValue(qint16(axis)), expected);
}

void TestMorlinkFrame::crcHolds_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("holds");
    const QByteArray good = hex("3E 01 0C 00 31 04 E0 2E E0 2E 27 E1");
    QTest::newRow("master frame") << good << true;
    // One bit each in the header, the type, the channel block size and the last CRC byte: 47 is
    // bit 7 of byte 5, and 95 ends the 12 bytes.
    for (int bit : { 0, 13, 47, 95 }) {
        QByteArray flipped = good;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
        QTest::addRow("bit %d flipped", bit) << flipped << false;
    }
}

void TestMorlinkFrame::crcHolds()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, holds);
    QCOMPARE(MorlinkFrame::crcHolds(frame), holds);
}

void TestMorlinkFrame::parser_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("expected");

    // A device-information answer of a bus device.
    const QByteArray answer = hex("3B 01 14 05 40 0C 78 56 34 12 01 00 01 00 41 42 00 00 A2 D0");
    const QByteArray master = hex("3E 01 0C 00 31 04 E0 2E E0 2E 27 E1");

    QTest::newRow("one frame") << QList<QByteArray> { answer } << QList<QByteArray> { answer };
    QTest::newRow("split over three reads") << QList<QByteArray> { answer.left(2), answer.mid(2, 9),
        answer.mid(11) } << QList<QByteArray> { answer };
    QTest::newRow("byte by byte") << [&] {
        QList<QByteArray> bytes;
        for (char c : answer)
            bytes.append(QByteArray(1, c));
        return bytes;
    }() << QList<QByteArray> { answer };
    QTest::newRow("two frames in one read")
        << QList<QByteArray> { master + answer } << QList<QByteArray> { master, answer };
    QTest::newRow("garbage before and between")
        << QList<QByteArray> { hex("00 FF 12") + answer + hex("7E 55") + master }
        << QList<QByteArray> { answer, master };
    // The parser does not judge the CRC; a frame with a bad one is still a frame.
    QByteArray badCrc = answer;
    badCrc[badCrc.size() - 1] = char(badCrc[badCrc.size() - 1] ^ 0x40);
    QTest::newRow("bad crc is delivered") << QList<QByteArray> { badCrc } << QList<QByteArray> { badCrc };
    QTest::newRow("unknown type is dropped")
        << QList<QByteArray> { hex("3B 04 0C 00 31 04 E0 2E E0 2E 27 E1") + answer }
        << QList<QByteArray> { answer };
    // Of 7 bytes, 3 go to the head and 2 to the CRC. The 2 left cannot hold the sequence, type and
    // length bytes that a packet starts with.
    QTest::newRow("length of 7 is dropped")
        << QList<QByteArray> { hex("3B 01 07 01 02 03 04") + answer } << QList<QByteArray> { answer };
    // Header bytes inside a frame are data.
    const QByteArray withHeaders = hex("3B 01 0B 3E 3B 3D 3C 01 0C 00 00");
    // The packet holds 3C 01 0C, which would announce 12 bytes if read as a head; a parser
    // restarting there would lose this frame.
    QTest::newRow("headers inside a frame")
        << QList<QByteArray> { withHeaders } << QList<QByteArray> { withHeaders };
    QTest::newRow("two length bytes") << QList<QByteArray> { hex("3C 02 09 00 AA BB CC 11 22") }
                                      << QList<QByteArray> { hex("3C 02 09 00 AA BB CC 11 22") };
    QTest::newRow("incomplete frame waits") << QList<QByteArray> { answer.left(15) } << QList<QByteArray> {};
    // Regression: line noise announcing a 64 KB frame made the parser swallow
    // every answer of the next seconds.
    QTest::newRow("noise announcing a huge frame")
        << QList<QByteArray> { hex("3B 02 FF FF"), answer } << QList<QByteArray> { answer };
    QTest::newRow("one length byte beyond the bus")
        << QList<QByteArray> { hex("3C 01 FF") + answer } << QList<QByteArray> { answer };
    // The hunt restarts right after a false header, so a real header taken
    // for a type or length byte is found again.
    QTest::newRow("stray header before a frame")
        << QList<QByteArray> { hex("3B") + answer } << QList<QByteArray> { answer };
    // The answer's own 3B is read here as a length of 59 and has to be refused as too long. With a
    // bus limit of 59 or more the parser would wait for bytes that do not come.
    QTest::newRow("stray header and type before a frame")
        << QList<QByteArray> { hex("3B 01") + answer } << QList<QByteArray> { answer };
    // The two 3B bytes give the length 0x3B3B, which is refused. The hunt then goes back over the
    // held bytes: the first 3B fails because another 3B follows as its type, and the second begins
    // the answer.
    QTest::newRow("stray two-length head before a frame")
        << QList<QByteArray> { hex("3E 02 3B") + answer } << QList<QByteArray> { answer };
}

void TestMorlinkFrame::parser()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, expected);
    MorlinkFrameParser parser;
    QCOMPARE(parse(parser, chunks), expected);
}

void TestMorlinkFrame::parserCollectsLongFrameWhole()
{
    // 294 bytes counting up from 3B, so the header values 3B to 3E lie inside the packet, and once
    // more from index 256 after the byte has wrapped.
    QByteArray packet(294, '\0');
    for (int i = 0; i < packet.size(); ++i)
        packet[i] = char(0x3B + i);
    const QByteArray frame = twoLengthByteFrame(packet);
    QCOMPARE(frame.size(), 300);
    QCOMPARE(frame.mid(2, 2), hex("2C 01"));
    MorlinkFrameParser parser;
    parser.setMaxLength(MorlinkFrame::MaxTerminalFrame);
    const QList<QByteArray> frames = parse(parser, { frame.left(100), frame.mid(100, 150), frame.mid(250) });
    QCOMPARE(frames, QList<QByteArray> { frame });
    QVERIFY(MorlinkFrame::crcHolds(frames.first()));

    // Nothing on the bus is that long: there it is noise, and the frame
    // behind it is still found.
    const QByteArray answer = hex("3B 01 14 05 40 0C 78 56 34 12 01 00 01 00 41 42 00 00 A2 D0");
    MorlinkFrameParser busParser;
    QCOMPARE(parse(busParser, { frame + answer }), QList<QByteArray> { answer });
}

void TestMorlinkFrame::parserLengthLimits_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");
    QTest::newRow("largest bus frame") << MorlinkFrame::MaxBusFrame << MorlinkFrame::MaxBusFrame << true;
    QTest::newRow("one byte over the bus")
        << MorlinkFrame::MaxBusFrame << MorlinkFrame::MaxBusFrame + 1 << false;
    QTest::newRow("largest terminal frame")
        << MorlinkFrame::MaxTerminalFrame << MorlinkFrame::MaxTerminalFrame << true;
    QTest::newRow("one byte over the terminal")
        << MorlinkFrame::MaxTerminalFrame << MorlinkFrame::MaxTerminalFrame + 1 << false;
}

void TestMorlinkFrame::parserLengthLimits()
{
    QFETCH(int, maxLength);
    QFETCH(int, length);
    QFETCH(bool, taken);
    // The helper adds 6 bytes, so the frame has exactly the tested length. 0x11 is no header byte,
    // so a refused frame leaves no false start in its packet.
    const QByteArray frame = twoLengthByteFrame(QByteArray(length - 6, '\x11'));
    MorlinkFrameParser parser;
    parser.setMaxLength(quint16(maxLength));
    QCOMPARE(parse(parser, { frame }).size(), taken ? 1 : 0);
}

void TestMorlinkFrame::parserClearDropsPartialFrame()
{
    const QByteArray answer = hex("3B 01 14 05 40 0C 78 56 34 12 01 00 01 00 41 42 00 00 A2 D0");
    MorlinkFrameParser parser;
    // Ten of 20 bytes leave the parser inside the packet. Without clear() the rest would complete
    // that frame, and two answers would come out.
    QVERIFY(parse(parser, { answer.left(10) }).isEmpty());
    parser.clear();
    // The rest of the broken frame is hunted through; the next whole frame is found.
    QCOMPARE(parse(parser, { answer.mid(10) + answer }), QList<QByteArray> { answer });
}

void TestMorlinkFrame::packetOfFrame_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("packet");
    // 10 bytes less 3 of head and 2 of CRC give a packet of 5 from offset 3. With two length bytes
    // the offset is 4, and 11 - 4 - 2 gives 5 again.
    QTest::newRow("one length byte") << hex("3B 01 0A 05 3A 02 AA BB 12 34") << hex("05 3A 02 AA BB");
    // Fault mended: packets of frames with two length bytes were taken from
    // offset 3, so the high length byte became their sequence number.
    QTest::newRow("two length bytes") << hex("3B 02 0B 00 05 3A 02 AA BB 12 34") << hex("05 3A 02 AA BB");
}

void TestMorlinkFrame::packetOfFrame()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, packet);
    QCOMPARE(frame.mid(MorlinkFrame::packetOffset(frame), MorlinkFrame::packetLength(frame)), packet);
}

// Runs without a display. The moc include has to follow the class, because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestMorlinkFrame)
#include "tst_morlinkframe.moc"
