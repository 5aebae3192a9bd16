/*
 * Checks that the curve decimator turns a telemetry series into the same line segments as a plain
 * walk over each sample in view. The helpers build a series from fixed or seeded random numbers,
 * referenceWalk derives the expected segments from the same series, geometry and value mapping,
 * and the comparison tests match both results whole. Long, live and loaded series exercise the
 * index of extremes, while smaller tests pin bucket sizes, gaps, point counts and spikes to known
 * numbers. The drawing rules are written out a second time here, so a change to them in the
 * decimator needs the same change in referenceWalk.
 */
#include "telemetry/TelemetryVar.h"
#include "views/CurveDecimator.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

using Segments = QVector<CurveDecimator::Segment>;

// Samples as plain numbers with one decimal at the given times.
TelemetryVar makeVar(const QVector<qint64>& times, const QVector<int>& raws)
{
    TelemetryVar var(1, QStringLiteral("V"), QStringLiteral("V"));
    // raws is read at the index of times, so it must be at least as long. With one decimal a raw
    // 9000 is the value 900.
    for (int i = 0; i < times.size(); ++i)
        var.addValue(TelemetryValue(1, 1, raws.at(i), times.at(i)), true);
    return var;
}

// The walk over every visible sample, step by step, as the chart's
// description tells it; the decimator must give exactly these points.
Segments referenceWalk(const TelemetryVar& var, const ChartGeometry& g, const CurveDecimator::ValueMapping& m)
{
    Segments result;
    const QVector<TelemetryValue>& values = var.values();
    const qint64 from = g.timeFrom();
    // Ends as the last sample at or before the left edge, or 0 when the view starts before the
    // data. It stays -1 for an empty series or a view that starts after the last sample, and then
    // there is nothing to draw.
    int i0 = -1;
    if (!values.isEmpty() && from <= values.last().timestamp()) {
        i0 = 0;
        for (int i = 0; i < values.size(); ++i) {
            if (values.at(i).timestamp() <= from)
                i0 = i;
        }
    }
    if (i0 < 0)
        return result;
    const int a = i0 > 0 ? i0 - 1 : 0;
    // The range includes e, the first sample at or past the right edge, so that the line runs on
    // to the edge. Without such a sample it ends at the last one.
    int e = values.size() - 1;
    for (int i = a; i < values.size(); ++i) {
        if (double(values.at(i).timestamp()) >= double(from) + g.timeWindow()) {
            e = i;
            break;
        }
    }
    // True for a series of one sample, or when even the first sample lies at or past the right
    // edge: both give no segments.
    if (e == 0)
        return result;
    const int w = g.width();
    // Integer division, with samples counted as e - a: 1001 at 1000 px give 2002 / 1000 = 2.
    // Because w is below e - a in that branch, b jumps from 1 straight to 2 or more and the modulo
    // below never meets zero.
    const int b = w < e - a ? 2 * (e - a) / w : 1;
    auto point = [&](int i) {
        const double v = var.convertValue(values.at(i));
        return QPointF(g.xOfTime(values.at(i).timestamp()), g.bottom() - (v + m.offset - m.min) * m.scale);
    };

    const double inf = std::numeric_limits<double>::infinity();
    CurveDecimator::Segment segment;
    double high = -inf;
    double low = inf;
    int highIndex = -1;
    int lowIndex = -1;
    // Starting at b - 1 makes the first bucket short: with b = 200 it closes at the second sample,
    // and later ones close every 200 samples until a gap restarts the count.
    int counter = b - 1;
    qint64 prev = 0;
    for (int i = a; i <= e; ++i) {
        const qint64 tr = values.at(i).timestamp() - from;
        const double v = var.convertValue(values.at(i));
        // Times are relative to the left edge and prev starts at 0, so a first sample more than
        // 3500 ms into the view also takes this branch. Exactly 3500 ms does not split the line.
        if (tr - prev > 3500) {
            if (!segment.isEmpty())
                result.append(segment);
            segment.clear();
            // Overwrites the extremes of a bucket still open before the gap, so its samples give
            // no point. The counter of 0 makes the first sample after the gap a point of its own
            // at once.
            high = low = v;
            highIndex = lowIndex = i;
            counter = 0;
        }
        prev = tr;
        // Strict comparisons keep the earliest of equal extremes, which decides where on a plateau
        // the point lies.
        if (v > high) {
            high = v;
            highIndex = i;
        }
        if (v < low) {
            low = v;
            lowIndex = i;
        }
        // The last sample closes its bucket even when that is not full, or the end of the line
        // would be missing.
        if (counter == 0 || i == e) {
            const qint64 th = values.at(highIndex).timestamp();
            const qint64 tl = values.at(lowIndex).timestamp();
            // The two extremes go in by time so that the line never runs backwards. A bucket of
            // equal values has one index for both and gives a single point.
            if (th < tl)
                segment << point(highIndex) << point(lowIndex);
            else if (tl < th)
                segment << point(lowIndex) << point(highIndex);
            else
                segment << point(highIndex);
            high = -inf;
            low = inf;
        }
        counter = (counter + 1) % b;
    }
    if (!segment.isEmpty())
        result.append(segment);
    return result;
}

int pointCount(const Segments& segments)
{
    int count = 0;
    for (const auto& segment : segments)
        count += segment.size();
    return count;
}

// A noisy series with spikes, plateaus of equal values and gaps of every kind.
TelemetryVar randomVar(int count, quint32 seed, int gapEvery)
{
    // A fixed seed gives the same series on each run, so a failure can be repeated.
    QRandomGenerator random(seed);
    QVector<qint64> times;
    QVector<int> raws;
    qint64 t = random.bounded(5000);
    int value = 0;
    for (int i = 0; i < count; ++i) {
        times << t;
        // About 2 in 100 samples jump, 38 move by at most 3 and the other 60 repeat the value,
        // which makes the plateaus. A jump shifts the level for all that follows.
        const int kind = random.bounded(100);
        if (kind < 2)
            value += random.bounded(-5000, 5000); // spike
        else if (kind < 40)
            value += random.bounded(-3, 4);
        raws << value;
        // Gaps of 3400 to 3699 ms fall on both sides of the 3500 ms limit, so some split the line
        // and others do not.
        t += (gapEvery > 0 && random.bounded(gapEvery) == 0) ? 3400 + random.bounded(300)
                                                             : random.bounded(1, 40);
    }
    return makeVar(times, raws);
}

} // namespace

class TestCurveDecimator : public QObject
{
    Q_OBJECT

private slots:
    void bucketSize_data();
    void bucketSize();
    void sameAsWalk_data();
    void sameAsWalk();
    void followsLiveSamples();
    void loadedSeries();
    void gapsSplitSegments_data();
    void gapsSplitSegments();
    void pointsPerPixel();
    void spikesStayVisible();
    void nothingVisible_data();
    void nothingVisible();
};

void TestCurveDecimator::bucketSize_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("size");
    QTest::newRow("fewer samples than pixels") << 500 << 1000 << 1;
    QTest::newRow("as many as pixels") << 1000 << 1000 << 1;
    QTest::newRow("one more") << 1001 << 1000 << 2;
    QTest::newRow("100000 at 1000 px") << 100000 << 1000 << 200;
}

void TestCurveDecimator::bucketSize()
{
    QFETCH(int, count);
    QFETCH(int, width);
    QFETCH(int, size);
    QCOMPARE(CurveDecimator::bucketSize(count, width), size);
}

void TestCurveDecimator::sameAsWalk_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("gapEvery");
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<double>("window");

    QTest::newRow("few samples") << 300 << 0 << 800 << qint64(0) << 30000.0;
    QTest::newRow("buckets") << 5000 << 0 << 700 << qint64(0) << 200000.0;
    QTest::newRow("buckets with gaps") << 5000 << 50 << 700 << qint64(1000) << 300000.0;
    QTest::newRow("view before the data") << 5000 << 50 << 700 << qint64(-20000) << 300000.0;
    // Long series answered from the index, aligned and unaligned views.
    QTest::newRow("long") << 300000 << 0 << 1000 << qint64(0) << 1e8;
    QTest::newRow("long, in the middle") << 300000 << 0 << 977 << qint64(2345678) << 4e6;
    QTest::newRow("long with gaps") << 300000 << 2000 << 613 << qint64(77777) << 1e8;
    QTest::newRow("long with many gaps") << 200000 << 40 << 1000 << qint64(0) << 1e9;
}

void TestCurveDecimator::sameAsWalk()
{
    QFETCH(int, count);
    QFETCH(int, gapEvery);
    QFETCH(int, width);
    QFETCH(qint64, from);
    QFETCH(double, window);

    const TelemetryVar var = randomVar(count, quint32(count + gapEvery + width), gapEvery);
    const ChartGeometry g(width, 400, 1, from, window);
    const CurveDecimator::ValueMapping m { var.minValue(), 359.0 / (var.maxValue() - var.minValue()), 1.5 };
    const Segments expected = referenceWalk(var, g, m);
    // Two empty results would also compare equal, so the expected one must hold points.
    QVERIFY(pointCount(expected) > 0);
    QCOMPARE(CurveDecimator::segments(var, g, m), expected);
}

void TestCurveDecimator::followsLiveSamples()
{
    TelemetryVar var = randomVar(100000, 7, 500);
    const ChartGeometry g(900, 400, 2, 0, 1e8);
    const CurveDecimator::ValueMapping m { -1000, 0.01, 0 };
    QCOMPARE(CurveDecimator::segments(var, g, m), referenceWalk(var, g, m));

    // Samples appended live, a gap among them, extend the index as they come.
    qint64 t = var.lastTimestamp();
    for (int i = 0; i < 70001; ++i) {
        t += i == 30000 ? 4000 : 7;
        var.addValue(TelemetryValue(1, 1, (i * 7919) % 3001 - 1500, t), true);
    }
    // 170001 samples were added, but the index covers whole blocks of 16: 10625 * 16 = 170000. The
    // last sample has to be read directly.
    QCOMPARE(var.extremesIndex().coveredCount(), 170000);
    QCOMPARE(CurveDecimator::segments(var, g, m), referenceWalk(var, g, m));

    // Another display unit makes other numbers from the same index.
    var.setConversion(1, 1);
    QCOMPARE(CurveDecimator::segments(var, g, m), referenceWalk(var, g, m));
}

void TestCurveDecimator::loadedSeries()
{
    // A loader adds samples without extremes and the log is finalised, which
    // builds the index; samples added later without extremes lie beyond it.
    const TelemetryVar live = randomVar(150000, 21, 300);
    TelemetryVar loaded(1, QStringLiteral("V"), QStringLiteral("V"));
    for (const TelemetryValue& value : live.values())
        loaded.addValue(value, false);
    // Must come before the tail is added, because the check below expects the index to end at the
    // 150000 samples loaded so far.
    loaded.finalize(0);
    qint64 t = loaded.lastTimestamp();
    for (int i = 0; i < 30000; ++i) {
        t += 9;
        loaded.addValue(TelemetryValue(1, 1, (i * 7907) % 2001 - 1000, t), false);
    }
    QCOMPARE(loaded.extremesIndex().coveredCount(), 150000 / 16 * 16);
    // Each view starts 90 % of its window before the last sample. The tail beyond the index spans
    // 30000 * 9 = 270000 ms, so 60000 ms stays inside it, 3e6 reaches back into the indexed part
    // and 1e9 takes in the whole series.
    for (const double window : { 1e9, 3e6, 60000.0 }) {
        const ChartGeometry g(1100, 500, 1, qint64(t - window * 0.9), window);
        const CurveDecimator::ValueMapping m { -2000, 0.05, 3 };
        const Segments expected = referenceWalk(loaded, g, m);
        QVERIFY(pointCount(expected) > 0);
        QCOMPARE(CurveDecimator::segments(loaded, g, m), expected);
    }
}

void TestCurveDecimator::gapsSplitSegments_data()
{
    QTest::addColumn<qint64>("spacing");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("points");
    QTest::newRow("3 s apart: one line") << qint64(3000) << 1 << 8;
    QTest::newRow("3.5 s apart: still one line") << qint64(3500) << 1 << 8;
    QTest::newRow("4 s apart: single dots") << qint64(4000) << 8 << 8;
}

void TestCurveDecimator::gapsSplitSegments()
{
    QFETCH(qint64, spacing);
    QFETCH(int, segments);
    QFETCH(int, points);
    QVector<qint64> times;
    QVector<int> raws;
    for (int i = 0; i < 8; ++i) {
        times << i * spacing;
        raws << i;
    }
    const TelemetryVar var = makeVar(times, raws);
    // 8 samples on 800 px give buckets of one, so each sample is a point and only the spacing
    // decides the number of segments.
    const Segments result = CurveDecimator::segments(var, ChartGeometry(800, 300, 1, 0, 40000), { 0, 10, 0 });
    QCOMPARE(result.size(), segments);
    QCOMPARE(pointCount(result), points);
}

void TestCurveDecimator::pointsPerPixel()
{
    // 100000 samples in view at 1000 px: buckets of 200, about 1000 points.
    QVector<qint64> times;
    QVector<int> raws;
    for (int i = 0; i < 100001; ++i) {
        times << i * 10;
        // The rising values make the high and low of a bucket differ, so each bucket gives two
        // points: 501 buckets, the short first and last included, make 1002.
        raws << (i % 997);
    }
    const TelemetryVar var = makeVar(times, raws);
    const Segments result
        = CurveDecimator::segments(var, ChartGeometry(1000, 400, 1, 0, 1000000), { 0, 3, 0 });
    QCOMPARE(result.size(), 1);
    QVERIFY2(pointCount(result) >= 990 && pointCount(result) <= 1010,
        qPrintable(QString::number(pointCount(result))));
}

void TestCurveDecimator::spikesStayVisible()
{
    QVector<qint64> times;
    QVector<int> raws;
    for (int i = 0; i < 200000; ++i) {
        times << i * 5;
        // Each spike is one sample in a bucket of 2 * 199999 / 600 = 666, so taking every nth
        // sample or an average would lose it.
        raws << (i == 123457 ? 9000 : (i == 4321 ? -9000 : 0));
    }
    const TelemetryVar var = makeVar(times, raws);
    const Segments result
        = CurveDecimator::segments(var, ChartGeometry(600, 400, 1, 0, 1e6), { -900, 0.2, 0 });
    // y grows downwards, so the highest value has the smallest y. The spikes read 900 and -900,
    // which puts them at 375 - (900 + 900) * 0.2 = 15 and at 375.
    double top = 1e9;
    double bottomMost = -1e9;
    for (const QPointF& p : result.first()) {
        top = qMin(top, p.y());
        bottomMost = qMax(bottomMost, p.y());
    }
    QCOMPARE(top, 375 - 1800 * 0.2);
    QCOMPARE(bottomMost, 375.0);
}

void TestCurveDecimator::nothingVisible_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("curves");
    QTest::newRow("view after the data") << qint64(100000) << 800 << 1;
    // Five axes leave 300 - 90 - 5 * 50 = -40 px for the plot, so nothing is drawn although the
    // samples lie in the window.
    QTest::newRow("no plot") << qint64(0) << 300 << 5;
}

void TestCurveDecimator::nothingVisible()
{
    QFETCH(qint64, from);
    QFETCH(int, width);
    QFETCH(int, curves);
    const TelemetryVar var = makeVar({ 0, 1000, 2000 }, { 1, 2, 3 });
    QVERIFY(
        CurveDecimator::segments(var, ChartGeometry(width, 300, curves, from, 30000), { 0, 1, 0 }).isEmpty());
}

QTEST_APPLESS_MAIN(TestCurveDecimator)
#include "tst_curvedecimator.moc"
