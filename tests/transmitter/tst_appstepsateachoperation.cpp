#include "online/LuaApp.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/transmitter/TransmitterFixture.h"
#include "tests/transmitter/WeatherApp.h"
#include "transmitter/AppRemover.h"

#include <QtTest>

#include <memory>

// The app steps run again and again, each on a new disk changed at one of
// their file operations in turn: another disk put at its folder, or
// something put on its way. Each change is a test function of its own,
// which CTest runs as a test of its own beside the others.
class TestAppStepsAtEachOperation : public QObject
{
    Q_OBJECT

    LocalHttpServer server;
    std::unique_ptr<fixture::Disk> disk;

    static void steps()
    {
        QTest::addColumn<QString>("step");
        for (const char* step : { "install", "update", "uninstall" })
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    // A new disk, with the app's first version on it where the step needs one.
    void newDisk(const QString& step)
    {
        disk = std::make_unique<fixture::Disk>();
        if (step != QLatin1String("install")) {
            for (const auto& entry : fixture::weatherFiles("1"))
                fixture::write(disk->file(entry.first), entry.second);
        }
    }
    void obstacle(fixture::ObstacleAtOperation::Kind kind, const QString& relative);

private slots:
    void initTestCase() { QVERIFY(server.listen()); }
    void cleanup() { disk.reset(); }

    void anotherDisk_data() { steps(); }
    void anotherDisk();
    void linkForAFolder_data() { steps(); }
    void linkForAFolder() { obstacle(fixture::ObstacleAtOperation::Link, QStringLiteral("Apps")); }
    void linkForAFile_data() { steps(); }
    void linkForAFile() { obstacle(fixture::ObstacleAtOperation::Link, QStringLiteral("Apps/weather.lua")); }
    void pipeForAFile_data() { steps(); }
    void pipeForAFile() { obstacle(fixture::ObstacleAtOperation::Pipe, QStringLiteral("Apps/weather.lua")); }
    void folderForAFile_data() { steps(); }
    void folderForAFile()
    {
        obstacle(fixture::ObstacleAtOperation::Folder, QStringLiteral("Apps/weather.lua"));
    }
};

// Fault: every check passed before the files went in place, and the renames
// that put them there went by the folder's path: a disk put at the folder in
// between got the update, or lost its app's file to a side copy, and the
// first kept a mixed app. Another disk takes the folder at each operation of
// the step in turn.
void TestAppStepsAtEachOperation::anotherDisk()
{
    QFETCH(QString, step);
    // What the end says of the transmitter that went, %1 its folder: when
    // the step was done on it, and when it was left as it was.
    const QString notHere
        = QStringLiteral(" on the transmitter that was at %1 when the step began.\nThe disk that "
                         "is at %1 now was not written to.");
    const QString done = step == QLatin1String("uninstall")
        ? QStringLiteral("Weather was removed from the transmitter that was at %1 when the step began.\n"
                         "The disk that is at %1 now was not written to.")
        : QStringLiteral("Weather 2 was put") + notHere;
    const QString kept = step == QLatin1String("install")
        ? QStringLiteral("Weather was not installed") + notHere
        : step == QLatin1String("update") ? QStringLiteral("Weather stays as it was") + notHere
                                          : QString();
    const LuaApp old = fixture::weather(server, "1");
    const LuaApp fresh = fixture::weather(server, "2");
    struct Run : fixture::SwappedRun
    {
        QString text;
        bool done = false;
    };
    const auto fast = fixture::notesNotWaitedFor();
    // The step on a new disk, the copy put in place at operation at (never for 0).
    const auto run = [&](int at) {
        Run result;
        newDisk(step);
        result.record(*disk, at, [&] {
            if (step == QLatin1String("uninstall")) {
                AppRemover::remove(disk->target(), old, &result.text, &result.done);
            } else {
                const fixture::InstallOutcome outcome = fixture::install(disk->target(), fresh);
                result.text = outcome.errorText;
                result.done = outcome.done;
            }
        });
        return result;
    };
    const Run whole = run(0);
    QVERIFY2(whole.text.isEmpty(), qPrintable(whole.text));
    QVERIFY(whole.operations > 0);
    for (int at = 1; at <= whole.operations; ++at) {
        const Run swapped = run(at);
        const QString where = QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations);
        const QString copyFault = swapped.copyFault(*disk, true);
        QVERIFY2(copyFault.isEmpty(), qPrintable(where + copyFault));
        // Put in place once the step had looked for the last time, it comes after the step's end.
        if (swapped.last && swapped.text.isEmpty()) {
            QVERIFY2(
                swapped.first == whole.first, qPrintable(where + QStringLiteral("the first is not done")));
            continue;
        }
        // The first holds the app whole, as it was or as the step makes it, and the end says which.
        const bool isDone = swapped.first == whole.first;
        QVERIFY2(isDone || swapped.first == swapped.before,
            qPrintable(where + QStringLiteral("the first is mixed")));
        // The step tells it was done, for its page to say so rather than "Failed".
        QVERIFY2(swapped.done == isDone, qPrintable(where + QStringLiteral("the step tells otherwise")));
        QVERIFY2(swapped.text.startsWith(fixture::departedLine(QStringLiteral("another disk"), disk->root())),
            qPrintable(where + swapped.text));
        QVERIFY2(swapped.text.endsWith((isDone ? done : kept).arg(disk->root())),
            qPrintable(where + swapped.text));
    }
}

// Fault: with the disk's Apps folder made a link just after the install
// had made it, the name search for a side copy spun for ever, the window
// with it. The obstacle is put there at each operation of the step in turn.
void TestAppStepsAtEachOperation::obstacle(fixture::ObstacleAtOperation::Kind kind, const QString& relative)
{
    QFETCH(QString, step);
    const LuaApp old = fixture::weather(server, "1");
    const LuaApp fresh = fixture::weather(server, "2");
    const auto fast = fixture::notesNotWaitedFor();
    const auto run = [&](int at) {
        fixture::ObstacleWork result;
        newDisk(step);
        result.record(*disk, relative, kind, at, [&] {
            QString text;
            if (step == QLatin1String("uninstall")) {
                result.finished = AppRemover::remove(disk->target(), old, &text) ? 1 : 0;
            } else {
                const fixture::InstallOutcome outcome = fixture::install(disk->target(), fresh);
                text = outcome.errorText;
                result.finished = outcome.ok ? 1 : 0;
                result.ended = outcome.finished == 1;
            }
            result.ended = step == QLatin1String("uninstall") || result.ended;
            if (!text.isEmpty())
                result.errors.append(text);
        });
        return result;
    };
    const fixture::ObstacleWork whole = run(0);
    QVERIFY2(
        whole.ended && whole.errors.isEmpty() && whole.operations > 0, qPrintable(whole.errors.join("\n")));
    for (int at = 1; at <= whole.operations; ++at) {
        const QString fault = run(at).fault(kind);
        QVERIFY2(fault.isEmpty(),
            qPrintable(QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations) + fault));
    }
}

QTEST_GUILESS_MAIN(TestAppStepsAtEachOperation)
#include "tst_appstepsateachoperation.moc"
