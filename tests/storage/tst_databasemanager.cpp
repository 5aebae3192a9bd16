/*
 * Runs DatabaseManager against real SQLite files and checks what ends up in the file, in the
 * application log and in the answers to the caller. init() gives each data row a fresh folder and
 * log; a test then prepares data.sqlite through a Fixture connection or openComplete(), acts
 * through the manager, and reads the result back through a second connection and logTails().
 * Scopes carry meaning here: a manager must usually be destroyed before the closed file is
 * inspected, and a Fixture that stays open counts as another program holding the file. Threads are
 * joined before their results are read, and cleanup() fails a test that leaves a database
 * connection behind.
 */
#include "core/Logger.h"
#include "storage/DatabaseManager.h"
#include "storage/ModelFolderTree.h"
#include "tests/core/WarningRecorder.h"
#include "tests/storage/LibraryFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <ctime>
#include <memory>
#include <optional>

namespace {

// The library schema, statement by statement, as the program must create it.
const QMap<QString, QString> schema {
    { "sensors",
        "create table IF NOT EXISTS sensors (id integer not null, param integer not null, label "
        "varchar (20), unit varchar (8), unitConversion varchar (8),defaultMin real,defaultMax "
        "real,defaultColor int,updated int not null default 0,primary key (id,param));" },
    { "layouts",
        "create table IF NOT EXISTS layouts (id integer not null, name text not null COLLATE NOCASE, "
        "description text not null, screenshot blob,data blob,dateCreated datetime,primary key (id));" },
    { "models",
        "create table IF NOT EXISTS models (id integer not null, filename text not null, name text "
        "not null COLLATE NOCASE, rx1 integer not null, rx2 integer not null, description text not "
        "null, screenshot blob,data blob,layout blob,dateCreated datetime,dateModified "
        "datetime,primary key (id));" },
    { "folders",
        "create table IF NOT EXISTS folders (id integer not null, parentId integer null REFERENCES "
        "folders(id) ON DELETE CASCADE, modelId integer not null REFERENCES models(id) ON DELETE "
        "CASCADE, name text not null COLLATE NOCASE, primary key (id) );" },
    { "logs",
        "create table IF NOT EXISTS logs (id integer not null, modelId integer null REFERENCES "
        "models(id) ON DELETE CASCADE,folderId integer null REFERENCES folders(id) ON DELETE "
        "CASCADE, filename text not null COLLATE NOCASE, dateCreated datetime,lengthms integer not "
        "null, comment text not null, data blob, primary key (id) );" },
    { "comments",
        "create table IF NOT EXISTS comments (id integer not null, logId integer not null REFERENCES "
        "logs(id) ON DELETE CASCADE,timems integer not null, type integer not null, code integer not "
        "null, comment text not null, primary key (id) );" },
    { "backups",
        "create table IF NOT EXISTS backups (id integer not null, hwid integer not null, name text "
        "not null COLLATE NOCASE, description text, dateCreated datetime not null, size integer not "
        "null, fileList blob not null, data blob not null, primary key (id) );" },
};

// The sensors table of files written before 0.5.4.
const QString oldSensors
    = "create table IF NOT EXISTS sensors (id integer not null, param integer not null, label "
      "varchar (20), unit varchar (8), unitConversion varchar (8),defaultMin real,defaultMax "
      "real,defaultColor int,primary key (id,param));";

// A connection of the test's own to a database file, to prepare and inspect
// files independently of the manager.
class Fixture
{
public:
    // The counter gives each instance its own connection name, "fixture-1", "fixture-2" and so on,
    // so that several can be open at once; adding a connection under a name in use would replace
    // the first. The counter is a plain int: tests that make a Fixture on another thread wait on a
    // semaphore until it exists before they go on.
    explicit Fixture(const QString& path)
        : name(QStringLiteral("fixture-%1").arg(++count))
    {
        // This handle is local, so that nothing but Qt's own registry refers to the connection
        // once the constructor is done. The other methods fetch it again by name, which lets the
        // destructor remove it without a handle still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        // SQLite keeps this setting per connection and leaves it off unless asked. With it on, the
        // rows a test inserts must respect the references: a log of model 3 needs model 3 to be
        // there first.
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    // Removing the connection closes it, which also rolls back a transaction left open by BEGIN.
    // The queries of exec() and column() are locals of those methods, so none is alive here to
    // keep the connection in use.
    ~Fixture() { QSqlDatabase::removeDatabase(name); }

    // Binds the values to the question marks from left to right and runs one statement. A failure
    // is printed with the driver's text and returned as false, so callers wrap the call in
    // QVERIFY. The query ends with the method, so a finished statement keeps no lock on the file.
    bool exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(QSqlDatabase::database(name));
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        const bool ok = query.exec();
        if (!ok)
            qWarning() << sql << query.lastError().text();
        return ok;
    }
    // The first column of every row.
    QVariantList column(const QString& sql, const QVariantList& values = {})
    {
        QVariantList result;
        QSqlQuery query(QSqlDatabase::database(name));
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        query.exec();
        while (query.next())
            result.append(query.value(0));
        return result;
    }
    // Reads the rows to the end through column() and keeps the first, so no half-read cursor stays
    // behind to hold a read lock. Without a row the result is an invalid QVariant, which toInt()
    // turns into 0 and toString() into an empty string.
    QVariant value(const QString& sql, const QVariantList& values = {})
    {
        return column(sql, values).value(0);
    }

private:
    static inline int count = 0;
    QString name;
};

// One colour throughout, so a single pixel tells whether the right picture came back. The tests
// look at (0,0), (1,1) and (2,2); with 4 x 3 pixels, y = 2 is already the last row.
QPixmap filledPixmap(QColor color)
{
    QPixmap pixmap(4, 3);
    pixmap.fill(color);
    return pixmap;
}

// Names the format instead of letting Qt detect it: bytes of another kind give a null image, so a
// matching colour also shows that the stored blob is a PNG.
QImage pngImage(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes, "PNG");
    return image;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot before the suffix, which then runs once per row, with init() before
// and cleanup() after each run.
class TestDatabaseManager : public QObject
{
    Q_OBJECT

private:
    // Holds the database and the log of the current run. It must outlive whatever uses files in
    // it, which is why cleanup() drops it last.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Logger> logger;
    QMap<QString, QString> referenceSql; // table -> text SQLite keeps for the exact statements
    // What SQLite keeps for the sensors table without the column "updated". startUp() uses it to
    // check that opening an old file leaves that table as it was.
    QString referenceOldSensorsSql;

    QString dbPath() const { return dir->filePath(QStringLiteral("data.sqlite")); }
    QString logPath() const { return dir->filePath(QStringLiteral("Application.log")); }

    // Returns what follows the time stamp of each log line, so that tests can compare text without
    // knowing the clock. The stamp takes 10 + 3 + 8 = 21 characters, so a tail starts with the
    // blank after it, as in " | System ... Database update to 0.5.4". Lines starting with '#' and
    // lines with nothing after the stamp are left out.
    QStringList logTails() const
    {
        QFile file(logPath());
        file.open(QIODevice::ReadOnly);
        QStringList tails;
        // Drop the time stamp "dd.MM.yyyy | hh:mm:ss" of each line.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (line.size() > 21 && !line.startsWith(QLatin1Char('#')))
                tails.append(line.mid(21));
        return tails;
    }

    // Makes tables without the manager, so that the file looks as an earlier run left it. A name
    // from the schema gets its exact statement, "old sensors" the table without the column
    // "updated", and another name, such as "notes", a table with one integer column "a".
    void createTables(const QStringList& tables)
    {
        Fixture fixture(dbPath());
        for (const QString& table : tables) {
            if (table == QLatin1String("old sensors"))
                QVERIFY(fixture.exec(oldSensors));
            else if (schema.contains(table))
                QVERIFY(fixture.exec(schema.value(table)));
            else
                QVERIFY(fixture.exec(QStringLiteral("create table %1 (a integer)").arg(table)));
        }
    }

    // A manager on a fresh file holding the whole schema.
    std::unique_ptr<DatabaseManager> openComplete()
    {
        // Also serves on a file that a test has already filled: the journal tests reopen theirs
        // this way and expect the row "Kept" to be there still. A null result means that opening
        // or setting up failed, so callers check the pointer before using it.
        auto db = std::make_unique<DatabaseManager>();
        if (!db->open(dbPath()) || !db->initDatabase())
            return nullptr;
        return db;
    }

    // A manager on a fresh file holding the whole schema and what the statement adds.
    std::unique_ptr<DatabaseManager> openCompleteWith(
        const QString& statement, const QVariantList& values = {})
    {
        // The manager comes first because the statement needs its tables, and it stays open while
        // the fixture writes. Since the manager is returned, a caller that only tests the result,
        // as QVERIFY(openCompleteWith(...)) does, destroys it at the end of that line and so
        // leaves a properly closed file with the row in it.
        auto db = openComplete();
        Fixture fixture(dbPath());
        return db && fixture.exec(statement, values) ? std::move(db) : nullptr;
    }

    // What a program killed while it had the library open leaves: the file
    // without its last commit, which only the write-ahead log beside it holds.
    bool leaveCrashedLog()
    {
        // The live file has a name of its own. data.sqlite is then only ever a copy without a
        // connection, which is how a killed program leaves it.
        const QString running = dir->filePath(QStringLiteral("running.sqlite"));
        Fixture program(running);
        // The tables are created in the order of their names, so "comments" comes before the
        // "logs" it refers to. SQLite accepts that, since it looks up a referenced table only when
        // rows are written.
        for (const QString& statement : schema) {
            if (!program.exec(statement))
                return false;
        }
        // The order makes the crash. The tables are written before the switch to the log and so
        // are in the main file; with automatic checkpoints off, the insert stays in the "-wal"
        // file. Both are copied while the connection is open, because closing the last one would
        // move the log into the file and delete it. The "-shm" file is not copied: SQLite rebuilds
        // it from the log.
        return program.value(QStringLiteral("PRAGMA journal_mode = WAL")).toString() == QLatin1String("wal")
            && program.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"))
            && program.exec(QStringLiteral(
                "insert into models (filename,name,rx1,rx2,description) values ('','Kept',0,0,'')"))
            && QFile::copy(running, dbPath())
            && QFile::copy(running + QStringLiteral("-wal"), dbPath() + QStringLiteral("-wal"));
    }

private slots:
    void initTestCase()
    {
        // Far from UTC, so that a date read in the wrong zone is hours off.
        qputenv("TZ", "Asia/Kathmandu");
        // Makes the C library take up the new zone now. Kathmandu is 5 h 45 min ahead of UTC.
        tzset();

        // Declared before the fixture, so it is destroyed after it: the connection is closed by
        // the time the folder is deleted.
        QTemporaryDir referenceDir;
        const QString path = referenceDir.filePath(QStringLiteral("reference.sqlite"));
        Fixture fixture(path);
        for (const QString& statement : schema)
            QVERIFY(fixture.exec(statement));
        // SQLite does not keep a create statement word for word; it drops "IF NOT EXISTS", for
        // one. The expected text is therefore read back from a file made with the same statements
        // instead of being compared with the constants above.
        const QVariantList names = fixture.column(
            QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        for (const QVariant& name : names)
            referenceSql.insert(name.toString(),
                fixture.value(QStringLiteral("select sql from sqlite_master where name = ?"), { name })
                    .toString());
        // Must come after the loop, which has by then noted the text of the current sensors table.
        // The old form takes the same name, so the current one has to go first.
        QVERIFY(fixture.exec(QStringLiteral("drop table sensors")));
        QVERIFY(fixture.exec(oldSensors));
        referenceOldSensorsSql
            = fixture.value(QStringLiteral("select sql from sqlite_master where name = 'sensors'"))
                  .toString();
        // One entry for each table of the schema, and none for a table that SQLite might have
        // added for itself.
        QCOMPARE(referenceSql.size(), 7);
    }

    // The folder is made first because the log's path lies in it. From here on the program's code
    // logs into this run's file, which is what lets logTails() speak for one run alone.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        logger = std::make_unique<Logger>(logPath());
        appLogger = logger.get();
    }

    // Undoes init() in reverse: the global pointer is cleared before the logger it points to is
    // destroyed, and the folder goes last. The locals of the test are gone by now, so a name still
    // in the list of connections was left behind by a manager, a fixture or a thread of this very
    // run.
    void cleanup()
    {
        appLogger = nullptr;
        logger.reset();
        dir.reset();
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
    }

    void startUp_data()
    {
        // "tables" is what createTables() puts into the file beforehand; an empty list means that
        // no file exists.
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<bool>("reinitialised");
        // SQLite fixes this mode when the first table is made. A file the manager creates itself
        // has 1, while the files prepared by a fixture keep SQLite's default of 0, whatever the
        // manager does to them later.
        QTest::addColumn<int>("autoVacuum");
        const QStringList all = schema.keys();
        QStringList withoutComments = all;
        withoutComments.removeOne(QStringLiteral("comments"));
        QStringList old = all;
        // The anchors restrict the replacement to the entry that is exactly "sensors". The new
        // entry is the marker that createTables() knows.
        old.replaceInStrings(QRegularExpression(QStringLiteral("^sensors$")), QStringLiteral("old sensors"));

        // The set-up runs when the names of the tables differ from the schema's, be it a table too
        // few or one too many. The old sensors table has the right name, so that file counts as
        // complete; its missing column is left to updateDatabase().
        QTest::newRow("new file") << QStringList() << true << 1;
        QTest::newRow("complete") << all << false << 0;
        QTest::newRow("comments missing") << withoutComments << true << 0;
        QTest::newRow("extra table") << (all + QStringList { QStringLiteral("notes") }) << true << 0;
        QTest::newRow("before 0.5.4") << old << false << 0;
    }

    void startUp()
    {
        QFETCH(QStringList, tables);
        QFETCH(bool, reinitialised);
        QFETCH(int, autoVacuum);
        if (!tables.isEmpty()) {
            createTables(tables);
            Fixture fixture(dbPath());
            // A row from before the start. Found again at the end, it shows that setting the
            // library up anew adds what is missing and keeps what is there.
            QVERIFY(fixture.exec(QStringLiteral("insert into models (filename,name,rx1,rx2,description) "
                                                "values ('f','Kept',1,2,'d')")));
        }

        {
            // The block closes the manager before the file is inspected. The query on the default
            // connection, which is the manager's, is declared after it and so is gone before the
            // manager removes that connection.
            DatabaseManager db;
            QVERIFY(db.open(dbPath()));
            QVERIFY(db.initDatabase());
            QCOMPARE(db.lastError().type(), QSqlError::NoError);
            QSqlQuery pragma(QSqlDatabase::database());
            QVERIFY(pragma.exec(QStringLiteral("PRAGMA foreign_keys")) && pragma.next());
            QCOMPARE(pragma.value(0).toInt(), 1);
        }

        QCOMPARE(logTails().contains(QStringLiteral(" ... The library is set up anew")), reinitialised);
        QVERIFY(!logTails().join(QString()).contains(QStringLiteral("System")));

        Fixture fixture(dbPath());
        QCOMPARE(fixture.value(QStringLiteral("PRAGMA auto_vacuum")).toInt(), autoVacuum);
        // A table unknown to the schema must survive the start, so "notes" is expected beside the
        // seven when the row put it there.
        QStringList expectedTables = schema.keys();
        if (tables.contains(QStringLiteral("notes")))
            expectedTables.append(QStringLiteral("notes"));
        expectedTables.sort();
        QStringList found;
        for (const QVariant& name : fixture.column(
                 QStringLiteral("select name from sqlite_master where type = 'table' order by name")))
            found.append(name.toString());
        QCOMPARE(found, expectedTables);
        for (const QString& table : schema.keys()) {
            // A start by itself does not touch an old sensors table: its text must still be the
            // one without the ninth column.
            const QString expected = tables.contains(QStringLiteral("old sensors")) && table == "sensors"
                ? referenceOldSensorsSql
                : referenceSql.value(table);
            QCOMPARE(fixture.value(QStringLiteral("select sql from sqlite_master where name = ?"), { table })
                         .toString(),
                expected);
        }
        if (!tables.isEmpty())
            QCOMPARE(
                fixture.value(QStringLiteral("select name from models")).toString(), QStringLiteral("Kept"));
    }

    void failedCreationStopsAndIsLogged()
    {
        // An index that takes the name of a table makes its creation fail.
        createTables({ QStringLiteral("notes") });
        {
            // Tables and indexes share one set of names in SQLite, and "IF NOT EXISTS" excuses
            // only a table or view of that name. The index "comments" thus makes the creation of
            // the table "comments" fail.
            Fixture fixture(dbPath());
            QVERIFY(fixture.exec(QStringLiteral("create index comments on notes(a)")));
        }
        {
            // After the failure the manager offers no models, so nothing can show a library that
            // is only half there.
            DatabaseManager db;
            QVERIFY(db.open(dbPath()));
            QVERIFY(!db.initDatabase());
            QCOMPARE(db.modelTableModel(), nullptr);
            QCOMPARE(db.treeModel(), nullptr);
        }
        // The announcement comes first, then the one error naming "comments". The tables found
        // below were made before it, and creation stopped there.
        const QStringList tails = logTails();
        QCOMPARE(tails.value(0), QStringLiteral(" ... The library is set up anew"));
        QVERIFY2(tails.value(1).startsWith(QStringLiteral(" | System ... ")), qPrintable(tails.value(1)));
        QVERIFY(tails.value(1).contains(QStringLiteral("comments")));
        Fixture fixture(dbPath());
        const QVariantList tables = fixture.column(
            QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        QCOMPARE(tables,
            QVariantList(
                { "folders", "layouts", "logs", "models", "notes", "sensors" })); // backups never tried
    }

    void unusableFile_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("opens");
        // SQLite creates a missing file but not a missing folder, so here open() itself fails. The
        // 4096 bytes of 'x' do open, because SQLite reads a file's header only with the first
        // statement; that failure is left to initDatabase().
        QTest::newRow("folder missing") << "missing/data.sqlite" << QByteArray() << false;
        QTest::newRow("not a database") << "data.sqlite" << QByteArray(4096, 'x') << true;
    }

    void unusableFile()
    {
        QFETCH(QString, relativePath);
        QFETCH(QByteArray, content);
        QFETCH(bool, opens);
        const QString path = dir->filePath(relativePath);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        DatabaseManager db;
        QCOMPARE(db.open(path), opens);
        // Called even where open() has failed, and must then answer false. The calls below rely on
        // the same rule: on an unusable library they report failure, a record with id 0 or an
        // empty list.
        QVERIFY(!db.initDatabase());
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("missing"))));
        // Every operation fails quietly.
        SensorDefaults sensor(1, 1, QStringLiteral("Volt"), QStringLiteral("V"));
        QVERIFY(!db.insertSensor(sensor));
        QVERIFY(!db.getSensor(1, 1, sensor));
        QCOMPARE(db.getModel(1).id, 0);
        QVERIFY(db.getModels().isEmpty());
        QVERIFY(!db.insertLayout(filledPixmap(Qt::red), "{}", QStringLiteral("L"), QString()));
        QVERIFY(!db.insertBackup(674, QStringLiteral("B"), QString(), { QStringLiteral("a") }, "zip"));
        QVERIFY(db.getBackupFileList(1).isEmpty());
        QVERIFY(!db.logExists(1));
    }

    void update_data()
    {
        QTest::addColumn<QString>("sensorsTable");
        QTest::addColumn<QVersionNumber>("version");
        QTest::addColumn<bool>("heldByAnother");
        QTest::addColumn<bool>("result");
        // Says whether an update was tried at all, not whether it worked: the row with another
        // program writing has it true although the result is false. A version of 0.0.0 stands for
        // settings without one, and there the table itself decides: the column is added if it is
        // missing and left alone if it is there.
        QTest::addColumn<bool>("logged");
        QTest::newRow("0.5.3 adds the column")
            << "old sensors" << QVersionNumber(0, 5, 3) << false << true << true;
        QTest::newRow("no version adds the column")
            << "old sensors" << QVersionNumber(0, 0, 0) << false << true << true;
        // A library made at this start, with settings of no version.
        QTest::newRow("column already there")
            << "sensors" << QVersionNumber(0, 0, 0) << false << true << false;
        QTest::newRow("0.5.4 leaves it")
            << "old sensors" << QVersionNumber(0, 5, 4) << false << true << false;
        QTest::newRow("1.1.0 leaves it") << "sensors" << QVersionNumber(1, 1, 0) << false << true << false;
        QTest::newRow("another program writing")
            << "old sensors" << QVersionNumber(0, 5, 3) << true << false << true;
    }

    void update()
    {
        QFETCH(QString, sensorsTable);
        QFETCH(QVersionNumber, version);
        QFETCH(bool, heldByAnother);
        QFETCH(bool, result);
        QFETCH(bool, logged);
        QStringList tables = schema.keys();
        tables.removeOne(QStringLiteral("sensors"));
        // The whole schema, but with the sensors table in the form this row asks for. The names
        // match in both cases, so initDatabase() changes nothing and the column depends on
        // updateDatabase() alone.
        createTables(tables + QStringList { sensorsTable });
        {
            Fixture fixture(dbPath());
            QVERIFY(fixture.exec(
                QStringLiteral("insert into sensors (id,param,label,unit) values (7,1,'Old','V')")));
        }
        const bool hadColumn = sensorsTable == QLatin1String("sensors");
        {
            DatabaseManager db;
            QVERIFY(db.open(dbPath()) && db.initDatabase());
            QString failure;
            {
                // Holds the file's write lock past the manager's wait for it.
                Fixture writer(dbPath());
                // BEGIN IMMEDIATE takes the write lock without changing anything, so the ROLLBACK
                // afterwards leaves the file as it was and the checks below see the work of
                // updateDatabase() alone.
                if (heldByAnother)
                    QVERIFY(writer.exec(QStringLiteral("BEGIN IMMEDIATE")));
                QCOMPARE(db.updateDatabase(version, &failure), result);
                if (heldByAnother)
                    QVERIFY(writer.exec(QStringLiteral("ROLLBACK")));
            }
            // In the user's words; SQLite's own are in the application log.
            QVERIFY2(!failure.contains(QStringLiteral("locked")), qPrintable(failure));
            QCOMPARE(failure.startsWith(QStringLiteral("Another program is writing the library")), heldByAnother);
            SensorDefaults out;
            // Works out whether the table has nine columns by now. For 0.5.3 it had none before,
            // but the update was tried and worked: true. With another program writing it was tried
            // and failed: false, so the insert below is refused. Reading must work either way,
            // with "updated" false where the column does not exist.
            const bool columnNow = hadColumn || (logged && result);
            QCOMPARE(db.getSensor(7, 1, out), true);
            QCOMPARE(out.label, QStringLiteral("Old"));
            QCOMPARE(out.updated, false);
            // Inserting needs the ninth column.
            QCOMPARE(
                db.insertSensor(SensorDefaults(8, 1, QStringLiteral("New"), QStringLiteral("A"))), columnNow);
        }
        QStringList tails = logTails();
        // The update leaves its line in the log when it is tried, even if it then fails.
        QCOMPARE(tails.contains(QStringLiteral(" | System ... Database update to 0.5.4")), logged);
        // An insert that the file without the column refused is said too.
        const QStringList refusals = tails.filter(
            QRegularExpression(QStringLiteral("^ \\| System \\.\\.\\. Library statement failed: "
                                              "insert or ignore into sensors .*8 columns but 9 values.*$")));
        QCOMPARE(refusals.size(), hadColumn || (logged && result) ? 0 : 1);
        // Taken out so that the count below covers the update alone. For "0.5.4 leaves it", the
        // one line about the refused insert is removed and none remains; a failed update leaves
        // two, its announcement and the error.
        for (const QString& refusal : refusals)
            tails.removeOne(refusal);
        // A failed update also logs the error text.
        QCOMPARE(tails.size(), logged ? (result ? 1 : 2) : 0);
    }

    void sensorRoundTrip_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("color");
        // The values sit at the edges of their types. 0xFFFFFFFF and 0x80000000 do not fit a
        // signed 32-bit integer and must come back unchanged from SQLite, whose integers are
        // wider; 255 is the highest parameter a uint8_t can hold. The row with id 0 can be
        // inserted but not updated.
        QTest::newRow("plain") << 0x00010002u << 3 << 0xFF102030u;
        QTest::newRow("highest id and param") << 0xFFFFFFFFu << 255 << 0x80000000u;
        QTest::newRow("device id 0, parameter 5") << 0u << 5 << 0u;
        QTest::newRow("device entry") << 0x12345678u << 0 << 0x7FFFFFFFu;
    }

    void sensorRoundTrip()
    {
        QFETCH(uint, id);
        QFETCH(int, param);
        QFETCH(uint, color);
        auto db = openComplete();
        QVERIFY(db);
        SensorDefaults sensor(id, uint8_t(param), QStringLiteral("Höhe"), QStringLiteral("m"));
        QVERIFY(db->insertSensor(sensor));
        SensorDefaults out;
        QVERIFY(db->getSensor(id, uint8_t(param), out));
        QCOMPARE(out.id, id);
        QCOMPARE(int(out.param), param);
        QCOMPARE(out.label, QStringLiteral("Höhe"));
        QCOMPARE(out.unit, QStringLiteral("m"));
        QCOMPARE(out.unitConversion, QString());
        // An insert stores no colour and no unit conversion and leaves the row marked as not
        // updated. These come only with updateSensor(), which also sets "updated".
        QCOMPARE(out.defaultColor, 0u);
        QCOMPARE(out.updated, false);

        sensor.unitConversion = QStringLiteral("ft");
        sensor.defaultMin = -12.5;
        sensor.defaultMax = 1e6;
        sensor.defaultColor = color;
        // Id 0 is refused for updates even with parameter 5, though the insert above took it. For
        // the other rows the update has to store the limits exactly; -12.5 and 1e6 have exact
        // binary forms, so plain comparison works.
        QCOMPARE(db->updateSensor(sensor), id != 0);
        if (id == 0) // updates refuse device id 0 whatever the parameter
            return;
        QVERIFY(db->getSensor(id, uint8_t(param), out));
        QCOMPARE(out.unitConversion, QStringLiteral("ft"));
        QCOMPARE(out.defaultMin, -12.5);
        QCOMPARE(out.defaultMax, 1e6);
        QCOMPARE(out.defaultColor, color);
        QCOMPARE(out.updated, true);

        // A second insert keeps what the user stored.
        QVERIFY(db->insertSensor(
            SensorDefaults(id, uint8_t(param), QStringLiteral("Other"), QStringLiteral("x"))));
        QVERIFY(db->getSensor(id, uint8_t(param), out));
        QCOMPARE(out.label, QStringLiteral("Höhe"));
        QCOMPARE(out.defaultColor, color);
        QCOMPARE(out.updated, true);
    }

    void sensorRefusals()
    {
        auto db = openComplete();
        QVERIFY(db);
        // Id 0 is refused only together with parameter 0; sensorRoundTrip() inserts id 0 with
        // parameter 5. The next two lines show that an empty label is refused by insert and update
        // alike.
        QVERIFY(!db->insertSensor(SensorDefaults(0, 0, QStringLiteral("Nothing"), QString())));
        QVERIFY(!db->insertSensor(SensorDefaults(4, 1, QString(), QStringLiteral("V"))));
        QVERIFY(!db->updateSensor(SensorDefaults(4, 1, QString(), QStringLiteral("V"))));
        // Updating a row that is not there is no error.
        QVERIFY(db->updateSensor(SensorDefaults(4, 1, QStringLiteral("Volt"), QStringLiteral("V"))));

        // Filled beforehand to show that a lookup without a result leaves the caller's object as
        // it was, so defaults set by the caller survive.
        SensorDefaults out(9, 9, QStringLiteral("Before"), QStringLiteral("u"));
        out.defaultMax = 3;
        QVERIFY(!db->getSensor(4, 1, out));
        QCOMPARE(out.id, 9u);
        QCOMPARE(out.label, QStringLiteral("Before"));
        QCOMPARE(out.defaultMax, 3.0);

        QVERIFY(db->insertSensor(SensorDefaults(4, 1, QStringLiteral("Volt"), QStringLiteral("V"))));
        QVERIFY(db->insertSensor(SensorDefaults(4, 2, QStringLiteral("Amp"), QStringLiteral("A"))));
        db->deleteSensors();
        QVERIFY(!db->getSensor(4, 1, out));
        QVERIFY(!db->getSensor(4, 2, out));
    }

    void logs()
    {
        auto db = openComplete();
        QVERIFY(db);
        const QDateTime flight(QDate(2023, 6, 1), QTime(14, 30, 5));
        {
            // Prepares four kinds of row: 10 and 11 get their data below, 12 stays without data,
            // and 13 has no model and holds bytes that qCompress() did not write. Model 3 must be
            // inserted first, since the logs refer to it.
            Fixture fixture(dbPath());
            QVERIFY(fixture.exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description) "
                                                "values (3,'f','M',0,0,'')")));
            for (int id : { 10, 11, 12 })
                QVERIFY(fixture.exec(QStringLiteral("insert into logs (id,modelId,filename,lengthms,comment) "
                                                    "values (?,3,'log',0,'')"),
                    { id }));
            QVERIFY(fixture.exec(QStringLiteral("insert into logs (id,filename,lengthms,comment,data) "
                                                "values (13,'broken',0,'',?)"),
                { QByteArray("not compressed at all") }));
        }
        const QByteArray text = "# Title\n# Description\n123;4;5\n";
        // The length of 123456789012 ms does not fit 32 bits and so checks that it is carried as a
        // 64-bit value the whole way. Log 11 gets the same date as log 10, for the search by date
        // below.
        QVERIFY(db->updateLog(10, QStringLiteral("first"), flight, text, 123456789012LL));
        QVERIFY(db->updateLog(11, QStringLiteral("same time"), flight, "x", 1));

        QDateTime date;
        int modelId = -1;
        QCOMPARE(db->getLogData(10, &date, &modelId), text);
        QCOMPARE(date, flight);
        QCOMPARE(modelId, 3);
        QCOMPARE(db->getLogData(10), text);
        {
            Fixture fixture(dbPath());
            // The stored form is that of qCompress(): four bytes with the length of the text,
            // highest byte first, then the zlib stream. The text here has 30 bytes, so the data
            // begins with 00 00 00 1E.
            const QByteArray stored
                = fixture.value(QStringLiteral("select data from logs where id = 10")).toByteArray();
            QCOMPARE(qFromBigEndian<quint32>(stored.constData()), quint32(text.size()));
            QCOMPARE(qUncompress(stored), text);
            QCOMPARE(fixture.value(QStringLiteral("select lengthms from logs where id = 10")).toLongLong(),
                123456789012LL);
            QCOMPARE(fixture.value(QStringLiteral("select comment from logs where id = 10")).toString(),
                QStringLiteral("first"));
        }

        // A row never filled, a row with foreign bytes and a missing row.
        date = QDateTime();
        QCOMPARE(db->getLogData(12, &date), QByteArray());
        QCOMPARE(db->getLogData(13), QByteArray());
        // Set to a value that no row has: for a missing log the caller's variable must keep it.
        modelId = 77;
        QCOMPARE(db->getLogData(99, &date, &modelId), QByteArray());
        QCOMPARE(modelId, 77);

        QVERIFY(db->logExists(12));
        QVERIFY(!db->logExists(99));
        QCOMPARE(db->getLogModelId(10), 3);
        // A log without a model and a log that does not exist both give 0, so 0 cannot serve as
        // the id of a model.
        QCOMPARE(db->getLogModelId(13), 0);
        QCOMPARE(db->getLogModelId(99), 0);
        // The date must match to the second: both logs of that moment are found, and one second
        // later finds none. Rows 12 and 13 have no date and do not turn up either.
        QCOMPARE(db->getLogIdsByDate(flight), QVector<int>({ 10, 11 }));
        QCOMPARE(db->getLogIdsByDate(flight.addSecs(1)), QVector<int>());
    }

    void damagedStoredData_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("text"); // what reads back
        QByteArray raised = qCompress(QByteArray(4096, 'a'));
        // Overwrites the length at the front of valid data. Deflate gains at most a factor of
        // 1032, so the claim is one byte more than the stream could ever give: for a stream of 20
        // bytes, 20 * 1032 + 1 = 20641. The first four bytes are the length itself and do not
        // count.
        qToBigEndian<quint32>(quint32(raised.size() - 4) * 1032 + 1, raised.data());
        // 1 << 22 is 4 MB of zeros, which pack nearly as tightly as deflate can. The row guards
        // the other side: a check of the length against the packed size must not turn away such
        // honest data.
        const QByteArray zeros(1 << 22, '\0');
        QTest::newRow("text whose first bytes read as 1.8 GB")
            << QByteArray("not compressed at all") << QByteArray();
        QTest::newRow("a length no deflate stream reaches") << raised << QByteArray();
        QTest::newRow("packed as tightly as deflate packs") << qCompress(zeros, 9) << zeros;
    }

    // Fault: Qt reserved the length that the first four bytes of damaged data
    // gave, up to 2 GB, before it found that the rest did not inflate to it.
    void damagedStoredData()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, text);
        auto db = openCompleteWith(
            QStringLiteral("insert into logs (id,filename,lengthms,comment,data) values (1,'log',0,'',?)"),
            { stored });
        QVERIFY(db);
        // Made right before the read, so that it covers the read alone. qUncompress() prints a
        // warning for data it cannot inflate; damaged data must give an empty text without one.
        WarningRecorder recorder;
        QCOMPARE(db->getLogData(1), text);
        QCOMPARE(recorder.warnings, QStringList());
    }

    void exportLog_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("result");
        // QByteArray("") is empty but not null, which keeps "an empty file is written" apart from
        // "no file is written". A log that was never filled exports as an empty file; a log that
        // does not exist gives none.
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::newRow("stored text") << 1 << "out.log" << true << QByteArray("a;b\n");
        QTest::newRow("never filled") << 2 << "out.log" << true << QByteArray("");
        QTest::newRow("no such row") << 99 << "out.log" << false << QByteArray();
        QTest::newRow("folder missing") << 1 << "missing/out.log" << false << QByteArray();
    }

    void exportLog()
    {
        QFETCH(int, id);
        QFETCH(QString, target);
        QFETCH(bool, result);
        QFETCH(QByteArray, content);
        auto db = openCompleteWith(QStringLiteral(
            "insert into logs (id,filename,lengthms,comment) values (1,'a',0,''),(2,'b',0,'')"));
        QVERIFY(db);
        QVERIFY(db->updateLog(1, QString(), QDateTime(), "a;b\n", 0));
        const QString path = dir->filePath(target);
        // The file is checked in the failing rows as well: an export that returns false must not
        // leave a file behind.
        QCOMPARE(db->exportLogData(id, path), result);
        QFile file(path);
        QCOMPARE(file.exists(), !content.isNull());
        if (!content.isNull()) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
    }

    void models()
    {
        auto db = openComplete();
        QVERIFY(db);
        QCOMPARE(db->getModel(1).id, 0);
        QVERIFY(db->getModels().isEmpty());
        {
            Fixture fixture(dbPath());
            // The four rows differ in how usable they are: the first is complete, the second has a
            // picture that cannot be decoded, the third has NULL in its last three columns, and
            // the fourth has text in a number column.
            const QString insert = QStringLiteral("insert into models (id,filename,name,rx1,rx2,description,"
                                                  "screenshot,data,layout) values (?,?,?,?,?,?,?,?,?)");
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            filledPixmap(Qt::green).save(&png, "PNG");
            QVERIFY(fixture.exec(
                insert, { 1, "b.mdl", "beta", 1, 2, "second", png.data(), QByteArray("\0\1", 2), "{}" }));
            QVERIFY(
                fixture.exec(insert, { 2, "a.mdl", "Alpha", 3, 4, "first", QByteArray("garbage"), {}, {} }));
            QVERIFY(fixture.exec(insert, { 3, "c.mdl", "charlie", 5, 6, "", {}, {}, {} }));
            // Not a number where the receiver field is: the row is unusable.
            QVERIFY(fixture.exec(insert, { 4, "d.mdl", "delta", "abc", 0, "", {}, {}, {} }));
        }

        // The list comes sorted by name. Row 4 is missing from it, because SQLite keeps "abc" as
        // text even in an integer column and the row cannot be read as a model; an undecodable
        // picture, by contrast, costs only the picture.
        const QVector<ModelData> models = db->getModels();
        QStringList names;
        for (const ModelData& model : models)
            names.append(model.name);
        QCOMPARE(names, QStringList({ "Alpha", "beta", "charlie" }));
        QVERIFY(models.at(0).screenshot.isNull()); // listed without its unreadable picture

        const ModelData beta = db->getModel(1);
        QCOMPARE(beta.id, 1);
        QCOMPARE(beta.filename, QStringLiteral("b.mdl"));
        QCOMPARE(beta.description, QStringLiteral("second"));
        QCOMPARE(beta.rx1, 1);
        QCOMPARE(beta.rx2, 2);
        // The length is given because the data starts with a zero byte, at which a plain literal
        // would end. It shows that the bytes are stored by length and not as a string.
        QCOMPARE(beta.data, QByteArray("\0\1", 2));
        QCOMPARE(beta.layout, QByteArray("{}"));
        QCOMPARE(beta.screenshot.toImage().pixelColor(1, 1), QColor(Qt::green));
        // Read singly, the unusable row looks like a missing one: a record with id 0.
        QCOMPARE(db->getModel(4).id, 0);

        // Starts from the record as read, so that the id stays right, and changes one field after
        // the other to see which of them updateModel() writes.
        ModelData changed = beta;
        changed.name = QStringLiteral("renamed");
        changed.rx1 = 10;
        changed.rx2 = 20;
        changed.data = "bytes";
        changed.layout = "{\"Main-Container\":{}}";
        changed.screenshot = filledPixmap(Qt::blue);
        QVERIFY(db->updateModel(changed));
        const ModelData read = db->getModel(1);
        QCOMPARE(read.name, QStringLiteral("beta")); // the name is not written
        QCOMPARE(read.rx1, 10);
        QCOMPARE(read.rx2, 20);
        QCOMPARE(read.data, QByteArray("bytes"));
        QCOMPARE(read.layout, changed.layout);
        QCOMPARE(read.screenshot.toImage().pixelColor(0, 0), QColor(Qt::blue));

        // An empty picture is stored as such and removes the old one; it does not mean "leave the
        // picture alone". The last check shows that id 0, the mark of an unread record, is
        // refused.
        changed.screenshot = QPixmap();
        QVERIFY(db->updateModel(changed));
        QVERIFY(db->getModel(1).screenshot.isNull());
        changed.id = 0;
        QVERIFY(!db->updateModel(changed));
    }

    // Dates the database sets itself were read in local time although they are UTC.
    void databaseDatesAreUtc()
    {
        auto db = openComplete();
        QVERIFY(db);
        {
            Fixture fixture(dbPath());
            QVERIFY(fixture.exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description) "
                                                "values (1,'','m',0,0,'')")));
        }
        // The fixture set no date, so the record starts without a valid one. updateModel() and
        // insertLayout() are given no time either, which means that the dates read below were set
        // while storing.
        ModelData model = db->getModel(1);
        QVERIFY(!model.dateModified.isValid());
        QVERIFY(db->updateModel(model));
        QVERIFY(db->insertLayout(filledPixmap(Qt::red), "{}", QStringLiteral("L"), QString()));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QDateTime modified = db->getModel(1).dateModified;
        const QDateTime created = db->getLayouts().value(0).dateCreated;
        // Checks the label and the moment. The label alone would pass for a local time wrongly
        // marked as UTC, but that lies 20700 s away, far outside the 120 s allowed for a slow
        // machine.
        for (const QDateTime& date : { modified, created }) {
            QCOMPARE(date.timeSpec(), Qt::UTC);
            QVERIFY2(qAbs(date.secsTo(now)) < 120, qPrintable(date.toString(Qt::ISODate)));
        }
    }

    void layouts()
    {
        auto db = openComplete();
        QVERIFY(db);
        // A layout needs a name; this one is refused and must not appear among the three listed
        // below.
        QVERIFY(!db->insertLayout(filledPixmap(Qt::red), "{}", QString(), QStringLiteral("no name")));
        QVERIFY(db->insertLayout(
            filledPixmap(Qt::red), "{\"a\":1}", QStringLiteral("zeta"), QStringLiteral("z")));
        // A null description was bound as NULL, which the column refuses.
        QVERIFY(db->insertLayout(filledPixmap(Qt::blue), "{}", QStringLiteral("Alpha"), QString()));
        QVERIFY(db->insertLayout(QPixmap(), "{}", QStringLiteral("beta"), QStringLiteral("no picture")));

        QVector<LayoutRecord> layouts = db->getLayouts();
        QCOMPARE(layouts.size(), 3); // the one without a picture is listed too, so it can be deleted
        // Sorted by name without regard to case, so the order is not that of insertion. The
        // description given as a null string reads back as an empty one.
        QCOMPARE(layouts.at(0).name, QStringLiteral("Alpha"));
        QCOMPARE(layouts.at(0).description, QStringLiteral(""));
        QCOMPARE(layouts.at(1).name, QStringLiteral("beta"));
        QVERIFY(layouts.at(1).screenshot.isNull());
        QCOMPARE(layouts.at(2).name, QStringLiteral("zeta"));
        QCOMPARE(layouts.at(2).description, QStringLiteral("z"));
        QCOMPARE(layouts.at(2).data, QByteArray("{\"a\":1}"));
        QCOMPARE(layouts.at(2).screenshot.toImage().pixelColor(2, 2), QColor(Qt::red));
        {
            Fixture fixture(dbPath());
            const QByteArray stored
                = fixture.value(QStringLiteral("select screenshot from layouts where name = 'zeta'"))
                      .toByteArray();
            QCOMPARE(pngImage(stored).pixelColor(0, 0), QColor(Qt::red));
        }

        QVERIFY(db->deleteLayout(layouts.at(0).id));
        // Deleting an id that does not exist is no error. The list afterwards shows that the two
        // calls removed just the one layout.
        QVERIFY(db->deleteLayout(12345));
        layouts = db->getLayouts();
        QCOMPARE(layouts.size(), 2);
        QCOMPARE(layouts.at(1).name, QStringLiteral("zeta"));
    }

    void backups_data()
    {
        QTest::addColumn<QStringList>("files");
        // The list is kept as UTF-8 text with a line feed between the paths, so "ü" takes the two
        // bytes C3 BC. An empty list becomes an empty text, and splitting that gives one empty
        // path: the way back is not the exact reverse, which is why "readBack" is a column of its
        // own.
        QTest::addColumn<QByteArray>("storedText");
        QTest::addColumn<QStringList>("readBack");
        QTest::newRow("two paths") << QStringList({ "Model/a.mdl", "Apps/ü.lua" })
                                   << QByteArray("Model/a.mdl\nApps/\xc3\xbc.lua")
                                   << QStringList({ "Model/a.mdl", "Apps/ü.lua" });
        QTest::newRow("empty list") << QStringList() << QByteArray("") << QStringList({ QString() });
        QTest::newRow("empty parts kept")
            << QStringList({ "", "a", "" }) << QByteArray("\na\n") << QStringList({ "", "a", "" });
    }

    void backups()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, storedText);
        QFETCH(QStringList, readBack);
        auto db = openComplete();
        QVERIFY(db);
        // Binary data with its length given: 2 letters, 2 control bytes and 14 more characters
        // make 18. The same number must turn up in the column "size".
        const QByteArray zip("PK\x03\x04 archive bytes", 18);
        QVERIFY(db->insertBackup(675, QStringLiteral("Before update"), QStringLiteral("desc"), files, zip));
        // A second backup that has to survive the deletion at the end, which shows that
        // deleteBackup() goes by id.
        QVERIFY(db->insertBackup(676, QStringLiteral("Second"), QString(), { QStringLiteral("x") }, "zz"));

        Fixture fixture(dbPath());
        const QVariant id = fixture.value(QStringLiteral("select id from backups where hwid = 675"));
        QCOMPARE(fixture.value(QStringLiteral("select size from backups where id = ?"), { id }).toInt(),
            zip.size());
        QCOMPARE(fixture.value(QStringLiteral("select data from backups where id = ?"), { id }).toByteArray(),
            zip);
        QCOMPARE(fixture.value(QStringLiteral("select name from backups where id = ?"), { id }).toString(),
            QStringLiteral("Before update"));
        const QByteArray list
            = fixture.value(QStringLiteral("select fileList from backups where id = ?"), { id })
                  .toByteArray();
        // Only the list of files is compressed, with the length in front as qCompress() writes it.
        // The archive was compared above byte for byte and is stored as it came.
        QCOMPARE(qUncompress(list), storedText);
        QCOMPARE(qFromBigEndian<quint32>(list.constData()), quint32(storedText.size()));

        QCOMPARE(db->getBackupData(id.toInt()), zip);
        QCOMPARE(db->getBackupFileList(id.toInt()), readBack);
        QVERIFY(db->deleteBackup(id.toInt()));
        // Reading a deleted backup gives empty results. The list has no entries at all here,
        // unlike the stored empty list, which reads back as one empty path.
        QCOMPARE(db->getBackupData(id.toInt()), QByteArray());
        QCOMPARE(db->getBackupFileList(id.toInt()), QStringList());
        QCOMPARE(fixture.value(QStringLiteral("select count(*) from backups")).toInt(), 1);
    }

    void backupFileListEndsAtZeroByte()
    {
        auto db = openComplete();
        QVERIFY(db);
        {
            // The seven bytes are "a", a line feed, "b", a zero, "c", a line feed and "d". Reading
            // stops at the zero, so "b" ends there and "c" and "d" are dropped. The length must be
            // given, or the literal itself would end at the zero.
            Fixture fixture(dbPath());
            QVERIFY(fixture.exec(
                QStringLiteral("insert into backups (id,hwid,name,dateCreated,size,fileList,data) "
                               "values (5,674,'n','2024-01-01 00:00:00',0,?,x'00')"),
                { qCompress(QByteArray("a\nb\0c\nd", 7)) }));
        }
        QCOMPARE(db->getBackupFileList(5), QStringList({ "a", "b" }));
    }

    void deletingModelCascades()
    {
        auto db = openComplete();
        QVERIFY(db);
        {
            Fixture fixture(dbPath());
            // Model 1 has the folder "top" with "inner" inside; log 1 lies in no folder and log 2
            // in "inner". Model 2 has a folder with log 3. Logs 2 and 3 carry a comment each, so
            // that each chain can be followed to its end.
            QVERIFY(fixture.exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description) "
                                                "values (1,'','one',0,0,''),(2,'','two',0,0,'')")));
            QVERIFY(fixture.exec(QStringLiteral("insert into folders (id,parentId,modelId,name) values "
                                                "(1,null,1,'top'),(2,1,1,'inner'),(3,null,2,'other')")));
            QVERIFY(fixture.exec(
                QStringLiteral("insert into logs (id,modelId,folderId,filename,lengthms,comment) "
                               "values (1,1,null,'a',0,''),(2,1,2,'b',0,''),(3,2,3,'c',0,'')")));
            QVERIFY(fixture.exec(QStringLiteral("insert into comments (logId,timems,type,code,comment) "
                                                "values (2,0,0,0,'x'),(3,0,0,0,'y')")));
        }
        // Deleting a folder removes its subfolders and their logs.
        QSqlQuery query(QSqlDatabase::database());
        // Runs on the manager's connection on purpose: SQLite cascades only where foreign_keys is
        // on for the connection that deletes. Folder 1 takes folder 2 with it, that takes log 2,
        // and that its comment; log 1 lies in no folder and stays.
        QVERIFY(query.exec(QStringLiteral("delete from folders where id = 1")));
        QVERIFY(db->logExists(1));
        QVERIFY(!db->logExists(2));
        // Deleting a model removes its folders, logs and their comments.
        QVERIFY(query.exec(QStringLiteral("delete from models where id = 2")));
        QVERIFY(!db->logExists(3));
        // What remains after both deletions: no folder, log 1 and no comment.
        Fixture fixture(dbPath());
        QCOMPARE(fixture.column(QStringLiteral("select id from folders")), QVariantList());
        QCOMPARE(fixture.column(QStringLiteral("select id from logs")), QVariantList({ 1 }));
        QCOMPARE(fixture.column(QStringLiteral("select count(*) from comments")), QVariantList({ 0 }));
    }

    // One connection was shared by every thread, which Qt forbids; each
    // thread now has its own, removed when the thread ends.
    void otherThreadsUseTheirOwnConnection()
    {
        auto db = openComplete();
        QVERIFY(db);
        QVERIFY(db->insertSensor(SensorDefaults(1, 1, QStringLiteral("Gui"), QStringLiteral("V"))));
        // The window's, and the one that copies the write-ahead log into the file.
        QStringList before = QSqlDatabase::connectionNames();
        before.sort();
        QVERIFY(before.contains(QSqlDatabase::defaultConnection));

        // Repeated, so that a connection is made and removed several times over. A name left
        // behind by one round would show in the comparison of that round.
        for (int round = 0; round < 3; ++round) {
            bool foundGui = false;
            bool inserted = false;
            QStringList namesInThread;
            std::unique_ptr<QThread> thread(QThread::create([&] {
                SensorDefaults out;
                foundGui = db->getSensor(1, 1, out) && out.label == QLatin1String("Gui");
                inserted = db->insertSensor(
                    SensorDefaults(2, uint8_t(round), QStringLiteral("Thread"), QStringLiteral("A")));
                // Taken while the thread still runs and after it has used the library, so it must
                // show exactly one connection more than before.
                namesInThread = QSqlDatabase::connectionNames();
            }));
            thread->start();
            // The variables written by the thread are read only after it has ended. Its end is
            // also what removes its connection, so the list compared below must be taken after
            // this line.
            QVERIFY(thread->wait(10000));
            QVERIFY(foundGui);
            QVERIFY(inserted);
            QCOMPARE(namesInThread.size(), before.size() + 1);
            QStringList after = QSqlDatabase::connectionNames();
            after.sort();
            QCOMPARE(after, before);
            SensorDefaults out;
            QVERIFY(db->getSensor(2, uint8_t(round), out));
            QCOMPARE(out.label, QStringLiteral("Thread"));
        }
    }

    // Every connection of the program to a file in the write-ahead log lets
    // its commits go without waiting for the disk (synchronous NORMAL);
    // with the rollback journal each commit syncs (FULL), or a power cut
    // could damage the file.
    void connectionsSyncAsTheirJournalNeeds_data()
    {
        QTest::addColumn<bool>("sharedMemory");
        QTest::addColumn<int>("synchronous");
        QTest::newRow("write-ahead log") << true << 1;
        QTest::newRow("rollback journal") << false << 2;
    }

    void connectionsSyncAsTheirJournalNeeds()
    {
        QFETCH(bool, sharedMemory);
        QFETCH(int, synchronous);
        // A folder under the name of the shared memory's file keeps SQLite from creating that
        // file, and without it the write-ahead log cannot be used. It must be there before the
        // manager opens the library.
        if (!sharedMemory)
            QVERIFY(QDir().mkdir(dbPath() + QStringLiteral("-shm")));
        auto db = openComplete();
        QVERIFY(db);
        QCOMPARE(db->usesWriteAheadLog(), sharedMemory);
        // Gives -1 when the setting cannot be read, which matches neither expected value.
        const auto setting = [](const QSqlDatabase& connection) {
            QSqlQuery query(connection);
            return query.exec(QStringLiteral("PRAGMA synchronous")) && query.next() ? query.value(0).toInt()
                                                                                    : -1;
        };
        QCOMPARE(setting(db->connection()), synchronous);
        int inThread = -1;
        // "synchronous" belongs to the connection and not to the file, so the connection that the
        // manager makes for another thread has to be asked on that thread.
        std::unique_ptr<QThread> thread(QThread::create([&] { inThread = setting(db->connection()); }));
        thread->start();
        QVERIFY(thread->wait(10000));
        QCOMPARE(inThread, synchronous);
    }

    // Commits do not wait for the disk, so the writes the user is told about
    // (the window's, and those it hands aside) put the log on the disk after
    // them; other threads' writes leave that to the checkpoint thread, and
    // wait for no disk.
    void writesTheUserHearsOfAreOnTheDisk()
    {
        auto db = openComplete();
        QVERIFY(db);
        QVERIFY(db->usesWriteAheadLog());
        // The count is compared with its own earlier value, not with a fixed number, since opening
        // the library may have synced already. One write from the window must add exactly one.
        int syncs = db->logSyncs();
        QVERIFY(db->insertSensor(SensorDefaults(1, 1, QStringLiteral("Window"), QStringLiteral("V"))));
        QCOMPARE(db->logSyncs(), syncs + 1);
        syncs = db->logSyncs();
        std::unique_ptr<QThread> thread(QThread::create(
            [&] { db->insertSensor(SensorDefaults(2, 1, QStringLiteral("Worker"), QStringLiteral("V"))); }));
        thread->start();
        QVERIFY(thread->wait(10000));
        QCOMPARE(db->logSyncs(), syncs);
        QObject window;
        bool heard = false;
        int syncsWhenHeard = -1;
        db->writeAside(
            &window, QStringLiteral("Aside not stored."),
            [&] {
                return db->insertSensor(SensorDefaults(3, 1, QStringLiteral("Aside"), QStringLiteral("V")));
            },
            [&](const LibraryOutcome& outcome) {
                heard = outcome.done;
                // Read inside the answer and not afterwards: the log has to be on the disk before
                // the user is told that the change is stored.
                syncsWhenHeard = db->logSyncs();
            });
        QTRY_VERIFY(heard);
        QCOMPARE(syncsWhenHeard, syncs + 1);
    }

    // Work handed aside says why it was not done, and its answer reaches
    // only a window that is still there, after those handed over before it.
    void workHandedAsideAnswersInOrder()
    {
        auto db = openComplete();
        QVERIFY(db);
        // Another connection holds the write lock, so the first two writes cannot succeed until
        // the ROLLBACK further down.
        Fixture other(dbPath());
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QStringList heard;
        auto gone = std::make_unique<QObject>();
        QObject window;
        // Both helpers return a function, because writeAside() runs the work and the answer later.
        // The id and the name are captured by value for that reason; the manager and the list are
        // captured by reference and live until the test ends.
        const auto insert = [&](uint32_t id) {
            return [&db, id] {
                return db->insertSensor(SensorDefaults(id, 1, QStringLiteral("Aside"), QStringLiteral("V")));
            };
        };
        const auto hear = [&](const QString& name) {
            return [&heard, name](const LibraryOutcome& outcome) {
                heard.append(name + QLatin1Char(':') + (outcome.done ? QStringLiteral("done") : outcome.why));
            };
        };
        db->writeAside(&window, QStringLiteral("One not stored."), insert(1), hear(QStringLiteral("held")));
        db->writeAside(
            gone.get(), QStringLiteral("Two not stored."), insert(2), hear(QStringLiteral("gone")));
        // The window goes after its write was handed over but before it is answered. Its answer
        // must be dropped, not delivered to a destroyed object.
        gone.reset();
        QTRY_COMPARE_WITH_TIMEOUT(heard,
            QStringList({ "held:Another program is writing the library: this program waited 5 s for it to "
                          "finish, in vain. Close the other program and try again." }),
            30000);
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
        db->writeAside(&window, QStringLiteral("Three not stored."), insert(3), hear(QStringLiteral("free")));
        // Answers come in the order of the writes, so an answer for "gone" would have arrived
        // before this one. Two entries with "free:done" last thus show that it was not delivered.
        // The generous time covers the writes that first waited out the lock.
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 2, 30000);
        QCOMPARE(heard.last(), QStringLiteral("free:done"));
        SensorDefaults row;
        QVERIFY(db->getSensor(3, 1, row));
    }

    // What the close waits for: each write handed aside is listed by what it
    // would lose until it is answered. Once the close gives up, the writes
    // not begun are not run; every one not stored is in the application log
    // by name, and one whose window is gone is told to whoever waits.
    void writesHandedAsideAreListedUntilAnswered()
    {
        auto db = openComplete();
        QVERIFY(db);
        Fixture other(dbPath());
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        // The first signal tells that no write is outstanding any more, the second names a write
        // whose window is no longer there to hear of it.
        QSignalSpy answered(db.get(), &DatabaseManager::writesAsideAnswered);
        QSignalSpy unstored(db.get(), &DatabaseManager::unstoredAside);
        QObject window;
        auto gone = std::make_unique<QObject>();
        const auto insert = [&db](uint32_t id) {
            return [&db, id] {
                return db->insertSensor(SensorDefaults(id, 1, QStringLiteral("Aside"), QStringLiteral("V")));
            };
        };
        db->writeAside(&window, QStringLiteral("One not stored."), insert(1), [](const LibraryOutcome&) {});
        db->writeAside(
            gone.get(), QStringLiteral("Two not stored."), insert(2), [](const LibraryOutcome&) {});
        gone.reset();
        // The second write is listed although its window is already gone: the list is about
        // changes that could be lost, not about who is listening.
        QCOMPARE(db->writesAside(), QStringList({ "One not stored.", "Two not stored." }));
        // The lock is still held, so neither write can have been stored. The second waits behind
        // the first and has not begun, so it is given up with the reason found in the log below;
        // the first may already be waiting for the lock, and its reason is left open.
        db->giveUpWritesAside();
        QVERIFY(answered.wait(30000));
        QCOMPARE(answered.size(), 1);
        QCOMPARE(db->writesAside(), QStringList());
        // Only the write without a window is reported here. The first has a window that gets its
        // answer.
        QCOMPARE(unstored.size(), 1);
        QCOMPARE(unstored.first().first().toString(), QStringLiteral("Two not stored."));
        const QStringList tails = logTails();
        QCOMPARE(tails.filter(QStringLiteral(" | System ... One not stored. ")).size(), 1);
        QCOMPARE(
            tails
                .filter(QStringLiteral(" | System ... Two not stored. The program ended before the change "
                                       "was written."))
                .size(),
            1);
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
        // Neither row may turn up after the lock is gone: a write reported as not stored must not
        // be carried out later.
        QCOMPARE(
            other.value(QStringLiteral("select count(*) from sensors where param = 1 and id < 3")).toInt(),
            0);
    }

    // Fault: a refusal other than another program's lock reached the user in
    // SQLite's English ("attempt to write a readonly database").
    void refusalInTheUsersWords()
    {
        auto db = openComplete();
        QVERIFY(db);
        // Empty until the answer comes, so that the wait below can tell "no answer yet" from "not
        // done".
        std::optional<LibraryOutcome> heard;
        QObject window;
        db->writeAside(
            &window, QStringLiteral("The sensors were not deleted."),
            [&db] {
                // The errand's own connection refuses to write, as a read-only file does.
                QSqlQuery(db->connection()).exec(QStringLiteral("PRAGMA query_only = 1"));
                // The result is kept so that the setting can be put back before returning. It
                // stays with the connection, and later work on the same thread would be refused as
                // well.
                const bool done = db->deleteSensors();
                QSqlQuery(db->connection()).exec(QStringLiteral("PRAGMA query_only = 0"));
                return done;
            },
            [&heard](const LibraryOutcome& outcome) { heard = outcome; });
        QTRY_VERIFY(heard.has_value());
        QVERIFY(!heard->done);
        QCOMPARE(heard->why, QStringLiteral("The library cannot be written: its file or its folder is read-only."));
    }

    // Fault: rows of sensors that a log or a device brought were stored on
    // the thread that read them, the window's among them, which waited out
    // SQLite's busy timeout for each row while another program wrote. From
    // the window they go aside, and are there once the other program lets
    // go; from any other thread they are stored before the call returns.
    void sensorsKeptAsideFromTheWindow()
    {
        auto db = openComplete();
        QVERIFY(db);
        Fixture other(dbPath());
        // The lock is held over the first half of the test, so what the manager finds until the
        // ROLLBACK cannot come from the file.
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QElapsedTimer clock;
        clock.start();
        db->keepSensors({ SensorDefaults(7, 1, QStringLiteral("Volts"), QStringLiteral("V")),
            SensorDefaults(7, 2, QStringLiteral("Amps"), QStringLiteral("A")) });
        // Far below the busy timeout (5 s) that each row waited out on the
        // caller's thread, with room for a machine loaded many times over.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        // Fault: found only once stored, so that a recording read meanwhile
        // (a Quomax download right after its list came) held no samples.
        SensorDefaults row;
        QVERIFY(db->getSensor(7, 2, row));
        QCOMPARE(row.label, QStringLiteral("Amps"));
        bool foundElsewhere = false;
        // The rows not yet stored must be found from other threads too and not just from the one
        // that handed them over.
        std::unique_ptr<QThread> download(QThread::create([&] {
            SensorDefaults kept;
            foundElsewhere = db->getSensor(7, 1, kept) && kept.unit == QLatin1String("V");
        }));
        download->start();
        QVERIFY(download->wait(30000));
        QVERIFY(foundElsewhere);
        // The counterpart of the lookups above: seen from outside, nothing is stored yet. After
        // the ROLLBACK the two rows are expected to arrive without another call.
        QCOMPARE(other.value(QStringLiteral("select count(*) from sensors where id = 7")).toInt(), 0);
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
        QTRY_COMPARE_WITH_TIMEOUT(
            other.value(QStringLiteral("select count(*) from sensors where id = 7")).toInt(), 2, 30000);
        QVERIFY(db->getSensor(7, 1, row));
        QCOMPARE(row.label, QStringLiteral("Volts"));

        bool found = false;
        // On a thread other than the window's the rows are stored at once, so the lookup in the
        // next lines needs no waiting.
        std::unique_ptr<QThread> reader(QThread::create([&] {
            db->keepSensors({ SensorDefaults(8, 1, QStringLiteral("Speed"), QStringLiteral("km/h")) });
            SensorDefaults kept;
            found = db->getSensor(8, 1, kept);
        }));
        reader->start();
        QVERIFY(reader->wait(30000));
        QVERIFY(found);
    }

    void logStoredAsideJoinsTheTreeOnce_data()
    {
        QTest::addColumn<QString>("newFolder");
        // The second row's folder is a single one whose name contains slashes; the test looks for
        // it as one step below "Flights". An empty name puts the log straight into "Flights".
        QTest::newRow("in a folder") << QString();
        QTest::newRow("in a new folder made with it") << QStringLiteral("2024/06/03");
    }

    // A log stored aside joins the tree only once it is stored, and once: a
    // new folder, read when the log joins it, already brings the log from
    // the library.
    void logStoredAsideJoinsTheTreeOnce()
    {
        QFETCH(QString, newFolder);
        Library library;
        QVERIFY(library.opened);
        QVERIFY(library.seed());
        const QModelIndex flights = library.at({ "Flights" });
        QVERIFY(flights.isValid());
        // The folders 2018 and 2019 and the logs l2 to l6: 2 + 5 = 7 rows.
        QCOMPARE(library.names(flights).size(), 7);
        QObject window;
        bool heard = false;
        int id = 0;
        // The answer brings the log's row in the tree, or null when there is none, hence the check
        // before its id is taken. The id then leads both to the row in the tree and to the one in
        // the file.
        library.database()->storeLogAside(&window, flights, newFolder, 1, QStringLiteral("Evening"),
            QStringLiteral("notes"), QDateTime(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC), "text", 1000,
            [&](const LibraryOutcome& outcome, ModelFolderTree* item) {
                heard = outcome.done;
                id = item ? item->id : 0;
            });
        QTRY_VERIFY(heard);
        QVERIFY(id > 0);
        const QStringList path
            = newFolder.isEmpty() ? QStringList({ "Flights" }) : QStringList({ "Flights", newFolder });
        // Looked up afresh instead of reusing "flights": a plain QModelIndex is not kept valid
        // when rows are inserted.
        const QModelIndex folder = library.at(path);
        QCOMPARE(library.names(folder).count(QStringLiteral("Evening")), 1);
        // The row reached by names and the row found by id must be the same one, and the folder in
        // the file must be the folder in the tree.
        QCOMPARE(library.at(path + QStringList({ "Evening" })), library.tree()->findIndexById(id));
        QCOMPARE(library.value(QStringLiteral("select folderId from logs where id = ?"), { id }).toInt(),
            library.tree()->folderId(folder));
        QCOMPARE(library.database()->getLogData(id), QByteArray("text"));
    }

    void threadsWriteAtTheSameTime()
    {
        auto db = openComplete();
        QVERIFY(db);
        // The index of the loop is also the sensor's parameter, a uint8_t, so this must stay at
        // 256 or below for the rows to be distinct.
        constexpr int perThread = 60;
        std::atomic<int> failures { 0 };
        std::vector<std::unique_ptr<QThread>> threads;
        for (uint32_t t = 1; t <= 3; ++t) {
            threads.emplace_back(QThread::create([&, t] {
                for (int i = 0; i < perThread; ++i) {
                    SensorDefaults out;
                    // The device id is the thread's number shifted up by 16 bits, 0x10000, 0x20000
                    // and 0x30000, and the test's own thread uses 9, so no insert meets another's
                    // row. Each row is read back at once on the connection that wrote it.
                    if (!db->insertSensor(SensorDefaults(t << 16, uint8_t(i), QStringLiteral("P"), QString()))
                        || !db->getSensor(t << 16, uint8_t(i), out))
                        ++failures;
                }
            }));
            threads.back()->start();
        }
        for (int i = 0; i < perThread; ++i)
            QVERIFY(db->insertSensor(SensorDefaults(9, uint8_t(i), QStringLiteral("Gui"), QString())));
        for (auto& thread : threads)
            QVERIFY(thread->wait(30000));
        QCOMPARE(failures.load(), 0);
        Fixture fixture(dbPath());
        // Three threads and the test's own write 60 rows each: 4 * 60 = 240. A smaller count would
        // mean that an insert reported as done was lost.
        QCOMPARE(fixture.value(QStringLiteral("select count(*) from sensors")).toInt(), 4 * perThread);
    }

    // While the program has the library open it keeps the write-ahead log;
    // closed, the file has its rollback journal again and nothing beside it,
    // so that a copy of the file is the whole library and a folder that
    // cannot be written can hold it. Every kind of file a user has keeps
    // working, one a crash left in the log included.
    void journalWhileOpenAndClosed_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("new file") << "none";
        QTest::newRow("rollback journal") << "rollback";
        QTest::newRow("left in the write-ahead log by a crash") << "crash";
    }

    void journalWhileOpenAndClosed()
    {
        QFETCH(QString, before);
        // For "rollback" the manager lives only within this line, so the file is closed again with
        // its row in it. For "none" nothing is done, and openComplete() starts without a file.
        if (before == QLatin1String("rollback"))
            QVERIFY(openCompleteWith(QStringLiteral(
                "insert into models (filename,name,rx1,rx2,description) values ('','Kept',0,0,'')")));
        else if (before == QLatin1String("crash"))
            QVERIFY(leaveCrashedLog());
        {
            auto db = openComplete();
            QVERIFY(db);
            QVERIFY(db->usesWriteAheadLog());
            // Declared after the manager and so closed before it. Were it still open, the manager
            // would not have the file to itself and could not go back to the rollback journal.
            Fixture other(dbPath());
            QCOMPARE(other.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
            if (before != QLatin1String("none"))
                QCOMPARE(db->getModels().value(0).name, QStringLiteral("Kept"));
            QVERIFY(db->insertSensor(SensorDefaults(5, 1, QStringLiteral("Five"), QStringLiteral("V"))));
            // Another program sees each commit at once.
            QCOMPARE(other.value(QStringLiteral("select label from sensors where id = 5")).toString(),
                QStringLiteral("Five"));
        }
        // Checked before the next connection is opened, so that what is found can only come from
        // the manager.
        QVERIFY(!QFile::exists(dbPath() + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(dbPath() + QStringLiteral("-shm")));
        Fixture closed(dbPath());
        QCOMPARE(closed.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QCOMPARE(closed.value(QStringLiteral("select label from sensors where id = 5")).toString(),
            QStringLiteral("Five"));
        if (before != QLatin1String("none"))
            QCOMPARE(
                closed.value(QStringLiteral("select name from models")).toString(), QStringLiteral("Kept"));
        QVERIFY(!logTails().join(QString()).contains(QStringLiteral("System")));
    }

    // Another program that still has the file open when the program closes
    // it keeps it in the write-ahead log. The close waits a while for it to
    // let go, then says in the application log that the switch back failed,
    // and why; the next start takes the file up with all it holds. One that
    // is writing holds the close no longer than one that only reads.
    void closeWhileAnotherProgramHoldsTheFileIsLogged_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::newRow("reading") << false;
        QTest::newRow("writing") << true;
    }

    void closeWhileAnotherProgramHoldsTheFileIsLogged()
    {
        QFETCH(bool, writing);
        auto db = openComplete();
        QVERIFY(db);
        QVERIFY(db->insertSensor(SensorDefaults(5, 1, QStringLiteral("Five"), QStringLiteral("V"))));
        {
            Fixture other(dbPath());
            // SQLite touches the file only with the first statement, so this read is what makes
            // the other connection hold it. That is enough to block the switch back, even without
            // a transaction.
            QCOMPARE(
                other.value(QStringLiteral("select label from sensors")).toString(), QStringLiteral("Five"));
            if (writing)
                QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QElapsedTimer closing;
            closing.start();
            // Destroying the manager closes the library, and the time it takes is what is
            // measured.
            db.reset();
            // The retries last 2 s, whatever the other program does: a try
            // that waited out SQLite's busy timeout would hold it 5 s.
            QVERIFY2(closing.elapsed() < 4500, qPrintable(QString::number(closing.elapsed())));
            if (writing)
                QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
        }
        // One line, however many times the switch was tried.
        const QStringList lines
            = logTails().filter(QStringLiteral(" | System ... Library statement failed: "));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(
            lines.first().contains(QStringLiteral("PRAGMA journal_mode = DELETE (the library stays in the "
                                                  "write-ahead log: database is locked")),
            qPrintable(lines.first()));
        db = openComplete();
        QVERIFY(db);
        SensorDefaults kept;
        QVERIFY(db->getSensor(5, 1, kept));
        QCOMPARE(kept.label, QStringLiteral("Five"));
        // Now no other connection is open, so this close succeeds where the first did not, and the
        // log's file disappears.
        db.reset();
        QVERIFY(!QFile::exists(dbPath() + QStringLiteral("-wal")));
    }

    // The switch back needs the file alone, and SQLite does not wait for it:
    // another program that lets go within the close's retries still gets
    // the library back as one file, and nothing is logged.
    void closeWaitsForAnotherProgramToLetGo()
    {
        auto db = openComplete();
        QVERIFY(db);
        QVERIFY(db->insertSensor(SensorDefaults(5, 1, QStringLiteral("Five"), QStringLiteral("V"))));
        // Makes sure that the other connection has really read the file before the close begins;
        // otherwise the close could be over before there was anything to wait for. That connection
        // closes when the thread's function ends.
        QSemaphore holding;
        std::unique_ptr<QThread> otherProgram(QThread::create([&] {
            Fixture other(dbPath());
            other.value(QStringLiteral("select count(*) from sensors"));
            holding.release();
            // The other program's own work on the file, well within the retries.
            QThread::msleep(300);
        }));
        otherProgram->start();
        holding.acquire();
        db.reset();
        QVERIFY(otherProgram->wait(10000));
        QVERIFY2(logTails().filter(QStringLiteral("Library statement failed")).isEmpty(),
            qPrintable(logTails().join(QLatin1Char('\n'))));
        QVERIFY(!QFile::exists(dbPath() + QStringLiteral("-wal")));
    }

    // A copy of the file taken while the program runs, as a backup tool
    // takes one, soon holds what every thread wrote: the write-ahead log is
    // copied into the file right after each write, not once it has grown.
    void copyOfTheOpenFileFollowsTheWrites()
    {
        auto db = openComplete();
        QVERIFY(db);
        const QString copy = dir->filePath(QStringLiteral("copy.sqlite"));
        // Copies the main file alone, without the log beside it, so a label found in the copy must
        // have been moved into the main file. The old copy is removed first because QFile::copy()
        // does not overwrite, and so are files that reading it may have left beside it, which
        // would not fit the new copy.
        const auto labelsInCopy = [&] {
            for (const QString& file : { copy, copy + QStringLiteral("-wal"), copy + QStringLiteral("-shm") })
                QFile::remove(file);
            if (!QFile::copy(dbPath(), copy))
                return QVariantList();
            return Fixture(copy).column(QStringLiteral("select label from sensors order by id"));
        };
        QVERIFY(db->insertSensor(SensorDefaults(7, 1, QStringLiteral("Window"), QStringLiteral("V"))));
        // The copying into the file happens on another thread, so the test takes a new copy until
        // the label is there. A copy that fails gives an empty list and is tried again.
        QTRY_COMPARE_WITH_TIMEOUT(labelsInCopy(), QVariantList({ "Window" }), 10000);
        std::unique_ptr<QThread> worker(QThread::create(
            [&] { db->insertSensor(SensorDefaults(8, 1, QStringLiteral("Worker"), QStringLiteral("V"))); }));
        worker->start();
        QVERIFY(worker->wait(30000));
        QTRY_COMPARE_WITH_TIMEOUT(labelsInCopy(), QVariantList({ "Window", "Worker" }), 10000);
    }

    // A reader reads the last commit while another program or thread writes,
    // and waits for nobody. With the rollback journal a writer's lock made it
    // wait for the busy timeout, and then fail.
    void readersDoNotWaitForAWriter()
    {
        auto db
            = openCompleteWith(QStringLiteral("insert into sensors (id,param,label) values (1,1,'Stored')"));
        QVERIFY(db);
        Fixture writer(dbPath());
        // With the rollback journal this lock would shut readers out altogether. In the
        // write-ahead log it stops other writers only, which is what the reads below depend on.
        QVERIFY(writer.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(
            writer.exec(QStringLiteral("insert into sensors (id,param,label) values (1,2,'Uncommitted')")));
        QVERIFY(
            writer.exec(QStringLiteral("update sensors set label = 'Changed' where id = 1 and param = 1")));
        SensorDefaults out;
        // The old label and the missing second row together show that the reader sees the last
        // commit and nothing of the open transaction. After the COMMIT, the next read sees the new
        // label.
        QVERIFY(db->getSensor(1, 1, out));
        QCOMPARE(out.label, QStringLiteral("Stored"));
        QVERIFY(!db->getSensor(1, 2, out));
        QVERIFY(db->getModels().isEmpty());
        QVERIFY(writer.exec(QStringLiteral("COMMIT")));
        QVERIFY(db->getSensor(1, 1, out));
        QCOMPARE(out.label, QStringLiteral("Changed"));
        QVERIFY(!logTails().join(QString()).contains(QStringLiteral("System")));
    }

    // A statement that meets another program's write waits for it, as long
    // as the busy timeout allows, instead of failing at once.
    void anotherProgramsWriteIsWaitedFor()
    {
        auto db = openComplete();
        QVERIFY(db);
        // "holding" tells the test that the other transaction is open, "writing" tells the other
        // thread that the insert is about to start. The 500 ms before its COMMIT thus begin when
        // the insert does, and stay well within the busy timeout.
        QSemaphore holding;
        QSemaphore writing;
        std::unique_ptr<QThread> other(QThread::create([&] {
            Fixture program(dbPath());
            const bool held = program.exec(QStringLiteral("BEGIN IMMEDIATE"))
                && program.exec(QStringLiteral("insert into sensors (id,param,label) values (3,1,'Other')"));
            // Released even when the transaction did not begin, so that the test does not wait its
            // 30 s for nothing; "held" then ends the thread.
            holding.release();
            if (!held || !writing.tryAcquire(1, 30000))
                return;
            // The other program's transaction lasts this long.
            QThread::msleep(500);
            program.exec(QStringLiteral("COMMIT"));
        }));
        other->start();
        const bool held = holding.tryAcquire(1, 30000);
        writing.release();
        const bool inserted
            = held && db->insertSensor(SensorDefaults(4, 1, QStringLiteral("Mine"), QStringLiteral("V")));
        // The thread is joined before the result is checked, because a failed check leaves the
        // function and with it the semaphores that the thread uses.
        QVERIFY(other->wait(60000));
        QVERIFY(inserted);
        Fixture fixture(dbPath());
        QCOMPARE(fixture.column(QStringLiteral("select label from sensors order by id")),
            QVariantList({ "Other", "Mine" }));
    }

    // A statement that fails is said in the application log with the
    // driver's reason; so is one whose turn did not come in time.
    void failedStatementIsLogged_data()
    {
        QTest::addColumn<QString>("failure");
        // Compared as a part of the line. The first two texts stop after the table's name, since
        // the driver adds words of its own behind it.
        QTest::addColumn<QString>("expected");
        QTest::newRow("a write") << "write"
                                 << "insert into layouts (name,description,data,screenshot,dateCreated) "
                                    "values(?,?,?,?,datetime('now')) (no such table: layouts";
        QTest::newRow("a read")
            << "read"
            << "select * from layouts order by name COLLATE NOCASE (no such table: layouts";
        QTest::newRow("no turn")
            << "turn"
            << "insert or ignore into sensors values(?,?,?,?,?,?,?,?,0) (its turn did not "
               "come within 5 s while other threads used the library)";
    }

    void failedStatementIsLogged()
    {
        QFETCH(QString, failure);
        QFETCH(QString, expected);
        auto db = openComplete();
        QVERIFY(db);
        if (failure == QLatin1String("turn")) {
            // Another thread of the program holds its turn past the bound.
            QSemaphore holding;
            QSemaphore done;
            std::unique_ptr<QThread> other(QThread::create([&] {
                // Takes the turn among the program's own threads and not a lock on the file: the
                // insert is refused before SQLite is asked.
                db->inTurn(StatementTurns::Writing, QStringLiteral("hold"), [&] {
                    holding.release();
                    return done.tryAcquire(1, 60000);
                });
            }));
            other->start();
            const bool held = holding.tryAcquire(1, 30000);
            const bool refused = held
                && !db->insertSensor(SensorDefaults(4, 1, QStringLiteral("Late"), QStringLiteral("V")));
            // Lets the other thread finish at once instead of after 60 s. The checks wait until it
            // has ended, since it uses the two semaphores of this block.
            done.release();
            QVERIFY(other->wait(60000));
            QVERIFY(refused);
        } else {
            // The table is dropped behind the manager's back through a connection that lives for
            // this line only, so the manager's next statement on it fails in SQLite.
            QVERIFY(Fixture(dbPath()).exec(QStringLiteral("drop table layouts")));
            if (failure == QLatin1String("write"))
                QVERIFY(!db->insertLayout(filledPixmap(Qt::red), "{}", QStringLiteral("L"), QString()));
            else
                QVERIFY(db->getLayouts().isEmpty());
        }
        const QStringList lines
            = logTails().filter(QStringLiteral(" | System ... Library statement failed: "));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(expected), qPrintable(lines.first()));
    }

    // Where the file's folder cannot hold the write-ahead log's shared
    // memory, as on some network and removable file systems, the switch to
    // the log would leave the file unwritable, or unreadable: the library
    // keeps, or gets back, its rollback journal, says so, and works.
    void folderWithoutSharedMemory_data()
    {
        QTest::addColumn<QString>("before");
        // Two ways to take the shared memory away: a folder under its name, so that the file
        // cannot be opened, and a link to /dev/null, which opens but offers no memory to map.
        QTest::addColumn<QString>("memory");
        QTest::newRow("rollback journal, a folder in its place") << "rollback"
                                                                 << "folder";
        QTest::newRow("rollback journal, no memory to map") << "rollback"
                                                            << "device";
        QTest::newRow("left in the log by a crash, a folder in its place") << "crash"
                                                                           << "folder";
        QTest::newRow("left in the log by a crash, no memory to map") << "crash"
                                                                      << "device";
    }

    void folderWithoutSharedMemory()
    {
        QFETCH(QString, before);
        QFETCH(QString, memory);
        if (before == QLatin1String("rollback"))
            QVERIFY(openCompleteWith(QStringLiteral(
                "insert into models (filename,name,rx1,rx2,description) values ('','Kept',0,0,'')")));
        else
            QVERIFY(leaveCrashedLog());
        // Put in place after the file was prepared, which needed the log to work. The name is free
        // in both cases: a proper close removes the file, and leaveCrashedLog() does not copy it.
        const QString shared = dbPath() + QStringLiteral("-shm");
        QVERIFY(memory == QLatin1String("folder") ? QDir().mkdir(shared)
                                                  : QFile::link(QStringLiteral("/dev/null"), shared));
        {
            auto db = openComplete();
            QVERIFY(db);
            QVERIFY(!db->usesWriteAheadLog());
            // With the rollback journal a writer shuts readers out, so within the program readers
            // must queue for their turn as well.
            QVERIFY(db->turns().readersWait());
            // In the crash rows this model was only in the log. Finding it shows that the log was
            // taken into the file before the journal was changed back.
            QCOMPARE(db->getModels().value(0).name, QStringLiteral("Kept"));
            QVERIFY(db->insertSensor(SensorDefaults(5, 1, QStringLiteral("Five"), QStringLiteral("V"))));
            QCOMPARE(Fixture(dbPath()).value(QStringLiteral("PRAGMA journal_mode")).toString(),
                QStringLiteral("delete"));
        }
        const QStringList said
            = logTails().filter(QStringLiteral(" | System ... The library keeps its rollback "
                                               "journal: the write-ahead log cannot be used ("));
        QCOMPARE(said.size(), 1);
        // The obstacle is still in place here. That the file can be read all the same shows that
        // it no longer needs the shared memory.
        Fixture closed(dbPath());
        QCOMPARE(closed.value(QStringLiteral("select label from sensors where id = 5")).toString(),
            QStringLiteral("Five"));
        QCOMPARE(closed.value(QStringLiteral("select name from models")).toString(), QStringLiteral("Kept"));
    }
};

// The macro's application object is needed twice: QPixmap requires a GUI application, and the
// answers to writes handed aside arrive through its event loop.
QTEST_MAIN(TestDatabaseManager)
#include "tst_databasemanager.moc"
