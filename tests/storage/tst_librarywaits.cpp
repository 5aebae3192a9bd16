#include "storage/DatabaseManager.h"
#include "storage/TreeModel.h"
#include "tests/core/ThreadSchedule.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <numeric>
#include <sqlite3.h>
#include <vector>

namespace {

// What the window may wait for a read of the library while other threads
// write it: nothing a user would notice. Behind a writer's whole statement it
// waited hundreds of milliseconds, once for each backup at least.
constexpr qint64 LongestReadWaitMs = 100;
constexpr int Backups = 4;
// The waits held to that bound: all but the longest. A read waits for the
// disk too, and a machine that writes much else (a parallel build) may keep
// one read waiting that long once; behind the writers the window waited that
// long at three reads or more, one for each backup that a read met.
constexpr int WaitsBeyondTheBound = 1;
constexpr int BackupBytes = 16 << 20;

} // namespace

// The window's longest wait for the library while two other threads write
// it, one storing transmitter backups of 16 MB and one storing sensor
// defaults, as the log-sync worker does while it reads logs. The window
// reads what it shows, one read after the other: sensor defaults, the models
// and the library tree.
//
// A read's wait is its wall time less its own running and its waits for a
// processor, which the system counts per thread: on a machine busy with other
// work a read takes longer, but what it waits for (a lock, another thread,
// the disk) does not grow with that.
class TestLibraryWaits : public QObject
{
    Q_OBJECT

private slots:
    // Counted, every allocation of every connection takes one lock of the
    // whole program: a read of the window waited up to 356 ms behind the
    // writers' on a machine loaded to three times its cores, against 18 ms
    // uncounted.
    void memoryOfTheLibraryTakesNoSharedLock()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        DatabaseManager db;
        QVERIFY(db.open(dir.filePath(QStringLiteral("data.sqlite"))));
        QVERIFY(db.initDatabase());
        QVERIFY(db.insertSensor(SensorDefaults(1, 1, QStringLiteral("Read"), QString())));
        SensorDefaults row;
        QVERIFY(db.getSensor(1, 1, row));
        sqlite3_int64 used = -1;
        sqlite3_int64 peak = -1;
        QCOMPARE(sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 0), SQLITE_OK);
        QCOMPARE(used, sqlite3_int64(0));
        QCOMPARE(peak, sqlite3_int64(0));
    }

    void windowWaitsForNoWriter()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto db = std::make_unique<DatabaseManager>();
        QVERIFY(db->open(dir.filePath(QStringLiteral("data.sqlite"))));
        QVERIFY(db->initDatabase());
        for (int param = 0; param < 64; ++param)
            QVERIFY(db->insertSensor(SensorDefaults(1, uint8_t(param), QStringLiteral("Read"), QString())));

        std::atomic<bool> backupsStored { false };
        std::atomic<int> failedWrites { 0 };
        std::vector<qint64> backupMs;
        std::unique_ptr<QThread> backups(QThread::create([&] {
            QByteArray zip(BackupBytes, Qt::Uninitialized);
            quint32 state = 2463534242u;
            for (char& byte : zip) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                byte = char(state);
            }
            for (int i = 0; i < Backups; ++i) {
                QElapsedTimer clock;
                clock.start();
                if (!db->insertBackup(674, QStringLiteral("Backup %1").arg(i), QString(), { "Config" }, zip))
                    ++failedWrites;
                backupMs.push_back(clock.elapsed());
            }
            backupsStored = true;
        }));
        int sensorsStored = 0;
        std::unique_ptr<QThread> sensors(QThread::create([&] {
            for (uint32_t i = 0; !backupsStored; ++i, ++sensorsStored) {
                if (!db->insertSensor(
                        SensorDefaults(2 + (i >> 8), uint8_t(i), QStringLiteral("W"), QString())))
                    ++failedWrites;
            }
        }));
        backups->start();
        sensors->start();

        const ThreadSchedule schedule;
        std::vector<qint64> waitsNs;
        int reads = 0;
        int failedReads = 0;
        while (!backupsStored) {
            QElapsedTimer wall;
            const qint64 busyBefore = schedule.busyNs();
            wall.start();
            bool read = true;
            SensorDefaults row;
            switch (reads % 3) {
            case 0:
                read = db->getSensor(1, uint8_t(reads % 64), row) && row.label == QLatin1String("Read");
                break;
            case 1:
                read = db->getModels().isEmpty();
                break;
            default:
                db->treeModel()->reload();
                read = db->treeModel()->rowCount() == 0;
                break;
            }
            const qint64 elapsed = wall.nsecsElapsed();
            waitsNs.push_back(elapsed - (schedule.busyNs() - busyBefore));
            ++reads;
            if (!read)
                ++failedReads;
        }
        QVERIFY(backups->wait(60000));
        QVERIFY(sensors->wait(60000));

        std::sort(waitsNs.begin(), waitsNs.end(), std::greater<qint64>());
        const auto inMs = [](const std::vector<qint64>& figures, qint64 unit) {
            return std::accumulate(figures.begin(), figures.end(), QString(), [unit](const QString& text, qint64 value) {
                return text + (text.isEmpty() ? "" : " ") + QString::number(value / unit);
            });
        };
        const std::vector<qint64> longest(waitsNs.begin(), waitsNs.begin() + std::min<size_t>(waitsNs.size(), Backups + 1));
        const qint64 boundedWaitMs = waitsNs.size() > WaitsBeyondTheBound ? waitsNs[WaitsBeyondTheBound] / 1000000 : 0;
        const QString figures = QStringLiteral("%1 reads; the longest waits %2 ms; backups stored in %3 ms; "
                                               "%4 sensors stored")
                                    .arg(reads)
                                    .arg(inMs(longest, 1000000))
                                    .arg(inMs(backupMs, 1))
                                    .arg(sensorsStored);
        qInfo().noquote() << figures;
        QCOMPARE(failedWrites.load(), 0);
        QCOMPARE(failedReads, 0);
        // The window read all along, not only between two backups.
        QVERIFY2(reads > Backups * 3, qPrintable(figures));
        QVERIFY2(boundedWaitMs < LongestReadWaitMs, qPrintable(figures));
    }
};

QTEST_GUILESS_MAIN(TestLibraryWaits)
#include "tst_librarywaits.moc"
