#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QSaveFile;

// 128-bit key of the XXTEA cipher, as four 32-bit words.
using XxteaKey = std::array<quint32, 4>;

// Byte source of the JSON reader. Each object serves one stream and keeps that
// stream's whole state, so streams in different threads share nothing.
class JsonReader
{
public:
    virtual ~JsonReader() = default;
    // Prepares the stream; negative when it cannot be read, an empty one included.
    virtual int open() = 0;
    // Up to capacity bytes: their count (at least 1), or negative at the end
    // of the input or on an error.
    virtual int read(char* buffer, int capacity) = 0;
    virtual void close() = 0;
};

// Byte sink of the JSON writer, fed in blocks.
class JsonWriter
{
public:
    virtual ~JsonWriter() = default;
    // Negative when the stream cannot be opened.
    virtual int open() = 0;
    // One full block; negative when it was not stored (the stream is then closed).
    virtual int write(const char* data, int count) = 0;
    // The last, possibly empty, block; completes the stream. Negative when
    // anything was not stored.
    virtual int close(const char* data, int count) = 0;
    // Ends the stream after a failure or misuse without completing it.
    virtual void abort() = 0;
};

// Reads the bytes of an array; an empty array cannot be opened.
class JsonByteArrayReader : public JsonReader
{
public:
    explicit JsonByteArrayReader(const QByteArray& data);
    int open() override;
    int read(char* buffer, int capacity) override;
    void close() override { }

private:
    QByteArray m_data;
    int m_cursor = 0;
};

// Empties the target array at open and appends every block to it. Never fails;
// after an abort the array holds the blocks handed over before it.
class JsonByteArrayWriter : public JsonWriter
{
public:
    explicit JsonByteArrayWriter(QByteArray& target);
    int open() override;
    int write(const char* data, int count) override;
    int close(const char* data, int count) override;
    void abort() override { }

private:
    QByteArray& m_target;
};

// Reads a file (or a Qt resource); an empty file cannot be opened. The file
// closes itself at its end or on a read error.
class JsonFileReader : public JsonReader
{
public:
    explicit JsonFileReader(const QString& path);
    int open() override;
    int read(char* buffer, int capacity) override;
    void close() override;

protected:
    // Closes the file after an error; always negative.
    int fail();

    QFile m_file;
};

// Reads a device definition file: a 16-byte header whose first byte is the
// mode (0 to 7), then a JSON payload whose length is a multiple of 4 bytes,
// enciphered in mode 7 by XXTEA in 128-byte blocks (a last block of one word
// stays plain). The payload is handed out deciphered.
class JsonBinFileReader : public JsonFileReader
{
public:
    static constexpr int HeaderSize = 16;
    static constexpr int CipheredMode = 7;
    // Payload bytes enciphered together; the reader is handed one block per read.
    static constexpr int CipherBlockSize = 128;

    explicit JsonBinFileReader(const QString& path);
    int open() override;
    // Callers ask for one cipher block (128 bytes) at a time.
    int read(char* buffer, int capacity) override;

private:
    int m_mode = 0;
    XxteaKey m_key {};
};

// Writes a file through a temporary copy that replaces the target only when
// the whole document was stored; any failure leaves the old file as it was.
class JsonFileWriter : public JsonWriter
{
public:
    explicit JsonFileWriter(const QString& path);
    ~JsonFileWriter() override;
    int open() override;
    int write(const char* data, int count) override;
    int close(const char* data, int count) override;
    void abort() override;

private:
    int fail();

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
};

// The published XXTEA (Corrected Block TEA) on n 32-bit words: n > 1
// enciphers, n < -1 deciphers -n words, -1, 0 and 1 leave the words alone.
void xxteaCode(quint32* words, int n, const XxteaKey& key);

// The bytes of a definition file that JsonBinFileReader reads back as the
// payload: the header with the mode in its first byte, then the payload padded
// with blanks to whole words, enciphered block by block in mode 7.
QByteArray binFileImage(const QByteArray& payload, int mode, const XxteaKey& key);

// Four hexadecimal words of at most eight digits, separated by blanks.
std::optional<XxteaKey> xxteaKeyFromText(const QByteArray& text);

// The key of definition files of the given mode: only mode 7 has one. It is
// the build's default, replaced by the environment variable
// VOLTRIM_DEFINITION_KEY when that holds four hexadecimal words separated by
// blanks. None when neither is well-formed.
std::optional<XxteaKey> binFileKey(int mode);
