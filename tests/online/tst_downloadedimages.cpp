#include "online/DownloadLimits.h"
#include "online/ImageHeaders.h"
#include "online/PictureBudget.h"
#include "online/PictureDecoder.h"
#include "tests/online/HeldPool.h"
#include "tests/online/PictureRows.h"
#include "tests/online/ProgramWatch.h"
#include "tests/online/RunningDecoders.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThreadPool>

#include <memory>

#include <csignal>
#include <ctime>

using namespace crafted;

Q_DECLARE_METATYPE(DecoderProcess::Fault)

namespace {

// The stand-in decoder of tests/online/standins, failing in the named way
// for as long as the returned guard lives.
QString standInDecoder(const QByteArray& failure)
{
    qputenv("VOLTRIM_STANDIN_DECODER", failure);
    return qEnvironmentVariable("TEST_SOURCE_DIR") + QStringLiteral("/online/standins/picture-decoder.py");
}

// A picture that takes its decoder many seconds of processor time.
QByteArray longPicture()
{
    return gifOfLongCodes(8000000);
}

} // namespace

// Qt's end of an application, which it exports for the windows' application.
void qt_call_post_routines();

namespace {

// How the program ends in a program of its own (VOLTRIM_TEST_END): with
// pictures queued, or with a picture's decoder stopped from outside, or
// killed while a decoder holds a picture. Says "busy <pid>" once one does.
int endOfProgram(const QString& how)
{
    PictureDecoder::setLimits({ PictureDecoder::DefaultLimits.memoryBytes, 300, 300000 });
    QObject receiver;
    if (how == QLatin1String("queued")) {
        const QByteArray picture = longPicture();
        for (int i = 0; i < 40; ++i)
            DownloadLimits::decodeImageLater(picture, &receiver, [](const QImage&, const QString&, bool) {});
        // Every decoder holds a picture, for long; the others wait.
        if (!QTest::qWaitFor(
                [] { return PictureDecoder::busyProcesses().size() == PictureDecoder::MaxProcesses; }, 60000))
            return 1;
        // The windows' application ends so: its end comes first, then the
        // pictures still queued on the threads are waited for.
        qt_call_post_routines();
        return 0;
    }
    DownloadLimits::decodeImageLater(longPicture(), &receiver, [](const QImage&, const QString&, bool) {});
    if (!QTest::qWaitFor([] { return !PictureDecoder::busyProcesses().isEmpty(); }, 60000))
        return 1;
    const qint64 decoder = PictureDecoder::busyProcesses().first();
    // Once it has the whole picture, the decoder works on it for long.
    const auto decoding = [decoder] {
        const QList<QByteArray> fields = processFields(QString::number(decoder));
        return fields.size() > 12 && fields.at(11).toLongLong() + fields.at(12).toLongLong() >= 100;
    };
    if (!QTest::qWaitFor(decoding, 120000))
        return 1;
    if (how == QLatin1String("stopped"))
        ::kill(pid_t(decoder), SIGSTOP);
    QTextStream(stdout) << "busy " << decoder << Qt::endl;
    if (how == QLatin1String("killed"))
        QTest::qWait(600000);
    return 0;
}

// Runs the test's own program to end as endOfProgram says, with the
// environment's extra variables.
bool startEnd(QProcess& program, const QString& how, const QProcessEnvironment& extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VOLTRIM_TEST_END"), how);
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), QStringList());
    return program.waitForStarted();
}

// The decoder that the program says holds its picture; 0 when none came.
qint64 busyDecoder(QProcess& program)
{
    while (!program.canReadLine() && program.state() == QProcess::Running)
        program.waitForReadyRead(1000);
    const QByteArray line = program.readLine().trimmed();
    return line.startsWith("busy ") ? line.mid(5).toLongLong() : 0;
}

} // namespace

// Images from the network are decoded only when every picture their file
// declares, in its own header, stays within the limit.
class TestDownloadedImages : public QObject
{
    Q_OBJECT

private slots:
    void decodedOrRefused_data();
    void decodedOrRefused();
    void headersTellTheDecodedPicture_data();
    void headersTellTheDecodedPicture();
    void decodedInTheBackground();
    void backgroundResultDroppedWithItsReceiver();
    void picturesOfTheTable_data();
    void picturesOfTheTable();
    void decoderEndedMidPicture_data();
    void decoderEndedMidPicture();
    void slowDecoderIsNotStoppedByTheClock();
    void decoderFailureIsNotThePictures_data();
    void decoderFailureIsNotThePictures();
    void picturesKeepToTheirTerms();
    void firstPictureOfANewDecoder_data();
    void firstPictureOfANewDecoder();
    void decoderThatSpeaksOutOfTurnIsStopped();
    void stalledDecoderIsStoppedInItsTime();
    void decoderIsHeldToItsLimitsByTheProgram_data();
    void decoderIsHeldToItsLimitsByTheProgram();
    void pictureIsHeldToTheMemoryOfItsSize();
    void picturesQueuedAtTheEndStartNoDecoder();
    void decodersEndWithTheirProgram_data();
    void decodersEndWithTheirProgram();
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
    // The decoder's limits leave room for the largest picture, of 16 bits a channel too.
    QTest::newRow("png of the largest picture")
        << pngImage(Qt::red, limit, limit) << QSize(limit, limit) << QString();
    QTest::newRow("png of 16 bits a channel of the largest picture")
        << imageFile(Qt::red, limit, limit, "PNG", QImage::Format_RGBA64) << QSize(limit, limit) << QString();
    // Pictures that the decoder converts to the program's pixels, in rows
    // that Qt may hand to threads: a map service's tile of a palette, and
    // one of 16 bits a channel.
    QTest::newRow("png of a palette as map tiles come")
        << imageFile(Qt::red, 512, 512, "PNG", QImage::Format_Indexed8) << QSize(512, 512) << QString();
    QTest::newRow("png of 16 bits a channel as a map tile")
        << imageFile(Qt::red, 512, 512, "PNG", QImage::Format_RGBA64) << QSize(512, 512) << QString();
    QTest::newRow("jpeg") << imageFile(Qt::red, 40, 30, "JPG") << QSize(40, 30) << QString();
    QTest::newRow("bmp") << imageFile(Qt::red, 40, 30, "BMP") << QSize(40, 30) << QString();
    QTest::newRow("icon of a bitmap") << imageFile(Qt::red, 32, 32, "ICO") << QSize(32, 32) << QString();
    QTest::newRow("icon of a png") << iconFile({ pngImage(Qt::red, 48, 48) }, 48) << QSize(48, 48)
                                   << QString();
    QTest::newRow("gif") << gifImage({ 3, 2 }, { { 0, 0, 3, 2 }, { 1, 1, 2, 1 } }) << QSize(3, 2)
                         << QString();
    QTest::newRow("progressive jpeg") << jpegOfScans(24, 10) << QSize(24, 24) << QString();
    QTest::newRow("jpeg of the most scans")
        << jpegOfScans(24, ImageHeaders::MaxJpegScans) << QSize(24, 24) << QString();
    QTest::newRow("jpeg of one scan too many") << jpegOfScans(24, ImageHeaders::MaxJpegScans + 1) << QSize()
                                               << QStringLiteral("the JPEG image has 65 scans, more than 64");
    QTest::newRow("jpeg frame after a stuffed zero")
        << jpegFrameAfterStuffedZero(16384, 16384) << QSize() << "the image is 16384 x 16384" + past;
    QTest::newRow("jpeg frame within the limit after a stuffed zero")
        << jpegFrameAfterStuffedZero(40, 24) << QSize(40, 24) << QString();
    // The decoder fails at a second frame header (here the one of
    // jpegHeader, after its start and its JFIF segment); it is refused before.
    QTest::newRow("jpeg of two frame headers")
        << QByteArray(imageFile(Qt::red, 8, 8, "JPG")).insert(2, jpegHeader(8, 8).mid(20, 19)) << QSize()
        << QStringLiteral("the JPEG image has more than one frame header");
    QTest::newRow("gif frame behind an empty graphic control piece")
        << gifFrameAfterEmptyPiece('\xF9', 4100, 1) << QSize() << "the image is 4100 x 1" + past;
    QTest::newRow("gif frame behind an empty application piece")
        << gifFrameAfterEmptyPiece('\xFF', 1, 4100) << QSize() << "the image is 1 x 4100" + past;
    QTest::newRow("gif without a frame")
        << gifImage({ 5, 5 }, {}) << QSize() << QStringLiteral("the GIF image has no frame");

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
    // Regression: a side of none reached the decoder, which ended "with code 2".
    QTest::newRow("png header of no width") << pngHeader(
        0, 5) << QSize() << QStringLiteral("the image is 0 x 5 pixels: a picture has at least one on a side");
    QTest::newRow("bmp of no height")
        << bmpFile(bitmapHeader(10, 0)) << QSize()
        << QStringLiteral("the image is 10 x 0 pixels: a picture has at least one on a side");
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

// Files on which the picture check and the decoder went different ways: the
// size the headers tell is the size of the picture the decoder makes.
void TestDownloadedImages::headersTellTheDecodedPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("decoded");

    const QByteArray jpeg = imageFile(Qt::red, 20, 12, "JPG");
    const int frame = jpeg.indexOf("\xFF\xC0");
    QTest::newRow("jpeg frame after a stuffed zero") << jpegFrameAfterStuffedZero(40, 24) << QSize(40, 24);
    QTest::newRow("jpeg frame after fill bytes")
        << QByteArray(jpeg).insert(frame, QByteArray(5, '\xFF')) << QSize(20, 12);
    QTest::newRow("jpeg frame after stray bytes and stuffed zeros")
        << QByteArray(jpeg).insert(frame, QByteArray("\x12\xFF\x00\xFF\xFF\x00\x34", 7)) << QSize(20, 12);
    QTest::newRow("jpeg frame after a restart marker")
        << QByteArray(jpeg).insert(frame, QByteArray("\xFF\xD3", 2)) << QSize(20, 12);
    QTest::newRow("progressive jpeg") << jpegOfScans(30, 12) << QSize(30, 30);
    QTest::newRow("gif frame behind an empty graphic control piece")
        << gifFrameAfterEmptyPiece('\xF9', 7, 5) << QSize(7, 5);
    QTest::newRow("gif frame behind an empty application piece")
        << gifFrameAfterEmptyPiece('\xFF', 7, 5) << QSize(7, 5);
    // A comment's chain ends at its empty piece.
    QTest::newRow("gif frame behind an empty comment")
        << QByteArray(gifImage({ 0, 0 }, { { 0, 0, 6, 4 } })).insert(19, QByteArray("\x21\xFE\x00", 3))
        << QSize(6, 4);
    QTest::newRow("gif screen of 0 x 0") << gifImage({ 0, 0 }, { { 2, 3, 4, 5 } }) << QSize(6, 8);
    QTest::newRow("gif screen of 0 high") << gifImage({ 9, 0 }, { { 2, 3, 4, 5 } }) << QSize(9, 8);
    QTest::newRow("gif frame beyond its screen") << gifImage({ 4, 3 }, { { 0, 0, 10, 10 } }) << QSize(4, 3);
    QTest::newRow("gif later frame beyond the first")
        << gifImage({ 0, 0 }, { { 0, 0, 2, 2 }, { 0, 0, 30, 30 } }) << QSize(2, 2);
    // A bitmap icon is made of its directory's size, where that is not 0.
    QTest::newRow("icon of a bitmap listed smaller")
        << iconFile({ bitmapHeader(20, 50) + QByteArray(20 * 25 * 4 + 4 * 25, '\0') }, 16) << QSize(16, 16);
    QTest::newRow("icon of a bitmap of odd height")
        << iconFile({ bitmapHeader(16, 33) + QByteArray(16 * 17 * 4 + 4 * 17, '\0') }) << QSize(16, 16);
    QTest::newRow("icon of a png listed smaller")
        << iconFile({ pngImage(Qt::red, 48, 40) }, 16) << QSize(48, 40);
}

void TestDownloadedImages::headersTellTheDecodedPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, decoded);

    const ImageHeaders headers(bytes);
    QVERIFY2(headers.problem().isEmpty(), qPrintable(headers.problem()));
    QCOMPARE(QSize(int(headers.width()), int(headers.height())), decoded);
    // What the decoder makes of them, unchecked: the rows are small.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, headers.format());
    reader.setAutoDetectImageFormat(false);
    QCOMPARE(reader.read().size(), decoded);
}

// The window that waits for a picture goes on while it decodes: the decoding
// waits here for a thread of the pool, which the test holds.
void TestDownloadedImages::decodedInTheBackground()
{
    HeldPool pool;
    QObject receiver;
    QImage image;
    QString reason = QStringLiteral("not called");
    DownloadLimits::decodeImageLater(
        pngImage(Qt::red, 30, 20), &receiver, [&](const QImage& i, const QString& r, bool) {
            image = i;
            reason = r;
        });
    QCoreApplication::processEvents();
    QCOMPARE(reason, QStringLiteral("not called"));
    pool.release();
    QTRY_COMPARE(image.size(), QSize(30, 20));
    QCOMPARE(reason, QString());

    DownloadLimits::decodeImageLater(
        pngImage(Qt::red, 5000, 1), &receiver, [&](const QImage& i, const QString& r, bool) {
            image = i;
            reason = r;
        });
    QTRY_COMPARE(reason, "the image is 5000 x 1 pixels, more than 4096 on a side");
    QVERIFY(image.isNull());
}

void TestDownloadedImages::backgroundResultDroppedWithItsReceiver()
{
    HeldPool pool;
    int calls = 0;
    auto receiver = std::make_unique<QObject>();
    DownloadLimits::decodeImageLater(
        pngImage(Qt::red, 30, 20), receiver.get(), [&](const QImage&, const QString&, bool) { ++calls; });
    receiver.reset();
    pool.release();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
}

void TestDownloadedImages::picturesOfTheTable_data()
{
    // The crafted rows took gigabytes or minutes of the program's own.
    addPictureRows();
}

void TestDownloadedImages::picturesOfTheTable()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, shown);
    QFETCH(QString, told);
    QObject receiver;
    QImage image;
    QString reason = QStringLiteral("not called");
    const ProgramWatch watch;
    DownloadLimits::decodeImageLater(body, &receiver, [&](const QImage& i, const QString& r, bool) {
        image = i;
        reason = r;
    });
    QTRY_VERIFY_WITH_TIMEOUT(reason != QStringLiteral("not called"), 90000);
    QVERIFY2(watch.withinBounds(), qPrintable(watch.describe()));
    QCOMPARE(reason, told);
    QCOMPARE(!image.isNull(), shown);
    if (shown)
        QCOMPARE(QSize(int(ImageHeaders(body).width()), int(ImageHeaders(body).height())), image.size());
}

// A decoder that ends or stops while it holds a picture, whatever made it,
// costs that picture, with the reason, and a new one takes the next.
void TestDownloadedImages::decoderEndedMidPicture_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<QString>("told"); // empty when a new decoder took the picture

    // Time enough that nothing but the kill ends the picture's decoding; a
    // decoder that dies on a picture may have died of it.
    QTest::newRow("killed") << int(SIGKILL) << 120000
                            << QStringLiteral("the picture decoder stopped on signal 9 (Killed)");
    // A stopped decoder waits on nothing, as one caught in a lock would:
    // that is no fault of the picture, which a new decoder takes. The new
    // one has the same time to start: a machine busy with its disk can keep
    // a process from the processor for a second while it loads.
    QTest::newRow("stopped") << int(SIGSTOP) << 5000 << QString();
}

void TestDownloadedImages::decoderEndedMidPicture()
{
    QFETCH(int, signal);
    QFETCH(int, stallMs);
    QFETCH(QString, told);

    const DecoderProcess::Limits limits = PictureDecoder::limits();
    PictureDecoder::setLimits({ limits.memoryBytes, 120, stallMs });
    const auto restore = qScopeGuard([limits] { PictureDecoder::setLimits(limits); });
    QObject receiver;
    QImage image;
    QString reason;
    bool done = false;
    DownloadLimits::decodeImageLater(
        gifOfLongCodes(400000), &receiver, [&](const QImage& i, const QString& r, bool) {
            image = i;
            reason = r;
            done = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(!PictureDecoder::busyProcesses().isEmpty(), 20000);
    const qint64 decoder = PictureDecoder::busyProcesses().first();
    QCOMPARE(::kill(pid_t(decoder), signal), 0);
    QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
    QCOMPARE(image.isNull(), !told.isEmpty());
    QCOMPARE(reason, told);
    // The stopped one is gone with its picture.
    QVERIFY(!isDecoder(decoder));

    QImage next;
    QString refusal;
    QVERIFY2(DownloadLimits::decodeImage(pngImage(Qt::red, 30, 20), &next, &refusal), qPrintable(refusal));
    QCOMPARE(next.size(), QSize(30, 20));
    QCOMPARE(next.pixelColor(3, 3), QColor(Qt::red));
}

// However long a busy machine makes a decoder take on the clock, one that
// gets further is held only to its processor time; here the clock's limit
// is far below the processor time that the picture takes.
void TestDownloadedImages::slowDecoderIsNotStoppedByTheClock()
{
    QImage image;
    QString reason;
    // A decoder already running: its start reads the disk, without the processor.
    QVERIFY2(DownloadLimits::decodeImage(pngImage(Qt::red, 30, 20), &image, &reason), qPrintable(reason));

    const DecoderProcess::Limits limits = PictureDecoder::limits();
    PictureDecoder::setLimits({ limits.memoryBytes, 3, 1000 });
    const auto restore = qScopeGuard([limits] { PictureDecoder::setLimits(limits); });
    // Four times the codes that take more than 2 s.
    QVERIFY(!DownloadLimits::decodeImage(gifOfLongCodes(1600000), &image, &reason));
    QCOMPARE(reason, QStringLiteral("the picture took more than 3 s of processor time to decode"));
}

void TestDownloadedImages::decoderFailureIsNotThePictures_data()
{
    QTest::addColumn<bool>("missing"); // the decoder cannot be started any more
    QTest::newRow("the decoder ended while it waited") << false;
    QTest::newRow("the decoder cannot be started") << true;
}

// Fault: a refusal did not say whose fault it was, so a good map tile kept
// in the cache was deleted when the decoder had ended while it waited, or
// could not be started.
void TestDownloadedImages::decoderFailureIsNotThePictures()
{
    QFETCH(bool, missing);
    const QByteArray picture = pngImage(Qt::red, 30, 20);
    QImage image;
    QString reason;
    bool pictureAtFault = false;
    QVERIFY2(DownloadLimits::decodeImage(picture, &image, &reason), qPrintable(reason));
    QVERIFY(!runningDecoders().isEmpty());
    QVERIFY(killIdleDecoders());
    const QByteArray program = qgetenv("VOLTRIM_IMAGE_DECODER");
    if (missing)
        qputenv("VOLTRIM_IMAGE_DECODER", "/nonexistent/voltrim-imagedecoder");
    const auto restore = qScopeGuard([program] { qputenv("VOLTRIM_IMAGE_DECODER", program); });
    image = QImage();
    const bool decoded = DownloadLimits::decodeImage(picture, &image, &reason, &pictureAtFault);
    QCOMPARE(decoded, !missing);
    if (missing) {
        QVERIFY(!pictureAtFault);
        QVERIFY2(reason.contains(QStringLiteral("could not be started")), qPrintable(reason));
    } else {
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::red));
    }
    if (missing)
        return;
    // A picture that cannot be read is the picture's own fault.
    QByteArray damaged = picture;
    damaged.replace(damaged.indexOf("IDAT") + 4, 12, QByteArray(12, '\xAB'));
    QVERIFY(!DownloadLimits::decodeImage(damaged, &image, &reason, &pictureAtFault));
    QVERIFY(pictureAtFault);
}

// A picture is the size it was asked for, and the pictures shown together
// take no more than their budget; a picture refused for the budget is not at
// fault, and one that could not be decoded gives its part back.
void TestDownloadedImages::picturesKeepToTheirTerms()
{
    QImage image;
    QString reason;
    bool pictureAtFault = false;
    QVERIFY(!DownloadLimits::decodeImage(
        pngImage(Qt::red, 10, 10), &image, &reason, &pictureAtFault, { QSize(20, 20), nullptr }));
    QCOMPARE(reason, QStringLiteral("the image is 10 x 10 pixels, not the 20 x 20 asked for"));
    QVERIFY(pictureAtFault);
    QVERIFY2(DownloadLimits::decodeImage(
                 pngImage(Qt::red, 20, 20), &image, &reason, nullptr, { QSize(20, 20), nullptr }),
        qPrintable(reason));

    const auto budget = std::make_shared<PictureBudget>(1024 * 1024);
    const DownloadLimits::PictureTerms terms { QSize(), budget };
    QByteArray damaged = pngImage(Qt::red, 512, 512);
    damaged.replace(damaged.indexOf("IDAT") + 4, 12, QByteArray(12, '\xAB'));
    QVERIFY(!DownloadLimits::decodeImage(damaged, &image, &reason, &pictureAtFault, terms));
    QVERIFY(pictureAtFault);
    QVERIFY2(DownloadLimits::decodeImage(pngImage(Qt::red, 512, 512), &image, &reason, nullptr, terms),
        qPrintable(reason));
    QVERIFY(!DownloadLimits::decodeImage(pngImage(Qt::red, 1, 1), &image, &reason, &pictureAtFault, terms));
    QCOMPARE(reason, QStringLiteral("the pictures shown together would take more than 1 MiB"));
    QVERIFY(!pictureAtFault);
    budget->giveBack(QSize(512, 512));
    QVERIFY2(DownloadLimits::decodeImage(pngImage(Qt::red, 1, 1), &image, &reason, nullptr, terms),
        qPrintable(reason));
}

// Fault: a decoder's first picture of a palette or of 16 bits a channel was
// refused after 30 s when Qt handed its rows to threads that the picture's
// memory limit kept from starting; a decoder that had run before hid it.
void TestDownloadedImages::firstPictureOfANewDecoder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("png of a palette as map tiles come")
        << imageFile(Qt::red, 512, 512, "PNG", QImage::Format_Indexed8);
    QTest::newRow("png of 16 bits a channel as a map tile")
        << imageFile(Qt::red, 512, 512, "PNG", QImage::Format_RGBA64);
}

void TestDownloadedImages::firstPictureOfANewDecoder()
{
    QFETCH(QByteArray, bytes);
    DecoderProcess process;
    QImage image;
    QString reason;
    DecoderProcess::Fault fault {};
    QVERIFY2(process.decode(PictureDecoder::program(), PictureDecoder::DefaultLimits, bytes, "png",
                 QSize(512, 512), &image, &reason, &fault),
        qPrintable(reason));
    QCOMPARE(image.pixelColor(511, 511), QColor(Qt::red));
}

// Fault: an answer the program did not ask for was taken for the next
// picture's: a decoder could give a picture of its own choosing.
void TestDownloadedImages::decoderThatSpeaksOutOfTurnIsStopped()
{
    const auto forget = qScopeGuard([] {
        qunsetenv("VOLTRIM_STANDIN_DECODER");
        qunsetenv("VOLTRIM_STANDIN_GO");
    });
    const QByteArray picture = pngImage(Qt::red, 1, 1);
    DecoderProcess process;
    QImage image;
    QString reason;
    DecoderProcess::Fault fault {};

    // Two answers to one picture: the second would have been the next picture's.
    QString decoder = standInDecoder("answers-twice");
    QVERIFY(!process.decode(
        decoder, PictureDecoder::DefaultLimits, picture, "png", QSize(1, 1), &image, &reason, &fault));
    QCOMPARE(reason, QStringLiteral("the picture decoder answered out of turn and was stopped"));
    QCOMPARE(fault, DecoderProcess::Fault::Picture);
    QCOMPARE(process.pid(), 0);

    // An answer sent while the decoder waited for a picture.
    QTemporaryDir folder;
    const QString go = folder.filePath(QStringLiteral("go"));
    qputenv("VOLTRIM_STANDIN_GO", QFile::encodeName(go));
    decoder = standInDecoder("answers-unasked");
    QVERIFY(!process.decode(
        decoder, PictureDecoder::DefaultLimits, picture, "png", QSize(1, 1), &image, &reason, &fault));
    QCOMPARE(reason, QStringLiteral("first answer"));
    const pid_t first = process.pid();
    QVERIFY(first > 0);
    QFile(go).open(QIODevice::WriteOnly);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(go), 20000);
    QVERIFY(!process.decode(
        decoder, PictureDecoder::DefaultLimits, picture, "png", QSize(1, 1), &image, &reason, &fault));
    QVERIFY(image.isNull());
    QCOMPARE(reason, QStringLiteral("first answer"));
    QVERIFY(process.pid() != first);
    QVERIFY(!processRuns(first));

    // More after a decoded picture: the picture and its decoder go.
    DecoderProcess speaking;
    QVERIFY(!speaking.decode(standInDecoder("decodes-then-speaks"), PictureDecoder::DefaultLimits, picture,
        "png", QSize(1, 1), &image, &reason, &fault));
    QVERIFY(image.isNull());
    QCOMPARE(reason, QStringLiteral("the picture decoder answered out of turn and was stopped"));
    QCOMPARE(fault, DecoderProcess::Fault::Picture);
    QCOMPARE(speaking.pid(), 0);
}

// A decoder that works on a picture and then gets no further is stopped once
// it has got no further for the time the refusal names, give or take the
// half second between two looks at it, not once that time has passed twice.
void TestDownloadedImages::stalledDecoderIsStoppedInItsTime()
{
    const auto forget = qScopeGuard([] {
        qunsetenv("VOLTRIM_STANDIN_DECODER");
        qunsetenv("VOLTRIM_STANDIN_STALLED");
    });
    QTemporaryDir folder;
    const QString stalled = folder.filePath(QStringLiteral("stalled"));
    qputenv("VOLTRIM_STANDIN_STALLED", QFile::encodeName(stalled));
    const int stallMs = 4000;
    DecoderProcess process;
    QImage image;
    QString reason;
    DecoderProcess::Fault fault {};
    QVERIFY(!process.decode(standInDecoder("works-then-stalls"),
        { PictureDecoder::DefaultLimits.memoryBytes, 60, stallMs }, pngImage(Qt::red, 1, 1), "png",
        QSize(1, 1), &image, &reason, &fault));
    // The system's monotonic clock, as the stand-in read it.
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double stoppedAt = double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    QCOMPARE(reason, QStringLiteral("the picture decoder got no further for 4 s"));
    QCOMPARE(fault, DecoderProcess::Fault::Decoder);
    QFile file(stalled);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const double stalledAt = file.readAll().toDouble();
    QVERIFY2(stoppedAt - stalledAt < (stallMs + 2000) / 1000.0,
        qPrintable(QStringLiteral("stopped %1 s after it stalled").arg(stoppedAt - stalledAt)));
}

void TestDownloadedImages::decoderIsHeldToItsLimitsByTheProgram_data()
{
    QTest::addColumn<QByteArray>("failure");
    QTest::addColumn<QString>("told");
    QTest::addColumn<DecoderProcess::Fault>("fault");
    // Fault: the processor limit was the decoder's own to raise.
    QTest::newRow("processor time") << QByteArray("spins-past-its-limit")
                                    << QStringLiteral(
                                           "the picture took more than 1 s of processor time to decode")
                                    << DecoderProcess::Fault::ProcessorTime;
    QTest::newRow("address space")
        << QByteArray("grows-past-its-limit")
        << QStringLiteral("the picture took more memory to decode than one of 1 x 1 pixels needs")
        << DecoderProcess::Fault::Picture;
}

// A decoder that a picture took over cannot lift the limits the program set.
void TestDownloadedImages::decoderIsHeldToItsLimitsByTheProgram()
{
    QFETCH(QByteArray, failure);
    QFETCH(QString, told);
    QFETCH(DecoderProcess::Fault, fault);
    const auto forget = qScopeGuard([] { qunsetenv("VOLTRIM_STANDIN_DECODER"); });
    DecoderProcess process;
    QImage image;
    QString reason;
    DecoderProcess::Fault whose {};
    QVERIFY(!process.decode(standInDecoder(failure), { qint64(512) * 1024 * 1024, 1, 600000 },
        pngImage(Qt::red, 1, 1), "png", QSize(1, 1), &image, &reason, &whose));
    QCOMPARE(reason, told);
    QCOMPARE(whose, fault);
    QCOMPARE(process.pid(), 0);
}

// The decoder holds each picture to the memory of the size its headers told,
// far below the address space the program allows: a file that makes more
// (here a picture of 4096 x 4096 told as 1 x 1) finds no memory for it, and
// is not made to be refused only for its size.
void TestDownloadedImages::pictureIsHeldToTheMemoryOfItsSize()
{
    DecoderProcess process;
    QImage image;
    QString reason;
    DecoderProcess::Fault fault {};
    QVERIFY(!process.decode(PictureDecoder::program(), PictureDecoder::DefaultLimits,
        pngImage(Qt::red, 4096, 4096), "png", QSize(1, 1), &image, &reason, &fault));
    QCOMPARE(reason, QStringLiteral("not an image: Unable to read image data"));
    QCOMPARE(fault, DecoderProcess::Fault::Picture);
}

// Fault: each picture still queued when the program ended started a decoder
// of its own, which made the end take seconds.
void TestDownloadedImages::picturesQueuedAtTheEndStartNoDecoder()
{
    QTemporaryDir folder;
    const QString starts = folder.filePath(QStringLiteral("starts"));
    QProcessEnvironment extra;
    // Each start of the decoder leaves a line.
    extra.insert(QStringLiteral("VOLTRIM_IMAGE_DECODER"),
        qEnvironmentVariable("TEST_SOURCE_DIR") + QStringLiteral("/online/standins/counting-decoder.sh"));
    extra.insert(QStringLiteral("VOLTRIM_REAL_DECODER"), PictureDecoder::program());
    extra.insert(QStringLiteral("VOLTRIM_DECODER_STARTS"), starts);
    QProcess program;
    QVERIFY(startEnd(program, QStringLiteral("queued"), extra));
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 0);
    QFile started(starts);
    const int count = started.open(QIODevice::ReadOnly) ? started.readAll().count('\n') : 0;
    QVERIFY2(
        count <= PictureDecoder::MaxProcesses, qPrintable(QStringLiteral("%1 decoders started").arg(count)));
}

void TestDownloadedImages::decodersEndWithTheirProgram_data()
{
    QTest::addColumn<QString>("how");
    // Fault: a decoder stopped from outside outlived the program, stopped.
    QTest::newRow("the program ends with a decoder stopped") << QStringLiteral("stopped");
    // Fault: the decoder of a killed program ran on to its processor limit.
    QTest::newRow("the program is killed while a decoder works") << QStringLiteral("killed");
}

// The long picture takes its decoder far longer than the waits here.
void TestDownloadedImages::decodersEndWithTheirProgram()
{
    QFETCH(QString, how);
    QProcess program;
    QVERIFY(startEnd(program, how));
    const qint64 decoder = busyDecoder(program);
    QVERIFY(decoder > 0);
    if (how == QLatin1String("killed"))
        program.kill();
    QVERIFY(program.waitForFinished(60000));
    QVERIFY2(QTest::qWaitFor([decoder] { return !processRuns(decoder); }, 20000),
        qPrintable(QStringLiteral("decoder %1 still runs").arg(decoder)));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString end = qEnvironmentVariable("VOLTRIM_TEST_END");
    if (!end.isEmpty())
        return endOfProgram(end);
    TestDownloadedImages test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_downloadedimages.moc"
