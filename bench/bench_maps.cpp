// Speed and memory of the map window's route on a large track, and of the
// KML export of the NMEA benchmark file.
//
// A pan step (route pan, tile queue, painting map tiles and route cells) must
// cost what is in view, not the number of fixes: the step on 1 million fixes
// within twice the step on 10 thousand fixes of the same path. NMEA load plus
// KML export must be at least 5 times as fast as
// "gpsbabel -i nmea -f FILE -o kml -F out.kml", which runs when gpsbabel is on
// PATH (bench/install-gpsbabel.sh installs it); without it the comparison is
// skipped with a note.
//
// Usage: bench_maps [route fixes, default 1000000] [NMEA fixes, default 1000000]

#include "bench/BenchLibrary.h"
#include "bench/BenchTools.h"
#include "maps/engine/GPSMaps.h"
#include "maps/engine/KMLWriter.h"
#include "maps/engine/MapProperties.h"
#include "maps/engine/MapRoute.h"
#include "maps/engine/MapRouteRenderer.h"
#include "maps/engine/MapTiles.h"
#include "telemetry/TelemetryData.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t gpsId = 0x0001A801;
const GPSPoint center { 49.2, 16.6 };
const QSize window(1024, 768);
constexpr int zoom = 15;

TelemetryVar coordinate(int param, bool isLongitude)
{
    return TelemetryVar(
        param, isLongitude ? QStringLiteral("Longitude") : QStringLiteral("Latitude"), QString());
}

// A spiral of 20 turns with the same extent whatever the number of fixes,
// one fix every 200 ms, and a speed that colours it.
TelemetryDataPackage spiralTrack(int fixes)
{
    TelemetryVar lat = coordinate(2, false);
    TelemetryVar lng = coordinate(3, true);
    TelemetryVar speed(9, QStringLiteral("Speed"), QStringLiteral("km/h"));
    lat.reserve(fixes);
    lng.reserve(fixes);
    speed.reserve(fixes);
    for (int i = 0; i < fixes; ++i) {
        const double t = double(i) / fixes;
        const double angle = t * 2 * M_PI * 20;
        const double radius = 0.004 + 0.02 * t;
        const int64_t time = int64_t(i) * 200;
        lat.addValue(TelemetryValue(uint8_t(0), center.lat + radius * std::sin(angle), time), false);
        lng.addValue(TelemetryValue(uint8_t(TelemetryValue::LongitudeFlag),
                         center.lng + 1.5 * radius * std::cos(angle), time),
            false);
        speed.addValue(TelemetryValue(1, 1, int32_t(i % 1200), time), false);
    }
    for (TelemetryVar* var : { &lat, &lng, &speed })
        var->finalize(0);
    TelemetrySensor sensor(gpsId, QStringLiteral("GPS"));
    sensor.addVar(lat, false);
    sensor.addVar(lng, false);
    sensor.addVar(speed, false);
    TelemetryDataPackage log;
    log.sensors().append(sensor);
    return log;
}

struct RouteFigures
{
    double buildSeconds = 0;
    qint64 routeBytes = 0;
    qint64 peakGrowth = 0;
    int drawListSize = 0;
    double panMs = 0;
    double zoomMs = 0;
};

// What the map window does on a paint: the map tiles in view, then the route.
void paintWindow(QPainter& painter, MapTiles& tiles, MapRouteRenderer& renderer)
{
    const QPoint offset = tiles.viewOffset();
    for (const MapTile& tile : tiles.tiles()) {
        const QRect area(tile.x + offset.x(), tile.y + offset.y(), MapTiles::TileSize, MapTiles::TileSize);
        if (area.intersects(QRect(QPoint(), window)))
            painter.drawImage(area.topLeft(), tile.image);
    }
    renderer.paint(&painter, window);
}

// Tiles arrive at once (white), as from the cache.
void loadTiles(MapTiles& tiles)
{
    while (tiles.startNext()) { }
}

RouteFigures measureRoute(int fixes, GPSMaps& maps)
{
    RouteFigures figures;
    const TelemetryDataPackage log = spiralTrack(fixes);
    MapProperties properties;
    properties.latitude = { gpsId, 2 };
    properties.longitude = { gpsId, 3 };
    properties.altitude = { gpsId, 9 };
    properties.route.customLineColor = true;
    properties.route.maxValue = 120;
    properties.route.midValue = 60;

    MapTiles tiles(center, zoom);
    tiles.setWindowSize(window);
    tiles.updateTiles(0, 0);
    MapRoute route;
    route.setMaps(&maps);
    route.applySettings(properties.route);
    MapRouteRenderer renderer;
    renderer.setRoute(&route);

    const bool peakReset = resetPeak();
    const qint64 before = statusBytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    route.fill(log, properties, tiles.center(), tiles.viewOffset(), tiles.zoom());
    figures.buildSeconds = double(timer.nsecsElapsed()) / 1e9;
    figures.peakGrowth = peakReset ? statusBytes("VmHWM") - before : -1;
    figures.routeBytes
        = qint64(route.points().capacity() + route.drawList().capacity()) * qint64(sizeof(RoutePoint));
    figures.drawListSize = route.drawList().size();

    QImage screen(window, QImage::Format_RGB32);
    QPainter painter(&screen);
    loadTiles(tiles);
    paintWindow(painter, tiles, renderer);

    // A drag around a square, 8 px per mouse move, new cells drawn as they come into view.
    constexpr int panSteps = 400;
    timer.start();
    for (int i = 0; i < panSteps; ++i) {
        const int side = i / (panSteps / 4);
        const int dx = side == 0 ? 8 : side == 2 ? -8 : 0;
        const int dy = side == 1 ? 8 : side == 3 ? -8 : 0;
        route.pan(dx, dy);
        tiles.updateTiles(dx, dy);
        loadTiles(tiles);
        tiles.prune();
        paintWindow(painter, tiles, renderer);
    }
    figures.panMs = double(timer.nsecsElapsed()) / 1e6 / panSteps;

    constexpr int zoomSteps = 6;
    const QPoint mouse(window.width() / 2, window.height() / 2);
    timer.start();
    for (int i = 0; i < zoomSteps; ++i) {
        const bool in = i % 2 == 0;
        if (in ? tiles.zoomIn(mouse) : tiles.zoomOut(mouse)) {
            route.reproject(tiles.center(), tiles.viewOffset(), tiles.zoom());
            loadTiles(tiles);
            paintWindow(painter, tiles, renderer);
        }
    }
    figures.zoomMs = double(timer.nsecsElapsed()) / 1e6 / zoomSteps;
    return figures;
}

void printRoute(int fixes, const RouteFigures& f)
{
    std::printf("route of %d fixes: build %.3f s, %d points drawn, route %.1f MB (peak growth %.1f MB, %.0f "
                "bytes per fix)\n",
        fixes, f.buildSeconds, f.drawListSize, megabytes(f.routeBytes), megabytes(f.peakGrowth),
        double(f.peakGrowth) / fixes);
    std::printf("route of %d fixes: pan step %.3f ms, zoom step %.1f ms\n", fixes, f.panMs, f.zoomMs);
}

const TelemetryVar* nmeaVar(const TelemetryDataPackage& log, int param)
{
    for (const TelemetrySensor& sensor : log.sensors()) {
        if (const TelemetryVar* var = sensor.findVar(param))
            return var;
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir folder;
    if (!useTemporaryDataFolders(folder))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_maps"));
    const QStringList arguments = app.arguments();
    const int fixes = arguments.size() > 1 ? arguments.at(1).toInt() : 1000000;
    const qint64 nmeaFixes = arguments.size() > 2 ? arguments.at(2).toLongLong() : 1000000;
    const BenchLibrary library;
    GPSMaps maps(0);

    const RouteFigures small = measureRoute(10000, maps);
    printRoute(10000, small);
    const RouteFigures large = measureRoute(fixes, maps);
    printRoute(fixes, large);
    const double panRatio = large.panMs / small.panMs;
    std::printf("pan step, %d against 10000 fixes: %.2f times (target at most 2): %s\n", fixes, panRatio,
        panRatio <= 2 ? "meets" : "MISSES");

    const QString nmeaPath = folder.filePath(QStringLiteral("track.nmea"));
    const QString kmlPath = folder.filePath(QStringLiteral("track.kml"));
    if (!writeNmeaLog(nmeaPath, nmeaFixes)) {
        std::fprintf(stderr, "cannot write the NMEA file\n");
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    TelemetryData model;
    const bool loaded = model.loadLogFile(nmeaPath);
    const double loadSeconds = double(timer.nsecsElapsed()) / 1e9;
    KMLWriter writer;
    writer.setFirstIndex(0);
    const TelemetryVar* longitude = nmeaVar(model.package(), 3);
    writer.setLastIndex(longitude ? longitude->values().size() : 0);
    writer.setSensors(nmeaVar(model.package(), 2), longitude, nmeaVar(model.package(), 6));
    const bool written = loaded && writer.write(kmlPath);
    const double exportSeconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("NMEA load plus KML export of %lld fixes (%.1f MB): %s, load %.3f s, export %.3f s, total "
                "%.3f s, KML %.1f MB\n",
        static_cast<long long>(nmeaFixes), megabytes(QFileInfo(nmeaPath).size()), written ? "ok" : "FAILED",
        loadSeconds, exportSeconds - loadSeconds, exportSeconds, megabytes(QFileInfo(kmlPath).size()));

    const double babelSeconds = timeGpsbabel(
        { QStringLiteral("-i"), QStringLiteral("nmea"), QStringLiteral("-f"), nmeaPath, QStringLiteral("-o"),
            QStringLiteral("kml"), QStringLiteral("-F"), folder.filePath(QStringLiteral("gpsbabel.kml")) });
    if (babelSeconds > 0) {
        const double ratio = babelSeconds / exportSeconds;
        std::printf(
            "gpsbabel NMEA to KML: %.3f s; load plus export is %.1f times as fast (target at least 5): %s\n",
            babelSeconds, ratio, ratio >= 5 ? "meets" : "MISSES");
    }
    return written ? 0 : 1;
}
