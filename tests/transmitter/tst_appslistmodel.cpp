/*
 * Runs the list model of the app catalogue against a local HTTP server and a temporary disk, so
 * that both what is offered and what is installed are under the test's control. Before each test,
 * init() serves a catalogue of four apps, writes some of their main files to the disk and builds a
 * fresh model there. The tests then fetch the catalogue and read rows through item roles:
 * installed state comes from the disk at each read, while preview icons arrive later and are
 * announced by dataChanged. Further tests bound the cost of decoding pictures, run the rows
 * through the filter proxy and let the catalogue request fail.
 */
#include "core/AppConfig.h"
#include "online/FileDownloader.h"
#include "tests/online/HeldPool.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/online/PictureRows.h"
#include "tests/online/ProgramWatch.h"
#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/AppsListModel.h"
#include "transmitter/AppsSortFilterProxyModel.h"

#include <QFutureWatcherBase>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Builds one catalogue entry with a single file, whose digest is taken from mainContent. A test
// decides whether the app is current by writing the same or other bytes to that destination:
// "timer 1" on the disk against "timer 2" here makes Timer installed but outdated.
QJsonObject app(const QString& name, const QString& author, const QJsonValue& hw,
    const QString& mainDestination, const QByteArray& mainContent, const QString& preview = QString())
{
    // The size is 1 whatever the content. Gauges still has to count as up to date with its six
    // bytes on the disk, so the state must not hang on this number.
    QJsonObject file { { "url", "https://example.org/main.lua" }, { "hash", fixture::sha1(mainContent) },
        { "size", 1 }, { "destination", mainDestination } };
    QJsonObject entry { { "name", QJsonObject { { "en", name } } }, { "version", "1.0" },
        { "author", author }, { "releaseDate", "2023-04-05T06:07:08" }, { "files", QJsonArray { file } } };
    // Only an undefined value leaves the key out. A default-constructed QJsonValue is null, not
    // undefined, and is written as a null "hw", which is what Timer gets.
    if (!hw.isUndefined())
        entry.insert(QStringLiteral("hw"), hw);
    if (!preview.isEmpty())
        entry.insert(QStringLiteral("previewIcon"), preview);
    return entry;
}

} // namespace

class TestAppsListModel : public QObject
{
    Q_OBJECT

    LocalHttpServer server;
    std::unique_ptr<fixture::Disk> disk;
    std::unique_ptr<AppsListModel> model;

    // The values are positions in the array that init() serves, so the two must keep the same
    // order. A fifth app also needs the count in load() changed.
    enum Row
    {
        Weather, // for the Lumo, not installed, with a preview image
        Gauges, // for two other models, installed and current
        Timer, // for no model named, installed but changed since
        Nested // its main file not directly in Apps: never installed
    };

    // Fetches the catalogue as a view would and waits for it. QSignalSpy::wait() sees only signals
    // that come while it waits, so this relies on appsLoaded being emitted from the event loop and
    // not from within fetchMore(). It returns false after five seconds or when the count is not
    // four, so a test with another catalogue has to load it by itself.
    bool load()
    {
        QSignalSpy loaded(model.get(), &AppsListModel::appsLoaded);
        model->fetchMore(QModelIndex());
        return loaded.wait(5000) && model->rowCount() == 4;
    }
    // Asks the model anew on each call and keeps nothing, which lets a test change the disk
    // between two calls and see the difference. Asking for Qt::DecorationRole also has an effect:
    // it can start a download.
    QVariant role(int row, int role) const { return model->index(row).data(role); }

private slots:
    void initTestCase()
    {
        // The server must listen before its address is taken for the configuration. It serves all
        // tests of the run, so whatever a test replaces on it lasts until init() sets it again.
        QVERIFY(server.listen());
        AppConfig::instance().updateServer = QString::fromLatin1(server.url("/"));
    }
    void init()
    {
        // Weather gives its model in an array and Nested as a bare number; the "compatible" filter
        // row expects both to be understood as 677.
        const QJsonArray apps { app("Weather", "Ann", QJsonArray { 677 }, "Apps/weather.lua", "weather",
                                    "icons/weather.png"),
            app("Gauges", "Stormy Sky", QJsonArray { 674, 678 }, "Apps/gauges.lua", "gauges"),
            app("Timer", "Ann", QJsonValue(), "Apps/timer.lc", "timer 2"),
            app("Nested", "Bob", 677, "Apps/Nested/main.lua", "nested") };
        server.set("/files/update-corvex/apps.json",
            QJsonDocument(QJsonObject { { "applications", apps } }).toJson());
        server.set("/files/update-corvex/icons/weather.png", fixture::png(Qt::red, 8));

        disk = std::make_unique<fixture::Disk>();
        QVERIFY(fixture::write(disk->file(QStringLiteral("Apps/gauges.lua")), "gauges"));
        QVERIFY(fixture::write(disk->file(QStringLiteral("Apps/timer.lc")), "timer 1"));
        QVERIFY(fixture::write(disk->file(QStringLiteral("Apps/Nested/main.lua")), "nested"));
        model = std::make_unique<AppsListModel>();
        model->rootPath = disk->root();
        // Request counts then cover only what the test itself causes, starting with the catalogue.
        server.requests.clear();
    }
    void cleanup()
    {
        // The model reads from the disk's folder whenever it is asked, so it goes before the
        // folder does.
        model.reset();
        disk.reset();
    }

    void catalogueFetchedOnDemand();
    void stateReadFromTheDisk();
    void previewFetchedOnce();
    void previewWithinTheLimit_data();
    void previewWithinTheLimit();
    void previewDecodedWhileTheListGoesOn();
    void manyLargePreviewsTakeLittleMemory();
    void filters_data();
    void filters();
    void failedCatalogue();
};

void TestAppsListModel::catalogueFetchedOnDemand()
{
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(model->canFetchMore(QModelIndex()));
    QVERIFY(load());
    QVERIFY(!model->canFetchMore(QModelIndex()));
    QCOMPARE(role(Weather, Qt::DisplayRole).toString(), QStringLiteral("Weather"));
    QCOMPARE(role(Gauges, AppsListModel::AuthorRole).toString(), QStringLiteral("Stormy Sky"));
    QCOMPARE(role(Weather, AppsListModel::VersionRole).toString(), QStringLiteral("1.0"));
    QCOMPARE(role(Gauges, AppsListModel::HardwareRole).value<QVector<int>>(), QVector<int>({ 674, 678 }));
    // The cast is needed because QCOMPARE takes two values of the same type, and rowOf() does not
    // return a Row.
    QCOMPARE(model->rowOf(*model->app(Timer)), int(Timer));
    // Rows run from 0 to 3, so 4 is the first one past the end and has to give an invalid value
    // rather than an empty name.
    QVERIFY(!role(4, Qt::DisplayRole).isValid());
}

void TestAppsListModel::stateReadFromTheDisk()
{
    QVERIFY(load());
    QCOMPARE(role(Weather, AppsListModel::InstalledRole).toBool(), false);
    QCOMPARE(role(Weather, AppsListModel::UpToDateRole).toBool(), false);
    QCOMPARE(role(Gauges, AppsListModel::InstalledRole).toBool(), true);
    QCOMPARE(role(Gauges, AppsListModel::UpToDateRole).toBool(), true);
    QCOMPARE(role(Timer, AppsListModel::InstalledRole).toBool(), true);
    QCOMPARE(role(Timer, AppsListModel::UpToDateRole).toBool(), false);
    QCOMPARE(role(Nested, AppsListModel::InstalledRole).toBool(), false);
    // Nested has no state to compare, so the role is invalid here, unlike the plain false that
    // Weather gives for not being installed.
    QVERIFY(!role(Nested, AppsListModel::UpToDateRole).isValid());
    // Nothing is kept: the disk is read again.
    QVERIFY(fixture::write(disk->file(QStringLiteral("Apps/timer.lc")), "timer 2"));
    QCOMPARE(role(Timer, AppsListModel::UpToDateRole).toBool(), true);
    QVERIFY(QFile::remove(disk->file(QStringLiteral("Apps/gauges.lua"))));
    QCOMPARE(role(Gauges, AppsListModel::InstalledRole).toBool(), false);
    // A main file reached through a link out of the disk does not count.
    const QString outside = disk->outside(QStringLiteral("weather.lua"));
    // The content matches the catalogue's digest, so only the place the link leads to can make the
    // app count as not installed.
    QVERIFY(fixture::write(outside, "weather"));
    QVERIFY(QFile::link(outside, disk->file(QStringLiteral("Apps/weather.lua"))));
    QCOMPARE(role(Weather, AppsListModel::InstalledRole).toBool(), false);
    QCOMPARE(role(Weather, AppsListModel::UpToDateRole).toBool(), false);
}

void TestAppsListModel::previewFetchedOnce()
{
    QVERIFY(load());
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // The first request for the icon gives a null one and starts the download; the picture is
    // there only after dataChanged. The spy is made before it so that no change is missed.
    QVERIFY(role(Weather, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(role(Gauges, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(changed.wait(5000));
    QCOMPARE(changed.first().at(0).toModelIndex(), model->index(Weather));
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>({ Qt::DecorationRole }));
    QVERIFY(!role(Weather, Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(server.requests.count("/files/update-corvex/icons/weather.png"), 1);
    // An app without a preview never asks for one.
    QCOMPARE(server.requests.size(), 2);
}

void TestAppsListModel::previewWithinTheLimit_data()
{
    // Pictures were decoded at the size an icon's picture claimed.
    crafted::addPictureRows();
}

// Each row supplies a picture body and whether an icon should come of it. A refused picture must
// end quietly: no icon, no dataChanged, and time and memory within the watch's bounds.
void TestAppsListModel::previewWithinTheLimit()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, shown);
    server.set("/files/update-corvex/icons/weather.png", body);
    QVERIFY(load());
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    const ProgramWatch watch;
    QVERIFY(role(Weather, Qt::DecorationRole).value<QIcon>().isNull());
    // The download and the decoding end, shown or not.
    QTRY_VERIFY_WITH_TIMEOUT(model->findChildren<FileDownloader*>().isEmpty()
            && model->findChildren<QFutureWatcherBase*>().isEmpty(),
        90000);
    QVERIFY2(watch.withinBounds(), qPrintable(watch.describe()));
    // Counted before the icon is asked for again below, so the number stands for the first request
    // alone.
    QCOMPARE(server.requests.count("/files/update-corvex/icons/weather.png"), 1);
    QCOMPARE(!role(Weather, Qt::DecorationRole).value<QIcon>().isNull(), shown);
    QCOMPARE(changed.count(), shown ? 1 : 0);
}

// Previews were decoded in the list's own thread, which a slow picture held.
void TestAppsListModel::previewDecodedWhileTheListGoesOn()
{
    server.set("/files/update-corvex/icons/weather.png", crafted::jpegOfScans(32, 10));
    QVERIFY(load());
    // Held only after the catalogue is loaded and before the icon is asked for, so the preview's
    // decoding is what has to wait.
    HeldPool pool;
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(role(Weather, Qt::DecorationRole).value<QIcon>().isNull());
    QTRY_VERIFY(model->findChildren<FileDownloader*>().isEmpty());
    // The answer is in; its picture waits for the pool, and the list goes on.
    bool timerFired = false;
    // A zero timer fires only when this thread gets back to its event loop, so it shows that the
    // thread is free while the picture is still undecoded.
    QTimer::singleShot(0, model.get(), [&timerFired] { timerFired = true; });
    QTRY_VERIFY(timerFired);
    QCOMPARE(changed.count(), 0);
    pool.release();
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(!role(Weather, Qt::DecorationRole).value<QIcon>().isNull());
}

// Fault: 30 preview icons of 4096 x 4096 took the program to 2 GiB, each
// kept at its full size for a list that shows it at 64 pixels.
void TestAppsListModel::manyLargePreviewsTakeLittleMemory()
{
    // At four bytes a pixel, one such picture takes 4096 x 4096 x 4 bytes, or 64 MiB, and thirty
    // of them 1920 MiB.
    const int count = 30;
    const QByteArray large = pngImage(Qt::red, 4096, 4096);
    QJsonArray apps;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("App %1").arg(i);
        apps.append(app(name, "Ann", 677, QStringLiteral("Apps/app%1.lua").arg(i), "app",
            QStringLiteral("icons/%1.png").arg(i)));
        server.set("/files/update-corvex/icons/" + QByteArray::number(i) + ".png", large);
    }
    server.set(
        "/files/update-corvex/apps.json", QJsonDocument(QJsonObject { { "applications", apps } }).toJson());
    // load() cannot be used here, as it insists on four rows.
    QSignalSpy loaded(model.get(), &AppsListModel::appsLoaded);
    model->fetchMore(QModelIndex());
    QVERIFY(loaded.wait(5000));
    QCOMPARE(model->rowCount(), count);

    const ProgramWatch watch;
    // Every row is asked before the event loop runs again, so all the previews are wanted at once,
    // as in a long list shown whole.
    for (int row = 0; row < count; ++row)
        role(row, Qt::DecorationRole);
    QTRY_VERIFY_WITH_TIMEOUT(model->findChildren<FileDownloader*>().isEmpty()
            && model->findChildren<QFutureWatcherBase*>().isEmpty(),
        120000);
    QVERIFY2(watch.withinBounds(), qPrintable(watch.describe()));
    // Rows without an icon are passed over, so the size check would also hold for a list that
    // shows nothing; the count at the end rules that out.
    int shown = 0;
    for (int row = 0; row < count; ++row) {
        const QIcon icon = role(row, Qt::DecorationRole).value<QIcon>();
        if (icon.isNull())
            continue;
        ++shown;
        // These are the sizes of the pictures the icon holds, not the size it is painted at, so a
        // large picture kept behind a small icon is found.
        for (const QSize& size : icon.availableSizes())
            QVERIFY2(size.width() <= AppsListModel::IconSide && size.height() <= AppsListModel::IconSide,
                qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }
    QVERIFY(shown > 0);
}

void TestAppsListModel::filters_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("compatible");
    QTest::addColumn<bool>("updatable");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("all") << false << false << false << QString()
                         << QStringList({ "Weather", "Gauges", "Timer", "Nested" });
    // An app that names no model counts as for none.
    QTest::newRow("compatible") << false << true << false << QString()
                                << QStringList({ "Weather", "Nested" });
    QTest::newRow("installed") << true << false << false << QString() << QStringList({ "Gauges", "Timer" });
    // Gauges and Timer are both installed, but Gauges is current, which leaves Timer.
    QTest::newRow("updatable") << true << false << true << QString() << QStringList({ "Timer" });
    QTest::newRow("search in the author")
        << false << false << false << QStringLiteral("STORM") << QStringList({ "Gauges" });
    // The question mark stands for the "i" and the star for the "e" of Timer.
    QTest::newRow("wildcards") << false << false << false << QStringLiteral("t?m*r")
                               << QStringList({ "Timer" });
    QTest::newRow("bracketed set") << false << false << false << QStringLiteral("[nx]es")
                                   << QStringList({ "Nested" });
    // Ann wrote both Weather and Timer; only Timer is on the disk, so the search and the filter
    // must both hold.
    QTest::newRow("search and filter")
        << true << false << false << QStringLiteral("ann") << QStringList({ "Timer" });
}

// Sets all the filters on one proxy over the loaded model and reads the names back through it. No
// sorting is asked for, so the expected names stand in catalogue order and the comparison depends
// on it.
void TestAppsListModel::filters()
{
    QFETCH(bool, installed);
    QFETCH(bool, compatible);
    QFETCH(bool, updatable);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);

    QVERIFY(load());
    AppsSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setCurrentTransmitter(677);
    proxy.setFilterInstalled(installed);
    proxy.setFilterCompatible(compatible);
    proxy.setFilterUpdatable(updatable);
    proxy.setFilterWildcard(search);
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names.append(proxy.index(row, 0).data().toString());
    QCOMPARE(names, shown);
}

// A catalogue that cannot be fetched must report the server's reason through error(), emit no
// appsLoaded and leave the model empty but ready to fetch again.
void TestAppsListModel::failedCatalogue()
{
    LocalHttpServer::Response missing;
    missing.status = 404;
    server.set("/files/update-corvex/apps.json", missing);
    QSignalSpy failed(model.get(), &AppsListModel::error);
    QSignalSpy loaded(model.get(), &AppsListModel::appsLoaded);
    model->fetchMore(QModelIndex());
    QVERIFY(failed.wait(5000));
    QVERIFY(failed.first().first().toString().contains(QLatin1String("Not Found")));
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(model->rowCount(), 0);
    // The list asks again on its next layout.
    QVERIFY(model->canFetchMore(QModelIndex()));
}

// Icons need a GUI application object, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(TestAppsListModel)
#include "tst_appslistmodel.moc"
