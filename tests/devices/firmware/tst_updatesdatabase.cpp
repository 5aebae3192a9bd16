/*
 * These tests run UpdatesDatabase against real SQLite files that the fixture helpers write at the
 * path the class itself reports. A typical test writes the sample catalogue, loads one hardware id
 * and compares the list, notes and images with the sample rows; others put a broken or refused
 * file there and check what load() leaves behind. The tests share that one path, the class's
 * per-thread connection and the default locale, which picks the notes column. For this reason
 * cleanup() closes the connection, deletes the file and restores English after each test or data
 * row.
 */
#include "core/AppConfig.h"
#include "devices/firmware/UpdatesDatabase.h"
#include "tests/core/TestFiles.h"
#include "tests/core/ThreadSchedule.h"
#include "tests/devices/fixtures/FirmwareCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtTest>

namespace {

constexpr quint16 GyroId = 0x0123;

// The four texts after the name are the notes in English, Czech, German and French, followed by
// the image. Three of the five rows carry GyroId, two of variant 0 and one of variant 1, and they
// stand neither in version order nor grouped by variant, so the expected lists prove that the
// reader sorts. The blank notes are deliberate: they exercise the fallback to English.
QVector<CatalogueRow> sampleRows()
{
    QVector<CatalogueRow> rows;
    rows.append({ 0, 0, 0x0100, "Introduction", "<p>Pick a device</p>", "", "", "", "" });
    rows.append({ GyroId, 0, 0x0102, "Gyro", "Gyro 1.02", "", "Gyro 1.02 de", "", "image 102" });
    rows.append({ GyroId, 1, 0x0105, "Gyro Pro", "Pro 1.05", "Pro 1.05 cz", "", "", "image pro" });
    rows.append({ GyroId, 0, 0x0110, "Gyro", "Gyro 1.10", "Gyro 1.10 cz", "", "Gyro 1.10 fr", "image 110" });
    rows.append({ 0x0200, 0, 0x0300, "Vario", "Vario 3.00", "", "", "", "image vario" });
    return rows;
}

QString cataloguePath()
{
    return UpdatesDatabase::databasePath();
}

} // namespace

// The reader of the firmware catalogue on real SQLite files in the test's data folder.
class TestUpdatesDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void path();
    void listsTheVersionsOfOneHardware_data();
    void listsTheVersionsOfOneHardware();
    void sameHardwareIsNotReadAgain();
    void firmwareData();
    void faultyCatalogues_data();
    void faultyCatalogues();
    void computedCataloguesAreRefused_data();
    void computedCataloguesAreRefused();
    void descriptionColumnIsOneOfFour_data();
    void descriptionColumnIsOneOfFour();
    void removeAndExists();
    void connectionPerThread();
};

void TestUpdatesDatabase::initTestCase()
{
    // SQLite creates a missing file but not a missing folder, so the folder must be there before a
    // catalogue is written. mkpath() also succeeds when it already exists.
    QVERIFY(QDir().mkpath(AppConfig::dataFolder()));
}

void TestUpdatesDatabase::init()
{
    // The expected notes depend on the language, so the locale of the machine running the tests
    // must not decide it.
    QLocale::setDefault(QLocale(QLocale::English));
}

void TestUpdatesDatabase::cleanup()
{
    // The connection is closed first, so that no later test goes on reading the deleted file
    // through a handle that is still open.
    UpdatesDatabase::close();
    QFile::remove(cataloguePath());
    QLocale::setDefault(QLocale(QLocale::English));
}

// No catalogue is written here. The path must be known without one, while exists() and open() have
// to report its absence.
void TestUpdatesDatabase::path()
{
    QCOMPARE(cataloguePath(), QDir::toNativeSeparators(AppConfig::dataFolder() + "/updates.sqlite"));
    QVERIFY(!UpdatesDatabase::exists());
    QVERIFY(!UpdatesDatabase::open().isValid());
}

void TestUpdatesDatabase::listsTheVersionsOfOneHardware_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QStringList>("history");

    // Notes by version, newest first; a blank local text falls back to English.
    QTest::newRow("English") << QLocale::English << QStringList { "Gyro 1.10", "Gyro 1.02" };
    // In Czech only version 1.10 has a text of its own. The Czech text of 1.02 is blank, so the
    // English one fills that place and the list keeps its length of two.
    QTest::newRow("Czech") << QLocale::Czech << QStringList { "Gyro 1.10 cz", "Gyro 1.02" };
    QTest::newRow("German") << QLocale::German << QStringList { "Gyro 1.10", "Gyro 1.02 de" };
    QTest::newRow("French") << QLocale::French << QStringList { "Gyro 1.10 fr", "Gyro 1.02" };
    QTest::newRow("Italian reads English") << QLocale::Italian << QStringList { "Gyro 1.10", "Gyro 1.02" };
}

void TestUpdatesDatabase::listsTheVersionsOfOneHardware()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QStringList, history);
    // The language is set before load(), which already depends on it: the missing Czech column in
    // faultyCatalogues() makes load() itself fail.
    QLocale::setDefault(QLocale(language));
    QVERIFY(writeCatalogue(cataloguePath(), sampleRows()));

    UpdatesDatabase catalogue;
    QVERIFY(catalogue.load(GyroId));
    QCOMPARE(catalogue.hardwareId(), GyroId);
    // Variant 0 comes before variant 1, and within a variant the newest version comes first. So
    // 1.05 of variant 1 stands last although it is newer than 1.02. The number in front is the
    // index plus one, and 0x0110 is shown as 1.10, high byte and low byte in hexadecimal digits.
    QCOMPARE(catalogue.firmwareList(),
        QStringList({ "1. Gyro Version 1.10", "2. Gyro Version 1.02", "3. Gyro Pro Version 1.05" }));
    for (int i = 0; i < catalogue.count(); ++i) {
        const std::optional<FirmwareEntry> entry = catalogue.entry(i);
        QVERIFY(entry);
        QCOMPARE(entry->hw_id, GyroId);
        // Loading a list leaves the images out; firmwareData() fetches one when it is asked for.
        QVERIFY(entry->data.isEmpty());
    }
    // Three entries have the indexes 0 to 2. An index on either side of that range gives an empty
    // optional.
    QVERIFY(!catalogue.entry(3));
    QVERIFY(!catalogue.entry(-1));
    // Up to the entry's version, of its own variant only.
    QCOMPARE(catalogue.descriptions(GyroId, 0x0110, 0), history);
    // Asking from 1.02 drops the newer 1.10, which is the first item of the history. 0x0101 lies
    // below the oldest version, 0x0102, so nothing remains.
    QCOMPARE(catalogue.descriptions(GyroId, 0x0102, 0), history.mid(1));
    QCOMPARE(catalogue.descriptions(GyroId, 0x0101, 0), QStringList());

    // Another hardware id, and one the catalogue does not know.
    QVERIFY(catalogue.load(0x0200));
    QCOMPARE(catalogue.firmwareList(), QStringList { "1. Vario Version 3.00" });
    // An id without rows is a successful load of an empty list, unlike a file that cannot be read,
    // where load() returns false.
    QVERIFY(catalogue.load(0x0999));
    QCOMPARE(catalogue.count(), 0);
}

// A repeated load() of the same id is answered from memory. Taking the file away between the two
// calls makes the difference visible.
void TestUpdatesDatabase::sameHardwareIsNotReadAgain()
{
    QVERIFY(writeCatalogue(cataloguePath(), sampleRows()));
    UpdatesDatabase catalogue;
    QVERIFY(catalogue.load(GyroId));
    // Without the file any read would fail.
    UpdatesDatabase::close();
    QVERIFY(QFile::remove(cataloguePath()));
    QVERIFY(catalogue.load(GyroId));
    QCOMPARE(catalogue.count(), 3);
    // A different id needs the file, so this load fails. It must also drop the old list and set
    // the id to 0; otherwise the entries of the gyro would pass for those of the hardware asked
    // for.
    QVERIFY(!catalogue.load(0x0200));
    QCOMPARE(catalogue.count(), 0);
    QCOMPARE(catalogue.hardwareId(), quint16(0));
    // Unloading an object that is already empty changes nothing.
    catalogue.unload();
    QCOMPARE(catalogue.count(), 0);
}

void TestUpdatesDatabase::firmwareData()
{
    QVERIFY(writeCatalogue(cataloguePath(), sampleRows()));
    UpdatesDatabase catalogue;
    // Before the first load() there is no entry 0, so the result is an empty optional.
    QVERIFY(!catalogue.firmwareData(0));
    QVERIFY(catalogue.load(GyroId));
    // The index is that of the sorted list, not of the sample rows: 0 is version 1.10 and 2 is the
    // other variant. The text "none" stands for a missing image, so a failure shows up as a plain
    // difference.
    QCOMPARE(catalogue.firmwareData(0).value_or("none"), QByteArray("image 110"));
    QCOMPARE(catalogue.firmwareData(2).value_or("none"), QByteArray("image pro"));
    // The fetched image is also kept in the entry, where it was empty after load().
    QCOMPARE(catalogue.entry(0)->data, QByteArray("image 110"));
    QVERIFY(!catalogue.firmwareData(3));
}

void TestUpdatesDatabase::faultyCatalogues_data()
{
    // The content is either the bytes of the file or one of three keywords, which
    // faultyCatalogues() turns into a file that needs more than plain bytes.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("kept");

    // QtTest calls init() and cleanup() around the data rows, not around this function, so the
    // catalogue built here has to be removed here as well.
    QByteArray damaged;
    {
        QVERIFY(writeCatalogue(cataloguePath(), sampleRows()));
        // An SQLite file starts with a header of 100 bytes, and the first page continues with the
        // table list. Overwriting 200 bytes from offset 100 leaves a file that still identifies
        // itself as SQLite but whose tables cannot be found.
        damaged = readFile(cataloguePath());
        // The table list's page is overwritten behind the file header.
        damaged.replace(100, 200, QByteArray(200, '\xFF'));
        QFile::remove(cataloguePath());
    }
    QTest::newRow("not a database") << QByteArray(4096, 'x') << false;
    QTest::newRow("damaged database") << damaged << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("no files table") << QByteArray("other table") << false;
    // This is a real catalogue that lacks only the column of the current language, so load() fails
    // but the file must survive.
    QTest::newRow("description column missing") << QByteArray("no desc_cz") << true;
    QTest::newRow("unreadable") << QByteArray("unreadable") << true;
}

void TestUpdatesDatabase::faultyCatalogues()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, kept);
    if (content == "other table") {
        QVERIFY(writeCatalogue(cataloguePath(), sampleRows()));
        {
            // The connection has its own name to stay apart from those of UpdatesDatabase. The
            // inner block destroys the handle before removeDatabase(), because Qt requires that no
            // handle or query still uses a connection being removed.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rename");
            db.setDatabaseName(cataloguePath());
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("alter table files rename to firmware"));
            db.close();
        }
        QSqlDatabase::removeDatabase("rename");
    } else if (content == "unreadable") {
        // Every read of this file fails; nothing says it is not a catalogue.
        QVERIFY(QFile::link("/proc/self/mem", cataloguePath()));
    } else if (content == "no desc_cz") {
        // With Czech as the language the reader needs desc_cz, the one column left out. In English
        // the same file would lack nothing the reader asks for.
        QLocale::setDefault(QLocale(QLocale::Czech));
        QVERIFY(writeCatalogue(cataloguePath(), sampleRows(), { "en", "de", "fr" }));
    } else {
        QVERIFY(writeFile(cataloguePath(), content));
    }
    // The linked file cannot be read, so there are no bytes to compare later; for that row only
    // its existence is checked.
    const QByteArray before = content == "unreadable" ? QByteArray() : readFile(cataloguePath());

    UpdatesDatabase catalogue;
    QVERIFY(!catalogue.load(GyroId));
    QCOMPARE(catalogue.count(), 0);
    QCOMPARE(catalogue.firmwareList(), QStringList());
    // Only a file that is certainly not a catalogue is deleted.
    QCOMPARE(QFile::exists(cataloguePath()), kept);
    if (kept && !before.isEmpty())
        QCOMPARE(readFile(cataloguePath()), before);
}

void TestUpdatesDatabase::computedCataloguesAreRefused_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("reason");
    // Each row brings the statements that change a good catalogue and the exact reason with which
    // open() must refuse the result.
    for (const ComputedCatalogue& catalogue : computedCatalogues())
        QTest::newRow(catalogue.shape) << catalogue.statements << catalogue.reason;
}

// Fault: the catalogue was queried as the file declared itself, so that
// the device's thread computed what it said: a notes column of a few bytes
// in the file cost each listing seconds and hundreds of MB. Nothing of
// such a file is read, and the file stays for the user to see.
void TestUpdatesDatabase::computedCataloguesAreRefused()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    QVERIFY(writeCatalogue(cataloguePath(), sampleRows()));
    QVERIFY(alterCatalogue(cataloguePath(), statements));
    const QByteArray before = readFile(cataloguePath());

    const ThreadSchedule thread;
    // The difference of the two readings covers load(), descriptions() and open() together.
    // Divided by 1000000 the nanoseconds become milliseconds, and the three calls must stay below
    // 1000 of them.
    const qint64 start = thread.runningNs();
    UpdatesDatabase catalogue;
    QVERIFY(!catalogue.load(GyroId));
    QCOMPARE(catalogue.count(), 0);
    QVERIFY(catalogue.descriptions(GyroId, 0x0110, 0).isEmpty());
    QString refusal;
    // load() only reports failure; open() hands out the reason through its optional argument.
    QVERIFY(!UpdatesDatabase::open(&refusal).isValid());
    QCOMPARE(refusal, reason);
    const qint64 ranMs = (thread.runningNs() - start) / 1000000;
    QVERIFY2(ranMs < 1000, qPrintable(QString::number(ranMs)));
    QCOMPARE(readFile(cataloguePath()), before);
}

void TestUpdatesDatabase::descriptionColumnIsOneOfFour_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("column");
    QTest::newRow("en") << "en" << "desc_en";
    QTest::newRow("cz") << "cz" << "desc_cz";
    QTest::newRow("de") << "de" << "desc_de";
    QTest::newRow("fr") << "fr" << "desc_fr";
    QTest::newRow("it") << "it" << "desc_en";
    // The column is named after "cz", so the language code "cs" is unknown here and gives English
    // like any other unknown code.
    QTest::newRow("cs") << "cs" << "desc_en";
    QTest::newRow("empty") << "" << "desc_en";
    // Text that would alter a query if it were pasted into one also gives desc_en. The result is
    // one of four fixed names and carries nothing of the argument.
    QTest::newRow("statement") << "en, data as desc_locale from files --" << "desc_en";
}

void TestUpdatesDatabase::descriptionColumnIsOneOfFour()
{
    QFETCH(QString, code);
    QFETCH(QString, column);
    QCOMPARE(UpdatesDatabase::descriptionColumn(code), column);
}

void TestUpdatesDatabase::removeAndExists()
{
    // Without a file remove() reports false, and asking for it must not create one.
    QVERIFY(!UpdatesDatabase::remove());
    QVERIFY(!QFile::exists(cataloguePath()));

    QVERIFY(writeCatalogue(cataloguePath(), sampleRows()));
    QVERIFY(UpdatesDatabase::exists());
    QSqlDatabase db = UpdatesDatabase::open();
    QVERIFY(db.isValid());
    QVERIFY(db.isOpen() || db.open());
    // A second open() while the first handle is still held must work too.
    QVERIFY(UpdatesDatabase::open().isOpen());
    // The catalogue is read-only to the program.
    QSqlQuery query(db);
    QVERIFY(!query.exec("delete from files"));
    // The query and the handle are let go first, so nothing in this test still refers to the
    // connection when the file is removed.
    query.clear();
    db = QSqlDatabase();
    QVERIFY(UpdatesDatabase::remove());
    QVERIFY(!UpdatesDatabase::exists());

    // A folder of that name is no catalogue.
    QVERIFY(QDir().mkpath(cataloguePath()));
    QVERIFY(!UpdatesDatabase::exists());
    QVERIFY(!UpdatesDatabase::open().isValid());
    // The folder is removed here because the QFile::remove() in cleanup() does not delete folders.
    QVERIFY(QDir().rmdir(cataloguePath()));
}

void TestUpdatesDatabase::connectionPerThread()
{
    QVERIFY(writeCatalogue(cataloguePath(), sampleRows()));
    UpdatesDatabase here;
    QVERIFY(here.load(GyroId));
    // A connection may be used by its own thread only: the other thread gets one of its own.
    int count = -1;
    QByteArray data;
    // The second object is created, used and destroyed inside the thread function, so its reads
    // run on that thread while the first object keeps its own connection.
    QThread* thread = QThread::create([&count, &data] {
        UpdatesDatabase there;
        if (there.load(GyroId)) {
            count = there.count();
            data = there.firmwareData(1).value_or("none");
        }
    });
    thread->start();
    // Waiting does two jobs: it limits the test to five seconds, and it makes the two results
    // readable without a lock, since the thread has ended. A QThread must not be deleted while it
    // is running.
    QVERIFY(thread->wait(5000));
    delete thread;
    QCOMPARE(count, 3);
    QCOMPARE(data, QByteArray("image 102"));
    // The first thread's connection must still work after the other thread has come and gone.
    QCOMPARE(here.firmwareData(1).value_or("none"), QByteArray("image 102"));
}

// The main function comes without a GUI application, so no display is needed. The moc file is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestUpdatesDatabase)
#include "tst_updatesdatabase.moc"
