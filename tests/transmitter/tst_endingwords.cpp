#include "online/File.h"
#include "online/LuaApp.h"
#include "tests/transmitter/ServedFile.h"
#include "transmitter/AppDownloader.h"
#include "transmitter/AppRemover.h"
#include "transmitter/BackupInfo.h"
#include "transmitter/BackupSource.h"
#include "transmitter/BackupWorker.h"
#include "transmitter/LogRemover.h"
#include "transmitter/RestoreWorker.h"
#include "transmitter/UpdateWorker.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using fixture::SwapAtOperation;

// The words each kind of step ends with once its transmitter went during
// it, for each way it went and each way the step ended: they say how the
// disk went, what the step did on it, and what is at its folder now.
class TestEndingWords : public QObject
{
    Q_OBJECT

    LocalHttpServer server;
    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<fixture::Disk> disk;
    std::unique_ptr<fixture::OperationHook> fast;

    // A step run with the disk leaving its folder at operation at, and what it said.
    struct Ending : fixture::SwappedRun
    {
        QString text; // empty when it finished without a word
        bool done = false; // the step says it was done whole
    };

    LuaApp weather(const QByteArray& version)
    {
        LuaApp app;
        app.name = ServerLine(QStringLiteral("Weather"));
        app.version = ServerLine(QString::fromLatin1(version));
        for (const QString& destination : { QStringLiteral("Apps/weather.lua"), QStringLiteral("Img/weather.png") })
            app.files.addItem(
                fixture::servedFile(server, destination, destination.toUtf8() + " " + version), destination);
        return app;
    }
    static bool install(const TargetDisk& target, const LuaApp& app, Ending* ending)
    {
        AppDownloader downloader(target, &app);
        QSignalSpy finished(&downloader, &AppDownloader::finished);
        downloader.download();
        if (finished.isEmpty() && !finished.wait(10000))
            return false;
        if (ending) {
            ending->text = downloader.getErrorText();
            ending->done = downloader.isOk() || downloader.isDone();
        }
        return downloader.isOk();
    }
    // A file worker's end as its page shows it: the report, then the reason.
    template<typename Worker>
    static void runWorker(Worker* worker, Ending* ending)
    {
        fixture::Run run(worker);
        run.run();
        QStringList reasons;
        for (const QString& error : qAsConst(run.errors))
            reasons.append(error.mid(error.indexOf(QLatin1String(": ")) + 2));
        if (run.finished == 1 && reasons.isEmpty())
            return;
        ending->done = worker->isDone();
        ending->text = worker->interruptionReport() + QLatin1Char('\n') + reasons.join(QLatin1Char('\n'));
    }

    // The step of that kind on a new disk, which leaves its folder as leaves says at operation at (never for 0).
    Ending run(const QString& kind, SwapAtOperation::Leaves leaves, int at)
    {
        Ending ending;
        ending.leaves = leaves;
        disk = std::make_unique<fixture::Disk>();
        const TargetDisk target = disk->target();
        const LuaApp old = weather("1");
        // Without the app there first, the step ends otherwise and the test fails on its words.
        if ((kind == QLatin1String("update") || kind == QLatin1String("uninstall")) && !install(target, old, nullptr))
            qWarning() << "The app to update or uninstall could not be installed first.";
        ending.record(*disk, at, [&] {
            if (kind == QLatin1String("install") || kind == QLatin1String("update")) {
                install(target, weather("2"), &ending);
            } else if (kind == QLatin1String("uninstall")) {
                AppRemover::remove(target, old, &ending.text, &ending.done);
            } else if (kind == QLatin1String("log deletion")) {
                LogRemover::remove(
                    target, QStringLiteral("Log/20240501/10-00-00.log"), false, &ending.text, {}, &ending.done);
            } else if (kind == QLatin1String("backup")) {
                BackupInfo info;
                info.location = BackupInfo::ZipFile;
                info.hwId = fixture::LumoHw;
                info.filePath = work->filePath(QStringLiteral("backup.zip"));
                BackupWorker worker(target, disk->paths({ "Config", "Config/Config.jsn", "Model", "Model/glider.bin" }),
                    work->filePath(QStringLiteral("TX.zip")), info);
                runWorker(&worker, &ending);
            } else if (kind == QLatin1String("restore")) {
                BackupSource source;
                source.type = BackupSource::ZipFile;
                source.value = work->filePath(QStringLiteral("restore.zip"));
                RestoreWorker worker(target, source);
                runWorker(&worker, &ending);
            } else {
                UpdateWorker worker(
                    target, { fixture::servedFile(server, QStringLiteral("Img/firmware.bin"), "firmware") });
                runWorker(&worker, &ending);
            }
        });
        return ending;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        // The notes' durability is no matter here: they are not forced to the disk, for speed.
        fast = fixture::notesNotWaitedFor();
    }
    void cleanupTestCase() { fast.reset(); }
    void init()
    {
        work = std::make_unique<QTemporaryDir>();
        QVERIFY(work->isValid());
        QVERIFY(fixture::writeZip(work->filePath(QStringLiteral("restore.zip")),
            { { "Config/", {} }, { "Config/Config.jsn", fixture::LumoConfig }, { "Model/", {} },
                { "Model/fresh.bin", "fresh" }, { "Model/later.bin", "later" } }));
    }

    void wordsOfEachEnding_data();
    void wordsOfEachEnding();
};

void TestEndingWords::wordsOfEachEnding_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("leaves");
    QTest::addColumn<QString>("said"); // what the step says it did; %1 the disk's folder
    const QString began = QStringLiteral(" the transmitter that was at %1 when the step began.");
    struct Case
    {
        const char* kind;
        const char* ending;
        QString said;
    };
    const QVector<Case> cases {
        { "install", "done", "Weather 2 was put on" + began },
        { "install", "not done", "Weather was not installed" },
        // Taken back: what the step had fetched and put beside the app is gone again.
        { "install", "taken back", "Weather was not installed" },
        { "update", "done", "Weather 2 was put on" + began },
        { "update", "not done", "Weather stays" },
        { "update", "taken back", "Weather stays" },
        { "uninstall", "done", "Weather was removed from" + began },
        { "log deletion", "done", "Log/20240501/10-00-00.log was deleted from" + began },
        { "restore", "done", QStringLiteral("All the backup's files were written to it before that.") },
        { "restore", "not done", QStringLiteral("None of the backup's files was written to it.") },
        { "firmware update", "done", QStringLiteral("All the update's files were installed on it before that.") },
        { "firmware update", "not done", QStringLiteral("None of the update's files was installed.") },
        { "backup", "not done", QStringLiteral("No backup was stored, and nothing was written to the transmitter.") },
    };
    const QVector<QPair<const char*, SwapAtOperation::Leaves>> ways { { "disconnected", SwapAtOperation::Deleted },
        { "replaced", SwapAtOperation::Copy }, { "lazily unmounted", SwapAtOperation::Nothing } };
    for (const Case& each : cases) {
        for (const auto& way : ways) {
            // What was written just before the disk went is not forced to it, and so not done; only the
            // firmware update has no such last step.
            if (way.second == SwapAtOperation::Deleted && QLatin1String(each.ending) == QLatin1String("done")
                && QLatin1String(each.kind) != QLatin1String("firmware update"))
                continue;
            QTest::addRow("%s, %s, %s", each.kind, each.ending, way.first)
                << QString::fromLatin1(each.kind) << QString::fromLatin1(each.ending) << int(way.second)
                << each.said;
        }
    }
}

// Fault: after a lazy unmount a step spoke of "the disk that is at … now"
// where there was none; the restore, the update and the log sync said
// "disconnected" when another transmitter had been put in place.
void TestEndingWords::wordsOfEachEnding()
{
    QFETCH(QString, kind);
    QFETCH(QString, ending);
    QFETCH(int, leaves);
    QFETCH(QString, said);
    const auto how = SwapAtOperation::Leaves(leaves);
    const Ending whole = run(kind, SwapAtOperation::Copy, 0);
    QVERIFY2(whole.text.isEmpty() && whole.operations > 0, qPrintable(whole.text));
    // The operation to leave at: the first that ends with nothing done, the
    // last that ends with all of it done, or the last that ends with nothing
    // done, what the step had made taken back. Which it is shows on the
    // first disk (for one disconnected, as it was then).
    const bool fromEnd = ending != QLatin1String("not done");
    // A restore's marker, which it writes first, tells the transmitter how it went: no file of the backup.
    const QStringList marker { QStringLiteral("Config/Backup.jsn") };
    const bool done = ending == QLatin1String("done");
    Ending found;
    for (int i = 1; i <= whole.operations && found.at == 0; ++i) {
        const Ending probe = run(kind, how, fromEnd ? whole.operations + 1 - i : i);
        const auto ended = done ? whole.first : probe.before;
        if (!probe.text.isEmpty() && fixture::without(probe.first, marker) == fixture::without(ended, marker))
            found = probe;
    }
    QVERIFY2(found.at > 0, "no operation ends the step that way");
    const QString where = QStringLiteral("at operation %1 of %2: ").arg(found.at).arg(whole.operations);
    const QString text = found.text;
    QVERIFY2(found.swapped, qPrintable(where + QStringLiteral("the disk did not leave")));
    const QString root = disk->root();
    const QString disconnected = QStringLiteral("The transmitter was disconnected.");
    const QString replaced = QStringLiteral("The transmitter was replaced: another transmitter's disk is at %1 now.")
                                 .arg(root);
    const QString notWritten = QStringLiteral("The disk that is at %1 now was not written to.").arg(root);
    const QString unmounted
        = QStringLiteral("The transmitter's disk was unmounted: it was taken off %1 while the step ran.").arg(root);
    const QString nothingThere
        = QStringLiteral("No transmitter is at %1 now, and no other disk was written to.").arg(root);
    const QStringList right = how == SwapAtOperation::Copy ? QStringList { replaced, notWritten }
        : how == SwapAtOperation::Nothing                 ? QStringList { unmounted, nothingThere }
                                                           : QStringList { disconnected };
    const QStringList wrong = how == SwapAtOperation::Copy
        ? QStringList { QStringLiteral("disconnected"), QStringLiteral("unmounted"), QStringLiteral("No transmitter is at") }
        : how == SwapAtOperation::Nothing
        ? QStringList { QStringLiteral("disconnected"), QStringLiteral("replaced"), QStringLiteral("disk that is at") }
        : QStringList { QStringLiteral("replaced"), QStringLiteral("unmounted"), QStringLiteral("disk that is at") };
    QVERIFY2(text.startsWith(right.first()), qPrintable(where + text));
    for (const QString& words : right)
        QVERIFY2(text.contains(words), qPrintable(where + QStringLiteral("no \"%1\" in: ").arg(words) + text));
    for (const QString& words : wrong)
        QVERIFY2(!text.contains(words, Qt::CaseInsensitive),
            qPrintable(where + QStringLiteral("\"%1\" in: ").arg(words) + text));
    QVERIFY2(text.contains(said.arg(root)), qPrintable(where + text));
    // A step done whole says so, and never that it failed.
    QVERIFY2(!done || !text.contains(QLatin1String("fail"), Qt::CaseInsensitive), qPrintable(where + text));
    QCOMPARE(found.done, done);
    // Replaced, the disk put in its place was not written to.
    if (how == SwapAtOperation::Copy)
        QCOMPARE(fixture::digests(root), found.copy);
}

QTEST_GUILESS_MAIN(TestEndingWords)
#include "tst_endingwords.moc"
