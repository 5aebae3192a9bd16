#pragma once

#include "telemetry/TelemetryProperties.h"
#include "views/ChartGeometry.h"
#include "views/ChartScales.h"
#include "views/CurveDecimator.h"
#include "views/GraphTheme.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <cstdint>

class QFontMetrics;
class QPainter;
class TelemetryDataPackage;
class TelemetryVar;

// Everything a chart draws and how it draws it, apart from any widget: the
// same picture goes onto the OpenGL surface, into an exported image or into
// any other painter. The chart window owns one and drives its fields.
class ChartRenderer
{
public:
    // Hover and marker line, time ticks and message markers need the plot; a
    // chart too narrow for its curves shows only their legends and axes.
    void renderBitmap(
        QPainter& painter, int width, int height, bool isExport, const QPoint& mouse = QPoint(-1, -1));
    // The chart on a white background, without cursor or marker.
    QPixmap renderPixmap(int width, int height);

    ChartGeometry geometry(int width, int height) const;
    // The pair that names a curve's settings.
    static TelemetrySimplePair pairOf(const TelemetryVar* var);
    // Position in properties of the settings with that pair, -1 when none.
    int propertiesIndex(const TelemetrySimplePair& pair) const;
    // A curve's settings, or the defaults of a new curve.
    TelemetryProperties settingsOf(const TelemetryVar* var) const;
    // The stored settings of a curve, null when it has none.
    TelemetryProperties* settingsEntry(const TelemetryVar* var);
    // The font of an axis's value labels: the chart's, made smaller when the
    // widest of the texts (a coordinate with four decimals) would not fit in
    // the labels' column, which would cut off its first digits.
    static QFont valueLabelFont(const QStringList& texts);
    // The largest last sample time over all curves.
    int64_t dataEnd() const;

    // The drawn parameters in axis order: pointers into the open log.
    QList<const TelemetryVar*> curves;
    // Settings of every configured curve, drawn or not.
    QList<TelemetryProperties> properties;
    // The open log: sensor names and messages. May be null.
    const TelemetryDataPackage* log = nullptr;

    double timeWindow = 30000; // ms shown across the plot
    int64_t timeFrom = 0; // log time at the plot's left edge
    bool showMessages = true;
    bool showGrid = true;
    GraphTheme theme;
    QPixmap helpIcon;
    QPixmap alertIcon;
    bool logging = false;
    bool markerSet = false;
    int64_t markerTime = -1;
    // The newest message fades out after it arrived live.
    int64_t fadeAlarmTime = 0;
    int16_t fadeLevel = 0;
    // Set when the picture must be painted again.
    bool dirty = true;

private:
    // One line of the legend column: a device's name or a curve's label.
    struct LegendLine
    {
        QString text;
        QPoint baseline; // where its text starts
        QColor color;
        QRect plate() const; // what its text covers
    };
    QVector<LegendLine> legendLines() const;
    void paintLegend(QPainter& painter, const QVector<LegendLine>& lines, const QColor& background);
    void paintGrid(QPainter& painter, const ChartGeometry& geometry);
    void paintCurves(QPainter& painter, const ChartGeometry& geometry);
    void paintValueLabels(QPainter& painter, const ChartGeometry& geometry, const QColor& background,
        const QVector<LegendLine>& legend);
    static ValueAxis axisOf(
        const TelemetryVar* var, const TelemetryProperties& p, const ChartGeometry& geometry);
    void paintCursor(QPainter& painter, const ChartGeometry& geometry, const QPoint& mouse);
    // How far apart time labels must be so that none touches the next.
    double timeLabelSpacing(const QFontMetrics& metrics) const;
    void paintAxisX(QPainter& painter, const ChartGeometry& geometry);
    void paintMessages(QPainter& painter, const ChartGeometry& geometry);
};
