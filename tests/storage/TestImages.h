#pragma once

// Pictures for the tests, as a server or a disk would hold them, and files
// made by hand whose headers claim what their data is not.

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QtEndian>

// An image of one colour in a format Qt writes ("PNG", "JPG", "BMP", "ICO"),
// from pixels of the given kind (a palette, 16 bits a channel) where the
// format keeps them.
inline QByteArray imageFile(const QColor& color, int width, int height, const char* format,
    QImage::Format pixels = QImage::Format_RGB32)
{
    QImage image(width, height, pixels);
    if (pixels == QImage::Format_Indexed8) {
        image.setColorTable({ color.rgb() });
        image.fill(0u);
    } else {
        image.fill(color);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A PNG image of one colour.
inline QByteArray pngImage(const QColor& color, int width, int height)
{
    return imageFile(color, width, height, "PNG");
}

namespace crafted {

// value as an integer of Int's width, in the given byte order.
template<typename Int> QByteArray number(qint64 value, bool bigEndian)
{
    QByteArray bytes(sizeof(Int), '\0');
    if (bigEndian)
        qToBigEndian<Int>(Int(value), bytes.data());
    else
        qToLittleEndian<Int>(Int(value), bytes.data());
    return bytes;
}

inline QByteArray le16(qint64 value)
{
    return number<quint16>(value, false);
}
inline QByteArray le32(qint64 value)
{
    return number<quint32>(value, false);
}
inline QByteArray be16(qint64 value)
{
    return number<quint16>(value, true);
}
inline QByteArray be32(qint64 value)
{
    return number<quint32>(value, true);
}

// A PNG's signature and header chunk claiming width x height, and no pixels.
inline QByteArray pngHeader(qint64 width, qint64 height)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height)
        + QByteArray("\x08\x06\x00\x00\x00", 5) + be32(0);
}

// A bitmap's information header of headerSize bytes (40: the usual one, 12:
// the oldest one, whose sides are 16 bits), and no pixels.
inline QByteArray bitmapHeader(qint64 width, qint64 height, int headerSize = 40)
{
    if (headerSize == 12)
        return le32(12) + le16(int(width)) + le16(int(height)) + le16(1) + le16(24);
    return le32(headerSize) + le32(width) + le32(height) + le16(1) + le16(32)
        + QByteArray(headerSize - 16, '\0');
}

// A BMP file around a bitmap's information header.
inline QByteArray bmpFile(const QByteArray& header)
{
    return "BM" + le32(14 + header.size()) + le32(0) + le32(14 + header.size()) + header;
}

// An icon file holding the pictures (PNG files or bitmaps), each listed in
// the directory as side x side (256 is written as 0, as the format has it).
// pastEnd moves the last picture's data offset beyond the file.
inline QByteArray iconFile(const QList<QByteArray>& pictures, int side = 256, bool pastEnd = false)
{
    QByteArray directory = le16(0) + le16(1) + le16(pictures.size());
    QByteArray data;
    qint64 offset = 6 + 16 * pictures.size();
    for (const QByteArray& picture : pictures) {
        if (pastEnd && &picture == &pictures.last())
            offset += 4096;
        directory += char(side % 256) + QByteArray(1, char(side % 256)) + QByteArray(2, '\0') + le16(1)
            + le16(32) + le32(picture.size()) + le32(offset);
        data += picture;
        offset += picture.size();
    }
    return directory + data;
}

// A GIF with the screen and frames given, each frame carrying one pixel of
// data whatever its size.
inline QByteArray gifImage(const QSize& screen, const QList<QRect>& frames)
{
    QByteArray bytes = "GIF89a" + le16(screen.width()) + le16(screen.height()) + QByteArray("\x80\x00\x00", 3)
        + QByteArray("\xff\xff\xff\x00\x00\x00", 6);
    for (const QRect& frame : frames) {
        bytes += "," + le16(frame.x()) + le16(frame.y()) + le16(frame.width()) + le16(frame.height())
            + QByteArray(1, '\0') + QByteArray("\x02\x02\x44\x01\x00", 5);
    }
    return bytes + ";";
}

// A JPEG's markers up to a baseline frame header claiming width x height, and no scan.
inline QByteArray jpegHeader(int width, int height)
{
    return QByteArray("\xFF\xD8\xFF\xE0", 4) + be16(16) + QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14)
        + QByteArray("\xFF\xC0", 2) + be16(17) + QByteArray(1, '\x08') + be16(height) + be16(width)
        + QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10) + QByteArray("\xFF\xD9", 2);
}

} // namespace crafted
