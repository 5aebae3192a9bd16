/*
 * Exports a made-up GPS flight to KML and checks the file, the prompts and the folder that is
 * remembered. Each case gets a new main window showing the map beside the sensor tree, a log of 30
 * fixes and an empty temporary folder. The export opens a modal dialog and returns only when that
 * is closed, so answerExportDialog() has to be called before the call that starts the export. File
 * names come from the recorder's queue, or from a handler of the case's own.
 */
#include "LanguageTestTools.h"
#include "MainWindowTestTools.h"

#include "app/AppServices.h"
#include "framework/WidgetManager.h"
#include "maps/DialogKMLExport.h"
#include "maps/WidgetMaps.h"
#include "maps/engine/KMLWriter.h"
#include "telemetry/TelemetryData.h"
#include "tests/maps/engine/MapsTestTools.h"
#include "views/WidgetLogSensors.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <functional>

namespace {

// A flight of a GPS device: latitude 2, longitude 3, altitude 6 and, when
// asked, without the altitude.
TelemetryDataPackage flight(int fixes, bool withAltitude = true)
{
    // The three lists advance together by 1000 in time. In a log of 30 fixes the last one, i = 29,
    // has latitude 49.279, longitude 16.558 and altitude 329, values exportFromMap() looks for.
    QVector<TestSample> lat;
    QVector<TestSample> lng;
    QVector<TestSample> alt;
    for (int i = 0; i < fixes; ++i) {
        lat.append({ i * 1000, 49.25 + i * 0.001 });
        lng.append({ i * 1000, 16.5 + i * 0.002 });
        alt.append({ i * 1000, 300.0 + i });
    }
    QVector<TelemetryVar> vars { coordinateVar(2, false, lat), coordinateVar(3, true, lng) };
    if (withAltitude)
        vars.append(numberVar(6, QStringLiteral("Altitude"), QStringLiteral("m"), 0, alt));
    TelemetryDataPackage log;
    log.sensors().append(sensorWith(gpsDeviceId, QStringLiteral("GPS"), vars));
    return log;
}

// Answers the modal KML dialog as soon as it shows, after whatever the user
// does meanwhile; gives up when no dialog comes.
void answerExportDialog(bool accept, const std::function<void()>& meanwhile = {}, int tries = 100)
{
    // The timer fires inside the dialog's own event loop, after the caller has returned, so
    // everything is captured by value.
    QTimer::singleShot(0, [accept, meanwhile, tries] {
        auto* dialog = qobject_cast<DialogKMLExport*>(QApplication::activeModalWidget());
        if (!dialog) {
            // No dialog of this kind yet: try again on the next turn of the event loop. The limit
            // counts turns and not time, 101 looks with the default.
            if (tries > 0)
                answerExportDialog(accept, meanwhile, tries - 1);
            return;
        }
        // Runs while the dialog is still open with its choices made, so a case can change the log
        // under it.
        if (meanwhile)
            meanwhile();
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

} // namespace

// The ports member comes before services, so it is in effect while the services start and is
// destroyed after them.
class TestGpsExport : public QObject
{
    Q_OBJECT

    NoSerialPorts ports;
    // The program's services, as start-up creates them.
    AppServices services;

    std::unique_ptr<PromptRecorder> prompts;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTemporaryDir> files;

    QString file(const QString& name) const { return files->filePath(name); }

    // Joins each title and text, so that one comparison covers both.
    QStringList messages() const
    {
        QStringList texts;
        for (const UserPrompt::Request& message : prompts->messages)
            texts << message.title + ": " + message.text;
        return texts;
    }

    // The map and the sensor tree side by side, as a user lays them out.
    void showMapAndSensors()
    {
        const QByteArray layout = "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":["
            + leaf("{\"Type\":\"Maps\"}") + "," + leaf("{\"Type\":\"Sensors\"}") + "],\"Sizes\":[70,30]}}";
        // The window is shown before the layout is loaded: on a first start, showing it puts the
        // default layout in place, which would replace one loaded earlier.
        window->show();
        settle();
        QCOMPARE(loadText(*window, layout), 0);
    }

    // Looked up at each call, since loading a layout builds the windows anew; null when the layout
    // has no map.
    WidgetMaps* map() { return window->findChild<WidgetMaps*>(); }

private slots:
    void initTestCase()
    {
        qputenv("VOLTRIM_NEWS_FEED", "");
        AppConfig::instance().mapServiceKey[0].clear();
    }

    void init()
    {
        forgetSettings();
        files = std::make_unique<QTemporaryDir>();
        QVERIFY(files->isValid());
        // The save prompt proposes this folder, and a finished export changes it, so each case
        // sets its own.
        AppConfig::instance().openDir = files->path();
        prompts = std::make_unique<PromptRecorder>();
        window = std::make_unique<MainWindow>();
        window->resize(1000, 700);
        showMapAndSensors();
        window->telemetryData().setPackage(flight(30));
        settle();
        // What the first start said ("Configuration not loaded") is not the export's.
        prompts->messages.clear();
    }

    void cleanup()
    {
        // The window goes while the recorder still exists, so a prompt raised on closing is caught
        // and does not wait for a user.
        window.reset();
        settle();
        prompts.reset();
        // The language applies to the whole program and would carry over to the next case.
        forgetLanguage();
    }

    void namesInTheLanguage_data()
    {
        QTest::addColumn<QString>("code"); // empty: English
        QTest::addColumn<QStringList>("names"); // the track's, the start's, the landing's
        QTest::newRow("English") << QString() << QStringList { "GPS tracklog", "Start", "Landing" };
        QTest::newRow("Czech") << "cs" << QStringList { "Záznam trasy GPS", "Start", "Přistání" };
        QTest::newRow("German") << "de" << QStringList { "GPS-Streckenaufzeichnung", "Start", "Landung" };
        QTest::newRow("French") << "fr" << QStringList { "Trace GPS", "Départ", "Atterrissage" };
        QTest::newRow("Italian") << "it" << QStringList { "Traccia GPS", "Partenza", "Atterraggio" };
    }

    // Fault: the names in the file a user opens in a globe viewer stayed
    // English in every language.
    void namesInTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, names);
        // Set before the writer exists, so the result does not depend on when the writer looks the
        // names up.
        speak(code);
        const TelemetryDataPackage log = flight(3);
        // Refers into log, which therefore has to live as long as the writer uses these
        // parameters.
        const TelemetrySensor& gps = log.sensors().first();
        KMLWriter writer;
        writer.setSensors(gps.findVar(2), gps.findVar(3), gps.findVar(6));
        // Indices count from 0, so 2 includes the last of the three fixes.
        writer.setLastIndex(2);
        const QString path = files->filePath(QStringLiteral("flight.kml"));
        QVERIFY2(writer.write(path), qPrintable(writer.errorString()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList written;
        // Collects every name element in the order of the file, so the comparison checks the order
        // as well: track, start, landing.
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("name"))
                written << xml.readElementText();
        }
        // A parse error also ends the loop, so a damaged file has to be told from one that was
        // read to its end.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(written, names);
    }

    // The map cell holds the map window, which draws the open log's track once a GPS parameter is given.
    void mapInItsCell()
    {
        QVERIFY(map());
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("H[Maps,Sensors]"));
        // The parameter goes to whichever window is active, so the map has to be made active
        // first.
        window->widgetManager()->setActiveWidget(map());
        window->widgetManager()->addSensorToActiveWidget(
            window->telemetryData().package().findVar({ gpsDeviceId, 2 }));
        // Just the latitude, parameter 2, was handed over. The 30 points show that the map finds
        // the longitude of the same device by itself.
        QCOMPARE(map()->route().points().size(), 30);
        const QByteArray saved = saveText(*window);
        QVERIFY2(saved.contains("{\"Type\":\"Maps\",\"Zoom\":15,"), saved.constData());
        // A parameter is saved as a pair, the device's number and then the parameter's.
        QVERIFY(saved.contains("\"Sensor-Lat\":[108545,2]"));
    }

    // From the map's menu through the hub to a file spanning every fix.
    void exportFromMap()
    {
        const QString path = file(QStringLiteral("out/track.kml"));
        QVERIFY(QDir().mkpath(file(QStringLiteral("out"))));
        QList<UserPrompt::Request> asked;
        // A handler of its own stands in for the recorder here, because a menu prompt has to be
        // answered with one of the menu's actions.
        UserPrompt::setHandler([&](const UserPrompt::Request& request) {
            asked.append(request);
            UserPrompt::Reply reply;
            if (request.kind == UserPrompt::Menu)
                reply.action = request.menu->actions().constFirst();
            if (request.kind == UserPrompt::SaveFile) {
                reply.accepted = true;
                reply.text = path;
            }
            return reply;
        });
        // Arranged first, since the menu request below does not return until the whole export is
        // over.
        answerExportDialog(true);
        map()->customMenuRequested(QPoint(20, 20));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).menu->actions().constFirst()->text(), QStringLiteral("Export to KML..."));
        QCOMPARE(asked.at(1).kind, UserPrompt::SaveFile);
        QCOMPARE(asked.at(1).title, QStringLiteral("Save as KML file"));
        QCOMPARE(asked.at(1).text, QStringLiteral("KML files (*.kml);;All files (*)"));
        // The prompt proposes the folder set in init(); after the export the settings name the
        // folder of the file chosen.
        QCOMPARE(asked.at(1).proposal, files->path());
        QCOMPARE(AppConfig::instance().openDir, file(QStringLiteral("out")));

        const QByteArray text = readFile(path);
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
        // 14 is the length of the tag, 13 characters, and its line break. That line break also
        // tells the track's list from the single points, which follow their tag directly.
        const int lineStart = text.indexOf("<coordinates>\n") + 14;
        const QByteArray line = text.mid(lineStart, text.indexOf("     </coordinates>") - lineStart);
        QCOMPARE(line.count('\n'), 30);
        // KML puts longitude before latitude. The first point is fix 0, the second fix 29: 16.5 +
        // 29 * 0.002 = 16.558 and 300 + 29 = 329.
        QVERIFY(text.contains("<coordinates>16.5000000,49.2500000,300 </coordinates>"));
        QVERIFY(text.contains("<coordinates>16.5580000,49.2790000,329 </coordinates>"));
    }

    void exportFromSensorTree()
    {
        // A name typed without an extension gets ".kml", as other mapping tools expect.
        const QString path = file(QStringLiteral("tree.kml"));
        prompts->files << file(QStringLiteral("tree"));
        answerExportDialog(true);
        auto* tree = window->findChild<WidgetLogSensors*>();
        QVERIFY(tree);
        QMenu* menu = tree->findChild<QMenu*>();
        QVERIFY(menu);
        QAction* entry = menu->actions().constFirst();
        QCOMPARE(entry->text(), QStringLiteral("Export to KML..."));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        // The size of a missing file is 0, so this checks that the file exists and that it has
        // content.
        QVERIFY(QFileInfo(path).size() > 0);
    }

    // Cancelling the dialog or the file prompt writes nothing and keeps the folder.
    void cancelled_data()
    {
        QTest::addColumn<bool>("dialogAccepted");
        QTest::newRow("dialog") << false;
        QTest::newRow("file prompt") << true;
    }

    void cancelled()
    {
        QFETCH(bool, dialogAccepted);
        const QString before = AppConfig::instance().openDir;
        // No file name is queued in either row, so the export that passes the dialog is cancelled
        // at the file prompt instead.
        answerExportDialog(dialogAccepted);
        window->widgetManager()->GPSExport();
        QCOMPARE(AppConfig::instance().openDir, before);
        QVERIFY(QDir(files->path()).entryList(QDir::Files).isEmpty());
    }

    // The chosen parameters are looked up again: a log replaced meanwhile by
    // one without an altitude cannot be exported.
    void missingAltitude()
    {
        // A file name is ready, so the missing altitude is the one thing that can stop this
        // export.
        prompts->files << file(QStringLiteral("none.kml"));
        answerExportDialog(true, [this] { window->telemetryData().setPackage(flight(5, false)); });
        window->widgetManager()->GPSExport();
        QCOMPARE(messages().constLast(),
            QStringLiteral(
                "Sensor Error: <b>Unable to export KML file:</b><ul><li>Sensor doesn't exist</li></ul>"));
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("none.kml"))));
    }

    void unwritableTarget()
    {
        const QString path = file(QStringLiteral("no/such/folder/t.kml"));
        prompts->files << path;
        answerExportDialog(true);
        window->widgetManager()->GPSExport();
        // Compares up to the path and no further, as the reason after it may differ between
        // systems.
        QVERIFY(messages().constLast().startsWith(
            QStringLiteral("KML Export Error: <b>Unable to export KML file:</b><ul><li>") + path + "</li>"));
    }
};

QTEST_MAIN(TestGpsExport)
#include "tst_gpsexport.moc"
