/*
 * Exercises the serial protocol of the positioning logger from single packets up to whole
 * exchanges. The packet, reply and record tests work on byte arrays alone, while the link tests
 * send through a real QSerialPort to a PoslogSimulator that plays the module. Expected requests
 * are written as hex with the CRC added by withCrc, then compared with what the simulator
 * recorded. Simulator, port and link are built afresh for each test row, so faults, line speeds
 * and recorded requests do not carry over from one row to the next.
 */
#include "devices/poslog/PoslogLink.h"
#include "devices/poslog/PoslogPacket.h"
#include "devices/poslog/PoslogRecord.h"
#include "devices/poslog/PoslogReply.h"
#include "simulator/PoslogSimulator.h"
#include "tests/devices/fixtures/TestTiming.h"

#include <QSerialPort>
#include <QtTest>

#include <memory>

namespace {

// Turns spaced hex text into raw bytes, so that packets can be written as they appear on the line:
// "3E 01 06 02" gives four bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Completes a hand-written packet the way the protocol ends it, with the CRC low byte first: a CRC
// of 0x1234 is appended as 34 12. The length byte inside the packet already counts these two
// bytes, which is why the version request says 06 but lists only four bytes.
QByteArray withCrc(const QByteArray& bytes)
{
    const quint16 crc = PoslogPacket::crc(bytes.constData(), bytes.size());
    return bytes + char(crc & 0xFF) + char(crc >> 8);
}

// The request of the version command, as sent.
const QByteArray versionRequest = withCrc(hex("3E 01 06 02"));

// Replies carry the year in two digits, so parsed replies show this date as 3, 6, 24, while track
// names and dates show 2024 again.
const QDate trackDate(2024, 6, 3);

// Builds a reply to command 0x12 that describes one track. The first message 1000, the kind 2 and
// the impulse 0x0102 are fixed here and expected by the parsing and header tests, so a change has
// to be made in those places too. The two bytes of 0x0102 differ, which makes a swapped byte order
// show up.
QByteArray headerReply(quint32 count, const QByteArray& text, quint16 number = 7)
{
    return PoslogSimulator::recordReply(0x12, 1000, count, 2, number, 0x0102, trackDate, text);
}

// Selects the call that a row of commandBytes makes. These are not the command bytes on the line:
// Probe and DisableRecording both send command 0x01 and differ only in the byte after it.
enum Command
{
    Probe,
    DisableRecording,
    ReadVersion,
    SetVariable,
    ReadMemory,
    RequestHeads
};

} // namespace

// QtTest calls each private slot as a test, with init before and cleanup after every data row. A
// slot ending in _data fills the table for the slot of the same name without the suffix. QFETCH
// finds a column by its name and type, so both must agree between the two slots.
class TestPoslogLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void packetBuffer();
    void checkResponse_data();
    void checkResponse();
    void parseReply_data();
    void parseReply();
    void trackHeaders_data();
    void trackHeaders();
    void trackMessages();

    void commandBytes_data();
    void commandBytes();
    void exchanges_data();
    void exchanges();
    void receiveOnlyWithNothing();
    void retries_data();
    void retries();
    void baudSwitch();
    void baudSwitchWithLostAcknowledgement();
    void portRefusesTheSpeed();
    void slowSwitchFindsAModuleLeftFast();

private:
    // The order matters: members are destroyed from last to first, so the link goes before the
    // port it points to, and the port before the simulator at its other end.
    std::unique_ptr<PoslogSimulator> simulator;
    std::unique_ptr<QSerialPort> port;
    std::unique_ptr<PoslogLink> link;
};

// The simulator has to be open before its port name is used, and the port is set to the slow speed
// before the link takes it over. A QVERIFY that fails here keeps the test function from running.
// The track's messages are numbered from 100, which the retries test relies on.
void TestPoslogLink::init()
{
    simulator = std::make_unique<PoslogSimulator>();
    simulator->setTracks({ SimulatedTrack::make(100, 1, trackDate, QTime(10, 0), 3) });
    QVERIFY(simulator->open());
    port = std::make_unique<QSerialPort>(simulator->portName());
    QVERIFY(port->open(QIODevice::ReadWrite));
    QVERIFY(port->setBaudRate(PoslogLink::SlowBaud));
    link = std::make_unique<PoslogLink>(port.get());
    link->setTiming(testTiming());
}

// Takes things down in the reverse order of init, because the link holds a plain pointer to the
// port and does not own it.
void TestPoslogLink::cleanup()
{
    link.reset();
    port.reset();
    simulator.reset();
}

// Follows one packet through append, finalize and clear. An empty packet stays empty when
// finalised and gets no CRC, which lets an empty packet mean "send nothing" in a transaction.
void TestPoslogLink::packetBuffer()
{
    PoslogPacket packet;
    QVERIFY(packet.finalize().isEmpty());
    packet.append(hex("3E 01 06"));
    packet.append(0x02);
    QCOMPARE(packet.finalize(), versionRequest);
    // Finalising twice appends the CRC once.
    QCOMPARE(packet.finalize(), versionRequest);
    // Appending takes the CRC off again.
    packet.append(0x09);
    QCOMPARE(packet.bytes(), hex("3E 01 06 02 09"));
    QCOMPARE(packet.finalize(), withCrc(hex("3E 01 06 02 09")));
    // The CRC over a whole packet is 0.
    QCOMPARE(PoslogPacket::crc(packet.bytes().constData(), packet.size()), quint16(0));
    packet.clear();
    QVERIFY(packet.isEmpty());
    // The request builder has to work out the length byte itself: header, version, length and
    // command are four bytes, the CRC adds two, giving 06.
    QCOMPARE(PoslogPacket::request(0x02, QByteArray()).finalize(), versionRequest);
}

// Each row damages one valid reply in a single place. Its seven bytes are 3C 01 07 01 03 and the
// CRC.
void TestPoslogLink::checkResponse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");

    const QByteArray valid = PoslogSimulator::reply(0x01, hex("03"));
    QTest::newRow("valid") << valid << int(PoslogReply::Valid);
    QTest::newRow("four bytes") << valid.left(4) << int(PoslogReply::TooShort);
    // The CRC is not renewed after the header byte is changed, so the expected BadHeader also
    // fixes the order of the checks: the header is judged before the CRC.
    QByteArray request = valid;
    request[0] = char(0x3E);
    QTest::newRow("request header") << request << int(PoslogReply::BadHeader);
    QByteArray version = valid;
    version[1] = char(0x02);
    QTest::newRow("other version") << version << int(PoslogReply::BadHeader);
    // One byte more than declared: eight bytes arrive while the length byte still says 7.
    QTest::newRow("length byte") << valid + '\0' << int(PoslogReply::BadLength);
    QByteArray crc = valid;
    // Flips one bit of the data byte, 03 becoming 02, and leaves header, length and stored CRC
    // alone, so only the CRC check can object.
    crc[4] = char(crc.at(4) ^ 0x01);
    QTest::newRow("crc") << crc << int(PoslogReply::BadCrc);
}

void TestPoslogLink::checkResponse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QCOMPARE(
        PoslogReply::checkResponse(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size()), result);
}

void TestPoslogLink::parseReply_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // header, length, first, count, text length, track number, impulse, day, month, year
    QTest::addColumn<QVector<quint32>>("fields");
    QTest::addColumn<QByteArray>("text");

    const QByteArray sentence = PoslogSimulator::nmeaSentence("GPGGA,101500.00,4900.5000,N,01600.2500,E");
    // The header field is read low byte first, so the bytes 3C 01 appear as 0x013C in the rows
    // below.
    const QByteArray whole = headerReply(42, sentence);
    const quint32 length = quint32(whole.size());
    QTest::newRow("whole reply") << whole
                                 << QVector<quint32> { 0x013C, length, 1000, 42, quint32(sentence.size()), 7,
                                        0x0102, 3, 6, 24 }
                                 << sentence;
    QByteArray wrongLength = whole;
    // When the declared length and the number of bytes disagree, parsing stops after the length:
    // both header fields are reported, everything behind them stays 0 and the text stays empty.
    wrongLength[2] = char(length - 1);
    QTest::newRow("length byte differs")
        << wrongLength << QVector<quint32> { 0x013C, length - 1, 0, 0, 0, 0, 0, 0, 0, 0 } << QByteArray();
    QTest::newRow("two bytes") << whole.left(2) << QVector<quint32>(10, 0) << QByteArray();
    QTest::newRow("length 3") << hex("3C 01 03") << QVector<quint32> { 0x013C, 3, 0, 0, 0, 0, 0, 0, 0, 0 }
                              << QByteArray();
    // Read as far as the declared length reaches: 17 bytes end after the track number.
    QByteArray cut = whole.left(17);
    // The length byte is lowered together with the data. Left as it was, it would disagree with
    // the 17 bytes and the row would repeat the mismatch case above instead of reaching the track
    // number.
    cut[2] = char(17);
    QTest::newRow("cut after the track number")
        << cut << QVector<quint32> { 0x013C, 17, 1000, 42, quint32(sentence.size()), 7, 0, 0, 0, 0 }
        << QByteArray();
    // A text longer than 81 bytes is cut.
    const QByteArray longText(100, 'x');
    // The reported text length stays 100 although only 81 bytes are kept, so textLength must not
    // be taken as the size of textBytes().
    const QByteArray longReply = headerReply(1, longText);
    QTest::newRow("long text") << longReply
                               << QVector<quint32> { 0x013C, quint32(longReply.size()), 1000, 1, 100, 7,
                                      0x0102, 3, 6, 24 }
                               << QByteArray(81, 'x');
    // A text length beyond the reply copies nothing.
    QByteArray overlong = whole;
    // Byte 14 holds the text length. It is changed without a new CRC and the fields are still
    // read: parse leaves the CRC to checkResponse.
    overlong[14] = char(sentence.size() + 3);
    QTest::newRow("text length beyond the reply")
        << overlong
        << QVector<quint32> { 0x013C, length, 1000, 42, quint32(sentence.size() + 3), 7, 0x0102, 3, 6, 24 }
        << QByteArray();
}

void TestPoslogLink::parseReply()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVector<quint32>, fields);
    QFETCH(QByteArray, text);
    const PoslogReply reply = PoslogReply::parse(bytes);
    const QVector<quint32> actual { reply.header, reply.length, reply.first, reply.count, reply.textLength,
        reply.trackNumber, reply.impulse, reply.day, reply.month, reply.year };
    QCOMPARE(actual, fields);
    QCOMPARE(reply.textBytes(), text);
}

// A track's name and time come from two places: the day from the date fields of the reply, the
// time of day from the sentence. With 101502.00 the name gets 1015, the date also keeps the 2
// seconds, and the track number is padded to three digits, 7 becoming 007.
void TestPoslogLink::trackHeaders_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("isTrack");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<quint32>("count");

    const QByteArray sentence = PoslogSimulator::nmeaSentence("GPGGA,101502.00,4900.5000,N,01600.2500,E");
    QTest::newRow("track") << headerReply(42, sentence) << true << "2024-06-03_1015_007"
                           << QDateTime(trackDate, QTime(10, 15, 2)) << quint32(42);
    QTest::newRow("track number of three digits")
        << headerReply(5, sentence, 321) << true << "2024-06-03_1015_321"
        << QDateTime(trackDate, QTime(10, 15, 2)) << quint32(5);
    // The importer leaves such a track out of its list.
    QTest::newRow("no messages") << headerReply(0, sentence) << true << "2024-06-03_1015_007"
                                 << QDateTime(trackDate, QTime(10, 15, 2)) << quint32(0);
    // A reply without a sentence is no track at all, unlike the row above, where a sentence with a
    // count of 0 still makes one.
    QTest::newRow("no sentence") << headerReply(0, QByteArray()) << false << QString() << QDateTime()
                                 << quint32(0);
    QTest::newRow("not GPS") << headerReply(3, "$GNGGA,101502.00") << false << QString() << QDateTime()
                             << quint32(0);
    QTest::newRow("eleven bytes") << headerReply(3, sentence).left(11) << false << QString() << QDateTime()
                                  << quint32(0);
    QByteArray request = headerReply(3, sentence);
    request[0] = char(0x3E);
    QTest::newRow("request header") << request << false << QString() << QDateTime() << quint32(0);
    // Time digits that are no digits count as 0; a short sentence too.
    QTest::newRow("time not digits") << headerReply(3, "$GPGGA,ab3000") << true << "2024-06-03_0030_007"
                                     << QDateTime(trackDate, QTime(0, 30, 0)) << quint32(3);
    QTest::newRow("sentence without time") << headerReply(3, "$GPGGA") << true << "2024-06-03_0000_007"
                                           << QDateTime(trackDate, QTime(0, 0)) << quint32(3);
}

void TestPoslogLink::trackHeaders()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, isTrack);
    QFETCH(QString, name);
    QFETCH(QDateTime, date);
    QFETCH(quint32, count);
    // The name is preset so that a rejected header can be shown to leave the caller's record as it
    // was.
    PoslogRecord record;
    record.name = QStringLiteral("untouched");
    QCOMPARE(PoslogRecord::fromHeader(reply, &record), isTrack);
    if (!isTrack) {
        QCOMPARE(record.name, QStringLiteral("untouched"));
        return;
    }
    QCOMPARE(record.name, name);
    QCOMPARE(record.date, date);
    QCOMPARE(record.count, count);
    QCOMPARE(record.first, 1000);
    QCOMPARE(record.kind, quint8(2));
    QCOMPARE(record.headerImpulse, quint16(0x0102));
    QVERIFY(record.messages.isEmpty());
}

// clearMessages sizes both lists from count, so count has to be set first. An empty entry counts
// as missing. Messages may arrive in any order: index 2 is filled before index 0 here, yet joining
// goes by index and skips the gap at 1.
void TestPoslogLink::trackMessages()
{
    PoslogRecord record;
    record.count = 3;
    record.clearMessages();
    QCOMPARE(record.messages.size(), 3);
    QCOMPARE(record.impulses, QVector<int>({ 0, 0, 0 }));
    QCOMPARE(record.missingMessages(), 3);
    record.messages[2] = "c\r\n";
    record.messages[0] = "a\r\n";
    QCOMPARE(record.missingMessages(), 1);
    QCOMPARE(record.joinedMessages(), QByteArray("a\r\nc\r\n"));
}

// Numbers go out low byte first: divisor 208 is 0xD0 and becomes D0 00, message 101 becomes 65 00
// 00 00. The third byte is the length of the whole packet with its CRC, for instance 0E for 12
// listed bytes plus 2.
void TestPoslogLink::commandBytes_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("probe") << int(Probe) << hex("3E 01 07 01 FF");
    QTest::newRow("recording mode") << int(DisableRecording) << hex("3E 01 07 01 03");
    QTest::newRow("version") << int(ReadVersion) << hex("3E 01 06 02");
    QTest::newRow("variable") << int(SetVariable) << hex("3E 01 09 06 01 D0 00");
    QTest::newRow("messages") << int(ReadMemory) << hex("3E 01 0E 13 65 00 00 00 02 00 00 00");
    // A request for heads has the same layout as a message read, but its start is FF FF FF FF
    // instead of a message number. The 255 follows as a four-byte count.
    QTest::newRow("heads") << int(RequestHeads) << hex("3E 01 0E 12 FF FF FF FF FF 00 00 00");
}

void TestPoslogLink::commandBytes()
{
    QFETCH(int, command);
    QFETCH(QByteArray, sent);
    int result = -1;
    switch (command) {
    case Probe:
        result = link->probe();
        break;
    case DisableRecording:
        result = link->GPS_SndDisableRecording(3);
        break;
    case ReadVersion:
        result = link->GPS_SndReadVersion();
        break;
    case SetVariable:
        result = link->GPS_SndSetVariable(1, 208);
        break;
    case ReadMemory:
        result = link->GPS_SndReadMemory(101, 2);
        break;
    // Stands for RequestHeads. A new Command value without its own case would land here and be
    // compared with the wrong bytes.
    default:
        result = link->requestHeads(255);
        break;
    }
    QCOMPARE(result, 0);
    // A simulator held up past the 40 ms byte limit on a loaded machine rightly
    // gets the command again: every send carries the same bytes.
    const QVector<PoslogSimulator::Request> requests = simulator->requests();
    // Without this check the loop below would pass with nothing to compare if no request had
    // reached the simulator.
    QVERIFY(!requests.isEmpty());
    for (const PoslogSimulator::Request& request : requests)
        QCOMPARE(request.packet, withCrc(sent));
    // The reply is in the receive buffer.
    QCOMPARE(PoslogReply::parse(link->received()).command, quint8(sent.at(3)));
}

// A transaction first reads its own request back as an echo and then the reply. The immediate
// bytes come at once, the trickled ones follow with byteDelayMs between them. In the result
// column, 2 is a silence longer than the byte limit, 3 a bad CRC, and 4 and 5 the total limit
// running out before and after the echo.
void TestPoslogLink::exchanges_data()
{
    QTest::addColumn<QByteArray>("immediate");
    QTest::addColumn<QByteArray>("trickled");
    QTest::addColumn<int>("byteDelayMs");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("received");

    const QByteArray reply = PoslogSimulator::reply(0x02, "version");
    QTest::newRow("echo and reply") << versionRequest + reply << QByteArray() << 0 << 0 << reply;
    // The stray 3E 01 looks like the start of the echo and is followed by the real 3E. The search
    // has to go on from there without losing that byte.
    QTest::newRow("stray bytes before the echo")
        << hex("00 3E 3E 01") + versionRequest + reply << QByteArray() << 0 << 0 << reply;
    QTest::newRow("echo split by the poll")
        << versionRequest.left(3) << versionRequest.mid(3) + reply << 5 << 0 << reply;
    // The resynchronisation keeps the second 0x3C.
    QTest::newRow("0x3C 0x3C 0x01") << versionRequest + hex("3C") + reply << QByteArray() << 0 << 0 << reply;
    // The 3C in the noise is followed by 07 and not by the version byte 01, so it must not be
    // taken for the start of the reply.
    QTest::newRow("noise before the reply")
        << versionRequest + hex("55 01 99 3C 07") + reply << QByteArray() << 0 << 0 << reply;
    QByteArray badCrc = reply;
    badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x10);
    // Known as soon as the last byte is there: the bytes behind it stay in the port.
    QTest::newRow("bad crc") << versionRequest + badCrc + reply << QByteArray() << 0 << 3 << badCrc;
    QTest::newRow("length says more than arrives") << versionRequest + reply.left(reply.size() - 2)
                                                   << QByteArray() << 0 << 2 << reply.left(reply.size() - 2);
    QTest::newRow("no echo") << QByteArray() << QByteArray() << 0 << 2 << QByteArray();
    QTest::newRow("echo, no reply") << versionRequest << QByteArray() << 0 << 2 << QByteArray();
    // The window over the bytes keeps less than a request.
    QTest::newRow("reply without echo")
        << reply << QByteArray() << 0 << 2 << reply.right(versionRequest.size() - 1);
    // Bytes 70 ms apart do not arrive within 800 ms in all.
    const QByteArray header = headerReply(3, QByteArray(60, 'g'));
    // Eight filler bytes and the six of the echo take about 14 x 70 = 980 ms, so the echo cannot
    // be complete within 800 ms. In the next row the echo is there at once and the total limit
    // runs out during the reply.
    QTest::newRow("echo past the total limit")
        << QByteArray() << QByteArray(8, '\x55') + versionRequest + header << 70 << 4 << QByteArray();
    QTest::newRow("reply past the total limit") << versionRequest << header << 70 << 5 << QByteArray();
}

void TestPoslogLink::exchanges()
{
    QFETCH(QByteArray, immediate);
    QFETCH(QByteArray, trickled);
    QFETCH(int, byteDelayMs);
    QFETCH(int, result);
    QFETCH(QByteArray, received);
    // Each row runs into one limit and keeps the other out of reach, so that a
    // simulator held up on a loaded machine cannot run out the wrong one.
    constexpr int outOfReachMs = 10000;
    int byteLimitMs = outOfReachMs;
    int totalLimitMs = outOfReachMs;
    const ProtocolTiming timing;
    if (result == PoslogLink::ByteTimeout)
        byteLimitMs = timing.loggerLongByteMs;
    if (result == PoslogLink::EchoTimeout || result == PoslogLink::ReplyTimeout)
        totalLimitMs = timing.loggerLongTotalMs;
    simulator->queueAnswer(immediate, trickled, byteDelayMs);
    QCOMPARE(link->transaction(PoslogPacket::request(0x02, QByteArray()), byteLimitMs, totalLimitMs), result);
    // How many trickled bytes arrive before the total limit depends on the machine's load, so a
    // reply that ran out of time is only checked for having begun. After an echo timeout the
    // buffer is not compared at all.
    if (result == PoslogLink::ReplyTimeout)
        QVERIFY(!link->received().isEmpty());
    else if (result != PoslogLink::EchoTimeout)
        QCOMPARE(link->received(), received);
}

void TestPoslogLink::receiveOnlyWithNothing()
{
    const QByteArray reply = PoslogSimulator::reply(0x13, "late");
    // An empty packet turns the transaction into pure listening: nothing is sent and no echo is
    // expected. With silence on the line, the 40 ms byte limit ends the wait before the total of
    // 200 ms.
    QCOMPARE(link->transaction(PoslogPacket(), 40, 200), int(PoslogLink::ByteTimeout));
    QVERIFY(link->received().isEmpty());
    // What comes later is taken without sending anything.
    simulator->sendNow(reply);
    QCOMPARE(link->transaction(PoslogPacket(), 40, 200), int(PoslogLink::Ok));
    QCOMPARE(link->received(), reply);
    QVERIFY(simulator->requests().isEmpty());
}

// A message read is sent at most five times: four lost replies still end well with the fifth try,
// five lost ones give the error 213. A bad CRC costs a try just like a lost reply, while stray
// bytes cost none.
void TestPoslogLink::retries_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("faultCount");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("tries");

    QTest::newRow("answered") << int(PoslogSimulator::NoFault) << 0 << 0 << 1;
    QTest::newRow("four lost replies") << int(PoslogSimulator::LoseReply) << 4 << 0 << 5;
    QTest::newRow("five lost replies") << int(PoslogSimulator::LoseReply) << 5 << 213 << 5;
    QTest::newRow("two bad crcs") << int(PoslogSimulator::BadCrc) << 2 << 0 << 3;
    QTest::newRow("stray bytes") << int(PoslogSimulator::StrayBytes) << -1 << 0 << 1;
}

void TestPoslogLink::retries()
{
    QFETCH(int, fault);
    QFETCH(int, faultCount);
    QFETCH(int, result);
    QFETCH(int, tries);
    // A message read. The try that is answered must not be taken for lost
    // when a busy machine holds the module up between its bytes.
    ProtocolTiming timing = testTiming();
    timing.loggerLongByteMs = 400;
    link->setTiming(timing);
    simulator->setFault(PoslogSimulator::Fault(fault), faultCount);
    // Message 101 is the second message of the track that init starts at 100, hence index 1 in the
    // comparison below.
    QCOMPARE(link->GPS_SndReadMemory(101, 1), result);
    QCOMPARE(simulator->requestCount(PoslogLink::ReadMemory), tries);
    if (result == 0)
        QCOMPARE(PoslogReply::parse(link->received()).textBytes(),
            SimulatedTrack::make(100, 1, trackDate, QTime(10, 0), 3).sentences.at(1));

    // The probe tries once.
    simulator->clearRequests();
    simulator->setFault(PoslogSimulator::LoseReply, 1);
    QCOMPARE(link->probe(), 1);
    // The probe gave up on its own wait, which a busy machine can end before
    // the module has read the request.
    QTRY_COMPARE_WITH_TIMEOUT(simulator->requestCount(PoslogLink::RecordingControl), 1, 5000);
}

void TestPoslogLink::baudSwitch()
{
    QCOMPARE(PoslogLink::baudDivisor(38400), quint16(208));
    QCOMPARE(PoslogLink::baudDivisor(250000), quint16(32));

    // The module hears the divisor at the old speed, then both switch.
    QCOMPARE(link->setBaudRate(250000), 0);
    QCOMPARE(simulator->moduleSpeed(), 250000);
    QCOMPARE(simulator->lineSpeed(), 250000);
    QCOMPARE(link->GPS_SndReadVersion(), 0);
    QCOMPARE(link->setBaudRate(38400), 0);
    QCOMPARE(simulator->moduleSpeed(), 38400);
    QCOMPARE(simulator->lineSpeed(), 38400);

    // First the divisor 32 at the old speed; the way back asks for 208 at the fast one.
    const QVector<PoslogSimulator::Request> requests = simulator->requests();
    // Divisor 32 is 0x20, sent low byte first as 20 00. The recorded line speed shows which rate
    // the port was using when the request arrived.
    QCOMPARE(requests.first().packet, withCrc(hex("3E 01 09 06 01 20 00")));
    QCOMPARE(requests.first().lineSpeed, 38400);
    QCOMPARE(requests.last().packet, withCrc(hex("3E 01 09 06 01 D0 00")));
    QCOMPARE(requests.last().lineSpeed, 250000);

    // A module at another speed hears nothing and answers garbage.
    QVERIFY(port->setBaudRate(250000));
    QCOMPARE(link->GPS_SndReadVersion(), 202);
    QCOMPARE(simulator->requests().size(), requests.size());
}

void TestPoslogLink::baudSwitchWithLostAcknowledgement()
{
    // The module switches but its answer is lost: the divisor sent again at
    // the new speed is answered.
    simulator->setFault(PoslogSimulator::LoseReply, 1, 0, PoslogLink::SetVariable);
    QCOMPARE(link->setBaudRate(250000), 0);
    QCOMPARE(simulator->moduleSpeed(), 250000);
    QCOMPARE(simulator->lineSpeed(), 250000);
    const QVector<PoslogSimulator::Request> requests = simulator->requests();
    QCOMPARE(requests.first().lineSpeed, 38400);
    QCOMPARE(requests.last().lineSpeed, 250000);
    QCOMPARE(link->GPS_SndReadVersion(), 0);
}

// Fault: the debug line named a driver's function that this program never calls.
void TestPoslogLink::portRefusesTheSpeed()
{
    QLoggingCategory::setFilterRules(QStringLiteral("voltrim.poslog.debug=true"));
    // The device end goes away: the port can no longer be set up.
    simulator->close();
    // Has to be set up before the call. QtTest fails the test if this exact text does not appear,
    // and the debug category must be switched on for it to be written at all.
    QTest::ignoreMessage(QtDebugMsg, "The serial port refused the line speed of 250000 Bd");
    // The result is tested as a set of flags: only the bit for the refused port speed is required,
    // since other bits may be set along with it.
    QCOMPARE(link->setBaudRate(250000) & PoslogLink::PortBaudRateFailed, int(PoslogLink::PortBaudRateFailed));
    // Filter rules hold for the whole process, so they are taken back for the tests that follow.
    QLoggingCategory::setFilterRules(QString());
}

void TestPoslogLink::slowSwitchFindsAModuleLeftFast()
{
    // The port is at 38400 Bd, the module still at the download's speed:
    // the divisor is heard once it is sent at 250000 Bd.
    simulator->setModuleSpeed(250000);
    QCOMPARE(link->setBaudRate(38400), 0);
    QCOMPARE(simulator->moduleSpeed(), 38400);
    QCOMPARE(simulator->lineSpeed(), 38400);
    const QVector<PoslogSimulator::Request> requests = simulator->requests();
    // The simulator records only what the module could hear, so exactly one request, the one at
    // 250000 Bd, is expected.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().packet, withCrc(hex("3E 01 09 06 01 D0 00")));
    QCOMPARE(requests.first().lineSpeed, 250000);
    QCOMPARE(link->GPS_SndReadVersion(), 0);
}

// Runs the tests with a core application and no GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPoslogLink)
#include "tst_posloglink.moc"
