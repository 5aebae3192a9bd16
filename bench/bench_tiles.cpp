// The time to show a screen of map tiles when their pictures are decoded by
// the picture decoder, a process of its own that the program keeps, against
// decoding them in the program as it did before (the header check, then Qt's
// decoder), each tile then drawn on the screen. The map window asks for one
// tile after the other, so the tiles of a screen are decoded one after the
// other on both sides.
//
// Target: the decoder process at most 1.5 times the time in the program, with
// the decoder already started (it is started once and kept; its start is
// printed apart).
//
// Usage: bench_tiles [screens, default 20]

#include "maps/engine/MapTiles.h"
#include "online/DownloadLimits.h"
#include "online/ImageHeaders.h"
#include "online/PictureDecoder.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A screen of 1920 x 1080 pixels, with the tiles the edges cut.
constexpr int tilesAcross = 1920 / MapTiles::TileSize + 2;
constexpr int tilesDown = 1080 / MapTiles::TileSize + 2;

// A map tile as a service sends one: streets, blocks and labels in a few
// colours, as an 8-bit PNG.
QByteArray mapTile(int seed)
{
    QImage tile(MapTiles::TileSize, MapTiles::TileSize, QImage::Format_RGB32);
    tile.fill(QColor(242, 239, 233));
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    quint32 state = quint32(seed) * 2654435761u + 1;
    const auto next = [&state](int range) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return int(state % quint32(range));
    };
    for (int i = 0; i < 40; ++i)
        painter.fillRect(
            next(512), next(512), 20 + next(80), 20 + next(80), QColor(220, 215, 200 + next(40)));
    for (int i = 0; i < 25; ++i) {
        painter.setPen(QPen(i % 5 == 0 ? QColor(250, 200, 90) : Qt::white, 2 + next(8)));
        painter.drawLine(next(512), next(512), next(512), next(512));
    }
    painter.setPen(Qt::darkGray);
    for (int i = 0; i < 12; ++i)
        painter.drawText(next(480), next(500), QStringLiteral("Street %1").arg(next(100)));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.convertToFormat(QImage::Format_Indexed8).save(&buffer, "PNG");
    return bytes;
}

// As the program decoded a picture before the decoder process: checked, then
// decoded by Qt in the program.
QImage decodeInTheProgram(const QByteArray& bytes)
{
    const ImageHeaders headers(bytes);
    if (!headers.problem().isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, headers.format());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage decodeInTheDecoder(const QByteArray& bytes)
{
    QImage image;
    QString reason;
    if (!DownloadLimits::decodeImage(bytes, &image, &reason))
        std::fprintf(stderr, "tile refused: %s\n", qPrintable(reason));
    return image;
}

// Milliseconds to show one screen: its tiles decoded one after the other and
// each drawn in its place, as the map window draws them.
template<typename Decode> double screenMs(const std::vector<QByteArray>& tiles, Decode decode)
{
    QImage screen(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    QPainter painter(&screen);
    for (int i = 0; i < int(tiles.size()); ++i) {
        const QImage tile = decode(tiles[size_t(i)]);
        if (tile.size() != QSize(MapTiles::TileSize, MapTiles::TileSize))
            std::fprintf(stderr, "a tile was not decoded\n");
        painter.drawImage((i % tilesAcross) * MapTiles::TileSize - MapTiles::TileSize / 2,
            (i / tilesAcross) * MapTiles::TileSize - MapTiles::TileSize / 2, tile);
    }
    painter.end();
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!qEnvironmentVariableIsSet("VOLTRIM_IMAGE_DECODER"))
        qputenv("VOLTRIM_IMAGE_DECODER", VOLTRIM_BUILT_DECODER);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    std::vector<QByteArray> tiles;
    qint64 bytes = 0;
    for (int i = 0; i < tilesAcross * tilesDown; ++i) {
        tiles.push_back(mapTile(i));
        bytes += tiles.back().size();
    }
    std::printf("a screen of %d map tiles of %d x %d pixels, %.1f KB of PNG\n", int(tiles.size()),
        MapTiles::TileSize, MapTiles::TileSize, bytes / 1024.0);

    // The decoder's start, paid by the first picture of a run only.
    QElapsedTimer start;
    start.start();
    decodeInTheDecoder(tiles.front());
    std::printf(
        "first picture through the decoder, its start included: %.1f ms\n", start.nsecsElapsed() / 1e6);

    // Alternated, so that the machine's load weighs on both alike.
    std::vector<double> inProgram;
    std::vector<double> inDecoder;
    for (int round = 0; round < count; ++round) {
        inProgram.push_back(screenMs(tiles, decodeInTheProgram));
        inDecoder.push_back(screenMs(tiles, decodeInTheDecoder));
    }
    const double program = median(inProgram);
    const double decoder = median(inDecoder);
    const double ratio = decoder / program;
    std::printf("screen of tiles, median of %d: decoded in the program %.1f ms, through the decoder process "
                "%.1f ms\n",
        count, program, decoder);
    std::printf("decoder process against the program: %.2f times (target at most 1.5): %s\n", ratio,
        ratio <= 1.5 ? "meets" : "MISSES");
    return 0;
}
