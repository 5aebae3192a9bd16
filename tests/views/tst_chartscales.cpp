#include "views/ChartGeometry.h"
#include "views/ChartScales.h"
#include "views/DataTableModel.h"

#include <QtTest>

class TestChartScales : public QObject
{
    Q_OBJECT

private slots:
    void tickStep_data();
    void tickStep();
    void labelledTicks_data();
    void labelledTicks();
    void labelsKeepTheirWidthApart_data();
    void labelsKeepTheirWidthApart();
    void ticksCoverWindow();
    void timeLabel_data();
    void timeLabel();
    void axisSteps_data();
    void axisSteps();
    void labels_data();
    void labels();
    void labelWalkIsBounded();
    void labelsTellTicksApart_data();
    void labelsTellTicksApart();
    void geometry_data();
    void geometry();
    void axisZones_data();
    void axisZones();
    void numbersInTheLanguage_data();
    void numbersInTheLanguage();
    void cleanup() { QLocale::setDefault(QLocale::c()); }
};

void TestChartScales::tickStep_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<qint64>("step");
    QTest::newRow("10 s") << 10000.0 << qint64(1000);
    QTest::newRow("20 s inclusive") << 20000.0 << qint64(1000);
    QTest::newRow("just over 20 s") << 20001.0 << qint64(5000);
    QTest::newRow("45 s") << 45000.0 << qint64(5000);
    QTest::newRow("2 min") << 120000.0 << qint64(10000);
    QTest::newRow("4 min") << 240000.0 << qint64(20000);
    QTest::newRow("8 min") << 480000.0 << qint64(40000);
    QTest::newRow("16 min") << 960000.0 << qint64(60000);
    QTest::newRow("1 h") << 3600000.0 << qint64(120000);
    QTest::newRow("3 h") << 10800000.0 << qint64(300000);
    QTest::newRow("8 h") << 28800000.0 << qint64(1200000);
    QTest::newRow("a day, fifteenths") << 86400000.0 << qint64(5760000);
    QTest::newRow("fifteenths truncate") << 30000001.0 << qint64(2000000);
}

void TestChartScales::tickStep()
{
    QFETCH(double, window);
    QFETCH(qint64, step);
    QCOMPARE(timeTickStep(window), step);
}

void TestChartScales::labelledTicks_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<double>("window");
    QTest::addColumn<int>("plotWidth");
    QTest::addColumn<qint64>("firstTick"); // relative to from
    QTest::addColumn<int>("tickCount");
    QTest::addColumn<qint64>("labelEvery"); // labelled log times are multiples of this

    // 45 s at 600 px: ticks every 5 s, 66 px apart, all labelled.
    QTest::newRow("45 s at 600 px") << qint64(0) << 45000.0 << 600 << qint64(0) << 10 << qint64(5000);
    // 3 h at 600 px: 16.7 px apart, every 5th labelled, on whole 25-minute marks.
    QTest::newRow("3 h at 600 px") << qint64(0) << 10800000.0 << 600 << qint64(0) << 37 << qint64(1500000);
    QTest::newRow("3 h scrolled") << qint64(100000) << 10800000.0 << 600 << qint64(200000) << 36
                                  << qint64(1500000);
    // 20 s at 100 px: 5 px apart, every 10th labelled.
    QTest::newRow("before the start")
        << qint64(-7500) << 20000.0 << 100 << qint64(500) << 20 << qint64(10000);
    // 20 s at 300 px: 15 px apart, every 5th; 600 px: 30 px, every 2nd.
    QTest::newRow("every 5th") << qint64(1200) << 20000.0 << 300 << qint64(800) << 20 << qint64(5000);
    QTest::newRow("every 2nd") << qint64(-2000) << 20000.0 << 600 << qint64(0) << 21 << qint64(2000);
}

void TestChartScales::labelledTicks()
{
    QFETCH(qint64, from);
    QFETCH(double, window);
    QFETCH(int, plotWidth);
    QFETCH(qint64, firstTick);
    QFETCH(int, tickCount);
    QFETCH(qint64, labelEvery);

    const QVector<TimeTick> ticks = timeTicks(from, window, plotWidth);
    QCOMPARE(ticks.size(), tickCount);
    QCOMPARE(ticks.first().time, firstTick);
    int labelled = 0;
    for (const TimeTick& tick : ticks) {
        const qint64 logTime = from + tick.time;
        QCOMPARE(tick.labelled, logTime % labelEvery == 0);
        labelled += tick.labelled;
    }
    QVERIFY(labelled > 0);
}

void TestChartScales::labelsKeepTheirWidthApart_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<int>("plotWidth");
    QTest::addColumn<double>("labelSpacing"); // px a label needs to the next
    QTest::addColumn<qint64>("labelEvery"); // labelled log times are multiples of this

    // 20 s at 60 px: ticks 3 px apart; every 10th would leave 30 px for 36.
    QTest::newRow("narrow plot") << 20000.0 << 60 << 36.0 << qint64(20000);
    // 20 s at 25 px: 1.25 px apart; 50 ticks are 62.5 px.
    QTest::newRow("narrower still") << 20000.0 << 25 << 36.0 << qint64(50000);
    // 45 s at 600 px: 66.7 px apart, too close for labels 70 px wide.
    QTest::newRow("wide labels") << 45000.0 << 600 << 70.0 << qint64(10000);
    // Labels that fit keep the interval of the spacing alone.
    QTest::newRow("labels fit") << 20000.0 << 600 << 36.0 << qint64(2000);
}

void TestChartScales::labelsKeepTheirWidthApart()
{
    QFETCH(double, window);
    QFETCH(int, plotWidth);
    QFETCH(double, labelSpacing);
    QFETCH(qint64, labelEvery);
    const QVector<TimeTick> ticks = timeTicks(0, window, plotWidth, labelSpacing);
    for (const TimeTick& tick : ticks)
        QCOMPARE(tick.labelled, tick.time % labelEvery == 0);
}

void TestChartScales::ticksCoverWindow()
{
    const QVector<TimeTick> ticks = timeTicks(3000, 20000, 500);
    QCOMPARE(ticks.first().time, qint64(0));
    QCOMPARE(ticks.last().time, qint64(20000)); // the tick at the right edge counts
    for (int i = 1; i < ticks.size(); ++i)
        QCOMPARE(ticks.at(i).time - ticks.at(i - 1).time, qint64(1000));
}

void TestChartScales::timeLabel_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("hours") << qint64(3725000) << "1:02:05";
    QTest::newRow("under a minute") << qint64(59000) << "00:59";
    QTest::newRow("minutes") << qint64(309999) << "05:09";
    QTest::newRow("before the start") << qint64(-3000) << "-00:03";
    QTest::newRow("less than a second before") << qint64(-999) << "00:00";
    QTest::newRow("ten hours") << qint64(36000000) << "10:00:00";
    QTest::newRow("an hour before") << qint64(-3661000) << "-1:01:01";
}

void TestChartScales::timeLabel()
{
    QFETCH(qint64, time);
    QFETCH(QString, text);
    QCOMPARE(timeLabelText(time), text);
}

void TestChartScales::axisSteps_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("gps");
    QTest::addColumn<double>("valueStep");
    QTest::addColumn<double>("labelStep");
    QTest::addColumn<int>("decimals");

    QTest::newRow("gps 0.02 deg at 400 px") << 50.0 << 50.02 << 400 << true << 0.001 << 0.002 << 3;
    QTest::newRow("percent at 400 px") << 0.0 << 100.0 << 400 << false << 10.0 << 10.0 << 1;
    QTest::newRow("percent at 150 px") << 0.0 << 100.0 << 150 << false << 10.0 << 20.0 << 0;
    QTest::newRow("thousands") << 0.0 << 1000.0 << 400 << false << 100.0 << 100.0 << 0;
    QTest::newRow("small range") << 1.0 << 1.2 << 400 << false << 0.01 << 0.02 << 2;
    QTest::newRow("flat") << 5.0 << 5.0 << 400 << false << 0.01 << 0.01 << 2;
    QTest::newRow("flat gps") << 5.0 << 5.0 << 400 << true << 0.0001 << 0.0001 << 3;
    // A manual range stored the wrong way round is taken swapped.
    QTest::newRow("min above max") << 100.0 << 0.0 << 400 << false << 10.0 << 10.0 << 1;
}

void TestChartScales::axisSteps()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, height);
    QFETCH(bool, gps);
    QFETCH(double, valueStep);
    QFETCH(double, labelStep);
    QFETCH(int, decimals);

    const ValueAxis axis = valueAxis(min, max, height, gps);
    QVERIFY(qAbs(axis.valueStep - valueStep) < valueStep * 1e-9);
    QVERIFY2(
        qAbs(axis.labelStep - labelStep) < labelStep * 1e-9, qPrintable(QString::number(axis.labelStep)));
    QCOMPARE(axis.decimals, decimals);
    QVERIFY(axis.min <= axis.max);
    QVERIFY(axis.scale >= 0);
    if (axis.scale > 0)
        QVERIFY(axis.scale * axis.labelStep >= 20 - 1e-9);
}

void TestChartScales::labels_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("first");
    QTest::addColumn<int>("firstY");
    QTest::addColumn<double>("tolerance");

    // y = 375 - value * 3.554 on a 400 px chart with range 0..100.
    QTest::newRow("percent") << 0.0 << 100.0 << 0.0 << 400 << 11 << 0.0 << 375 << 1e-9;
    // The curve drawn 25 higher: values from 25 show, up to 126.
    QTest::newRow("offset") << 0.0 << 100.0 << -25.0 << 400 << 10 << 30.0 << 357 << 1e-9;
    // A flat range has one label, on the time axis (its value within a step).
    QTest::newRow("flat") << 5.0 << 5.0 << 0.0 << 400 << 1 << 5.0 << 375 << 0.0101;
    QTest::newRow("negative start") << -5.3 << 4.7 << 0.0 << 400 << 10 << -5.0 << 364 << 1e-9;
    // Regression: a minimum above the maximum once made this walk endless.
    QTest::newRow("min above max") << 100.0 << 0.0 << 0.0 << 400 << 11 << 0.0 << 375 << 1e-9;
}

void TestChartScales::labels()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, offset);
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(double, first);
    QFETCH(int, firstY);
    QFETCH(double, tolerance);

    const ValueAxis axis = valueAxis(min, max, height, false);
    const QVector<ValueLabel> labels = valueLabels(axis, offset, height);
    QCOMPARE(labels.size(), count);
    QVERIFY(qAbs(labels.first().value - first) < tolerance);
    QCOMPARE(labels.first().y, firstY);
    for (const ValueLabel& label : labels) {
        QVERIFY(label.y >= ChartGeometry::Top);
        QVERIFY(label.y <= height - ChartGeometry::AxisMargin);
    }
    for (int i = 1; i < labels.size(); ++i)
        QVERIFY(labels.at(i - 1).y - labels.at(i).y >= 19);
}

void TestChartScales::labelWalkIsBounded()
{
    // Huge values do not change when a small step is added; a chart lower
    // than its margins turns the scale over. Neither may hang the painter.
    const ValueAxis huge = valueAxis(1e17, 1e17 + 16, 400, false);
    QVERIFY(valueLabels(huge, 0, 400).size() <= 400 / 20 + 2);
    const ValueAxis low = valueAxis(0, 100, 30, false);
    QVERIFY(low.scale < 0);
    QVERIFY(valueLabels(low, 0, 30).size() <= 1000);
}

void TestChartScales::labelsTellTicksApart_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("gps");

    // A latitude over a few metres near the pole once read "90.000" five times.
    QTest::newRow("latitude over 20 m at 90") << 89.9998 << 90.0 << 400 << true;
    QTest::newRow("longitude over 50 m") << 8.5412 << 8.5418 << 600 << true;
    QTest::newRow("gps 0.02 deg") << 50.0 << 50.02 << 400 << true;
    QTest::newRow("small range") << 1.0 << 1.2 << 400 << false;
    QTest::newRow("thousands") << 0.0 << 1000.0 << 400 << false;
}

void TestChartScales::labelsTellTicksApart()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, height);
    QFETCH(bool, gps);

    const ValueAxis axis = valueAxis(min, max, height, gps);
    const QVector<ValueLabel> labels = valueLabels(axis, 0, height);
    QVERIFY(labels.size() >= 2);
    QStringList texts;
    for (const ValueLabel& label : labels)
        texts.append(valueLabelText(axis, label.value));
    QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), texts.size());
}

void TestChartScales::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("curves");
    QTest::addColumn<double>("window");
    QTest::addColumn<bool>("hasPlot");
    QTest::newRow("roomy") << 800 << 2 << 30000.0 << true;
    QTest::newRow("one pixel left") << 191 << 2 << 30000.0 << true;
    // Regression: with many curves on a narrow chart the plot width is 0 or
    // below, and mapping the mouse to time divided by it.
    QTest::newRow("no pixel left") << 190 << 2 << 30000.0 << false;
    QTest::newRow("axes wider than the chart") << 300 << 5 << 30000.0 << false;
    QTest::newRow("empty window") << 800 << 1 << 0.0 << false;
}

void TestChartScales::geometry()
{
    QFETCH(int, width);
    QFETCH(int, curves);
    QFETCH(double, window);
    QFETCH(bool, hasPlot);

    const ChartGeometry g(width, 300, curves, 5000, window);
    QCOMPARE(g.hasPlot(), hasPlot);
    if (!hasPlot)
        return;
    QCOMPARE(g.xOfTime(5000), double(g.left()));
    QCOMPARE(g.xOfTime(qint64(5000 + window)), double(width - 90 - 50 * curves + g.left()));
    for (int x : { g.left(), g.left() + 1, width - 1 })
        QVERIFY(qAbs(g.xOfTime(qint64(g.timeAtX(x))) - x) < 1);
}

void TestChartScales::axisZones_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("axis");
    QTest::newRow("left of the first zone") << 94 << -1;
    QTest::newRow("first zone start") << 95 << 0;
    QTest::newRow("first axis line") << 135 << 0;
    QTest::newRow("between zones") << 140 << -1;
    QTest::newRow("second zone") << 145 << 1;
    QTest::newRow("third zone end") << 235 << 2;
    QTest::newRow("the plot") << 240 << -1;
}

void TestChartScales::axisZones()
{
    QFETCH(int, x);
    QFETCH(int, axis);
    QCOMPARE(ChartGeometry(800, 300, 3, 0, 30000).axisAt(x), axis);
}

void TestChartScales::numbersInTheLanguage_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("label"); // of 49.2 on an axis of three decimals
    QTest::addColumn<QString>("zero"); // a hair under zero on that axis
    QTest::addColumn<QString>("cell"); // of 12.5 in the data table
    QTest::newRow("English") << QLocale::English << "49.200"
                             << "0.000"
                             << "12.50";
    QTest::newRow("Czech") << QLocale::Czech << "49,200"
                           << "0,000"
                           << "12,50";
    QTest::newRow("German") << QLocale::German << "49,200"
                            << "0,000"
                            << "12,50";
    QTest::newRow("French") << QLocale::French << "49,200"
                            << "0,000"
                            << "12,50";
    QTest::newRow("Italian") << QLocale::Italian << "49,200"
                             << "0,000"
                             << "12,50";
}

// Fault: the German chart labelled its axis "49.200", which reads as 49200
// beside the "1,0x" of the playback rate: the axis and the data table wrote
// their numbers in C's way whatever the language.
void TestChartScales::numbersInTheLanguage()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, label);
    QFETCH(QString, zero);
    QFETCH(QString, cell);
    QLocale::setDefault(QLocale(language));
    ValueAxis axis;
    axis.decimals = 3;
    QCOMPARE(valueLabelText(axis, 49.2), label);
    QCOMPARE(valueLabelText(axis, -1e-12), zero);
    QCOMPARE(DataTableModel::valueText(12.5), cell);
}

QTEST_APPLESS_MAIN(TestChartScales)
#include "tst_chartscales.moc"
