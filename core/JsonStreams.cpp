/*
 * Moves JSON text in blocks between the reader and writer interfaces and byte arrays, plain files
 * or definition files. A stream is opened first and then read until a negative result, which marks
 * the end of the input as well as an error. The definition file reader builds on the plain file
 * reader: opening consumes the header and fetches a key if the mode needs one, and each read
 * deciphers in the caller's buffer. File output stays in a temporary copy until close commits it.
 */
#include "core/JsonStreams.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QVarLengthArray>
#include <QtEndian>

#include <cctype>
#include <cstring>

Q_LOGGING_CATEGORY(lcJsonStreams, "voltrim.json")

namespace {
void logLine(const char* text)
{
    qDebug().noquote() << text;
}

void logOpen(const QString& path)
{
    qDebug().noquote().nospace() << "Open file " << path;
}

// Runs XXTEA in place over the little-endian words of one block.
void codeBlock(char* block, int count, bool encipher, const XxteaKey& key)
{
    // Both callers pass multiples of 4, so no bytes are left over. A full block of 128 bytes gives
    // 32 words, which just fit the array's inline room.
    const int n = count / 4;
    QVarLengthArray<quint32, 32> words(n);
    for (int i = 0; i < n; ++i)
        words[i] = qFromLittleEndian<quint32>(block + 4 * i);
    xxteaCode(words.data(), encipher ? n : -n, key);
    for (int i = 0; i < n; ++i)
        qToLittleEndian<quint32>(words[i], block + 4 * i);
}
} // namespace

JsonByteArrayReader::JsonByteArrayReader(const QByteArray& data)
    : m_data(data)
{
}

int JsonByteArrayReader::open()
{
    m_cursor = 0;
    return m_data.isEmpty() ? -1 : 0;
}

int JsonByteArrayReader::read(char* buffer, int capacity)
{
    // Past the last byte this is 0, which becomes the negative end mark: 300 bytes in blocks of
    // 128 come out as 128, 128, 44, then -1.
    const int count = qMin(capacity, m_data.size() - m_cursor);
    if (count <= 0)
        return -1;
    std::memcpy(buffer, m_data.constData() + m_cursor, size_t(count));
    m_cursor += count;
    return count;
}

JsonByteArrayWriter::JsonByteArrayWriter(QByteArray& target)
    : m_target(target)
{
}

int JsonByteArrayWriter::open()
{
    m_target.clear();
    return 0;
}

int JsonByteArrayWriter::write(const char* data, int count)
{
    m_target.append(data, count);
    return 0;
}

int JsonByteArrayWriter::close(const char* data, int count)
{
    return write(data, count);
}

JsonFileReader::JsonFileReader(const QString& path)
    : m_file(path)
{
}

int JsonFileReader::open()
{
    logOpen(m_file.fileName());
    if (!m_file.open(QIODevice::ReadOnly))
        return -1;
    if (m_file.atEnd()) {
        // A failed open leaves no file open behind it.
        close();
        return -1;
    }
    return 0;
}

int JsonFileReader::read(char* buffer, int capacity)
{
    if (!m_file.isOpen())
        return -1;
    const qint64 count = m_file.read(buffer, capacity);
    if (count < 0)
        return fail();
    // Zero bytes mean the end of the file; once it is closed, later reads stop at the isOpen()
    // test.
    if (count == 0) {
        close();
        return -1;
    }
    return int(count);
}

void JsonFileReader::close()
{
    // The file may already have closed itself at its end, so a second call does and logs nothing.
    if (m_file.isOpen()) {
        m_file.close();
        logLine("Close file");
    }
}

int JsonFileReader::fail()
{
    m_file.close();
    logLine("File error");
    return -1;
}

JsonBinFileReader::JsonBinFileReader(const QString& path)
    : JsonFileReader(path)
{
}

int JsonBinFileReader::open()
{
    if (JsonFileReader::open() < 0)
        return -1;
    char header[HeaderSize];
    // The unsigned cast matters: where char is signed, a first byte of 0xFF would count as -1 and
    // pass the limit of 7.
    if (m_file.read(header, HeaderSize) != HeaderSize || quint8(header[0]) > CipheredMode)
        return fail();
    m_mode = header[0];
    if (m_mode == CipheredMode) {
        const std::optional<XxteaKey> key = binFileKey(m_mode);
        if (!key)
            return fail();
        m_key = *key;
    }
    return 0;
}

int JsonBinFileReader::read(char* buffer, int capacity)
{
    const int count = JsonFileReader::read(buffer, capacity);
    if (count < 0)
        return count;
    if (count % 4 != 0)
        return fail();
    // Each read is deciphered as one unit, so reads must be cut where enciphering cut the payload:
    // every 128 bytes from its start, with only the last block shorter.
    if (m_mode == CipheredMode)
        codeBlock(buffer, count, false, m_key);
    return count;
}

JsonFileWriter::JsonFileWriter(const QString& path)
    : m_path(path)
{
}

// Out of line, where QSaveFile is complete; an unfinished file is discarded.
JsonFileWriter::~JsonFileWriter() = default;

int JsonFileWriter::open()
{
    logOpen(m_path);
    m_file = std::make_unique<QSaveFile>(m_path);
    // Unbuffered: every block reaches the file at once, so a short write (a
    // full disk) is seen here; a buffered flush may take it for success.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_file.reset();
        return -1;
    }
    return 0;
}

int JsonFileWriter::write(const char* data, int count)
{
    if (!m_file)
        return -1;
    if (m_file->write(data, count) != count)
        return fail();
    return 0;
}

int JsonFileWriter::close(const char* data, int count)
{
    // A failed write has already dropped the file in fail(), so there is nothing left to commit.
    if (write(data, count) < 0)
        return -1;
    // Committing puts the temporary copy in the target's place and can fail even when every write
    // succeeded.
    if (!m_file->commit())
        return fail();
    m_file.reset();
    logLine("Close file");
    return 0;
}

void JsonFileWriter::abort()
{
    if (m_file) {
        // Destroying a QSaveFile that was not committed discards its temporary copy.
        m_file.reset();
        logLine("Close file");
    }
}

int JsonFileWriter::fail()
{
    // The error text belongs to the file object, so it is logged before the reset.
    qCWarning(lcJsonStreams) << "Cannot write" << m_path << m_file->errorString();
    m_file.reset();
    logLine("File error");
    return -1;
}

void xxteaCode(quint32* words, int n, const XxteaKey& key)
{
    constexpr quint32 delta = 0x9E3779B9u;
    quint32 y = 0;
    quint32 z = 0;
    quint32 sum = 0;
    unsigned e = 0;
    // Computes the change to one word from its neighbours y and z, the running sum and a key word.
    // All are captured by reference, so y, z, sum and e must be up to date before each call.
    auto mx = [&](unsigned p) {
        return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
    };
    if (n > 1) {
        const unsigned count = unsigned(n);
        // Short blocks get more rounds: 2 words take 6 + 26 = 32, a full block of 32 words takes 6
        // + 1 = 7.
        unsigned rounds = 6 + 52 / count;
        z = words[count - 1];
        do {
            sum += delta;
            e = (sum >> 2) & 3;
            unsigned p = 0;
            for (; p < count - 1; ++p) {
                y = words[p + 1];
                z = words[p] += mx(p);
            }
            // The words form a ring: the last one's right neighbour is the first, already changed
            // in this round.
            y = words[0];
            z = words[count - 1] += mx(p);
        } while (--rounds);
    } else if (n < -1) {
        const unsigned count = unsigned(-n);
        unsigned rounds = 6 + 52 / count;
        // Starts at the sum enciphering ended with and counts down. Rounds and words are undone in
        // reverse order, so each word meets the same neighbour values that were mixed into it.
        sum = rounds * delta;
        y = words[0];
        do {
            e = (sum >> 2) & 3;
            unsigned p = count - 1;
            for (; p > 0; --p) {
                z = words[p - 1];
                y = words[p] -= mx(p);
            }
            z = words[count - 1];
            y = words[0] -= mx(p);
            sum -= delta;
        } while (--rounds);
    }
}

std::optional<XxteaKey> xxteaKeyFromText(const QByteArray& text)
{
    const QList<QByteArray> words = text.simplified().split(' ');
    if (words.size() != 4)
        return std::nullopt;
    XxteaKey key {};
    for (int i = 0; i < 4; ++i) {
        const QByteArray& word = words.at(i);
        if (word.isEmpty() || word.size() > 8)
            return std::nullopt;
        // toUInt() would also take a prefix such as 0x, so each character is checked first; at
        // most eight digits then fit 32 bits.
        for (const char c : word) {
            if (!std::isxdigit(quint8(c)))
                return std::nullopt;
        }
        key[size_t(i)] = word.toUInt(nullptr, 16);
    }
    return key;
}

QByteArray binFileImage(const QByteArray& payload, int mode, const XxteaKey& key)
{
    QByteArray image(JsonBinFileReader::HeaderSize, '\0');
    image[0] = char(mode);
    QByteArray body = payload;
    // 10 bytes get 2 blanks and 12 get none; the outer remainder turns a padding of 4 into 0.
    body.append(QByteArray((4 - body.size() % 4) % 4, ' '));
    if (mode == JsonBinFileReader::CipheredMode) {
        for (int offset = 0; offset < body.size(); offset += JsonBinFileReader::CipherBlockSize) {
            const int count = qMin(JsonBinFileReader::CipherBlockSize, body.size() - offset);
            codeBlock(body.data() + offset, count, true, key);
        }
    }
    return image + body;
}

std::optional<XxteaKey> binFileKey(int mode)
{
    if (mode != JsonBinFileReader::CipheredMode)
        return std::nullopt;
    // Read at every use, so that a changed environment takes effect; the key
    // itself is never logged.
    const QByteArray custom = qgetenv("VOLTRIM_DEFINITION_KEY");
    if (!custom.isEmpty()) {
        if (const std::optional<XxteaKey> key = xxteaKeyFromText(custom))
            return key;
        qCWarning(lcJsonStreams)
            << "VOLTRIM_DEFINITION_KEY is not four hexadecimal words; using the built-in key";
    }
    // The built-in text passes the same check; if it is malformed there is no key, and opening a
    // mode 7 file fails.
    return xxteaKeyFromText(QByteArrayLiteral(VOLTRIM_DEFINITION_KEY));
}
