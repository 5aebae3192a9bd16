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

// The JPEG markers that start a frame header; 0xC4, 0xC8 and 0xCC share
// their range but are none.
bool isFrameHeader(quint8 marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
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
        readBitmapHeader(14, bytes.size());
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
    if (!m_declared) {
        m_declared = true;
        m_width = width;
        m_height = height;
    }
    if (std::max(width, height) > std::max(m_largestWidth, m_largestHeight)) {
        m_largestWidth = width;
        m_largestHeight = height;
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
    // Markers are found as the decoder finds them: bytes that are not 0xFF
    // are passed over, then a run of 0xFF; a zero after the run is a stuffed
    // byte of scan data and no marker. The walk goes through the scans up to
    // the end of the image, meeting every marker the decoder meets.
    const qint64 end = bytes.size();
    bool framed = false;
    int scans = 0;
    qint64 at = 2;
    while (at < end) {
        while (at < end && byte(at) != 0xFF)
            ++at;
        while (at < end && byte(at) == 0xFF)
            ++at;
        if (at >= end)
            break;
        const quint8 marker = byte(at++);
        if (marker == 0xD9) // nothing after the end of the image is read
            break;
        // A stuffed zero, a restart, and the markers that the decoder passes
        // over or stops at carry no segment.
        if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        if (!has(at, 2, end))
            break;
        const quint16 length = qFromBigEndian<quint16>(bytes.constData() + at);
        if (marker == 0xDA) {
            ++scans;
        } else if (isFrameHeader(marker)) {
            // The decoder takes the first frame header and fails at a second.
            if (framed) {
                m_problem = QStringLiteral("the JPEG image has more than one frame header");
                return;
            }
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
    else if (scans > MaxJpegScans)
        m_problem = QStringLiteral("the JPEG image has %1 scans, more than %2").arg(scans).arg(MaxJpegScans);
}

void ImageHeaders::readGif()
{
    const qint64 end = bytes.size();
    if (!has(0, 13, end)) {
        m_problem = QStringLiteral("the GIF image has no screen header");
        return;
    }
    const char* data = bytes.constData();
    const qint64 screenWidth = qFromLittleEndian<quint16>(data + 6);
    const qint64 screenHeight = qFromLittleEndian<quint16>(data + 8);
    int frames = 0;
    qint64 at = 13 + colourTableSize(byte(10));
    while (at < end) {
        const quint8 block = byte(at++);
        if (block == 0x3B) // the trailer
            break;
        if (block == 0x2C) {
            if (!has(at, 9, end))
                break;
            const char* header = data + at;
            const qint64 right
                = qint64(qFromLittleEndian<quint16>(header)) + qFromLittleEndian<quint16>(header + 4);
            const qint64 bottom
                = qint64(qFromLittleEndian<quint16>(header + 2)) + qFromLittleEndian<quint16>(header + 6);
            // The picture is made at the first frame, of the screen's size;
            // a side the screen gives as 0 reaches that frame's far edge.
            if (++frames == 1)
                declare(image, 0, screenWidth > 0 ? screenWidth : right,
                    screenHeight > 0 ? screenHeight : bottom);
            declare(frame, frames, right, bottom);
            // The descriptor, its colour table and the code size byte.
            at += 9 + colourTableSize(byte(at + 8)) + 1;
        } else if (block == 0x21) {
            if (at >= end)
                break;
            const quint8 label = byte(at++);
            // The decoder takes the first piece of a graphic control or an
            // application extension whole, even an empty one, and only then
            // reads on up to an empty piece.
            if ((label == 0xF9 || label == 0xFF) && at < end)
                at += 1 + byte(at);
        } else {
            m_problem = QStringLiteral("the GIF image has an unknown block at byte %1").arg(at - 1);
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
    if (frames == 0)
        m_problem = QStringLiteral("the GIF image has no frame");
}

void ImageHeaders::readIco()
{
    const qint64 end = bytes.size();
    const int count = has(0, 6, end) ? qFromLittleEndian<quint16>(bytes.constData() + 4) : 0;
    if (count == 0 || !has(6, 16 * qint64(count), end)) {
        m_problem = QStringLiteral("the icon file's directory is empty or cut off");
        return;
    }
    for (int index = 1; index <= count && m_problem.isEmpty(); ++index) {
        const char* entry = bytes.constData() + 6 + 16 * (index - 1);
        const qint64 length = qFromLittleEndian<quint32>(entry + 8);
        const qint64 offset = qFromLittleEndian<quint32>(entry + 12);
        if (!has(offset, length, end))
            m_problem = QStringLiteral("icon %1 lies past the end of the file").arg(index);
        else
            readIconPicture(offset, offset + length, index, quint8(entry[0]), quint8(entry[1]));
    }
}

void ImageHeaders::readIconPicture(qint64 at, qint64 end, int index, int iconWidth, int iconHeight)
{
    // A PNG's own header tells its size, whatever the directory says.
    if (bytes.mid(int(at), pngSignature.size()) == pngSignature) {
        readPng(at, end, icon, index);
        return;
    }
    // A bitmap is made of the directory's size; a side given there as 0
    // (256) is taken from the bitmap's header, always read as the usual one,
    // whose height counts the mask below the picture too.
    if (!has(at, 12, end)) {
        m_problem = QStringLiteral("%1 has no bitmap header").arg(nameOf(icon, index));
        return;
    }
    const char* header = bytes.constData() + at;
    const qint64 width = iconWidth > 0 ? iconWidth : qAbs(qint64(qFromLittleEndian<qint32>(header + 4)));
    const qint64 height
        = iconHeight > 0 ? iconHeight : qAbs(qint64(qFromLittleEndian<qint32>(header + 8)) / 2);
    declare(icon, index, width, height);
}

void ImageHeaders::readBitmapHeader(qint64 at, qint64 end)
{
    if (!has(at, 8, end)) {
        m_problem = QStringLiteral("the image has no bitmap header");
        return;
    }
    const char* header = bytes.constData() + at;
    qint64 width = qAbs(qint64(qFromLittleEndian<qint16>(header + 4)));
    qint64 height = qAbs(qint64(qFromLittleEndian<qint16>(header + 6)));
    if (qFromLittleEndian<quint32>(header) != 12) {
        if (!has(at, 12, end)) {
            m_problem = QStringLiteral("the image has no bitmap header");
            return;
        }
        width = std::max(width, qAbs(qint64(qFromLittleEndian<qint32>(header + 4))));
        height = std::max(height, qAbs(qint64(qFromLittleEndian<qint32>(header + 8))));
    }
    declare(image, 0, width, height);
}
