/*
 * Checks how the application's settings are read, written and passed on to the serial worker,
 * using the one AppConfig instance on top of really started services. A recording worker takes the
 * place of the serial worker on the serial thread, so a test can compare the calls that were
 * queued with the ones it expects. All tests share that configuration and its database: each
 * starts from marker values set beforehand, and a test that alters more than those puts it back
 * itself. The same program also runs as its own child process, chosen by an environment variable,
 * to note the order in which the services are destroyed at exit.
 */
#include "app/AppServices.h"
#include "core/AppConfig.h"
#include "core/Logger.h"
#include "devices/serial/SerialPortEnumerator.h"
#include "devices/serial/SerialPortWrapper.h"
#include "storage/DatabaseManager.h"
#include "tests/core/TestFiles.h"
#include "transmitter/AbstractFileWorker.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

// Stands in for the serial worker and notes every queued call it receives.
class RecordingWorker : public SerialPortWrapper
{
    Q_OBJECT

public:
    // Hands over the list and empties it in one step under the lock, so each check sees just the
    // calls made since the previous one.
    QStringList takeCalls()
    {
        // Calls are appended on the serial thread while the test thread takes them.
        QMutexLocker lock(&callsMutex);
        return std::exchange(calls, {});
    }
    // Nothing resets the flag, so after one call on the wrong thread the check in cleanup() keeps
    // failing for the tests that follow.
    bool ranOutsideSerialThread() const { return outsideThread; }

public slots:
    // Unlike the slots below, which only take notes, this one also runs the real worker's code and
    // returns its result.
    ErrorCode setSerialPort(QString name)
    {
        record(QStringLiteral("setSerialPort ") + name);
        return SerialPortWrapper::setSerialPort(name);
    }
    void findDefaultSerialPort() { record(QStringLiteral("findDefaultSerialPort")); }
    void setJoystick(QString guid) { record(QStringLiteral("setJoystick ") + guid); }
    void detectJoysticks() { record(QStringLiteral("detectJoysticks")); }

private:
    void record(const QString& call)
    {
        QMutexLocker lock(&callsMutex);
        calls.append(call);
        // A queued call runs on the worker's own thread, a direct one on the thread of the caller.
        // The comparison therefore shows whether AppConfig queued the call or made it directly.
        if (QThread::currentThread() != AppConfig::instance().serialThread)
            outsideThread = true;
    }

    QMutex callsMutex;
    QStringList calls;
    bool outsideThread = false;
};

// Qt Test runs the slots in the order they are declared, with initTestCase() first, init() and
// cleanup() around each data row, and cleanupTestCase() last.
class TestAppConfig : public QObject
{
    Q_OBJECT

private:
    static AppConfig& config() { return AppConfig::instance(); }
    // Built by the first test, after it removed the data folder.
    std::unique_ptr<AppServices> services;
    // Lives on the serial thread and has no parent; cleanupTestCase() deletes it there.
    RecordingWorker* worker = nullptr;
    // The worker that the services created, kept to be put back into the configuration at the end.
    SerialPortWrapper* originalWorker = nullptr;
    // Declared before the logger, so the folder outlives the logger that writes into it.
    QTemporaryDir logDir;
    std::unique_ptr<Logger> logger;

    // Every call queued before this one has run when it returns.
    QStringList queuedCalls()
    {
        // The empty function is queued behind the calls already posted to the worker, and the test
        // thread blocks until it has run. This needs the serial thread's event loop to be running,
        // and would deadlock if called on that thread.
        QMetaObject::invokeMethod(
            worker, [] {}, Qt::BlockingQueuedConnection);
        return worker->takeCalls();
    }

    // The export folder expected when the settings name none; the load() rows write it as
    // "<default>".
    QString defaultExportDir() const { return AppConfig::dataFolder() + QStringLiteral("/Export"); }

    // A snapshot of the settings under the names the test rows use. The version goes in as text,
    // which tells a null version, "", from "0.0.0". The serial port is not part of it: the tests
    // see that through the recorded calls.
    QVariantMap fields() const
    {
        return {
            { "version", config().version.toString() },
            { "openDir", config().openDir },
            { "exportDir", config().exportDir },
            { "winState", config().winState },
            { "winGeometry", config().winGeometry },
            { "joystickGuid", config().joystickGuid },
            { "bmpExportPath", config().bmpExportPath },
            { "bmpExportWidth", config().bmpExportWidth },
            { "bmpExportHeight", config().bmpExportHeight },
            { "autoUpdate", config().autoUpdate },
            { "modelId", config().modelId },
            { "updateServer", config().updateServer },
            { "updateServerHttp", config().updateServerHttp },
            { "configLoaded", config().configLoaded },
            { "googleUrl", config().mapServiceUrl[0] },
            { "googleKey", config().mapServiceKey[0] },
            { "microsoftUrl", config().mapServiceUrl[1] },
            { "microsoftKey", config().mapServiceKey[1] },
        };
    }

    // The log without the first 21 bytes of each line, so that the rest can be compared with fixed
    // text. Lines starting with '#' and lines of 21 bytes or fewer are left out, which also drops
    // the empty piece after the last line break.
    QStringList logTails() const
    {
        QStringList tails;
        for (const QByteArray& line :
            readFile(logDir.filePath(QStringLiteral("Application.log"))).split('\n'))
            if (line.size() > 21 && !line.startsWith('#'))
                tails.append(QString::fromUtf8(line.mid(21)));
        return tails;
    }

private slots:
    // The start of the services is the first start here. The data folder did
    // not exist on the first start, so the database and the application log
    // could not be opened on that run.
    void initTestCase()
    {
        const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
        const QString folder = AppConfig::dataFolder();
        // The folder is deleted with all its content next, so it must lie below an explicitly set
        // XDG_DATA_HOME; without the variable the user's own data would go. The added slash keeps
        // out a neighbour with the same beginning: "/tmp/data" does not lie in "/tmp/d".
        QVERIFY2(!dataHome.isEmpty() && folder.startsWith(dataHome + QLatin1Char('/')), qPrintable(folder));
        // Also succeeds when the folder does not exist.
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(!QFileInfo::exists(folder));

        QVERIFY(logDir.isValid());
        logger = std::make_unique<Logger>(logDir.filePath(QStringLiteral("Application.log")));
        // Set before the services are built, so that what they log while starting can reach this
        // file.
        appLogger = logger.get();

        services = std::make_unique<AppServices>();
        QVERIFY(config().databaseOk);
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(defaultExportDir()).isDir());
        QVERIFY(QFileInfo(folder + QStringLiteral("/data.sqlite")).isFile());
        // No settings file has been loaded yet, so this value comes from the start of the services
        // alone.
        QCOMPARE(config().exportDir, defaultExportDir());
        QVERIFY(config().serialThread->isRunning());
        QCOMPARE(config().serial->thread(), config().serialThread);
        QVERIFY(config().network);

        // Created without a parent, because an object with a parent cannot be moved to another
        // thread. It is moved before the configuration points to it, so that no call can be queued
        // to it on the test thread.
        worker = new RecordingWorker;
        worker->moveToThread(config().serialThread);
        originalWorker = std::exchange(config().serial, worker);
    }

    void cleanupTestCase()
    {
        // Put back before the recorder is deleted, so that the configuration does not point to a
        // deleted worker.
        config().serial = originalWorker;
        // The recorder is deleted on the thread it lives in. The blocking call returns once that
        // is done; the thread still runs, since the services are released later, along with the
        // test object.
        QMetaObject::invokeMethod(
            worker, [w = worker] { delete w; }, Qt::BlockingQueuedConnection);
        // Cleared first, so that the global pointer does not outlive the logger.
        appLogger = nullptr;
        logger.reset();
    }

    // Most of these values differ from both the defaults and the values in the test rows, so a
    // setting that load() left alone can be told from one it reset. A row that expects no change
    // to the model, for example, must still find 9.
    void init()
    {
        config().version = QVersionNumber();
        config().openDir = QStringLiteral("prev-open");
        config().exportDir = QStringLiteral("prev-export");
        config().winState = "prev-state";
        config().winGeometry = "prev-geometry";
        // An unchanged joystick is not passed on to the worker, so a GUID left from an earlier
        // test could hide an expected call.
        config().joystickGuid.clear();
        config().bmpExportPath = QStringLiteral("prev.png");
        config().bmpExportWidth = 777;
        config().bmpExportHeight = 555;
        config().autoUpdate = false;
        config().modelId = 9;
        config().updateServer = QStringLiteral("prev-server");
        config().updateServerHttp = true;
        config().configLoaded = false;
        config().mapServiceUrl[0] = QStringLiteral("prev-url");
        config().mapServiceKey[1] = QStringLiteral("prev-key");
        // Discards calls left over from the previous test.
        queuedCalls();
    }

    void cleanup() { QVERIFY(!worker->ranOutsideSerialThread()); }

    // Each row gives the file's content, the code load() returns (0 when the file was taken, 19
    // when it was rejected), the settings that differ from those of init(), and the calls the
    // worker receives.
    void load_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<int>("result");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QStringList>("calls");

        // Expected when the settings name no port as a string. A stored name stops the search,
        // even if it is empty or the port is not present.
        const QStringList findPort { "findDefaultSerialPort" };
        // What an accepted file sets for keys it lacks. The joystick, the export width and height,
        // the automatic update and the model are not listed here, because they keep their previous
        // values: a file without "Model-ID" leaves the 9 of init().
        const QVariantMap defaults {
            { "version", "0.0.0" },
            { "openDir", "" },
            { "exportDir", "<default>" },
            { "winState", QByteArray() },
            { "winGeometry", QByteArray() },
            { "bmpExportPath", "" },
            { "updateServer", "" },
            { "updateServerHttp", false },
            { "configLoaded", true },
            { "googleUrl", "" },
            { "googleKey", "" },
            { "microsoftUrl", "" },
            { "microsoftKey", "" },
        };
        // Fills in the defaults for whatever a row does not name; the row's own values win. with({
        // { "modelId", 12 } }) gives the 13 defaults and the model, 14 entries in all.
        auto with = [&](QVariantMap changes) {
            for (auto it = defaults.begin(); it != defaults.end(); ++it)
                if (!changes.contains(it.key()))
                    changes.insert(it.key(), it.value());
            return changes;
        };

        // A rejected file leaves all the settings as they were, configLoaded included, but a port
        // is still searched for.
        QTest::newRow("no file") << QByteArray() << 19 << QVariantMap() << findPort;
        // An empty but not null array: the file is written, with no bytes in it.
        QTest::newRow("empty file") << QByteArray("") << 19 << QVariantMap() << findPort;
        QTest::newRow("garbage") << QByteArray("{\"Version\":\"1.0\",") << 19 << QVariantMap() << findPort;
        // An object without any member is rejected, while one with only unknown keys, as in "none
        // of the keys" below, is accepted.
        QTest::newRow("empty object") << QByteArray("{}") << 19 << QVariantMap() << findPort;
        // Rejected like the rows above, yet here no port search is queued either.
        QTest::newRow("array root") << QByteArray("[{\"Model-ID\":3}]") << 19 << QVariantMap()
                                    << QStringList();
        // The window state and size are kept as the bytes in the file, with "%3D" not decoded. The
        // stored port does not exist on the machine, so the joystick is the only call.
        QTest::newRow("complete") << QByteArray(
            "{\"Version\":\"0.9.1\",\"Opendir\":\"/home/u/Logs \xc3\xa9t\xc3\xa9\","
            "\"Exportdir\":\"/home/u/Export\",\"Port\":\"ttyNOSUCHPORT\",\"Win-State\":\"AA%3D\","
            "\"Win-Size\":\"BB%2F\",\"Joy-GUID\":\"030000005e040000\",\"Bmp-Export-Path\":\"/tmp/c.png\","
            "\"Bmp-Export-Width\":1024,\"Bmp-Export-Height\":768,\"AutoUpdate\":1,\"Model-ID\":42,"
            "\"Maps-Google-Url\":\"https://g.example\",\"Maps-Google-Key\":\"gk\","
            "\"Maps-Microsoft-Url\":\"https://m.example\",\"Maps-Microsoft-Key\":\"mk\"}")
                                  << 0
                                  << with({ { "version", "0.9.1" }, { "openDir", "/home/u/Logs été" },
                                         { "exportDir", "/home/u/Export" },
                                         { "winState", QByteArray("AA%3D") },
                                         { "winGeometry", QByteArray("BB%2F") },
                                         { "joystickGuid", "030000005e040000" },
                                         { "bmpExportPath", "/tmp/c.png" }, { "bmpExportWidth", 1024 },
                                         { "bmpExportHeight", 768 }, { "autoUpdate", true },
                                         { "modelId", 42 }, { "googleUrl", "https://g.example" },
                                         { "googleKey", "gk" }, { "microsoftUrl", "https://m.example" },
                                         { "microsoftKey", "mk" } })
                                  << QStringList { "setJoystick 030000005e040000" };
        // Keys are matched without regard to letter case.
        QTest::newRow("other letter case")
            << QByteArray("{\"version\":\"1.0.2\",\"OPENDIR\":\"x\",\"model-id\":5,\"JOY-GUID\":\"g\","
                          "\"port\":\"ttyNOSUCHPORT\",\"bmp-export-WIDTH\":300}")
            << 0
            << with({ { "version", "1.0.2" }, { "openDir", "x" }, { "modelId", 5 }, { "joystickGuid", "g" },
                   { "bmpExportWidth", 300 } })
            << QStringList { "setJoystick g" };
        QTest::newRow("none of the keys") << QByteArray("{\"Other\":1}") << 0 << with({}) << findPort;
        // A value of the wrong kind counts as a missing key and is not converted: the width "300"
        // leaves the 777 of init(), and the port 1 leads to a port search.
        QTest::newRow("wrong kinds") << QByteArray(
            "{\"Version\":5,\"Opendir\":3,\"Exportdir\":[],\"Port\":1,\"Win-State\":{\"a\":1},"
            "\"Win-Size\":2,\"Joy-GUID\":7,\"Bmp-Export-Path\":0,\"Bmp-Export-Width\":\"300\","
            "\"Bmp-Export-Height\":[],\"AutoUpdate\":\"1\",\"Model-ID\":\"3\"}")
                                     << 0 << with({}) << findPort;
        // Loading raises the export size to at least 200 by 150, so 100 becomes 200 and 10 becomes
        // 150. The empty port is neither opened nor replaced by a search.
        QTest::newRow("export size raised")
            << QByteArray("{\"Bmp-Export-Width\":100,\"Bmp-Export-Height\":10,"
                          "\"Port\":\"\"}")
            << 0 << with({ { "bmpExportWidth", 200 }, { "bmpExportHeight", 150 } }) << QStringList();
        QTest::newRow("update server") << QByteArray(
            "{\"Update-Server\":\"http://updates.example.org/\",\"Update-Server-Http\":1,\"Port\":\"\"}")
                                       << 0
                                       << with({ { "updateServer", "http://updates.example.org/" },
                                              { "updateServerHttp", true } })
                                       << QStringList();
        // Comments are accepted before the object as well as between a key and its value.
        QTest::newRow("comments between tokens")
            << QByteArray("// settings\n{\"Model-ID\": // last model\n 12, \"Port\":\"ttyNOSUCHPORT\"}") << 0
            << with({ { "modelId", 12 } }) << QStringList();
    }

    void load()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, result);
        QFETCH(QVariantMap, changes);
        QFETCH(QStringList, calls);
        QTemporaryDir dir;
        // Only a null array means no file; an empty one is written.
        if (!content.isNull())
            QVERIFY(writeFile(dir.filePath(QStringLiteral("config.jsn")), content));
        if (changes.value("exportDir") == QLatin1String("<default>"))
            changes.insert("exportDir", defaultExportDir());
        // Taken before load() and overlaid with the row's changes, so a setting that the row does
        // not mention must come out unchanged.
        QVariantMap expected = fields();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            expected.insert(it.key(), it.value());

        QCOMPARE(int(config().load(dir.path())), result);
        // The path is set even when the file is missing or rejected, so a later save() has a place
        // to write to.
        QCOMPARE(config().configPath, dir.filePath(QStringLiteral("config.jsn")));
        const QVariantMap actual = fields();
        // Compared one by one, so that a failure names the setting.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(actual.value(it.key()) == it.value(),
                qPrintable(it.key() + QStringLiteral(": ") + actual.value(it.key()).toString()));
        QCOMPARE(queuedCalls(), calls);
    }

    // Any number other than 0 turns the update on. Each row starts from the opposite value, so it
    // cannot pass unless load() sets it.
    void loadAutoUpdate_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("0 turns it off") << 0 << true << false;
        QTest::newRow("5 turns it on") << 5 << false << true;
        QTest::newRow("-1 turns it on") << -1 << false << true;
    }

    void loadAutoUpdate()
    {
        QFETCH(int, stored);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("config.jsn")),
            QStringLiteral("{\"AutoUpdate\":%1}").arg(stored).toUtf8()));
        config().autoUpdate = before;
        QCOMPARE(int(config().load(dir.path())), 0);
        QCOMPARE(config().autoUpdate, after);
    }

    void loadOpensPresentPort()
    {
        // The machine lists a port that Qt's enumeration would not show.
        const QString name = QStringLiteral("ttyVoltrimListed");
        // Replaces the list of ports the program sees, so the test does not depend on the hardware
        // of the machine.
        SerialPortEnumerator::setProvider([name] {
            SerialPortEntry entry;
            entry.name = name;
            return QList<SerialPortEntry> { entry };
        });
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("config.jsn")),
            QStringLiteral("{\"Port\":\"%1\"}").arg(name).toUtf8()));
        QCOMPARE(int(config().load(dir.path())), 0);
        QCOMPARE(queuedCalls(), QStringList({ QStringLiteral("setSerialPort ") + name }));

        // A stored port that is not listed is not opened.
        SerialPortEnumerator::setProvider([] { return QList<SerialPortEntry>(); });
        // The same file is loaded again with no port listed: the stored name is not opened, and no
        // other port is searched for.
        QCOMPARE(int(config().load(dir.path())), 0);
        QCOMPARE(queuedCalls(), QStringList());
        // Takes the test's provider away again, so that the empty list does not reach later tests.
        SerialPortEnumerator::setProvider({});
    }

    // The update runs when three things come together: the file is read as an object, its version
    // is below 0.5.4 or missing, and the library still has its old form. Version 0.5.3 updates an
    // old library but leaves one made now alone, and 0.5.4 leaves even an old one alone.
    void loadRunsDatabaseUpdateByVersion_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("oldLibrary");
        QTest::addColumn<bool>("updated");
        QTest::newRow("0.5.3") << QByteArray("{\"Version\":\"0.5.3\"}") << true << true;
        QTest::newRow("no version") << QByteArray("{\"Model-ID\":1}") << true << true;
        // The first start with settings but no library made it as it is now.
        QTest::newRow("no version, library made now") << QByteArray("{\"Model-ID\":1}") << false << false;
        QTest::newRow("0.5.3, library made now") << QByteArray("{\"Version\":\"0.5.3\"}") << false << false;
        QTest::newRow("0.5.4") << QByteArray("{\"Version\":\"0.5.4\"}") << true << false;
        QTest::newRow("1.1.0") << QByteArray("{\"Version\":\"1.1.0\"}") << true << false;
        QTest::newRow("unreadable file") << QByteArray("{\"Version\":\"0.5.3\"") << true << false;
        QTest::newRow("array root") << QByteArray("[\"0.5.3\"]") << true << false;
    }

    void loadRunsDatabaseUpdateByVersion()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, oldLibrary);
        QFETCH(bool, updated);
        // The library of the running services, not a copy, so what a row does to its table has to
        // be put right at the end.
        const QSqlDatabase library = config().database->database();
        const auto hasUpdatedColumn = [&library] {
            QSqlQuery query(library);
            if (!query.exec(QStringLiteral("PRAGMA table_info(sensors)")))
                return false;
            // Column 1 of the table_info result holds the name of the column.
            while (query.next())
                if (query.value(1).toString() == QLatin1String("updated"))
                    return true;
            return false;
        };
        // Builds the old form of the table, without the "updated" column; its rows are lost.
        if (oldLibrary) {
            QSqlQuery query(library);
            QVERIFY(query.exec(QStringLiteral("drop table sensors")));
            QVERIFY(query.exec(QStringLiteral(
                "create table sensors (id integer not null, param integer not null, label varchar (20), unit "
                "varchar (8), unitConversion varchar (8),defaultMin real,defaultMax real,defaultColor "
                "int,primary key (id,param));")));
        }
        // Each row relies on finding the column in place, and this also shows that the table was
        // rebuilt as intended.
        const bool columnBefore = hasUpdatedColumn();
        QCOMPARE(columnBefore, !oldLibrary);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("config.jsn")), content));
        // The log grows over the whole run, so only the lines added by this load() are compared.
        const int before = logTails().size();
        config().load(dir.path());
        const QStringList added = logTails().mid(before);
        QCOMPARE(added,
            updated ? QStringList { QStringLiteral(" | System ... Database update to 0.5.4") }
                    : QStringList());
        QVERIFY2(config().databaseUpdateFailure.isEmpty(), qPrintable(config().databaseUpdateFailure));
        // The column exists afterwards if it was there before or the update added it. For an old
        // library, 0.5.3 gives false || true and 0.5.4 gives false || false.
        QCOMPARE(hasUpdatedColumn(), columnBefore || updated);
        // Rows without an update leave the old table behind; adding the column gives the next row
        // the state it expects.
        if (!hasUpdatedColumn()) {
            QSqlQuery query(library);
            QVERIFY(
                query.exec(QStringLiteral("alter table sensors add column updated int not null default 0")));
        }
    }

    void saveWritesEveryKeyInOrder()
    {
        QTemporaryDir dir;
        // The empty port keeps load() from queuing a port search, so the check of the calls
        // further down sees just the two made by this test.
        QVERIFY(
            writeFile(dir.filePath(QStringLiteral("config.jsn")), "{\"Version\":\"0.5.3\",\"Port\":\"\"}"));
        QCOMPARE(int(config().load(dir.path())), 0);
        QCOMPARE(config().version, QVersionNumber(0, 5, 3));
        QCOMPARE(int(config().setSerialPort(QStringLiteral("ttyUSB7"))), 0);
        config().openDir = QStringLiteral("/logs/ä");
        config().exportDir = QStringLiteral("/exp");
        config().winState = "S%22";
        config().winGeometry = "G";
        config().setJoystick(QStringLiteral("abc"));
        config().setBitmapExport(QStringLiteral("/p.png"), 800, 600);
        config().autoUpdate = true;
        config().modelId = 17;
        config().mapServiceUrl[0] = QStringLiteral("http://127.0.0.1:1");
        config().mapServiceKey[0] = QStringLiteral("k\"0");
        config().mapServiceUrl[1] = QString();
        config().mapServiceKey[1] = QStringLiteral("k1");
        config().updateServer.clear();
        config().updateServerHttp = false;
        // Only the port and the joystick concern the worker; the other changes queue nothing.
        QCOMPARE(queuedCalls(), QStringList({ "setSerialPort ttyUSB7", "setJoystick abc" }));

        QCOMPARE(int(config().save()), 0);
        // The file carries version 1.1.0 although 0.5.3 was loaded. Quotes are escaped, "ä" is
        // written as UTF-8, a null string becomes "", and the two update server keys are left out
        // because no server is set.
        QCOMPARE(readFile(config().configPath),
            QByteArray(
                "{\"Version\":\"1.1.0\",\"Opendir\":\"/logs/\xc3\xa4\",\"Exportdir\":\"/exp\","
                "\"Port\":\"ttyUSB7\",\"Win-State\":\"S%22\",\"Win-Size\":\"G\",\"Joy-GUID\":\"abc\","
                "\"Bmp-Export-Path\":\"/p.png\",\"Bmp-Export-Width\":800,\"Bmp-Export-Height\":600,"
                "\"AutoUpdate\":1,\"Model-ID\":17,\"Maps-Google-Url\":\"http://127.0.0.1:1\","
                "\"Maps-Google-Key\":\"k\\\"0\",\"Maps-Microsoft-Url\":\"\",\"Maps-Microsoft-Key\":\"k1\"}"));

        // Saving changes nothing, and the file reads back as it was written.
        const QVariantMap saved = fields();
        // Changed on purpose, so that the comparison below holds only if load() reads these values
        // from the file.
        config().openDir.clear();
        config().modelId = 0;
        QCOMPARE(int(config().load(dir.path())), 0);
        QVariantMap expected = saved;
        // The version is the one setting that comes back different, as the file has the newer one.
        expected.insert("version", "1.1.0");
        QCOMPARE(fields(), expected);
        // Whether ttyUSB7 is listed depends on the machine, so the calls of this load are dropped
        // and not compared.
        queuedCalls();
    }

    // The two update server keys appear only when a server is set, after all the others.
    void saveWritesChosenUpdateServer()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("config.jsn")), "{\"Port\":\"\"}"));
        QCOMPARE(int(config().load(dir.path())), 0);
        config().updateServer = QStringLiteral("http://10.0.0.5/");
        config().updateServerHttp = true;
        QCOMPARE(int(config().save()), 0);
        QVERIFY(readFile(config().configPath)
                    .endsWith(",\"Update-Server\":\"http://10.0.0.5/\",\"Update-Server-Http\":1}"));

        // Cleared, so that the values checked below must come from the file.
        config().updateServer.clear();
        config().updateServerHttp = false;
        QCOMPARE(int(config().load(dir.path())), 0);
        QCOMPARE(config().updateServer, QStringLiteral("http://10.0.0.5/"));
        QVERIFY(config().updateServerHttp);
        queuedCalls();
    }

    void saveBeforeLoadFails()
    {
        // Without a path save() has nowhere to write and returns 19. The path is put back for the
        // tests that follow.
        const QString path = std::exchange(config().configPath, QString());
        QCOMPARE(int(config().save()), 19);
        config().configPath = path;
    }

    // The settings were written in place, so a failed save destroyed them.
    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("write fails part-way") << false;
        QTest::newRow("read-only folder") << true;
    }

    void failedSaveKeepsOldFile()
    {
        QFETCH(bool, readOnlyFolder);
        // Root may write to a folder without write permission, so the save would succeed there.
        if (readOnlyFolder && geteuid() == 0)
            QSKIP("Folder permissions do not bind the super-user");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.jsn"));
        const QByteArray old = "{\"Model-ID\":5}";
        QVERIFY(writeFile(path, old));
        // The path is set directly, without load(), since the test only needs a file that save()
        // is to replace.
        config().configPath = path;
        // The long path makes the settings far larger than the 64 bytes allowed below, so writing
        // them must fail part-way.
        config().bmpExportPath = QString(300, QLatin1Char('p'));

        rlimit previous {};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &previous) == 0);
        // Writing past the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write fail with an error that save() can report.
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (readOnlyFolder) {
            // Without write permission no file can be created or renamed in the folder, though the
            // old one can still be read.
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            rlimit small = previous;
            // Only the soft limit is lowered; the hard one stays, so the process may raise the
            // limit again afterwards.
            small.rlim_cur = 64;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        }
        // The result is kept and checked later: the limit binds every file the process writes, and
        // a failing check returns at once, so limit, handler and permissions are restored first.
        const int result = config().save();
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        // The temporary folder needs its write permission back to be removed with its content.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(result, 19);
        QCOMPARE(readFile(path), old);
        // A failed save must not leave a partly written file beside the old one either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({ "config.jsn" }));
    }

    // An empty port and an empty joystick are passed on like any other value; the records then end
    // in a space, as in "setSerialPort ". The calls arrive in the order they were made.
    void queuedWorkerCalls()
    {
        QCOMPARE(int(config().setSerialPort(QString())), 0);
        config().setJoystick(QStringLiteral("guid-1"));
        config().setJoystick(QStringLiteral("guid-1")); // unchanged: not passed on
        config().setJoystick(QString());
        config().detectJoysticks();
        QCOMPARE(queuedCalls(),
            QStringList({ "setSerialPort ", "setJoystick guid-1", "setJoystick ", "detectJoysticks" }));
        QCOMPARE(config().joystickGuid, QString());
    }

    // A file gives the folder it lies in and a folder gives itself. A path that does not exist is
    // treated as a file, so "logs/none.kvl" gives "logs".
    void setOpenDir_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expectedRelative");
        QTest::newRow("file") << "logs/flight.log"
                              << "logs";
        QTest::newRow("folder") << "logs"
                                << "logs";
        QTest::newRow("missing file") << "logs/none.kvl"
                                      << "logs";
    }

    void setOpenDir()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expectedRelative);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("logs")));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("logs/flight.log")), "x"));
        config().setOpenDir(dir.filePath(relative));
        QCOMPARE(config().openDir, dir.filePath(expectedRelative));
    }

    // The setter stores even 10 and -3 as they are; the lower limits of 200 and 150 apply when a
    // file is loaded.
    void setBitmapExportTakesAnySize()
    {
        config().setBitmapExport(QStringLiteral("/a.png"), 10, -3);
        QCOMPARE(config().bmpExportPath, QStringLiteral("/a.png"));
        QCOMPARE(config().bmpExportWidth, 10);
        QCOMPARE(config().bmpExportHeight, -3);
    }

    // The two codes differ for some languages: for updates, Italian and Polish fall back to "en",
    // while the current language stays "it" and "pl". Czech is "cz" in both, not the "cs" of the
    // locale.
    void languageCodes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("updates");
        QTest::addColumn<QString>("current");
        QTest::newRow("Italian") << "it_IT"
                                 << "en"
                                 << "it";
        QTest::newRow("Czech") << "cs_CZ"
                               << "cz"
                               << "cz";
        QTest::newRow("German") << "de_AT"
                                << "de"
                                << "de";
        QTest::newRow("French") << "fr_FR"
                                << "fr"
                                << "fr";
        QTest::newRow("English") << "en_GB"
                                 << "en"
                                 << "en";
        QTest::newRow("Polish") << "pl_PL"
                                << "en"
                                << "pl";
    }

    void languageCodes()
    {
        QFETCH(QString, locale);
        QFETCH(QString, updates);
        QFETCH(QString, current);
        QCOMPARE(AppConfig::updatesLanguageCode(QLocale(locale)), updates);
        // A default-constructed QLocale is a copy of the current default, which is restored below.
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        const QString code = AppConfig::currentLanguageCode();
        // Restored before the comparison, since a failing QCOMPARE returns from the test at once.
        QLocale::setDefault(previous);
        QCOMPARE(code, current);
    }

    // At process exit the services were handed to deleteLater after the event
    // loop had ended, so they were never released.
    void exitReleasesServicesInOrder()
    {
        // The order can only be seen when a whole run ends, so the test starts its own program
        // again. The variable VOLTRIM_EXIT_RECORD makes main() take the recording path and names
        // the file to write.
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("released.txt"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VOLTRIM_EXIT_RECORD"), record);
        // The child gets a data folder of its own, so that it does not open the database this
        // process is using.
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(60000));
        // A crash while the services are released would show here, even if the record were already
        // complete.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
            child.readAllStandardError().constData());
        // The released file worker ends its job first. Then the serial worker goes, with its
        // thread already stopped, followed by the thread, the database and the network.
        QCOMPARE(QString::fromUtf8(readFile(record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QStringList({ "released file worker ended", "worker (thread stopped)", "thread", "database",
                "network" }));
    }
};

namespace {

// A transmitter's file worker let go by its window while it still ends its
// job, which takes a while, as on a slow disk.
class EndingWorker : public AbstractFileWorker
{
public:
    explicit EndingWorker(std::function<void()> ended)
        : ended(std::move(ended))
    {
    }
    // Stopped here and not left to the base class: once this destructor has finished, the function
    // in "ended" is destroyed and work() no longer resolves to this class.
    ~EndingWorker() override { stop(); }

protected:
    void work() override
    {
        // The semaphore has no permits and nobody releases one, so the call simply waits out its
        // 300 ms. The note comes after that, which shows whether the exit waited for the job.
        QSemaphore slowDisk;
        slowDisk.tryAcquire(1, 300);
        ended();
    }

private:
    std::function<void()> ended;
};

// Child mode of exitReleasesServicesInOrder: notes which services are
// destroyed, in which order, when the run ends.
int recordRelease(QCoreApplication& app, const QString& recordPath)
{
    // Destroyed when this function returns, after the event loop has ended but while the
    // application object in main() still exists. That is the moment the notes are about.
    AppServices services;
    AppConfig& config = AppConfig::instance();
    // Opens and closes the file for each line, so what was noted stays on disk even if the run
    // breaks off later.
    auto note = [recordPath](const QByteArray& line) {
        QFile file(recordPath);
        if (file.open(QIODevice::Append))
            file.write(line + '\n');
    };
    auto* released = new EndingWorker([note] { note("released file worker ended"); });
    released->start();
    // The worker is let go while its 300 ms are still running; the pointer is not used after this.
    AbstractFileWorker::release(released);
    QThread* thread = config.serialThread;
    // The handlers run while "services" is being destroyed, when the locals declared after it,
    // "note" and "thread" among them, are already gone. They must therefore hold copies, not
    // references.
    QObject::connect(config.serial, &QObject::destroyed, [note, thread] {
        note(thread->isRunning() ? "worker (thread running)" : "worker (thread stopped)");
    });
    QObject::connect(thread, &QObject::destroyed, [note] { note("thread"); });
    QObject::connect(config.database, &QObject::destroyed, [note] { note("database"); });
    QObject::connect(config.network, &QObject::destroyed, [note] { note("network"); });
    // quit() has no effect before the event loop runs; the timer calls it on the loop's first
    // turn, well before the file worker is done.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString recordPath = qEnvironmentVariable("VOLTRIM_EXIT_RECORD");
    // Decided before the test object exists, so that the child runs no tests and starts no further
    // child.
    if (!recordPath.isEmpty())
        return recordRelease(app, recordPath);
    // Declared after the application object, so the services it holds are destroyed while that
    // object still exists.
    TestAppConfig test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appconfig.moc"
