/*
 * Runs the update and app catalogues through their sources and checks what comes out: lists,
 * trees, dates, addresses and the sentence that refuses an installation. Part of the tests load
 * update.json and apps.json over HTTP from a local server that AppConfig points to; the rest hand
 * JSON straight to appsIn and updatesIn. What a load brings is read through static getters, so it
 * outlives the source and carries over from test to test, as do the server's replies and the
 * default locale. init therefore sets the replies and the locale again before each test.
 */
#include "core/AppConfig.h"
#include "core/ServerLine.h"
#include "online/AppsSource.h"
#include "online/FileDownloader.h"
#include "online/UpdatesSource.h"
#include "tests/online/HostileHtml.h"
#include "tests/online/LocalHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Small catalogues with one entry per case, good and bad.
QByteArray fixture(const char* name)
{
    // TEST_SOURCE_DIR has to be set in the environment. A file that cannot be opened gives an
    // empty array, which initTestCase turns into a failure.
    QFile file(qEnvironmentVariable("TEST_SOURCE_DIR") + QStringLiteral("/online/data/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Read while the program's globals are set up, before main and before any application object
// exists, so fixture may use nothing that needs one.
const QByteArray updateJson = fixture("update.json");

const QByteArray appsJson = fixture("apps.json");

// Keeps the order of the list, so a comparison with the result checks the order of the updates
// too. Tests with a local variable called names must write ::names to reach it.
QStringList names(const QVector<Update>& updates)
{
    QStringList result;
    for (const Update& update : updates)
        result << update.name.text();
    return result;
}

QStringList names(const QVector<LuaApp>& apps)
{
    QStringList result;
    for (const LuaApp& app : apps)
        result << app.name.text();
    return result;
}

// The full paths in the order the files were given, with folders and names joined, as a refusal
// names them too.
QStringList destinations(const QVector<File>& files)
{
    QStringList result;
    for (const File& file : files)
        result << file.destination.path();
    return result;
}

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private:
    // One server for all tests: its address stays the same, but replies set by one test and the
    // list of requests stay as well. Count requests from a starting index, not from zero.
    LocalHttpServer server;

    // A download of its own from the same server, once the source's replies are in: when it is answered,
    // everything those replies set going in this thread has been handled.
    bool settled()
    {
        // What the probe is answered does not matter, and no test sets a reply for /probe; its
        // finished signal is all that is awaited.
        FileDownloader probe(QUrl(QString::fromLatin1(server.url("/probe"))));
        // Connected before start, so the signal cannot be missed. After ten seconds wait gives
        // false, and the QVERIFY around settled fails.
        QSignalSpy finished(&probe, &FileDownloader::finished);
        probe.start();
        return finished.wait(10000);
    }

    // Replaces both replies, whatever a test had put there, under the two paths that the sources
    // ask for. The same Response is used twice, so the content type holds for both documents.
    void serve(const QByteArray& updates, const QByteArray& apps)
    {
        LocalHttpServer::Response response;
        response.contentType = "application/json";
        response.body = updates;
        server.set("/files/update-corvex/update.json", response);
        response.body = apps;
        server.set("/files/update-corvex/apps.json", response);
    }

    // Loads both catalogues through a source, as the update pages do.
    bool loadBoth()
    {
        // The source is gone when this returns; the tests then read the loaded data through the
        // static getters. The result is a bool because QVERIFY in a helper would leave just the
        // helper, not the test: callers write QVERIFY(loadBoth()).
        UpdatesSource source;
        QSignalSpy ready(&source, &UpdatesSource::dataReady);
        source.load();
        return ready.wait(5000);
    }

private slots:
    // Qt Test calls the private slots by name: initTestCase once at the start, init and cleanup
    // around each test function and each row of its data, and a slot ending in _data to fill the
    // rows of its namesake. The others are run as tests in the order declared here.
    void initTestCase();
    void init();
    void cleanup();
    void dataReadyNeedsBothDocuments();
    void failingAppCatalogueGivesOnlyAnError();
    void appsSourceLoads();
    void nothingBeforeOrWithoutValidDocuments();
    void updatesForHardware_data();
    void updatesForHardware();
    void updateFields();
    void updateFilesAndTree();
    void appsOfTheCatalogue_data();
    void appsOfTheCatalogue();
    void appFields();
    void mainFileAndInstallation();
    void refusalNamesEachDamagedEntry();
    void unreadableFormsRefuseTheUpdate_data();
    void unreadableFormsRefuseTheUpdate();
    void appOfOneDestinationTwiceRefused();
    void destinationsTheDiskCannotHoldRefused();
    void namesShownOnOneLine();
};

// When a check fails here, Qt Test runs none of the test functions, so a missing fixture is
// reported once and not as a wrong list in test after test.
void TestCatalogues::initTestCase()
{
    QVERIFY(!updateJson.isEmpty() && !appsJson.isEmpty());
    QVERIFY(server.listen());
    // The sources are built without an address and go by this setting, so it has to be in place
    // before the first load. It stays for the whole run.
    AppConfig::instance().updateServer = QString::fromLatin1(server.url("/"));
}

// Undoes the 404, 500 or slow replies of the test before. The fixed English locale keeps the names
// that the getters choose independent of the machine's language.
void TestCatalogues::init()
{
    serve(updateJson, appsJson);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// Runs after a failed test too, so a locale set halfway through a test does not stay behind.
void TestCatalogues::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestCatalogues::dataReadyNeedsBothDocuments()
{
    // The app catalogue comes last: dataReady waits for it.
    LocalHttpServer::Response slowApps;
    slowApps.body = appsJson;
    // The + 1 rounds up, so the body goes out in at most three pieces and the size is never 0:
    // 1000 bytes give 334, 334 and 332, while 333 would leave a fourth piece of one byte.
    slowApps.pieceSize = appsJson.size() / 3 + 1;
    slowApps.pieceDelayMs = 100;
    server.set("/files/update-corvex/apps.json", slowApps);

    UpdatesSource source;
    QSignalSpy ready(&source, &UpdatesSource::dataReady);
    QSignalSpy failed(&source, &UpdatesSource::error);
    // Requests of earlier tests are still in the list; what comes after this index belongs to the
    // load below.
    const int before = server.requests.size();
    source.load();
    QVERIFY(ready.wait(5000));
    QCOMPARE(ready.size(), 1);
    QVERIFY(failed.isEmpty());
    // Both documents are asked for at once, so they may reach the server in either order.
    QList<QByteArray> asked = server.requests.mid(before);
    // Sorted, apps.json comes before update.json, which is the order the expected list is written
    // in.
    std::sort(asked.begin(), asked.end());
    QCOMPARE(asked, QList<QByteArray>({ "/files/update-corvex/apps.json", "/files/update-corvex/update.json" }));
    QCOMPARE(names(UpdatesSource::getUpdates(676)), QStringList { "One" });
    // The update carries the apps of the other document, so three of them show that apps.json was
    // in as well when dataReady came.
    QCOMPARE(UpdatesSource::getUpdates(676).first().apps.size(), 3);
    // wait returns at the first signal. Letting the thread settle before counting again would
    // bring a second, late dataReady to light.
    QVERIFY(settled());
    QCOMPARE(ready.size(), 1);

    // Loading again fetches both again and reports once more.
    source.load();
    // wait needs a new signal and does not count the one already recorded, so this proves that the
    // second load reports on its own.
    QVERIFY(ready.wait(5000));
    QCOMPARE(ready.size(), 2);
    QVERIFY(settled());
    QCOMPARE(ready.size(), 2);
}

void TestCatalogues::failingAppCatalogueGivesOnlyAnError()
{
    // update.json is still served whole, so the test shows that one good document is not enough
    // for dataReady.
    server.set("/files/update-corvex/apps.json", LocalHttpServer::Response { 404, "gone", "text/plain", {} });
    UpdatesSource source;
    QSignalSpy ready(&source, &UpdatesSource::dataReady);
    QSignalSpy failed(&source, &UpdatesSource::error);
    source.load();
    QVERIFY(failed.wait(5000));
    // The error may come while the other reply is still on its way; without settling, the two
    // counts below could be taken too early to mean anything.
    QVERIFY(settled());
    QCOMPARE(failed.size(), 1);
    // The first argument of the first recorded signal is the message, which has to name the
    // document that failed.
    QVERIFY(failed.first().first().toString().contains(QStringLiteral("apps.json")));
    QVERIFY(ready.isEmpty());
}

void TestCatalogues::appsSourceLoads()
{
    AppsSource source;
    QSignalSpy ready(&source, &AppsSource::dataReady);
    QSignalSpy failed(&source, &AppsSource::error);
    source.load();
    // Replies are handled in the event loop, which does not run before wait, so loaded must still
    // be false here.
    QVERIFY(!source.loaded);
    QVERIFY(ready.wait(5000));
    QVERIFY(source.loaded);
    QCOMPARE(AppsSource::getApps().size(), 3);

    server.set("/files/update-corvex/apps.json", LocalHttpServer::Response { 500, "broken", "text/plain", {} });
    source.load();
    // load itself clears the flag and the apps, before any reply is in. A reload that fails thus
    // leaves an empty list and not the apps of the load before.
    QVERIFY(!source.loaded);
    QVERIFY(AppsSource::getApps().isEmpty());
    QVERIFY(failed.wait(5000));
    QVERIFY(!source.loaded);
    QCOMPARE(ready.size(), 1);
}

void TestCatalogues::nothingBeforeOrWithoutValidDocuments()
{
    // Two ways to be unusable: the first text is no JSON at all, the second is valid JSON but an
    // array where the catalogue is an object.
    serve("not json", "[1, 2]");
    UpdatesSource source;
    QSignalSpy ready(&source, &UpdatesSource::dataReady);
    source.load();
    // Checked before the replies come: load has to drop what earlier tests left in the static
    // data.
    QVERIFY(UpdatesSource::getUpdates(676).isEmpty());
    // dataReady tells that both documents arrived, not that they could be read, so a page must be
    // ready for empty lists after it.
    QVERIFY(ready.wait(5000));
    QVERIFY(UpdatesSource::getUpdates(676).isEmpty());
    QVERIFY(UpdatesSource::getUpdateFiles(2).isEmpty());
    QVERIFY(AppsSource::getApps().isEmpty());
}

void TestCatalogues::updatesForHardware_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("hw");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("number") << "en" << 676 << QStringList { "One" };
    QTest::newRow("array") << "en" << 675 << QStringList { "Two" };
    QTest::newRow("German names") << "de" << 676 << QStringList { "Eins" };
    // The same hardware gives just "Two" in the English row above: an entry without a name for the
    // user's language or in English is left out, while "Two" is listed for both users.
    QTest::newRow("only a German name, German user") << "de" << 675 << QStringList { "Two", "Vier" };
    QTest::newRow("French falls back to English") << "fr" << 676 << QStringList { "One" };
    // Hardware that no entry names gives an empty list, not an error.
    QTest::newRow("unknown hardware") << "en" << 679 << QStringList();
}

void TestCatalogues::updatesForHardware()
{
    QFETCH(QString, language);
    QFETCH(int, hw);
    QFETCH(QStringList, names);
    QVERIFY(loadBoth());
    // Set after loading on purpose: the language is applied when the getter is called, so changing
    // it needs no new download.
    QLocale::setDefault(QLocale(language));
    // The fetched variable hides the function of the same name, hence the leading colons.
    QCOMPARE(::names(UpdatesSource::getUpdates(hw)), names);
}

void TestCatalogues::updateFields()
{
    QVERIFY(loadBoth());
    QLocale::setDefault(QLocale(QLocale::German));
    const QVector<Update> updates = UpdatesSource::getUpdates(675);
    QCOMPARE(updates.size(), 2);

    const Update& two = updates.at(0);
    QCOMPARE(two.id, 2);
    QCOMPARE(two.update, QStringLiteral("u2"));
    QCOMPARE(two.hw, QVector<int>({ 674, 675 }));
    QCOMPARE(two.variant, 2);
    // Compared in UTC, so the result does not hang on the time zone of the machine.
    QCOMPARE(two.releaseDate.toUTC(), QDateTime(QDate(2023, 4, 1), QTime(8, 0), Qt::UTC));
    QVERIFY(two.description.isEmpty());
    QCOMPARE(names(two.apps), QStringList({ "Anzeigen", "Nested", "Broken files", "Nur Deutsch" }));

    const Update& four = updates.at(1);
    QCOMPARE(four.variant, 1);
    // A release date that cannot be read leaves the field invalid; the update is listed all the
    // same.
    QVERIFY(!four.releaseDate.isValid());
    // A description page on another host is never shown.
    QVERIFY(four.description.isEmpty());

    QLocale::setDefault(QLocale(QLocale::English));
    const Update one = UpdatesSource::getUpdates(676).first();
    // The description keeps the relative address of the catalogue. Whoever opens it has to resolve
    // it, unlike an app's previewIcon, which comes out already resolved.
    QCOMPARE(one.description, QUrl(QStringLiteral("pages/one.html")));
    // A QDateTime built without a zone is local time, so this date is expected at ten o'clock
    // wherever the test runs.
    QCOMPARE(one.releaseDate, QDateTime(QDate(2023, 4, 1), QTime(10, 0)));
}

void TestCatalogues::updateFilesAndTree()
{
    QVERIFY(loadBoth());
    // Without url, with a climbing and with an absolute destination, and
    // without a digest (which is told): dropped.
    const auto expectDropped = [] {
        // Each ignoreMessage covers one message, and Qt Test fails the test if that message does
        // not come. The lambda thus demands four debug lines and one warning, and has to run again
        // before each call that reads the entries anew.
        for (int i = 0; i < 4; ++i)
            QTest::ignoreMessage(QtDebugMsg, "Invalid json update file data.");
        QTest::ignoreMessage(QtWarningMsg,
            "The catalogue's file g.bin is refused: its SHA-1 digest \"\" is not 40 hexadecimal digits.");
    };
    expectDropped();
    QCOMPARE(destinations(UpdatesSource::getUpdateFiles(2)), QStringList({ "Config/a.bin", "e.bin" }));
    // Config/a.bin is listed for update 2 and for update 5: one entry can belong to several
    // updates.
    QCOMPARE(destinations(UpdatesSource::getUpdateFiles(5)), QStringList({ "Config/a.bin" }));
    QVERIFY(UpdatesSource::getUpdateFiles(9).isEmpty());

    // Not const, since getRoot fills the tree inside the update. Until then root is empty, as the
    // next check shows.
    Update update = UpdatesSource::getUpdates(675).first();
    QVERIFY(update.root.children.isEmpty());
    // The entries that cannot be read keep the update from being installed,
    // each named by its destination or, without a usable one, by its address;
    // so does one whose update ids are a text, which may be any update's.
    QCOMPARE(update.refusal(),
        QStringLiteral(
            "The update \"Two\" cannot be installed: the update server gives no usable destination on "
            "the transmitter's disk for its file \"b.bin\", \"d.bin\"; the update server gives no web "
            "address (http or https) for its file \"c.bin\"; the update server gives no checksum for "
            "its file \"g.bin\", so the file could not be verified; the update server does not say which "
            "update its file \"f.bin\" belongs to."));
    expectDropped();
    Folder* root = update.getRoot();
    // The pointer leads into the update itself, so it must not be used after the update is gone.
    QCOMPARE(root, &update.root);
    QCOMPARE(root->getSize(), qint64(40));
    // The path is split at the slash: Config becomes a folder with a.bin in it, while e.bin lies
    // directly under the root. The dropped entries leave no trace in the tree.
    QCOMPARE(root->children.keys(), QStringList({ "Config", "e.bin" }));
    // A filled tree is not read again.
    QCOMPARE(update.getRoot()->getAllFiles().size(), 2);

    // An update without files still gives a root, just one without children, so callers get a
    // folder and not null.
    Update empty;
    empty.id = 9;
    QVERIFY(empty.getRoot()->children.isEmpty());
}

void TestCatalogues::appsOfTheCatalogue_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("English") << "en" << QStringList({ "Gauges", "Nested", "Broken files" });
    // "Nur Deutsch" has no name an English user could be shown, so it is missing from the row
    // above; "Gauges" changes its name, and the order stays.
    QTest::newRow("German") << "de" << QStringList({ "Anzeigen", "Nested", "Broken files", "Nur Deutsch" });
}

void TestCatalogues::appsOfTheCatalogue()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    QVERIFY(loadBoth());
    QLocale::setDefault(QLocale(language));
    QCOMPARE(::names(AppsSource::getApps()), names);
}

void TestCatalogues::appFields()
{
    QVERIFY(loadBoth());
    // Files without a digest are dropped, and told.
    QTest::ignoreMessage(QtWarningMsg,
        "The catalogue's file Apps/extra.lua is refused: its SHA-1 digest \"\" is not 40 hexadecimal digits.");
    QTest::ignoreMessage(QtWarningMsg,
        "The catalogue's file Apps/x.lua is refused: its SHA-1 digest \"\" is not 40 hexadecimal digits.");
    // The messages are registered after loadBoth because the files are read, and the warnings
    // given, in this call and not when the reply arrives.
    const QVector<LuaApp> apps = AppsSource::getApps();
    QCOMPARE(apps.size(), 3);

    const LuaApp& gauges = apps.at(0);
    QCOMPARE(gauges.version.text(), QStringLiteral("1.2"));
    QCOMPARE(gauges.author.text(), QStringLiteral("A"));
    QCOMPARE(gauges.releaseDate, QDateTime(QDate(2022, 5, 6), QTime(7, 8, 9)));
    QCOMPARE(gauges.hw, QVector<int> { 678 });
    QCOMPARE(gauges.description, QUrl(QStringLiteral("apps/gauges.html")));
    // Resolved against the server's address, so it can be fetched as it stands; the description
    // just above stays relative.
    QCOMPARE(gauges.previewIcon, AppsSource::serverUrl().resolved(QUrl(QStringLiteral("icons/gauges.png"))));
    // An app's tree starts at the folder Apps, so its children are keyed without that prefix:
    // Apps/main.lua is found under "main.lua". The refusal still names the full destination.
    QCOMPARE(gauges.files.name, QStringLiteral("Apps"));
    QCOMPARE(gauges.files.children.keys(), QStringList({ "main.lc", "main.lua" }));
    QCOMPARE(gauges.refusal(),
        QStringLiteral(
            "The app \"Gauges\" cannot be installed: the update server gives no checksum for its file "
            "\"Apps/extra.lua\", so the file could not be verified."));

    // Local files are neither shown nor fetched; hardware given as text is none.
    const LuaApp& nested = apps.at(1);
    QVERIFY(nested.previewIcon.isEmpty());
    QVERIFY(nested.description.isEmpty());
    QVERIFY(nested.hw.isEmpty());
    // Foo lies under Apps as a folder, which leaves this app without a main file of its own at the
    // top; mainFileAndInstallation relies on that.
    QCOMPARE(nested.files.children.keys(), QStringList { "Foo" });

    const LuaApp& broken = apps.at(2);
    QCOMPARE(broken.hw, QVector<int>({ 674, 675 }));
    // An app that loses its files stays in the list with an empty tree, so getMainFile can give
    // null and has to be checked before use.
    QVERIFY(broken.files.children.isEmpty());
    QVERIFY(broken.getMainFile() == nullptr);
    QVERIFY(broken.refusal().contains(QLatin1String("its file \"Apps/x.lua\"")));
    QVERIFY(nested.refusal().isEmpty());
}

void TestCatalogues::mainFileAndInstallation()
{
    QVERIFY(loadBoth());
    const QVector<LuaApp> apps = AppsSource::getApps();
    const LuaApp gauges = apps.at(0);
    QVERIFY(gauges.getMainFile());
    // The app has both main.lc and main.lua; main.lc is the one taken.
    QCOMPARE(gauges.getMainFile()->name, QStringLiteral("main.lc"));
    // Only direct children of the root count.
    QVERIFY(apps.at(1).getMainFile() == nullptr);
    // Without a main file an app does not count as installed, even on a root that surely exists.
    QVERIFY(!apps.at(1).isInstalled(QStringLiteral("/")));

    QTemporaryDir disk;
    QVERIFY(!gauges.isInstalled(disk.path()));
    QVERIFY(QDir(disk.path()).mkpath(QStringLiteral("Apps/main.lc")));
    QVERIFY2(!gauges.isInstalled(disk.path()), "a folder is not an installed file");
    // The folder has to go first, since no file can be created under a name that a folder holds.
    QVERIFY(QDir(disk.path()).rmdir(QStringLiteral("Apps/main.lc")));
    QFile main(disk.filePath(QStringLiteral("Apps/main.lc")));
    QVERIFY(main.open(QIODevice::WriteOnly));
    // The file is left empty and still counts below: isInstalled asks whether the file is there,
    // not what is in it.
    main.close();
    QVERIFY(gauges.isInstalled(disk.path()));
}

// Entries of one reason share a clause; an entry without a usable destination
// goes by its address's file name, and without that by its position among the
// entries of its app or update.
void TestCatalogues::refusalNamesEachDamagedEntry()
{
    // Forty hexadecimal digits, so entries with it pass the check of the digest's form and can be
    // refused just for what the test damages. Nothing is downloaded, so no content is compared
    // with it.
    const QJsonValue digest = QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // An empty url or destination leaves the key out altogether, which is not the same as a key
    // with an empty text.
    const auto entry = [](const QString& url, const QString& destination, const QJsonValue& hash) {
        QJsonObject json { { "size", 1 }, { "hash", hash } };
        if (!url.isEmpty())
            json.insert(QStringLiteral("url"), "https://example.org/" + url);
        if (!destination.isEmpty())
            json.insert(QStringLiteral("destination"), destination);
        return json;
    };
    // Six entries: the first is good, the next two lack a digest, the fourth climbs out of the
    // disk, the fifth is a number and the sixth has neither address nor destination. Counting
    // starts at 1 and includes the good ones, so the last two are called 5 and 6.
    const QJsonObject weather { { "name", QJsonObject { { "en", "Weather" } } }, { "version", "1" },
        { "author", "A" }, { "releaseDate", "" },
        { "files",
            QJsonArray { entry("w.lua", "Apps/w.lua", digest), entry("a.png", "Img/a.png", ""),
                entry("b.png", "Img/b.png", ""), entry("c.png", "../c.png", digest), 7,
                entry(QString(), QString(), digest) } } };
    for (const char* name : { "Img/a.png", "Img/b.png" })
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(QStringLiteral(
                "The catalogue's file %1 is refused: its SHA-1 digest \"\" is not 40 hexadecimal digits.")
                           .arg(QLatin1String(name))));
    const QVector<LuaApp> apps = AppsSource::appsIn(
        QJsonDocument(QJsonObject { { "applications", QJsonArray { weather } } }).toJson());
    QCOMPARE(apps.size(), 1);
    QCOMPARE(apps.first().files.getAllFiles().size(), 1);
    // c.png goes by its address, as "../c.png" is no usable destination. Entries known by number
    // get a clause apart from those known by name, although the reason is the same.
    QCOMPARE(apps.first().refusal(),
        QStringLiteral(
            "The app \"Weather\" cannot be installed: the update server gives no checksum for its file "
            "\"Img/a.png\", \"Img/b.png\", so the file could not be verified; the update server gives "
            "no usable destination on the transmitter's disk for its file \"c.png\"; the update server "
            "gives no usable destination on the transmitter's disk for its file entry number 5, 6."));

    // Only the update's own entries are counted.
    const auto of = [](const QJsonValue& ids, QJsonObject file) {
        file.insert(QStringLiteral("idUpdate"), ids);
        return file;
    };
    const QJsonObject three { { "hw", 1 }, { "id", 3 }, { "update", "u" }, { "releaseDate", "" },
        { "name", QJsonObject { { "en", "Three" } } } };
    // The first entry is update 4's and is not counted. For update 3, y.bin is number 1, "/x.bin"
    // number 2 and the bare entry number 3, though it stands fourth in the array.
    const QJsonArray files { of(4, entry("x.bin", "../x.bin", digest)),
        of(3, entry("y.bin", "y.bin", digest)), of(QJsonArray { 3, 4 }, entry("x.bin", "/x.bin", digest)),
        of(3, entry(QString(), QString(), digest)) };
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtDebugMsg, "Invalid json update file data.");
    // The second argument is the hardware, which matches the entry's hw of 1; the third is the
    // list of apps, empty here.
    const QVector<Update> updates = UpdatesSource::updatesIn(
        QJsonDocument(QJsonObject { { "general", QJsonArray { three } }, { "files", files } }).toJson(), 1,
        {});
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.first().refusal(),
        QStringLiteral(
            "The update \"Three\" cannot be installed: the update server gives no usable destination "
            "on the transmitter's disk for its file \"x.bin\"; the update server gives no usable "
            "destination on the transmitter's disk for its file entry number 3."));
}

// Regression: an entry whose update ids were a text or missing was dropped,
// and the update installed without it; two entries for one destination
// installed one of them; an update without files was offered and ended
// having selected nothing.
void TestCatalogues::unreadableFormsRefuseTheUpdate_data()
{
    QTest::addColumn<QJsonValue>("files"); // the catalogue's "files"; undefined: none
    QTest::addColumn<QString>("refusal");

    const QJsonValue digest = QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // Undefined ids leave idUpdate out of the entry. The digest is captured by reference, which is
    // fine as long as the lambda is not used outside this function.
    const auto entry = [&digest](const QString& destination, const QJsonValue& ids) {
        QJsonObject json { { "url", "https://example.org/" + destination }, { "size", 1 }, { "hash", digest },
            { "destination", destination } };
        if (!ids.isUndefined())
            json.insert(QStringLiteral("idUpdate"), ids);
        return json;
    };
    const QJsonObject firmware = entry(QStringLiteral("Config/radio.bin"), 7);
    // A faultless file of update 7, put beside the damaged entries so that the update is not
    // refused for having no file at all.
    const QJsonObject model = entry(QStringLiteral("Model/new.bin"), 7);
    const QString refused = QStringLiteral("The update \"Seven\" cannot be installed: %1.");
    const QString noOwner = refused.arg(QStringLiteral(
        "the update server does not say which update its file \"Config/radio.bin\" belongs to"));
    // Even the text "7", which looks like this update's id, is not taken as a number.
    QTest::newRow("update ids a text")
        << QJsonValue(QJsonArray { entry(QStringLiteral("Config/radio.bin"), QStringLiteral("7")), model })
        << noOwner;
    QTest::newRow("update ids missing")
        << QJsonValue(QJsonArray { entry(QStringLiteral("Config/radio.bin"), QJsonValue::Undefined), model })
        << noOwner;
    // One text spoils the whole list of ids: the 7 beside it does not make the entry count as this
    // update's.
    QTest::newRow("a text among the update ids")
        << QJsonValue(QJsonArray { entry(QStringLiteral("Config/radio.bin"), QJsonArray { 7, "8" }), model })
        << noOwner;
    // The text "8" does not clear update 7, although both files of its own are in order: an owner
    // that cannot be read might be any update.
    QTest::newRow("a text of another update's id") << QJsonValue(
        QJsonArray { firmware, model, entry(QStringLiteral("Config/radio.bin"), QStringLiteral("8")) })
                                                   << noOwner;
    QTest::newRow("an entry that is no object")
        << QJsonValue(QJsonArray { firmware, model, 7 })
        << refused.arg(QStringLiteral(
               "the update server does not say which update its file entry number 3 belongs to"));
    // The third entry belongs to updates 7 and 8, so for update 7 it meets firmware at the same
    // destination.
    QTest::newRow("two entries for one destination")
        << QJsonValue(
               QJsonArray { firmware, model, entry(QStringLiteral("Config/radio.bin"), QJsonArray { 7, 8 }) })
        << refused.arg(QStringLiteral(
               "the update server gives more than one entry for its file \"Config/radio.bin\""));
    // The transmitter's disk does not tell them apart.
    QTest::newRow("two destinations differing in case")
        << QJsonValue(QJsonArray { firmware, model, entry(QStringLiteral("config/RADIO.bin"), 7) })
        << refused.arg(QStringLiteral(
               "the update server gives more than one entry for its file \"config/RADIO.bin\""));
    // Expected whenever no entry concerns the update, be it that "files" is missing, empty, of the
    // wrong kind or holds other updates' entries alone.
    const QString none = refused.arg(QStringLiteral("the update server gives no file for it"));
    QTest::newRow("files an object") << QJsonValue(firmware) << none;
    QTest::newRow("files empty") << QJsonValue(QJsonArray()) << none;
    QTest::newRow("files missing") << QJsonValue(QJsonValue::Undefined) << none;
    QTest::newRow("only another update's files")
        << QJsonValue(QJsonArray { entry(QStringLiteral("Config/radio.bin"), 8) }) << none;
    // The counterpart to the rows above: with nothing wrong the refusal is empty, which means the
    // update can be installed.
    QTest::newRow("two files of its own") << QJsonValue(QJsonArray { firmware, model }) << QString();
}

void TestCatalogues::unreadableFormsRefuseTheUpdate()
{
    QFETCH(QJsonValue, files);
    QFETCH(QString, refusal);
    const QJsonObject seven { { "hw", 1 }, { "id", 7 }, { "update", "u" }, { "releaseDate", "" },
        { "name", QJsonObject { { "en", "Seven" } } } };
    QJsonObject catalogue { { "general", QJsonArray { seven } } };
    // An undefined value stands for a catalogue without the key, so it is not inserted.
    if (!files.isUndefined())
        catalogue.insert(QStringLiteral("files"), files);
    const QByteArray document = QJsonDocument(catalogue).toJson();
    const QVector<Update> updates = UpdatesSource::updatesIn(document, 1, {});
    // A refused update is still listed, so a page can show it together with the reason.
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.first().refusal(), refusal);
}

void TestCatalogues::appOfOneDestinationTwiceRefused()
{
    const QJsonValue digest = QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709");
    const auto entry = [&digest](const QString& destination) {
        return QJsonObject { { "url", "https://example.org/" + destination }, { "size", 1 },
            { "hash", digest }, { "destination", destination } };
    };
    // The first and third entries are alike in every field. Even so the app is refused, and the
    // destination is named once.
    const QJsonObject tool { { "name", QJsonObject { { "en", "Tool" } } }, { "version", "1" },
        { "author", "A" }, { "releaseDate", "" },
        { "files",
            QJsonArray { entry(QStringLiteral("Apps/tool.lua")), entry(QStringLiteral("Apps/icon.png")),
                entry(QStringLiteral("Apps/tool.lua")) } } };
    const QVector<LuaApp> apps
        = AppsSource::appsIn(QJsonDocument(QJsonObject { { "applications", QJsonArray { tool } } }).toJson());
    QCOMPARE(apps.size(), 1);
    QCOMPARE(apps.first().refusal(),
        QStringLiteral(
            "The app \"Tool\" cannot be installed: the update server gives more than one entry for "
            "its file \"Apps/tool.lua\"."));
}

// Fault: a destination that the transmitter's FAT disk, or the Linux disk
// standing in for it, cannot hold was taken into the app's tree. Entries of
// one reason share a clause; each reason has its own.
void TestCatalogues::destinationsTheDiskCannotHoldRefused()
{
    const QJsonValue digest = QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709");
    const auto entry = [&digest](const QString& destination) {
        return QJsonObject { { "url", "https://example.org/" + destination }, { "size", 1 },
            { "hash", digest }, { "destination", destination } };
    };
    // Each of these characters takes three bytes in UTF-8, so with ".png" the name has 120 * 3 + 4
    // = 364 bytes but just 124 characters. A limit of 255 that counted characters would let it
    // through.
    const QString han(120, QChar(0x5B57));
    const QJsonObject tool { { "name", QJsonObject { { "en", "Tool" } } }, { "version", "1" },
        { "author", "A" }, { "releaseDate", "" },
        { "files",
            QJsonArray { entry(QStringLiteral("Apps/tool.lua")), entry(QStringLiteral("Apps/a:b.png")),
                entry("Apps/" + han + ".png"), entry(QStringLiteral("Apps/c?.png")),
                entry(QStringLiteral("Apps/d.png.")) } } };
    const QVector<LuaApp> apps
        = AppsSource::appsIn(QJsonDocument(QJsonObject { { "applications", QJsonArray { tool } } }).toJson());
    QCOMPARE(apps.size(), 1);
    // Just Apps/tool.lua reaches the tree; the four others are kept out of it and told in the
    // refusal.
    QCOMPARE(apps.first().files.getAllFiles().size(), 1);
    const QString cannot = QStringLiteral("the update server gives its file %1 a destination that the "
                                          "transmitter's disk cannot hold: a name in it %2");
    // a:b.png and c?.png share a clause although the long name stands between them. The long name
    // is passed through ServerLine here as well, so the expected text is cut in the same way as
    // the shown one.
    QCOMPARE(apps.first().refusal(),
        QStringLiteral("The app \"Tool\" cannot be installed: %1; %2; %3.")
            .arg(cannot.arg(QStringLiteral("\"Apps/a:b.png\", \"Apps/c?.png\""),
                     QStringLiteral(
                         "holds one of the characters < > \" : \\ | ? *, which the disk does not take")),
                cannot.arg('"' + ServerLine("Apps/" + han + ".png").text() + '"',
                    QStringLiteral("is longer than 255 bytes in UTF-8")),
                cannot.arg(QStringLiteral("\"Apps/d.png.\""),
                    QStringLiteral("ends in a dot or a space, which the disk drops"))));
}

// Fault: an app's or an update's name, author or version of any length was
// shown on one line of a list, which clusters of marks held for seconds.
void TestCatalogues::namesShownOnOneLine()
{
    const QString huge = hostile::markClusters(100000, 999);
    // A complete entry, its digest forty times the hexadecimal digit a, so that nothing but the
    // long texts is out of the ordinary.
    const QJsonObject file { { "url", "https://server.test/a.lua" },
        { "hash", QString(40, QLatin1Char('a')) }, { "size", 1 }, { "destination", "Apps/a.lua" } };
    const QJsonObject app { { "name", QJsonObject { { "en", huge } } }, { "version", huge },
        { "author", huge }, { "releaseDate", "2023-04-01T10:00:00" }, { "hw", 678 },
        { "files", QJsonArray { file } } };
    const QJsonObject update { { "hw", 678 }, { "id", 1 }, { "update", "u" },
        { "releaseDate", "2023-04-01T10:00:00" }, { "name", QJsonObject { { "en", huge } } } };
    // One document serves both readers: appsIn takes "applications" from it and updatesIn takes
    // "general".
    const QByteArray catalogue = QJsonDocument(
        QJsonObject { { "applications", QJsonArray { app } }, { "general", QJsonArray { update } } })
                                     .toJson();
    QLocale::setDefault(QLocale(QLocale::English));
    const QVector<LuaApp> apps = AppsSource::appsIn(catalogue);
    QCOMPARE(apps.size(), 1);
    const QVector<Update> updates = UpdatesSource::updatesIn(catalogue, 678, apps);
    QCOMPARE(updates.size(), 1);
    const QString shown = ServerLine(huge).text();
    // The one character above the limit is the ellipsis, U+2026, that marks a cut text.
    QVERIFY(shown.size() <= ServerLine::Characters + 1);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // Name, author and version of the app and the name of the update must all be cut alike, so a
    // field that skipped ServerLine's limit would differ here.
    for (const ServerLine& line :
        { apps.first().name, apps.first().author, apps.first().version, updates.first().name })
        QCOMPARE(line.text(), shown);
}

// Makes a QCoreApplication without a GUI, whose event loop the signals and the local server need.
// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
