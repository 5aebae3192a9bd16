#pragma once

#include "tests/online/CraftedPictures.h"
#include "tests/storage/TestImages.h"

#include <QImageWriter>
#include <QTest>

namespace crafted {

// A JPEG whose frame header claims width x height, written right after the
// bytes FF 00, which the decoder passes over as no marker. Read as a marker
// with a length, those bytes lead past that header into a comment that holds
// a frame header of 16 x 16.
inline QByteArray jpegFrameAfterStuffedZero(int width, int height)
{
    const QByteArray real = imageFile(Qt::red, 16, 16, "JPG");
    const int frameAt = real.indexOf("\xFF\xC0");
    const int frameLength = 2 + qFromBigEndian<quint16>(real.constData() + frameAt + 2);
    const QByteArray small = real.mid(frameAt, frameLength);
    const QByteArray large = small.left(5) + be16(height) + be16(width) + small.mid(9);
    const QByteArray comment
        = QByteArray("\xFF\xFE", 2) + be16(2 + 2 + small.size() + 2) + "xx" + small + "yy";
    // From the length's first byte to the small header inside the comment.
    const int jump = 2 + large.size() + 4 + 2;
    return QByteArray("\xFF\xD8\xFF\x00", 4) + be16(jump) + large + comment + real.mid(2, frameAt - 2)
        + real.mid(frameAt + frameLength);
}

// A progressive JPEG of side x side whose last scan is repeated until it has
// the given number of scans (libjpeg writes 10 for a colour picture).
inline QByteArray jpegOfScans(int side, int scans)
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(picture);
    // Scan data holds no FF DA: an FF in it is followed by 00.
    const QByteArray scanStart("\xFF\xDA", 2);
    const int last = bytes.lastIndexOf(scanStart);
    const QByteArray scan = bytes.mid(last, bytes.size() - 2 - last);
    return bytes.insert(bytes.size() - 2, scan.repeated(scans - bytes.count(scanStart)));
}

// A GIF whose screen says 0 x 0 and whose one frame of width x height lies
// behind an extension (label) whose first piece is empty. The decoder takes
// that piece as the extension's own and reads on: a piece of 59 bytes (the
// trailer's byte, 3B, is its length), an empty one, then the frame.
inline QByteArray gifFrameAfterEmptyPiece(char label, int width, int height)
{
    QByteArray bytes = gifImage({ 0, 0 }, { { 0, 0, width, height } });
    // After the screen and its colour table of two colours.
    return bytes.insert(
        13 + 6, "\x21" + QByteArray(1, label) + QByteArray("\0\x3B", 2) + QByteArray(59, '\0') + '\0');
}

// The columns body, shown and told (why a picture is not shown) with rows of
// pictures a server may send: some to show, some past the limit on either
// side, among them icons whose directory says 256 x 256 whatever their
// picture is, files whose headers lie where the decoder would not look for
// them, one that takes a thousand passes to decode, and those of
// CraftedPictures.h.
inline void addPictureRows()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("told");
    const QString past = QStringLiteral(" pixels, more than 4096 on a side");
    QTest::newRow("picture") << pngImage(Qt::red, 16, 12) << true << QString();
    QTest::newRow("icon of a picture") << iconFile({ pngImage(Qt::red, 48, 48) }, 48) << true << QString();
    QTest::newRow("progressive jpeg") << jpegOfScans(16, 10) << true << QString();
    QTest::newRow("picture past the limit")
        << pngImage(Qt::red, 4097, 1) << false << "the image is 4097 x 1" + past;
    QTest::newRow("icon hiding a large picture")
        << iconFile({ pngImage(Qt::red, 4097, 2) }) << false << "icon 1 is 4097 x 2" + past;
    QTest::newRow("icon hiding a picture header of 16384")
        << iconFile({ pngHeader(16384, 16384) }) << false << "icon 1 is 16384 x 16384" + past;
    // The check took FF 00 for a marker and jumped to the small frame header.
    QTest::newRow("jpeg frame after a stuffed zero")
        << jpegFrameAfterStuffedZero(16384, 16) << false << "the image is 16384 x 16" + past;
    // The check ended the extension at its empty piece and saw no frame.
    QTest::newRow("gif frame behind an empty graphic control piece")
        << gifFrameAfterEmptyPiece('\xF9', 16384, 16) << false << "the image is 16384 x 16" + past;
    QTest::newRow("gif frame behind an empty application piece")
        << gifFrameAfterEmptyPiece('\xFF', 16, 16384) << false << "the image is 16 x 16384" + past;
    // Each scan passes over the whole picture again.
    QTest::newRow("jpeg of a thousand scans")
        << jpegOfScans(16, 1000) << false << QStringLiteral("the JPEG image has 1000 scans, more than 64");
    // Headers of 16 x 16 and nothing past them to check: the decoder's limits
    // stop them. In the program's memory they took gigabytes, or their
    // decoding minutes.
    QTest::newRow("png of many text chunks")
        << pngOfTextChunks(20) << false
        << QStringLiteral("the picture took more memory to decode than one of 16 x 16 pixels needs");
    QTest::newRow("png with data after its rows") << pngWithDataAfterRows(
        1500) << false << QStringLiteral("the picture took more than 2 s of processor time to decode");
    QTest::newRow("gif of long codes") << gifOfLongCodes(
        400000) << false << QStringLiteral("the picture took more than 2 s of processor time to decode");
}

} // namespace crafted
