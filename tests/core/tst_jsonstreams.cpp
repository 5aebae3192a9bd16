/*
 * Checks the readers and writers that connect Json to byte arrays, files and definition files,
 * together with the XXTEA routine and the choice of its key. Most tests create a file in a
 * temporary folder, pass it through a stream and compare the bytes, block sizes or parsed tree.
 * The streams report opening, closing and errors as debug lines, which a message log captures so
 * that tests can see when a file is released. Folder and key variable are shared state, so they
 * are set up before each test and the variable is put back afterwards.
 */
#include "FileSizeLimit.h"
#include "JsonTestTools.h"

#include "core/Json.h"
#include "core/JsonStreams.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {
// Collects the debug lines of the streams while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        // The lines are shared by all instances, so a log created while another is alive would
        // wipe what the first has collected.
        s_lines.clear();
        // While installed, this handler replaces the one of QtTest and passes nothing on, so
        // messages of other types vanish. The destructor puts the former handler back.
        m_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog() { qInstallMessageHandler(m_previous); }
    QStringList debugLines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg)
            s_lines.append(message);
    }
    // Static because Qt takes a plain function as message handler, which has no object to store
    // into.
    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList MessageLog::s_lines;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Succeeds only if every byte was accepted. The file is closed when the function returns, so a
    // stream opened next finds it released.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // The marker keeps a missing file apart from an empty one in comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Reads blocks of 128 bytes up to the end, noting each block's size.
QByteArray readToEnd(JsonReader& reader, QList<int>& counts)
{
    char buffer[128];
    QByteArray read;
    // Zero and negative counts both end the loop, so the end of the data and a failure look alike
    // here. Callers compare the counts to tell them apart. The reader must already be open.
    for (int count; (count = reader.read(buffer, 128)) > 0;) {
        counts.append(count);
        read.append(buffer, count);
    }
    return read;
}

// A JSON document of exactly the given length (4, or 8 and more).
QByteArray payloadOfSize(int size)
{
    // The shortest object, with an empty string, takes 8 bytes, so 260 gives 252 letters. Size 4
    // needs a form of its own, padded with a blank, and sizes 5 to 7 cannot be met.
    if (size == 4)
        return "[1] ";
    return "{\"k\":\"" + QByteArray(size - 8, 'x') + "\"}";
}

// Header (mode, then 15 bytes the reader ignores) and payload.
QByteArray storedDefinition(int mode, const QByteArray& payload, const XxteaKey& key)
{
    return binFileImage(payload, mode, key);
}

XxteaKey builtInKey()
{
    // Removes the variable as a side effect, so that binFileKey() falls back on its own key. A
    // test that sets the variable must do so after this call.
    qunsetenv("VOLTRIM_DEFINITION_KEY");
    return binFileKey(7).value();
}

QByteArray keyText(const XxteaKey& key)
{
    QByteArray text;
    // Pads each word to eight hexadecimal digits and adds two blanks, also after the last word, so
    // 0x1A becomes 0000001a and the blanks.
    for (quint32 word : key)
        text += QByteArray::number(word, 16).rightJustified(8, '0') + "  ";
    return text;
}

JsonStatus writeDocument(Json& json, JsonWriter& sink, int entries)
{
    // The statuses in between can be ignored, because the first failure sticks and endWrite()
    // returns it. Twenty entries make 553 bytes and two hundred make 5413.
    json.beginWrite(sink);
    json.beginObject();
    json.writeKey("Entries");
    json.beginArray();
    for (int i = 0; i < entries; ++i)
        json.writeString("a fairly long entry text");
    json.endArray();
    json.endMember();
    json.endObject();
    return json.endWrite();
}
} // namespace

// QtTest calls init() and cleanup() around each test function and each of its data rows, so every
// row starts with an empty folder of its own.
class TestJsonStreams : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void byteArrayReader();
    void fileReaderFailures_data();
    void fileReaderFailures();
    void fileReaderDeliversBlocks();
    void fileReaderReadsDocument();

    void fileWriterWritesDocument();
    void fileWriterCannotOpen();
    void failedWriteKeepsOldFile();
    void misuseKeepsOldFile();

    void definitionFile_data();
    void definitionFile();
    void cipheredBlocks();
    void badDefinitionFiles_data();
    void badDefinitionFiles();
    void keyOnlyForModeSeven();
    void keyFromEnvironment();

    void xxteaKnownAnswers_data();
    void xxteaKnownAnswers();
    void xxteaRoundTrip();

private:
    // Assigning a new folder in init() destroys the previous one, which deletes its files.
    std::unique_ptr<QTemporaryDir> m_folder;
    QByteArray m_savedKey;
};

void TestJsonStreams::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_savedKey = qgetenv("VOLTRIM_DEFINITION_KEY");
}

void TestJsonStreams::cleanup()
{
    // A null value means that the variable was not set, which differs from being set to empty
    // text, so it is removed again and not stored as empty.
    if (m_savedKey.isNull())
        qunsetenv("VOLTRIM_DEFINITION_KEY");
    else
        qputenv("VOLTRIM_DEFINITION_KEY", m_savedKey);
}

void TestJsonStreams::byteArrayReader()
{
    JsonByteArrayReader empty { QByteArray() };
    QVERIFY(empty.open() < 0);

    JsonByteArrayReader three("abc");
    QCOMPARE(three.open(), 0);
    char buffer[128];
    QCOMPARE(three.read(buffer, 128), 3);
    QCOMPARE(QByteArray(buffer, 3), QByteArray("abc"));
    // The end of the data is a negative count, not zero.
    QVERIFY(three.read(buffer, 128) < 0);

    JsonByteArrayReader again("abcdef");
    QCOMPARE(again.open(), 0);
    QCOMPARE(again.read(buffer, 4), 4);
    // Opening again starts from the first byte, so the next read returns all six bytes and not the
    // remaining two.
    QCOMPARE(again.open(), 0);
    QCOMPARE(again.read(buffer, 128), 6);
}

void TestJsonStreams::fileReaderFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");

    // A null content means no file at all.
    QTest::newRow("missing") << QByteArray() << QStringList { "Open file %1" };
    // An empty file does open on disk, so it must be closed again although the reader reports a
    // failure. A missing file leaves nothing to close.
    QTest::newRow("empty") << QByteArray("") << QStringList { "Open file %1", "Close file" };
}

void TestJsonStreams::fileReaderFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);

    const QString path = m_folder->filePath("source.jsn");
    if (!content.isNull())
        QVERIFY(writeFile(path, content));
    MessageLog log;
    JsonFileReader reader(path);
    Json json;
    QCOMPARE(json.parse(reader), 2);
    QCOMPARE(json.line(), 1);
    for (QString& line : lines)
        line = line.arg(path);
    QCOMPARE(log.debugLines(), lines);
}

void TestJsonStreams::fileReaderDeliversBlocks()
{
    const QString path = m_folder->filePath("blocks.jsn");
    const QByteArray content = QByteArray(300, 'q');
    QVERIFY(writeFile(path, content));
    MessageLog log;
    JsonFileReader reader(path);
    QCOMPARE(reader.open(), 0);
    QList<int> counts;
    const QByteArray read = readToEnd(reader, counts);
    reader.close();
    QCOMPARE(counts, (QList<int> { 128, 128, 44 }));
    QCOMPARE(read, content);
    QCOMPARE(log.debugLines(), (QStringList { "Open file " + path, "Close file" }));
}

void TestJsonStreams::fileReaderReadsDocument()
{
    const QString path = m_folder->filePath("doc.jsn");
    QVERIFY(writeFile(path, "// settings\n{\"Port\":\"ttyUSB0\",\n\"List\":[1,2,3]}\n"));
    MessageLog log;
    JsonFileReader reader(path);
    Json json;
    QCOMPARE(json.parse(reader), 0);
    QCOMPARE(json.line(), 3);
    QCOMPARE(describe(json.root()), QByteArray("{Port:\"ttyUSB0\",List:[1,2,3]}"));
    QCOMPARE(log.debugLines(), (QStringList { "Open file " + path, "Close file" }));
}

void TestJsonStreams::fileWriterWritesDocument()
{
    const QString path = m_folder->filePath("config.jsn");
    // The old content is longer than the new 553 bytes, so any remainder of it would show in the
    // comparison.
    QVERIFY(writeFile(path, QByteArray(5000, 'o')));
    MessageLog log;
    JsonFileWriter sink(path);
    Json json;
    QCOMPARE(writeDocument(json, sink, 20), 0);
    QByteArrayList entries;
    for (int i = 0; i < 20; ++i)
        entries.append("\"a fairly long entry text\"");
    QCOMPARE(readFile(path), "{\"Entries\":[" + entries.join(',') + "]}");
    // Only the target may remain, which shows that no helper file is left beside it.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList { "config.jsn" });
    QCOMPARE(log.debugLines(), (QStringList { "Open file " + path, "Close file" }));
}

void TestJsonStreams::fileWriterCannotOpen()
{
    JsonFileWriter sink(m_folder->filePath("no-such-folder/config.jsn"));
    Json json;
    QCOMPARE(json.beginWrite(sink), 2);
    QCOMPARE(json.beginObject(), 2);
    QCOMPARE(json.endWrite(), 2);
    QVERIFY(!QFile::exists(m_folder->filePath("no-such-folder")));
}

// Regression: the file was truncated before writing, so a failed write
// destroyed the previous settings or layout.
void TestJsonStreams::failedWriteKeepsOldFile()
{
    const QString path = m_folder->filePath("layout.jsn");
    const QByteArray old = "{\"Main-Container\":{\"Type\":\"Container\"}}";
    QVERIFY(writeFile(path, old));

    MessageLog log;
    JsonStatus status = JsonError::Ok;
    {
        // The limit of 1000 bytes lies below the 5413 the document needs, so writing fails
        // partway. The inner block ends the limit, the sink and the Json object before the old
        // file is examined.
        FileSizeLimit limit(1000);
        QVERIFY(limit.isActive());
        JsonFileWriter sink(path);
        Json json;
        status = writeDocument(json, sink, 200);
    }
    QCOMPARE(status, 2);
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList { "layout.jsn" });
    QVERIFY(log.debugLines().contains("File error"));
}

void TestJsonStreams::misuseKeepsOldFile()
{
    const QString path = m_folder->filePath("config.jsn");
    const QByteArray old = "{\"Version\":\"1.1.0\"}";
    QVERIFY(writeFile(path, old));

    // The first pass fails by writing a value without a key, the second by ending the document
    // while its object is open.
    for (int unfinished = 0; unfinished < 2; ++unfinished) {
        JsonFileWriter sink(path);
        Json json;
        json.beginWrite(sink);
        json.beginObject();
        // Thirty members make 1290 bytes, so ten blocks of 128 have gone to the sink before the
        // mistake. The writer accepts the repeated key.
        for (int i = 0; i < 30; ++i) {
            json.writeKey("Key");
            json.writeString("a value long enough to fill blocks");
            json.endMember();
        }
        if (unfinished)
            QCOMPARE(json.endWrite(), 4);
        else
            QCOMPARE(json.writeInt(1), 4);
        // Checked while the sink still exists: the failing call itself has to give the new content
        // up, not the destructor.
        QCOMPARE(readFile(path), old);
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList { "config.jsn" });
    }
}

void TestJsonStreams::definitionFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("size");

    // The sizes are multiples of four and lie on and around the 128-byte blocks: 132 and 260 leave
    // a single word at the end, while 200 leaves a block of 72 bytes.
    for (int mode : { 0, 3, 7 }) {
        for (int size : { 4, 8, 128, 132, 200, 256, 260, 1000 })
            QTest::addRow("mode %d, %d bytes", mode, size) << mode << size;
    }
}

void TestJsonStreams::definitionFile()
{
    QFETCH(int, mode);
    QFETCH(int, size);

    const XxteaKey key = builtInKey();
    const QByteArray payload = payloadOfSize(size);
    QCOMPARE(payload.size(), size);
    const QByteArray stored = storedDefinition(mode, payload, key);
    // Four bytes are one word, which is stored without ciphering, so the check starts at 8.
    if (mode == 7 && size >= 8)
        QVERIFY(!stored.contains(payload.left(8)));
    const QString path = m_folder->filePath("device.bin");
    QVERIFY(writeFile(path, stored));

    Json plain;
    QCOMPARE(parseText(plain, payload), 0);
    JsonBinFileReader reader(path);
    Json json;
    QCOMPARE(json.parse(reader), 0);
    QCOMPARE(describe(json.root()), describe(plain.root()));
}

void TestJsonStreams::cipheredBlocks()
{
    const XxteaKey key = builtInKey();
    // 260 bytes are two full blocks and one word, which covers both the ciphered and the plain
    // part of a file.
    const QByteArray payload = payloadOfSize(260);
    const QByteArray stored = storedDefinition(7, payload, key);
    // The last single word is stored as it is.
    QCOMPARE(stored.right(4), payload.right(4));
    const QString path = m_folder->filePath("device.bin");
    QVERIFY(writeFile(path, stored));

    MessageLog log;
    JsonBinFileReader reader(path);
    QCOMPARE(reader.open(), 0);
    QList<int> counts;
    const QByteArray read = readToEnd(reader, counts);
    QCOMPARE(counts, (QList<int> { 128, 128, 4 }));
    QCOMPARE(read, payload);
    QCOMPARE(log.debugLines(), (QStringList { "Open file " + path, "Close file" }));
}

void TestJsonStreams::badDefinitionFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QList<int>>("reads");
    QTest::addColumn<QString>("lastLine");

    const XxteaKey key {};
    QTest::newRow("short header") << QByteArray(10, '\0') << false << QList<int>() << "File error";
    QTest::newRow("mode 8") << storedDefinition(8, "[1] ", key) << false << QList<int>() << "File error";
    QTest::newRow("mode 255") << storedDefinition(255, "[1] ", key) << false << QList<int>() << "File error";
    QTest::newRow("empty") << QByteArray("") << false << QList<int>() << "Close file";
    // With no payload the file opens and the first read reports the end, which closes it normally.
    QTest::newRow("header only") << storedDefinition(0, "", key) << true << QList<int> { -1 } << "Close file";
    // Payloads of broken length, written past the padding of binFileImage.
    QTest::newRow("payload of 130 bytes") << storedDefinition(0, QByteArray(), key) + QByteArray(130, ' ')
                                          << true << QList<int> { 128, -1 } << "File error";
    // Reads have to consist of whole four-byte words. Six bytes fail at once, whereas in the row
    // above 128 good bytes are delivered before the remaining two fail.
    QTest::newRow("payload of 6 bytes") << storedDefinition(7, QByteArray(), key) + QByteArray(6, ' ') << true
                                        << QList<int> { -1 } << "File error";
}

void TestJsonStreams::badDefinitionFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    QFETCH(QList<int>, reads);
    QFETCH(QString, lastLine);

    const QString path = m_folder->filePath("bad.bin");
    QVERIFY(writeFile(path, content));
    MessageLog log;
    JsonBinFileReader reader(path);
    QCOMPARE(reader.open() >= 0, opens);
    char buffer[128];
    QList<int> counts;
    // Every negative result is turned into -1, since the sign is all that marks the end or a
    // failure.
    for (int i = 0; i < reads.size(); ++i)
        counts.append(qMax(reader.read(buffer, 128), -1));
    QCOMPARE(counts, reads);
    QCOMPARE(log.debugLines().last(), lastLine);
    reader.close();
    // The file is released once, reported either as closed or as an error, and the explicit
    // close() must not add a second line.
    QCOMPARE(log.debugLines().count("Close file") + log.debugLines().count("File error"), 1);

    // The same reader is opened once more through parse(), which must report the failed opening as
    // status 2.
    if (!opens) {
        Json json;
        QCOMPARE(json.parse(reader), 2);
        QCOMPARE(json.line(), 1);
    }
}

void TestJsonStreams::keyOnlyForModeSeven()
{
    for (int mode = 0; mode < 7; ++mode)
        QVERIFY(!binFileKey(mode));
    QVERIFY(binFileKey(7));
    QVERIFY(!binFileKey(8));
}

void TestJsonStreams::keyFromEnvironment()
{
    const XxteaKey builtIn = builtInKey();
    XxteaKey custom = builtIn;
    // Changes every word of the key, so a reader that took over just some of the words would be
    // noticed.
    for (quint32& word : custom)
        word ^= 0x5A5A0001u;

    // The leading blank and the double blanks between the words must not matter.
    qputenv("VOLTRIM_DEFINITION_KEY", " " + keyText(custom).toLower());
    QCOMPARE(binFileKey(7).value(), custom);

    const QString path = m_folder->filePath("custom.bin");
    QVERIFY(writeFile(path, storedDefinition(7, payloadOfSize(300), custom)));
    Json json;
    JsonBinFileReader reader(path);
    QCOMPARE(json.parse(reader), 0);
    const QByteArray good = describe(json.root());
    QCOMPARE(good, "{k:\"" + QByteArray(292, 'x') + "\"}");

    // The variable must hold exactly four words of one to eight hexadecimal digits. The rows have
    // too few words, too many, a prefix, nine digits, a wrong letter and a sign, and each falls
    // back on the built-in key.
    for (const QByteArray& malformed :
        { QByteArray("1 2 3"), QByteArray("1 2 3 4 5"), QByteArray("0x1 2 3 4"),
            QByteArray("123456789 2 3 4"), QByteArray("g 2 3 4"), QByteArray("-1 2 3 4") }) {
        qputenv("VOLTRIM_DEFINITION_KEY", malformed);
        // Has to come before the call that warns. The test also fails if the expected warning does
        // not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("VOLTRIM_DEFINITION_KEY"));
        QCOMPARE(binFileKey(7).value(), builtIn);
    }

    // The file does not read with the wrong key.
    qunsetenv("VOLTRIM_DEFINITION_KEY");
    JsonBinFileReader wrongKey(path);
    // A failed parse keeps the earlier tree, which is the good one, so the status is looked at
    // first and the tree is compared only when the parse succeeded.
    QVERIFY(json.parse(wrongKey) != 0 || describe(json.root()) != good);
}

// Fixed results catch a mistake made alike in both directions, which a round trip would hide.
void TestJsonStreams::xxteaKnownAnswers_data()
{
    QTest::addColumn<QVector<quint32>>("key");
    QTest::addColumn<QVector<quint32>>("plain");
    QTest::addColumn<QVector<quint32>>("ciphered");

    QTest::newRow("zero key, two zero words") << QVector<quint32> { 0, 0, 0, 0 } << QVector<quint32> { 0, 0 }
                                              << QVector<quint32> { 0x053704ab, 0x575d8c80 };
    QTest::newRow("two words") << QVector<quint32> { 0, 0x01010101, 0x02020202, 0x03030303 }
                               << QVector<quint32> { 0x01020304, 0x05060708 }
                               << QVector<quint32> { 0x97af08cb, 0x5eaeaa02 };
    QTest::newRow("five words") << QVector<quint32> { 0x5674726D, 0x4B657931, 0x2D646566,
        0x696E6974 } << QVector<quint32> { 0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555 }
                                << QVector<quint32> { 0xc0d6d833, 0x826263c7, 0xc3af7b5c, 0xa1f9924d,
                                       0x0b55026c };
}

void TestJsonStreams::xxteaKnownAnswers()
{
    QFETCH(QVector<quint32>, key);
    QFETCH(QVector<quint32>, plain);
    QFETCH(QVector<quint32>, ciphered);

    const XxteaKey k { key[0], key[1], key[2], key[3] };
    QVector<quint32> words = plain;
    // Works in place, and the sign of the count selects the direction: positive ciphers, negative
    // restores.
    xxteaCode(words.data(), words.size(), k);
    QCOMPARE(words, ciphered);
    xxteaCode(words.data(), -words.size(), k);
    QCOMPARE(words, plain);
}

void TestJsonStreams::xxteaRoundTrip()
{
    const XxteaKey key { 1, 2, 3, 4 };
    // 32 words are 128 bytes, the size of a full file block.
    QVector<quint32> plain(32);
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = quint32(i) * 0x01000193u;
    QVector<quint32> words = plain;
    xxteaCode(words.data(), 32, key);
    int changed = 0;
    for (int i = 0; i < 32; ++i)
        changed += words[i] != plain[i];
    // Almost every word has to change. Two may stay equal, so the test does not depend on a chance
    // match.
    QVERIFY(changed >= 30);
    xxteaCode(words.data(), -32, key);
    QCOMPARE(words, plain);

    // Fewer than two words are left untouched in either direction, which is why a single last word
    // of a file is stored as it is.
    for (int n : { -1, 0, 1 }) {
        quint32 word = 0x12345678;
        xxteaCode(&word, n, key);
        QCOMPARE(word, 0x12345678u);
    }
}

QTEST_APPLESS_MAIN(TestJsonStreams)
#include "tst_jsonstreams.moc"
