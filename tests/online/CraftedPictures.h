#pragma once

// Pictures whose headers are those of a small picture and pass every check of
// them, made to cost their decoder what no picture of that size costs: the
// work and memory lie where the headers say nothing. Written here with zlib,
// as a server could.

#include "tests/storage/TestImages.h"

#include <QByteArray>
#include <QImage>

#include <zlib.h>

namespace crafted {

// A PNG chunk of the type around data, with its checksum.
inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()));
    return be32(data.size()) + typed + be32(qint64(crc));
}

// A 16 x 16 PNG with chunks zTXt before its pixels, each a text that
// inflates to 7 MB (below libpng's limit of a chunk), which the decoder reads
// into the picture whatever its size.
inline QByteArray pngOfTextChunks(int chunks)
{
    const QByteArray text = qCompress(QByteArray(7 * 1000 * 1000, 'a'), 9).mid(4);
    QByteArray bytes = pngImage(Qt::red, 16, 16);
    QByteArray texts;
    for (int i = 0; i < chunks; ++i)
        texts += pngChunk("zTXt", "Comment" + QByteArray::number(i) + QByteArray(2, '\0') + text);
    // After the signature and the header chunk.
    return bytes.insert(8 + 25, texts);
}

// A 16 x 16 PNG whose compressed rows go on with megabytes of zeros
// compressed after them, which the decoder inflates to reach the end of the
// stream: a thousand times the bytes of the file.
inline QByteArray pngWithDataAfterRows(int megabytes)
{
    // Rows of filter 0 and 16 pixels of RGB.
    const QByteArray rows = (QByteArray(1, '\0') + QByteArray(16 * 3, '\x40')).repeated(16);
    const QByteArray zeros(1024 * 1024, '\0');
    z_stream stream {};
    deflateInit(&stream, 9);
    const auto compress = [&stream](const QByteArray& input, int flush) {
        QByteArray output(int(deflateBound(&stream, uLong(input.size()))) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        stream.avail_in = uInt(input.size());
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = uInt(output.size());
        deflate(&stream, flush);
        output.resize(output.size() - int(stream.avail_out));
        return output;
    };
    // A full flush starts every piece afresh, so that one piece of zeros
    // stands for all of them.
    QByteArray data = compress(rows, Z_FULL_FLUSH);
    const QByteArray piece = compress(zeros, Z_FULL_FLUSH);
    data += piece.repeated(megabytes);
    data += compress(QByteArray(), Z_FINISH).chopped(4);
    deflateEnd(&stream);
    uLong sum = adler32(1, reinterpret_cast<const Bytef*>(rows.constData()), uInt(rows.size()));
    const uLong zerosSum = adler32(1, reinterpret_cast<const Bytef*>(zeros.constData()), uInt(zeros.size()));
    for (int i = 0; i < megabytes; ++i)
        sum = adler32_combine(sum, zerosSum, zeros.size());
    data += be32(qint64(sum));

    const QByteArray header = be32(16) + be32(16) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data)
        + pngChunk("IEND", QByteArray());
}

// A 16 x 16 GIF whose LZW codes each stand for thousands of pixels: the
// codes build strings one pixel longer each until the table is full, then
// the longest of them, 3839 pixels, follows codes times.
inline QByteArray gifOfLongCodes(int codes)
{
    constexpr int rootBits = 8;
    constexpr int clear = 1 << rootBits;
    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    const auto put = [&](int code, int size) {
        bits |= quint32(code) << bitCount;
        bitCount += size;
        while (bitCount >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    int size = rootBits + 1;
    put(clear, size);
    put(0, size);
    // Each code is the one the decoder adds next: the string before it and
    // its first pixel again.
    int next = clear + 2;
    while (next < 4096) {
        put(next, size);
        ++next;
        if (next == (1 << size) && size < 12)
            ++size;
    }
    for (int i = 0; i < codes; ++i)
        put(4095, 12);
    put(clear + 1, 12);
    if (bitCount > 0)
        data += char(bits & 0xFF);

    QByteArray blocks;
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        blocks += char(block.size()) + block;
    }
    const QByteArray palette = QByteArray(3, '\0') + QByteArray(255 * 3, '\xFF');
    return "GIF89a" + le16(16) + le16(16) + QByteArray("\xF7\x00\x00", 3) + palette + "," + le16(0) + le16(0)
        + le16(16) + le16(16) + QByteArray(1, '\0') + char(rootBits) + blocks + QByteArray(1, '\0') + ";";
}

} // namespace crafted
