#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/LogRemover.h"

#include <QtTest>

namespace {

// The day folder of the fixture disk, with three logs.
const QString Day = QStringLiteral("Log/20240501");

} // namespace

class TestLogRemover : public QObject
{
    Q_OBJECT

private slots:
    void deletesOnlyWhatItIsAsked_data();
    void deletesOnlyWhatItIsAsked();
    void anotherDiskAtEachOperation_data();
    void anotherDiskAtEachOperation();
    void obstacleAtEachOperation_data();
    void obstacleAtEachOperation();
};

void TestLogRemover::deletesOnlyWhatItIsAsked_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason"); // empty: deleted
    QTest::newRow("a day folder with a folder and links in it") << Day << true << QString();
    QTest::newRow("a log") << Day + QStringLiteral("/10-00-00.log") << false << QString();
    QTest::newRow("a folder where a log was")
        << Day + QStringLiteral("/Sub") << false << "a folder is in its place";
    QTest::newRow("a day folder that is a link")
        << "Log/20240502" << true << "the path passes through a symbolic link";
    QTest::newRow("a log that is gone")
        << Day + QStringLiteral("/09-00-00.log") << false << "it or its folder does not exist";
}

// A day folder goes with all it holds, a link in it as a link: what the
// link leads to, elsewhere, stays; a day folder reached through a link is
// not touched.
void TestLogRemover::deletesOnlyWhatItIsAsked()
{
    QFETCH(QString, entry);
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    const fixture::Disk disk;
    const QString elsewhere = disk.outside(QStringLiteral("elsewhere"));
    QVERIFY(fixture::write(elsewhere + QStringLiteral("/keep.log"), "keep"));
    QVERIFY(fixture::write(disk.file(Day + QStringLiteral("/Sub/11-00-00.log")), "# in a folder\n"));
    QVERIFY(QFile::link(elsewhere, disk.file(Day + QStringLiteral("/Sub/away"))));
    QVERIFY(QFile::link(
        elsewhere + QStringLiteral("/keep.log"), disk.file(Day + QStringLiteral("/12-00-00.log"))));
    QVERIFY(QFile::link(elsewhere, disk.file(QStringLiteral("Log/20240502"))));
    const QMap<QString, QByteArray> outside = fixture::tree(elsewhere);
    const QMap<QString, QByteArray> before = fixture::tree(disk.root());
    QString said;
    QCOMPARE(LogRemover::remove(disk.target(), entry, folder, &said), reason.isEmpty());
    QCOMPARE(said, reason);
    QMap<QString, QByteArray> expected = before;
    if (reason.isEmpty()) {
        for (const QString& name : before.keys()) {
            if (name == entry || name.startsWith(entry + QLatin1Char('/')))
                expected.remove(name);
        }
    }
    QCOMPARE(fixture::tree(disk.root()), expected);
    QCOMPARE(fixture::tree(elsewhere), outside);
}

void TestLogRemover::anotherDiskAtEachOperation_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("folder");
    QTest::newRow("a day folder of three logs") << Day << true;
    QTest::newRow("one log") << Day + QStringLiteral("/11-00-00.log") << false;
}

// Fault: the deletion was checked at the folder's path and then made by the
// path: another disk put at the folder in between lost the logs, or the
// first lost them on and on after it had gone. Another disk takes the folder
// at each operation of the deletion in turn.
void TestLogRemover::anotherDiskAtEachOperation()
{
    QFETCH(QString, entry);
    QFETCH(bool, folder);
    struct Run : fixture::SwappedRun
    {
        bool removed = false;
        QString text;
    };
    std::unique_ptr<fixture::Disk> disk;
    // The deletion on a new disk, the copy put in place at operation at (never for 0).
    const auto run = [&](int at) {
        Run result;
        disk = std::make_unique<fixture::Disk>();
        fixture::write(disk->file(Day + QStringLiteral("/11-00-00.log")), "# second\n");
        fixture::write(disk->file(Day + QStringLiteral("/12-00-00.log")), "# third\n");
        result.record(*disk, at,
            [&] { result.removed = LogRemover::remove(disk->target(), entry, folder, &result.text); });
        return result;
    };
    const Run whole = run(0);
    QVERIFY2(whole.removed, qPrintable(whole.text));
    QVERIFY(whole.operations > 0);
    QStringList deleted;
    for (const QString& name : whole.before.keys()) {
        if (!whole.first.contains(name))
            deleted.append(name);
    }
    QCOMPARE(deleted.contains(entry), true);
    for (int at = 1; at <= whole.operations; ++at) {
        const Run swapped = run(at);
        const QString where = QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations);
        const QString copyFault = swapped.copyFault(*disk, false);
        QVERIFY2(copyFault.isEmpty(), qPrintable(where + copyFault));
        // Put in place after the deletion's last look, it comes after its end.
        if (swapped.last && swapped.removed) {
            QVERIFY2(swapped.first == whole.first, qPrintable(where + QStringLiteral("the first is not done")));
            continue;
        }
        QVERIFY2(!swapped.removed, qPrintable(where + QStringLiteral("the deletion says it was done")));
        // Nothing was done after the disk went but the deletion that the look
        // before it let through, on the first disk; the next look found the copy.
        QVERIFY2(swapped.operations <= at + 1, qPrintable(where + QStringLiteral("went on after the swap")));
        // The first lost part of what was to be deleted, and nothing else changed.
        QStringList lost;
        for (const QString& name : swapped.before.keys()) {
            if (!swapped.first.contains(name))
                lost.append(name);
        }
        QVERIFY2(swapped.first == fixture::without(swapped.before, lost),
            qPrintable(where + QStringLiteral("the first changed")));
        for (const QString& name : qAsConst(lost))
            QVERIFY2(deleted.contains(name), qPrintable(where + name));
        // The words say which disk went and what of the entry is gone from it.
        const QString notHere
            = QStringLiteral(" the transmitter that was at %1 when the step began.\n").arg(disk->root())
            + fixture::writtenElsewhere(disk->root());
        QStringList inside;
        for (const QString& name : qAsConst(lost))
            inside.append(name.mid(entry.size() + 1));
        const QString said = lost == deleted ? entry + QStringLiteral(" was deleted from") + notHere
            : lost.isEmpty()
            ? entry + QStringLiteral(" stays as it was on") + notHere
            : QStringLiteral("Of %1, only %2 were deleted from").arg(entry, inside.join(", ")) + notHere;
        QVERIFY2(
            swapped.text.startsWith(fixture::departedLine(QStringLiteral("another disk"), disk->root())),
            qPrintable(where + swapped.text));
        QVERIFY2(swapped.text.endsWith(said), qPrintable(where + swapped.text));
    }
}

void TestLogRemover::obstacleAtEachOperation_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("relative");
    const QString log = Day + QStringLiteral("/11-00-00.log");
    QTest::newRow("a day folder, a link for it") << Day << true << int(fixture::ObstacleAtOperation::Link) << Day;
    QTest::newRow("a day folder, a link for a log") << Day << true << int(fixture::ObstacleAtOperation::Link) << log;
    QTest::newRow("a day folder, a pipe for a log") << Day << true << int(fixture::ObstacleAtOperation::Pipe) << log;
    QTest::newRow("a day folder, a folder for a log") << Day << true << int(fixture::ObstacleAtOperation::Folder) << log;
    QTest::newRow("a log, a link for its folder") << log << false << int(fixture::ObstacleAtOperation::Link) << Day;
    QTest::newRow("a log, a pipe for it") << log << false << int(fixture::ObstacleAtOperation::Pipe) << log;
    QTest::newRow("a log, a folder for it") << log << false << int(fixture::ObstacleAtOperation::Folder) << log;
}

// A link, a pipe or a folder put on the way of a deletion at each of its
// operations in turn: it ends, touches nothing beyond the link, and says
// what it met when it could not delete all.
void TestLogRemover::obstacleAtEachOperation()
{
    QFETCH(QString, entry);
    QFETCH(bool, folder);
    QFETCH(int, kind);
    QFETCH(QString, relative);
    std::unique_ptr<fixture::Disk> disk;
    const auto run = [&](int at) {
        fixture::ObstacleWork result;
        disk = std::make_unique<fixture::Disk>();
        fixture::write(disk->file(Day + QStringLiteral("/11-00-00.log")), "# second\n");
        fixture::write(disk->file(Day + QStringLiteral("/12-00-00.log")), "# third\n");
        result.record(*disk, relative, fixture::ObstacleAtOperation::Kind(kind), at, [&] {
            QString text;
            result.ended = true;
            result.finished = LogRemover::remove(disk->target(), entry, folder, &text) ? 1 : 0;
            if (!text.isEmpty())
                result.errors.append(text);
        });
        return result;
    };
    const fixture::ObstacleWork whole = run(0);
    QVERIFY2(whole.finished == 1 && whole.operations > 0, qPrintable(whole.errors.join("\n")));
    for (int at = 1; at <= whole.operations; ++at) {
        const QString fault = run(at).fault(fixture::ObstacleAtOperation::Kind(kind));
        QVERIFY2(fault.isEmpty(),
            qPrintable(QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations) + fault));
    }
}

QTEST_GUILESS_MAIN(TestLogRemover)
#include "tst_logremover.moc"
