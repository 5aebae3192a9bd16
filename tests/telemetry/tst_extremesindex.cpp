#include "telemetry/ExtremesIndex.h"
#include "telemetry/TelemetryVar.h"

#include <QRandomGenerator>
#include <QtTest>
#include <limits>

namespace {

// Noisy numbers with plateaus of equal values (ties) and steps of every
// length, some longer than the 32 bits a block keeps.
QVector<TelemetryValue> randomSamples(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<TelemetryValue> values;
    qint64 t = 0;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int kind = random.bounded(100);
        if (kind < 3)
            value += random.bounded(-500, 500);
        else if (kind < 30)
            value += random.bounded(-2, 3);
        values << TelemetryValue(1, 1, value, t);
        const int step = random.bounded(1000);
        t += step == 0 ? qint64(1) << 33 : step < 5 ? 3000 + random.bounded(1000) : random.bounded(40);
    }
    return values;
}

// The extremes of a run sample by sample: the earliest of equal values wins.
ExtremesIndex::Extremes scanned(const QVector<TelemetryValue>& values, int first, int last)
{
    ExtremesIndex::Extremes result;
    for (int i = first; i <= last; ++i)
        result.add(values.at(i).toDouble(), i);
    return result;
}

int scannedStep(const QVector<TelemetryValue>& values, int first, int last, qint64 length)
{
    for (int i = qMax(first, 1); i <= last; ++i) {
        if (values.at(i).timestamp() - values.at(i - 1).timestamp() > length)
            return i;
    }
    return last + 1;
}

// Every question on many runs, long and short, aligned or not, answered the
// same as by looking at each sample.
void compareWithScan(const ExtremesIndex& index, const QVector<TelemetryValue>& values, quint32 seed)
{
    QRandomGenerator random(seed);
    const int n = values.size();
    for (int round = 0; round < 300; ++round) {
        const int first = random.bounded(n);
        const int last = round % 3 == 0 ? n - 1 : first + random.bounded(n - first);
        const ExtremesIndex::Extremes expected = scanned(values, first, last);
        const ExtremesIndex::Extremes got = index.extremes(values, first, last);
        QCOMPARE(got.highIndex, expected.highIndex);
        QCOMPARE(got.lowIndex, expected.lowIndex);
        for (const qint64 length : { qint64(0), qint64(40), qint64(3500), qint64(1) << 32 }) {
            QCOMPARE(index.nextStep(values, first, last, length), scannedStep(values, first, last, length));
        }
    }
}

} // namespace

class TestExtremesIndex : public QObject
{
    Q_OBJECT

private slots:
    void answersAsTheSamples_data();
    void answersAsTheSamples();
    void samplesBeyondTheBlocks();
    void builtWithTheVarsSamples();
    void keptByCopiesAndConversions();
    void cutsBuildItAgain();
};

void TestExtremesIndex::answersAsTheSamples_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("less than a block") << 11;
    QTest::newRow("one block") << 16;
    QTest::newRow("some blocks and a rest") << 1000;
    QTest::newRow("three levels") << 70000;
}

void TestExtremesIndex::answersAsTheSamples()
{
    QFETCH(int, count);
    const QVector<TelemetryValue> values = randomSamples(count, quint32(count));
    ExtremesIndex index;
    index.rebuild(values);
    QCOMPARE(index.coveredCount(), count / ExtremesIndex::Fan * ExtremesIndex::Fan);
    compareWithScan(index, values, 1);

    // Built sample by sample, as live samples come, it is the same index.
    ExtremesIndex growing;
    QVector<TelemetryValue> prefix;
    for (const TelemetryValue& value : values) {
        prefix << value;
        growing.extend(prefix);
    }
    QCOMPARE(growing.coveredCount(), index.coveredCount());
    compareWithScan(growing, values, 2);
}

void TestExtremesIndex::samplesBeyondTheBlocks()
{
    // Samples appended after the index was built are looked at one by one.
    const QVector<TelemetryValue> values = randomSamples(5000, 9);
    ExtremesIndex index;
    index.rebuild(values.mid(0, 3000));
    QCOMPARE(index.coveredCount(), 2992);
    compareWithScan(index, values, 3);

    // A shorter series than the index covers is indexed anew.
    index.extend(values.mid(0, 100));
    QCOMPARE(index.coveredCount(), 96);
    compareWithScan(index, values.mid(0, 100), 4);
}

void TestExtremesIndex::builtWithTheVarsSamples()
{
    const QVector<TelemetryValue> values = randomSamples(20000, 5);

    // Live samples build the index as they come.
    TelemetryVar live(1, QStringLiteral("V"), QStringLiteral("V"));
    for (const TelemetryValue& value : values)
        live.addValue(value, true);
    QCOMPARE(live.extremesIndex().coveredCount(), 20000);
    compareWithScan(live.extremesIndex(), live.values(), 6);

    // A loader adds samples without extremes, out of order; finalising sorts
    // them and builds the index over the sorted samples.
    TelemetryVar loaded(1, QStringLiteral("V"), QStringLiteral("V"));
    for (int i = values.size() - 1; i >= 0; --i)
        loaded.addValue(values.at(i), false);
    QCOMPARE(loaded.extremesIndex().coveredCount(), 0);
    loaded.finalize(values.first().timestamp());
    QCOMPARE(loaded.extremesIndex().coveredCount(), 20000);
    compareWithScan(loaded.extremesIndex(), loaded.values(), 7);
}

void TestExtremesIndex::keptByCopiesAndConversions()
{
    TelemetryVar var(1, QStringLiteral("Height"), QStringLiteral("m"));
    for (const TelemetryValue& value : randomSamples(4096, 8))
        var.addValue(value, true);
    const ExtremesIndex::Extremes before = var.extremesIndex().extremes(var.values(), 0, 4095);

    // Another display unit scales the numbers: the positions of the extremes stay.
    var.setConversion(1, 2);
    const ExtremesIndex::Extremes after = var.extremesIndex().extremes(var.values(), 0, 4095);
    QCOMPARE(after.highIndex, before.highIndex);
    QCOMPARE(after.lowIndex, before.lowIndex);
    QCOMPARE(var.convertValue(var.values().at(after.highIndex)), var.maxValue());

    const TelemetryVar copy = var;
    QCOMPARE(copy.extremesIndex().coveredCount(), 4096);
    compareWithScan(copy.extremesIndex(), copy.values(), 10);
}

void TestExtremesIndex::cutsBuildItAgain()
{
    TelemetryVar var(1, QStringLiteral("V"), QString());
    for (const TelemetryValue& value : randomSamples(3000, 11))
        var.addValue(value, true);
    var.removeBefore(var.values().at(1234).timestamp());
    QCOMPARE(var.extremesIndex().coveredCount(), var.values().size() / 16 * 16);
    compareWithScan(var.extremesIndex(), var.values(), 12);

    var.removeAfter(var.values().at(700).timestamp());
    QCOMPARE(var.values().size(), 702);
    QCOMPARE(var.extremesIndex().coveredCount(), 688);
    compareWithScan(var.extremesIndex(), var.values(), 13);

    var.removeBefore(var.lastTimestamp() + 1);
    QVERIFY(var.values().isEmpty());
    QCOMPARE(var.extremesIndex().coveredCount(), 0);
}

QTEST_GUILESS_MAIN(TestExtremesIndex)
#include "tst_extremesindex.moc"
