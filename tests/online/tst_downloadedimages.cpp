#include "online/DownloadLimits.h"
#include "tests/storage/TestImages.h"

#include <QImage>
#include <QTest>

using namespace crafted;

// Images from the network are decoded only when every picture their file
// declares, in its own header, stays within the limit.
class TestDownloadedImages : public QObject
{
    Q_OBJECT

private slots:
    void decodedOrRefused_data();
    void decodedOrRefused();
};

void TestDownloadedImages::decodedOrRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("decoded"); // the picture made; invalid when refused
    QTest::addColumn<QString>("refusal"); // the reason given; empty when decoded

    const QString past = QStringLiteral(" pixels, more than 4096 on a side");
    const QString notTaken = QStringLiteral("not a PNG, JPEG, GIF, BMP or ICO image");
    const int limit = DownloadLimits::MaxImageSide;

    QTest::newRow("png") << pngImage(Qt::red, 40, 30) << QSize(40, 30) << QString();
    QTest::newRow("png at the limit") << pngImage(Qt::red, limit, 1) << QSize(limit, 1) << QString();
    QTest::newRow("jpeg") << imageFile(Qt::red, 40, 30, "JPG") << QSize(40, 30) << QString();
    QTest::newRow("bmp") << imageFile(Qt::red, 40, 30, "BMP") << QSize(40, 30) << QString();
    QTest::newRow("icon of a bitmap") << imageFile(Qt::red, 32, 32, "ICO") << QSize(32, 32) << QString();
    QTest::newRow("icon of a png") << iconFile({ pngImage(Qt::red, 48, 48) }, 48) << QSize(48, 48)
                                   << QString();
    QTest::newRow("gif") << gifImage({ 3, 2 }, { { 0, 0, 3, 2 }, { 1, 1, 2, 1 } }) << QSize(3, 2)
                         << QString();

    QTest::newRow("png past the limit")
        << pngImage(Qt::red, limit + 1, 1) << QSize() << "the image is 4097 x 1" + past;
    QTest::newRow("png header of 16384")
        << pngHeader(16384, 16384) << QSize() << "the image is 16384 x 16384" + past;
    QTest::newRow("png header of 4 G")
        << pngHeader(0xFFFFFFFF, 1) << QSize() << "the image is 4294967295 x 1" + past;
    // The directory says 256 x 256: the pictures behind it were decoded at any size.
    QTest::newRow("icon hiding a large png")
        << iconFile({ pngImage(Qt::red, limit + 1, 2) }) << QSize() << "icon 1 is 4097 x 2" + past;
    QTest::newRow("icon hiding a png header of 16384")
        << iconFile({ pngHeader(16384, 16384) }) << QSize() << "icon 1 is 16384 x 16384" + past;
    QTest::newRow("second icon too large") << iconFile({ pngImage(Qt::red, 16, 16), pngHeader(5000, 16) })
                                           << QSize() << "icon 2 is 5000 x 16" + past;
    QTest::newRow("icon hiding a large bitmap")
        << iconFile({ bitmapHeader(5000, 10000) }) << QSize() << "icon 1 is 5000 x 5000" + past;
    QTest::newRow("icon past the end of its file")
        << iconFile({ pngImage(Qt::red, 16, 16), pngImage(Qt::red, 16, 16) }, 16, true) << QSize()
        << QStringLiteral("icon 2 lies past the end of the file");
    QTest::newRow("icon directory cut off")
        << iconFile({ pngImage(Qt::red, 16, 16) }).left(12) << QSize()
        << QStringLiteral("the icon file's directory is empty or cut off");
    QTest::newRow("jpeg frame header of 5000")
        << jpegHeader(5000, 3000) << QSize() << "the image is 5000 x 3000" + past;
    QTest::newRow("jpeg without a frame header") << imageFile(Qt::red, 8, 8, "JPG").left(20) << QSize()
                                                 << QStringLiteral("the JPEG image has no frame header");
    QTest::newRow("bmp drawn top down")
        << bmpFile(bitmapHeader(100, -5000)) << QSize() << "the image is 100 x 5000" + past;
    QTest::newRow("bmp of the oldest header")
        << bmpFile(bitmapHeader(5000, 10, 12)) << QSize() << "the image is 5000 x 10" + past;
    QTest::newRow("gif screen too large")
        << gifImage({ 5000, 1 }, { { 0, 0, 1, 1 } }) << QSize() << "the image is 5000 x 1" + past;
    QTest::newRow("gif frame beyond the limit") << gifImage({ 1, 1 }, { { 0, 0, 1, 1 }, { 4000, 0, 97, 1 } })
                                                << QSize() << "frame 2 is 4097 x 1" + past;
    QTest::newRow("png cut short") << pngImage(Qt::red, 8, 8).left(20) << QSize()
                                   << QStringLiteral("the image has no PNG header");
    // Formats whose sizes are not read are not decoded.
    QTest::newRow("svg") << QByteArray(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>")
                         << QSize() << notTaken;
    QTest::newRow("xpm") << QByteArray(
        "/* XPM */\nstatic char* x[] = {\"1 1 1 1\", \"a c #ff0000\", \"a\"};\n")
                         << QSize() << notTaken;
    QTest::newRow("text") << QByteArray("<html>quota exceeded</html>") << QSize() << notTaken;
}

void TestDownloadedImages::decodedOrRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, decoded);
    QFETCH(QString, refusal);

    QImage image(2, 2, QImage::Format_RGB32);
    const QImage before = image;
    QString reason;
    const bool accepted = DownloadLimits::decodeImage(bytes, &image, &reason);
    QCOMPARE(reason, refusal);
    QCOMPARE(accepted, decoded.isValid());
    if (accepted)
        QCOMPARE(image.size(), decoded);
    else
        QCOMPARE(image, before);
}

QTEST_MAIN(TestDownloadedImages)
#include "tst_downloadedimages.moc"
