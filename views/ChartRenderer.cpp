/*
 * Paints the telemetry chart in layers, each over the one before: time grid, curves with their
 * value axes, value labels, cursor, time axis, messages and legend. renderBitmap() takes one
 * ChartGeometry for the whole pass and hands it to the steps, so they agree on where time and
 * values lie. The legend is laid out before anything is painted, because the value labels must
 * keep clear of it, but is painted last. The steps share the painter and leave clipping, pen and
 * font changed, so each sets what it needs. Painting also changes the renderer: an unusable time
 * window is replaced, and the fade of the newest message moves on.
 */
#include "views/ChartRenderer.h"

#include "telemetry/TelemetryDataPackage.h"
#include "telemetry/TelemetryVar.h"
#include "views/ChartScales.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The column of a value axis's labels, left of its line.
constexpr int ValueLabelWidth = 47;

// On Qt's weight scale used here, 50 is normal and 75 bold. Text must be measured with the same
// weight it is drawn in, or plates and spacing do not fit.
QFont chartFont(int weight)
{
    QFont font;
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setWeight(weight);
    return font;
}

// Pen of grid lines and gap bridges: the curve's colour, darker and faint.
QPen faintPen(const QPen& curvePen)
{
    // The copy keeps the pen's width: grid lines are made from the 1 px axis pen, gap bridges from
    // the pen already set to the curve's line width.
    QPen pen(curvePen);
    pen.setStyle(Qt::DashLine);
    QColor color = curvePen.color().darker(120);
    color.setAlpha(50);
    pen.setColor(color);
    return pen;
}

// What marks a message on the chart: an alarm's own letter or digit, "!" for
// other alarms; text messages by their class.
QString messageSymbol(const TelemetryAlarm& alarm)
{
    // The class counts only when there is no alarm character. Classes up to 1 give an empty text,
    // which paintMessages() takes as the sign to draw the help icon instead of the alert icon.
    if (alarm.alarmChar != 0) {
        const QChar c = QChar::fromLatin1(char(alarm.alarmChar));
        return c.isLetterOrNumber() ? QString(c) : QStringLiteral("!");
    }
    if (alarm.messageClass <= 1)
        return QString();
    if (alarm.messageClass == 2)
        return QStringLiteral("W");
    if (alarm.messageClass <= 4)
        return QStringLiteral("E");
    return QStringLiteral("!");
}

// The raster engine strokes a long polyline as one path whose self-crossings
// make it slow; the same line drawn as separate segments with round ends looks
// alike and costs a small fraction.
void drawPolyline(QPainter& painter, const CurveDecimator::Segment& points)
{
    QVector<QLineF> lines;
    // A run of n points has n - 1 lines. Runs of a single point do not come here; paintCurves()
    // draws them as a dot.
    lines.reserve(points.size() - 1);
    for (int i = 1; i < points.size(); ++i)
        lines.append(QLineF(points.at(i - 1), points.at(i)));
    painter.drawLines(lines);
}

} // namespace

ChartGeometry ChartRenderer::geometry(int width, int height) const
{
    return ChartGeometry(width, height, curves.size(), timeFrom, timeWindow);
}

TelemetrySimplePair ChartRenderer::pairOf(const TelemetryVar* var)
{
    return TelemetrySimplePair(var->sensorId(), uint32_t(var->param()));
}

int ChartRenderer::propertiesIndex(const TelemetrySimplePair& pair) const
{
    for (int i = 0; i < properties.size(); ++i) {
        if (properties.at(i).sensor == pair)
            return i;
    }
    return -1;
}

// Returns a copy, with defaults for a curve that has no entry, so painting never adds to the
// stored settings. To change settings, use settingsEntry().
TelemetryProperties ChartRenderer::settingsOf(const TelemetryVar* var) const
{
    const int index = propertiesIndex(pairOf(var));
    if (index >= 0)
        return properties.at(index);
    TelemetryProperties defaults;
    defaults.sensor = pairOf(var);
    return defaults;
}

TelemetryProperties* ChartRenderer::settingsEntry(const TelemetryVar* var)
{
    const int index = propertiesIndex(pairOf(var));
    // Points into the properties vector, so it must not be kept across a change to that vector.
    // Null means that the curve has no entry yet.
    return index >= 0 ? &properties[index] : nullptr;
}

int64_t ChartRenderer::dataEnd() const
{
    // Stays 0 when there are no curves.
    int64_t end = 0;
    for (const TelemetryVar* var : curves)
        end = std::max(end, var->lastTimestamp());
    return end;
}

QPixmap ChartRenderer::renderPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // As an export, the plates behind texts are white like the fill above, whatever the theme, and
    // no cursor is drawn.
    renderBitmap(painter, width, height, true);
    return pixmap;
}

// The test on the window is written as a negation so that it catches NaN as well as zero and
// negative lengths. The replacement is stored in the member, because the steps below read
// timeWindow directly as well as through the geometry.
void ChartRenderer::renderBitmap(QPainter& painter, int width, int height, bool isExport, const QPoint& mouse)
{
    // An empty log leaves a window of no length; it is shown as 30 s.
    if (!(timeWindow > 0))
        timeWindow = 30000;
    const ChartGeometry g = geometry(width, height);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Without curves nothing is painted, not even the time axis.
    if (curves.isEmpty())
        return;
    const QColor background = isExport ? QColor(Qt::white) : theme.background;
    const QVector<LegendLine> legend = legendLines();
    if (showGrid)
        paintGrid(painter, g);
    paintCurves(painter, g);
    paintValueLabels(painter, g, background, legend);
    if (!isExport)
        paintCursor(painter, g, mouse);
    paintAxisX(painter, g);
    paintMessages(painter, g);
    // Last, so that no axis, label or curve cuts a name off.
    paintLegend(painter, legend, background);
}

QRect ChartRenderer::LegendLine::plate() const
{
    // boundingRect() is relative to the text's baseline, so moving it by the baseline gives the
    // place where drawText() puts the text. The font has to be the one paintLegend() uses.
    return QFontMetrics(chartFont(75)).boundingRect(text).translated(baseline);
}

QVector<ChartRenderer::LegendLine> ChartRenderer::legendLines() const
{
    QVector<LegendLine> lines;
    int line = 20;
    uint32_t previousSensor = 0;
    for (const TelemetryVar* var : curves) {
        // A heading is added when the sensor changes from one curve to the next, so curves of one
        // sensor must stand together to share it. With one sensor and two curves, the heading's
        // baseline is at y 25 and the curves' at 40 and 60. Without a log, or when the sensor is
        // not found, the curves are listed without a heading.
        if (var->sensorId() != previousSensor) {
            const TelemetrySensor* sensor = log ? log->sensorOf(var) : nullptr;
            if (sensor) {
                lines.append({ sensor->name(), QPoint(5, line + 5), theme.text });
                line += 20;
            }
        }
        previousSensor = var->sensorId();
        lines.append({ var->labelWithUnit(), QPoint(10, line), settingsOf(var).color });
        line += 20;
    }
    return lines;
}

void ChartRenderer::paintLegend(QPainter& painter, const QVector<LegendLine>& lines, const QColor& background)
{
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // paintMessages() can leave its clip box set, which would cut off the legend left of the plot.
    painter.setClipping(false);
    painter.setFont(chartFont(75));
    for (const LegendLine& line : lines) {
        painter.fillRect(line.plate(), background);
        painter.setPen(QPen(line.color, 1, Qt::SolidLine));
        painter.drawText(line.baseline, line.text);
    }
}

void ChartRenderer::paintGrid(QPainter& painter, const ChartGeometry& g)
{
    if (!g.hasPlot())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipping(false);
    painter.setPen(QPen(theme.grid, 1, Qt::DashLine));
    // Tick times are relative to the start of the view, so timeFrom is added before they are
    // mapped to x.
    for (const TimeTick& tick : timeTicks(timeFrom, timeWindow, g.plotWidth())) {
        const double x = g.xOfTime(timeFrom + tick.time);
        painter.drawLine(QLineF(x, g.height() - 28, x, ChartGeometry::Top));
    }
}

void ChartRenderer::paintCurves(QPainter& painter, const ChartGeometry& g)
{
    const int w = g.width();
    const int bottom = g.bottom();

    for (int k = 0; k < curves.size(); ++k) {
        const TelemetryVar* var = curves.at(k);
        const TelemetryProperties p = settingsOf(var);
        painter.setRenderHint(QPainter::Antialiasing, true);

        QPen pen(p.color, 1, Qt::SolidLine);
        painter.setPen(pen);
        // The previous curve left the clip box set, and the axis lies to the left of it.
        painter.setClipping(false);

        const ValueAxis axis = axisOf(var, p, g);
        const int axisX = ChartGeometry::axisX(k);
        painter.drawLine(axisX, ChartGeometry::Top, axisX, bottom);
        // The label positions come from the same axis and offset that paintValueLabels() uses, so
        // the marks here and the texts there line up.
        for (const ValueLabel& label : valueLabels(axis, p.offset, g.height())) {
            painter.setPen(pen);
            painter.drawLine(axisX - 3, label.y, axisX + 3, label.y);
            if (p.showGrid && g.hasPlot()) {
                painter.setPen(faintPen(pen));
                painter.drawLine(g.left(), label.y, w - 1, label.y);
            }
        }

        // A chart too narrow for a plot still gets its value axes and their marks.
        if (!g.hasPlot())
            continue;
        pen.setWidthF(p.lineWidth);
        painter.setPen(pen);
        painter.setClipRect(g.clipBox());
        const QVector<CurveDecimator::Segment> segments
            = CurveDecimator::segments(*var, g, { axis.min, axis.scale, p.offset });
        painter.setRenderHint(QPainter::Antialiasing, true);

        painter.setPen(faintPen(pen));
        // A bridge joins the last point before a gap to the first one after it. All are drawn
        // before the curves, which therefore lie over them.
        for (int s = 1; s < segments.size(); ++s)
            painter.drawLine(segments.at(s - 1).constLast(), segments.at(s).constFirst());

        QColor fill = p.color;
        fill.setAlpha(p.transparency);
        for (int s = 0; s < segments.size(); ++s) {
            const CurveDecimator::Segment& segment = segments.at(s);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            if (segment.size() == 1) {
                painter.drawEllipse(segment.constFirst(), 3, 3);
            } else {
                // Dots mark only the ends that face a gap. Of three runs, the first has a dot at
                // its end, the middle one at both ends and the last at its start.
                if (s > 0)
                    painter.drawEllipse(segment.constFirst(), 3, 3);
                if (s < segments.size() - 1)
                    painter.drawEllipse(segment.constLast(), 3, 3);
                drawPolyline(painter, segment);
            }
            if (p.fillChart) {
                QPolygonF area;
                area.reserve(segment.size() + 2);
                // The area is closed by dropping from both ends of the run to the time axis, so
                // each run is filled by itself and gaps stay empty.
                area.append(QPointF(int(segment.constFirst().x()), bottom));
                area += QPolygonF(segment);
                area.append(QPointF(int(segment.constLast().x()), bottom));
                painter.setPen(Qt::NoPen);
                painter.setBrush(fill);
                painter.drawPolygon(area, Qt::OddEvenFill);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
            }
        }
    }
}

ValueAxis ChartRenderer::axisOf(const TelemetryVar* var, const TelemetryProperties& p, const ChartGeometry& g)
{
    // With automatic range the limits come from the curve's own data, otherwise from the settings.
    // paintCurves() and paintValueLabels() both get their axis here, which keeps curve and scale
    // in agreement.
    const double min = p.autoRange ? var->minValue() : p.min;
    const double max = p.autoRange ? var->maxValue() : p.max;
    return valueAxis(min, max, g.height(), var->valueType() == TelemetryValue::GpsType);
}

QFont ChartRenderer::valueLabelFont(const QStringList& texts)
{
    QFont font = chartFont(50);
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(text));
    // The size shrinks in proportion to the widest text: at 94 px against a column of 47 px, the
    // font is halved. The caller uses the one font for the whole axis, so its labels stay equal in
    // size.
    if (widest > ValueLabelWidth)
        font.setPointSizeF(font.pointSizeF() * ValueLabelWidth / widest);
    return font;
}

void ChartRenderer::paintValueLabels(
    QPainter& painter, const ChartGeometry& g, const QColor& background, const QVector<LegendLine>& legend)
{
    // Each on a plate of the background, over the grid and the curves. With
    // long names or many curves the legend reaches into the first axes'
    // labels: a label it would cover is left out, the others still give the
    // scale, and neither text is shown cut.
    painter.setClipping(false);
    const int flags = Qt::AlignRight | Qt::AlignVCenter;
    for (int k = 0; k < curves.size(); ++k) {
        const TelemetryProperties p = settingsOf(curves.at(k));
        const ValueAxis axis = axisOf(curves.at(k), p, g);
        const QVector<ValueLabel> labels = valueLabels(axis, p.offset, g.height());
        QStringList texts;
        for (const ValueLabel& label : labels)
            texts.append(valueLabelText(axis, label.value));
        painter.setFont(valueLabelFont(texts));
        painter.setPen(QPen(p.color, 1, Qt::SolidLine));
        for (int i = 0; i < labels.size(); ++i) {
            // For the first axis the box covers x 82 to 128; the axis line is at 135 and its marks
            // begin at 132, so text and marks do not touch. Starting 10 px above the mark, the 20
            // px box is centred on it.
            const QRect box(82 + 50 * k, labels.at(i).y - 10, ValueLabelWidth, 20);
            const QRect plate = painter.fontMetrics().boundingRect(box, flags, texts.at(i)) & box;
            // The legend's plate may take the empty rows of the label's line.
            const QRect ink = painter.fontMetrics()
                                  .tightBoundingRect(texts.at(i))
                                  .translated(plate.left(), plate.top() + painter.fontMetrics().ascent())
                                  .adjusted(-1, -1, 1, 1);
            // The glyphs with a margin of 1 px are compared, not the whole plate, so a label is
            // dropped only when the legend would really reach its text.
            const bool covered = std::any_of(legend.cbegin(), legend.cend(),
                [&ink](const LegendLine& line) { return line.plate().intersects(ink); });
            if (covered)
                continue;
            painter.fillRect(plate, background);
            painter.drawText(box, flags, texts.at(i));
        }
    }
}

void ChartRenderer::paintCursor(QPainter& painter, const ChartGeometry& g, const QPoint& mouse)
{
    if (!g.hasPlot())
        return;
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    const int bottom = g.bottom();
    // A set marker takes the place of the mouse line, even when its time is outside the view and
    // nothing is drawn for it.
    if (markerSet) {
        const int x = qRound(g.xOfTime(markerTime));
        if (x > g.left() && x < g.width()) {
            painter.setPen(QPen(theme.cursor, 2, Qt::DashLine));
            painter.drawLine(x + 1, ChartGeometry::Top, x + 1, bottom);
            painter.setPen(QPen(theme.cursor, 2, Qt::SolidLine));
            const QPoint triangle[3]
                = { { x + 1, g.height() - 21 }, { x + 6, g.height() - 5 }, { x - 5, g.height() - 5 } };
            // The triangle sits below the time axis, from 21 to 5 px above the chart's bottom, and
            // stays an outline because the brush was cleared.
            painter.drawPolygon(triangle, 3);
        }
    } else if (mouse.x() > g.left() && mouse.x() < g.width() && mouse.y() > ChartGeometry::Top
        && mouse.y() < bottom) {
        painter.setPen(QPen(theme.cursor, 2, Qt::DotLine));
        painter.drawLine(mouse.x() + 1, ChartGeometry::Top, mouse.x() + 1, bottom);
    }
}

double ChartRenderer::timeLabelSpacing(const QFontMetrics& metrics) const
{
    // The labels at the ends of the view are the longest (hours, a sign);
    // digits stand for any digit.
    int widest = 0;
    // With the digits evened out, the spacing depends on the form of the labels and not on which
    // digits they show, so it does not jump as the view moves.
    for (const int64_t time : { timeFrom, timeFrom + int64_t(timeWindow) }) {
        QString text = timeLabelText(time);
        for (QChar& c : text) {
            if (c.isDigit())
                c = QLatin1Char('0');
        }
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    return widest + metrics.horizontalAdvance(QLatin1Char(' '));
}

void ChartRenderer::paintAxisX(QPainter& painter, const ChartGeometry& g)
{
    const int bottom = g.bottom();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipping(false);
    painter.setPen(QPen(theme.text, 1, Qt::SolidLine));
    painter.setFont(chartFont(50));
    painter.drawLine(85 + 50 * curves.size(), bottom, g.width() - 1, bottom);
    if (!g.hasPlot())
        return;
    const QFontMetrics metrics(painter.font());
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // Low enough for the first label to pass the test against its predecessor.
    int previousRight = std::numeric_limits<int>::min() / 2;
    for (const TimeTick& tick : timeTicks(timeFrom, timeWindow, g.plotWidth(), timeLabelSpacing(metrics))) {
        const int x = qRound(g.xOfTime(timeFrom + tick.time));
        // Each tick gets its mark, crossing the axis line by 3 px on both sides; only some get a
        // text.
        painter.drawLine(x, g.height() - 28, x, g.height() - 22);
        if (!tick.labelled)
            continue;
        const QString text = timeLabelText(tick.time + timeFrom);
        const int width = metrics.horizontalAdvance(text);
        // A label cut at the chart's edge reads as another time ("01:4" for
        // "01:40"): it is moved inside, and left out where it would then
        // meet the label before it.
        const int left = std::max(0, std::min(x - width / 2, g.width() - width));
        // A label left out does not move previousRight, so the next one is measured against the
        // last label drawn.
        if (left < previousRight + gap)
            continue;
        painter.drawText(left, bottom + 8 + metrics.height() / 2, text);
        previousRight = left + width;
    }
}

void ChartRenderer::paintMessages(QPainter& painter, const ChartGeometry& g)
{
    if (!showMessages || !log || !g.hasPlot())
        return;
    painter.setClipRect(g.clipBox());
    const QFont previous = painter.font();
    QFont font = chartFont(75);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    painter.setFont(font);
    const int fontHeight = QFontMetrics(font).height();
    // Puts the lower edge of the help icon 41 px above the chart's bottom, which is 16 px above
    // the time axis.
    const int y0 = g.height() - helpIcon.height() - 41;
    const QVector<TelemetryAlarm>& alarms = log->alarms();
    const double end = double(timeFrom) + timeWindow;

    // The plot begins at x 90 or further right, so the first message in view is never taken for a
    // neighbour of this start value.
    int lastX = 0;
    bool newestDrawn = false;
    for (int i = 0; i < alarms.size(); ++i) {
        const TelemetryAlarm& alarm = alarms.at(i);
        if (alarm.timestamp < timeFrom || double(alarm.timestamp) > end)
            continue;
        const int x = int(g.xOfTime(alarm.timestamp));
        // The distance is measured from the last message drawn, not from the last one looked at:
        // of messages at x 200, 203 and 206, the second is left out and the third drawn.
        if (std::abs(x - lastX) < 5)
            continue;
        lastX = x;
        // Ends up true only if the last entry of the list was itself drawn; the text below belongs
        // to that entry alone.
        newestDrawn = i == alarms.size() - 1;
        const QString symbol = messageSymbol(alarm);
        if (symbol.isEmpty()) {
            painter.drawPixmap(x - helpIcon.width() / 2, y0, helpIcon);
        } else {
            painter.drawPixmap(x - alertIcon.width() / 2, y0, alertIcon);
            painter.setPen(Qt::black);
            const int textWidth = painter.fontMetrics().horizontalAdvance(symbol);
            painter.drawText(x - textWidth / 2, y0 + alertIcon.height() - fontHeight / 3, symbol);
        }
    }

    if (newestDrawn) {
        const TelemetryAlarm& newest = alarms.constLast();
        bool showText = false;
        // A new timestamp starts the fade at 490 while logging; otherwise the level is 0 and no
        // text appears. Each later paint takes off 10, so the fade counts paints, not time. As
        // alpha is capped at 255, the text stays opaque down to level 260 and then fades out to 0.
        if (newest.timestamp != fadeAlarmTime) {
            fadeAlarmTime = newest.timestamp;
            fadeLevel = logging ? 490 : 0;
            showText = logging;
        } else if (fadeLevel >= 1) {
            fadeLevel -= 10;
            showText = true;
        }
        if (showText) {
            // Left set as long as the text is shown, since each step of the fade needs another
            // paint.
            dirty = true;
            QColor color(Qt::black);
            color.setAlpha(std::min<int>(fadeLevel, 255));
            painter.setPen(color);
            painter.drawText(int(g.xOfTime(newest.timestamp)) + helpIcon.width(),
                y0 + helpIcon.height() - fontHeight / 3, newest.text());
        }
    }
    painter.setFont(previous);
}
