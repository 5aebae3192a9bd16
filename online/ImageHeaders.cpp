#include "online/ImageHeaders.h"

#include <QtEndian>

#include <algorithm>

namespace {

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
const char image[] = "the image";
const char frame[] = "frame";
const char icon[] = "icon";

// Bytes of the GIF colour table that a block's flags announce.
qint64 colourTableSize(quint8 flags)
{
    return (flags & 0x80) ? qint64(3) << ((flags & 7) + 1) : 0;
}

} // namespace

ImageHeaders::ImageHeaders(const QByteArray& bytes)
    : bytes(bytes)
{
    if (bytes.startsWith(pngSignature)) {
        m_format = "png";
        readPng(0, bytes.size(), image, 0);
    } else if (bytes.startsWith("\xFF\xD8")) {
        m_format = "jpeg";
        readJpeg();
    } else if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        m_format = "gif";
        readGif();
    } else if (bytes.startsWith("BM")) {
        m_format = "bmp";
        // The file header of 14 bytes, then the bitmap's.
        readBitmapHeader(14, bytes.size(), image, 0);
    } else if (bytes.startsWith(QByteArray("\0\0\1\0", 4)) || bytes.startsWith(QByteArray("\0\0\2\0", 4))) {
        m_format = "ico";
        readIco();
    } else {
        m_problem = QStringLiteral("not a PNG, JPEG, GIF, BMP or ICO image");
    }
}

QString ImageHeaders::nameOf(const char* kind, int index)
{
    const QString name = QString::fromLatin1(kind);
    return index > 0 ? QStringLiteral("%1 %2").arg(name).arg(index) : name;
}

bool ImageHeaders::has(qint64 at, qint64 count, qint64 end) const
{
    return at >= 0 && count >= 0 && at + count <= end && end <= bytes.size();
}

void ImageHeaders::declare(const char* kind, int index, qint64 width, qint64 height)
{
    if (std::max(width, height) > std::max(m_width, m_height)) {
        m_width = width;
        m_height = height;
        m_kind = kind;
        m_index = index;
    }
}

void ImageHeaders::readPng(qint64 at, qint64 end, const char* kind, int index)
{
    // The signature, then the header chunk, always first: its length (13),
    // its type, the width and the height.
    if (!has(at, 24, end) || bytes.mid(int(at) + 12, 4) != "IHDR") {
        m_problem = QStringLiteral("%1 has no PNG header").arg(nameOf(kind, index));
        return;
    }
    const char* header = bytes.constData() + at;
    declare(kind, index, qFromBigEndian<quint32>(header + 16), qFromBigEndian<quint32>(header + 20));
}

void ImageHeaders::readJpeg()
{
    // Markers up to the first scan, as the decoder takes them: bytes before a
    // marker and fill bytes are skipped, and every frame header is taken.
    const qint64 end = bytes.size();
    const auto byte = [this](qint64 at) { return quint8(bytes.at(int(at))); };
    bool framed = false;
    qint64 at = 2;
    while (at < end) {
        while (at < end && byte(at) != 0xFF)
            ++at;
        while (at < end && byte(at) == 0xFF)
            ++at;
        if (at >= end)
            break;
        const quint8 marker = byte(at++);
        if (marker == 0xD9 || marker == 0xDA) // end of image, start of scan
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) // markers without a segment
            continue;
        if (!has(at, 2, end))
            break;
        const quint16 length = qFromBigEndian<quint16>(bytes.constData() + at);
        // 0xC4, 0xC8 and 0xCC share the range of the frame headers but are none.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (!has(at, 7, end))
                break;
            const char* header = bytes.constData() + at;
            declare(image, 0, qFromBigEndian<quint16>(header + 5), qFromBigEndian<quint16>(header + 3));
            framed = true;
        }
        at += std::max<qint64>(length, 2);
    }
    if (!framed)
        m_problem = QStringLiteral("the JPEG image has no frame header");
}

void ImageHeaders::readGif()
{
    const qint64 end = bytes.size();
    if (!has(0, 13, end)) {
        m_problem = QStringLiteral("the GIF image has no screen header");
        return;
    }
    const char* data = bytes.constData();
    const auto byte = [data](qint64 at) { return quint8(data[at]); };
    declare(image, 0, qFromLittleEndian<quint16>(data + 6), qFromLittleEndian<quint16>(data + 8));
    // A frame may lie beyond the screen, or make it when the screen is
    // 0 x 0: each counts up to its far edge. What the file lacks at its end
    // is not drawn.
    int frames = 0;
    qint64 at = 13 + colourTableSize(byte(10));
    while (at < end) {
        const quint8 block = byte(at);
        if (block == 0x3B) // the trailer
            break;
        if (block == 0x2C) {
            if (!has(at, 10, end))
                break;
            const char* header = data + at;
            declare(frame, ++frames,
                qint64(qFromLittleEndian<quint16>(header + 1)) + qFromLittleEndian<quint16>(header + 5),
                qint64(qFromLittleEndian<quint16>(header + 3)) + qFromLittleEndian<quint16>(header + 7));
            // The descriptor, its colour table and the code size byte.
            at += 10 + colourTableSize(byte(at + 9)) + 1;
        } else if (block == 0x21) {
            at += 2;
        } else {
            m_problem = QStringLiteral("the GIF image has an unknown block at byte %1").arg(at);
            return;
        }
        // Data in pieces, each after its length, up to an empty one.
        while (at < end) {
            const quint8 length = byte(at++);
            if (length == 0)
                break;
            at += length;
        }
    }
}

void ImageHeaders::readIco()
{
    const qint64 end = bytes.size();
    const int count = has(0, 6, end) ? qFromLittleEndian<quint16>(bytes.constData() + 4) : 0;
    if (count == 0 || !has(6, 16 * qint64(count), end)) {
        m_problem = QStringLiteral("the icon file's directory is empty or cut off");
        return;
    }
    // The directory's sizes (0 standing for 256) are not what the decoder
    // makes: each icon's own header is.
    for (int index = 1; index <= count && m_problem.isEmpty(); ++index) {
        const char* entry = bytes.constData() + 6 + 16 * (index - 1);
        const qint64 length = qFromLittleEndian<quint32>(entry + 8);
        const qint64 offset = qFromLittleEndian<quint32>(entry + 12);
        if (!has(offset, length, end)) {
            m_problem = QStringLiteral("icon %1 lies past the end of the file").arg(index);
        } else if (bytes.mid(int(offset), pngSignature.size()) == pngSignature) {
            readPng(offset, offset + length, icon, index);
        } else {
            readBitmapHeader(offset, offset + length, icon, index);
        }
    }
}

void ImageHeaders::readBitmapHeader(qint64 at, qint64 end, const char* kind, int index)
{
    if (!has(at, 8, end)) {
        m_problem = QStringLiteral("%1 has no bitmap header").arg(nameOf(kind, index));
        return;
    }
    // The icon decoder reads the usual header's fields whatever size the header gives.
    const bool inIcon = kind == icon;
    const char* header = bytes.constData() + at;
    qint64 width = qAbs(qint64(qFromLittleEndian<qint16>(header + 4)));
    qint64 height = qAbs(qint64(qFromLittleEndian<qint16>(header + 6)));
    if (inIcon || qFromLittleEndian<quint32>(header) != 12) {
        if (!has(at, 12, end)) {
            m_problem = QStringLiteral("%1 has no bitmap header").arg(nameOf(kind, index));
            return;
        }
        width = std::max(width, qAbs(qint64(qFromLittleEndian<qint32>(header + 4))));
        height = std::max(height, qAbs(qint64(qFromLittleEndian<qint32>(header + 8))));
    }
    if (inIcon)
        height = (height + 1) / 2;
    declare(kind, index, width, height);
}
