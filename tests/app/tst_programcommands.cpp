/*
 * Triggers the main window's commands that reach outside it, such as the update check, help pages,
 * emulator and stored layouts, and checks the prompts, launches and files that result. A local
 * HTTP server stands for the update server, Launches catches program starts, and Prompts records
 * questions and gives queued answers. init writes a configuration that points at the local server;
 * a test then prepares replies and files, calls build() and triggers an action by name. The update
 * check works on a thread of its own, so tests wait with nextPrompt or updateJobEnded before they
 * judge. cleanup removes the window first, because the other helpers serve it.
 */
#include "LanguageTestTools.h"
#include "MainWindowTestTools.h"

#include "app/AppServices.h"
#include "framework/ProgramLaunch.h"
#include "library/DialogLoadLayout.h"
#include "library/DialogSaveLayout.h"
#include "online/UpdateChecker.h"
#include "tests/framework/Prompts.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/storage/LibraryFixture.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

// The two feeds are found by the program itself below the configured server address, so these
// paths must match what it asks for.
const QByteArray appFeedPath = "/voltrim/linux_x64/Updates.xml";
const QByteArray deviceFeedPath = "/files/update/Updates.xml";
// The program learns this path from the Url element of the device feed; no test expects a request
// for it without that.
const QByteArray cataloguePath = "/catalogue/updates.sqlite";
// It begins like a database file but holds no tables. The tests compare just its bytes and its
// SHA1.
const QByteArray newCatalogue = "SQLite format 3 - catalogue of the test";

// Answers with status 200. catalogueUpdate sends the catalogue through it too, so the content type
// does not describe each body.
LocalHttpServer::Response xml(const QByteArray& body)
{
    return { 200, body, "application/xml", {} };
}

// The running program is version 1.1.0, so a feed with 1.2.0 offers an update, while 1.1.0 and
// 1.0.0 do not.
QByteArray programFeed(const QByteArray& version)
{
    return "<Updates><PackageUpdate><Name>voltrim</Name><Version>" + version + "</Version></PackageUpdate></Updates>";
}

// Records the programs the window starts instead of starting them; each
// launch is answered with the next queued reply, or as started.
class Launches
{
public:
    // The handler keeps a pointer to this object, which is therefore held by unique_ptr and not
    // moved while installed.
    Launches()
    {
        ProgramLaunch::setHandler([this](const ProgramLaunch::Request& request) {
            asked << request;
            // Replies are used up in the order they were queued. With none left a launch counts as
            // started, so tests queue a reply just for failures.
            return replies.isEmpty() ? ProgramLaunch::Reply { true, QString() } : replies.takeFirst();
        });
    }
    // Takes the handler away with the object it points to. emulatorNotInstalled relies on this to
    // get the real launch back.
    ~Launches() { ProgramLaunch::setHandler({}); }

    QList<ProgramLaunch::Request> asked;
    // Each reply holds whether the program started and the system's error text, which may be
    // empty.
    QList<ProgramLaunch::Reply> replies;
};

} // namespace

// The services and the server live for the whole run; the objects held by unique_ptr are made and
// released around each row. The window is the exception in that init does not make it: each test
// calls build() when its surroundings are ready.
class TestProgramCommands : public QObject
{
    Q_OBJECT

    NoSerialPorts ports;
    // The program's services, as start-up creates them.
    AppServices services;
    // Starts listening once, in initTestCase. Its record of requests is emptied for each row, so
    // checks on what was asked concern that row alone.
    LocalHttpServer server;

    // Holds the stored layouts. It is created before the window and released after it, and tests
    // also reach its database directly to check or plant records.
    std::unique_ptr<Library> library;
    std::unique_ptr<Prompts> prompts;
    std::unique_ptr<Launches> launches;
    std::unique_ptr<MainWindow> window;
    // The program's folder, with a blank in its name as installs may have.
    std::unique_ptr<QTemporaryDir> programDir;
    // Lies inside programDir and disappears with it.
    QString programFolder;

    // Gives the full path as one string without quotes, blank included, which is the form a launch
    // request carries.
    QString tool(const char* name) const { return programFolder + QLatin1Char('/') + QLatin1String(name); }

    MainWindow* build()
    {
        // Settings such as AutoUpdate take effect while the window is built, so the configuration
        // has to be written before this call.
        window = std::make_unique<MainWindow>();
        window->setProgramFolder(programFolder);
        window->resize(900, 600);
        // Tests check whether the window is still visible and where its toolbars lie, which needs
        // a window that is really shown.
        window->show();
        return window.get();
    }

    void trigger(const char* name) { action(window.get(), name)->trigger(); }

    // Waits until the update checker's job thread has ended and the signals it sent have arrived.
    static bool updateJobEnded()
    {
        const auto running = [] {
            // Linux lists each thread of the process as a folder here, so this wait works on that
            // system alone.
            const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            return std::any_of(tasks.begin(), tasks.end(), [](const QString& task) {
                // The comm file holds the thread's name and a line end, which trimmed() removes.
                // The kernel keeps 15 characters of a name; these 13 fit uncut.
                return readFile(QStringLiteral("/proc/self/task/%1/comm").arg(task)).trimmed() == "UpdateChecker";
            });
        };
        QElapsedTimer clock;
        clock.start();
        // qWait handles events while it waits, so signals from the job reach the window in the
        // meantime. After 10 s the wait gives up.
        while (running() && clock.elapsed() < 10000)
            QTest::qWait(10);
        // Signals sent just before the thread ended may still be queued; without this a late
        // prompt would be missed by the checks that follow.
        QCoreApplication::processEvents();
        // Asks again, so a job that outlasted the limit gives false and fails the caller's check.
        return !running();
    }

    // Waits for the next prompt and gives its title and text.
    QString nextPrompt(int index)
    {
        QElapsedTimer clock;
        clock.start();
        // index counts from 0 over all prompts of the row: nextPrompt(1) waits until two have been
        // asked, and returns at once if they already have.
        while (prompts->asked.size() <= index && clock.elapsed() < 10000)
            QTest::qWait(10);
        // On a timeout a marker text is returned, so the caller's comparison fails readably
        // instead of reading past the end of the list.
        if (prompts->asked.size() <= index)
            return QStringLiteral("<no prompt>");
        return prompts->asked.at(index).title + QStringLiteral(" | ") + prompts->asked.at(index).text;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void programUpdate_data();
    void programUpdate();
    void catalogueUpdate_data();
    void catalogueUpdate();
    void nothingFound_data();
    void nothingFound();
    void checkAfterStart_data();
    void checkAfterStart();
    void helpPages_data();
    void helpPages();
    void emulator_data();
    void emulator();
    void emulatorNotInstalled_data();
    void emulatorNotInstalled();
    void about();
    void resetToolbars();
    void saveAndLoadNamedLayouts();
    void unusableStoredLayout();
};

void TestProgramCommands::initTestCase()
{
    qputenv("VOLTRIM_NEWS_FEED", "");
    // Has Qt Quick draw without graphics hardware. It must be set before the first window creates
    // such a scene.
    qputenv("QT_QUICK_BACKEND", "software");
    // init puts the server's address into the configuration, so the server has to be listening by
    // then.
    QVERIFY(server.listen());
}

void TestProgramCommands::init()
{
    // Comes first, because the configuration written next has to survive it.
    forgetSettings();
    // Settings of a later start: the update server is the test's own.
    QVERIFY(writeFile(dataFile("config.jsn"),
        "{\"AutoUpdate\":0,\"Update-Server\":\"" + server.url("/") + "\"}"));
    // This file lies outside the temporary program folder and would stay from row to row.
    // catalogueUpdate expects the text for a computer without a definition unless it writes one
    // itself.
    QFile::remove(UpdateChecker::catalogueFilePath());
    server.requests.clear();
    library = std::make_unique<Library>();
    prompts = std::make_unique<Prompts>();
    launches = std::make_unique<Launches>();
    programDir = std::make_unique<QTemporaryDir>();
    programFolder = programDir->filePath(QStringLiteral("Voltrim program"));
    // filePath only composes the name, so the folder itself has to be created here.
    QVERIFY(QDir().mkpath(programFolder));
}

void TestProgramCommands::cleanup()
{
    // The window goes while prompts, launches and library still exist, since closing it may use
    // them.
    window.reset();
    settle();
    prompts.reset();
    // May already be empty after emulatorNotInstalled; resetting it again does nothing.
    launches.reset();
    library.reset();
    programDir.reset();
    // Keeps a language chosen by one row out of the next, whose expected texts are English.
    forgetLanguage();
}

void TestProgramCommands::programUpdate_data()
{
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true << true;
    QTest::newRow("no") << true << false;
    // A missing tool matters only after a yes, as a no launches nothing.
    QTest::newRow("tool missing") << false << true;
}

void TestProgramCommands::programUpdate()
{
    QFETCH(bool, starts);
    QFETCH(bool, yes);
    if (!starts)
        launches->replies << ProgramLaunch::Reply { false, QStringLiteral("No such file or directory") };
    server.set(appFeedPath, xml(programFeed("1.2.0")));
    build();
    // The answer has to be queued before the command, because the question takes it as soon as it
    // is asked.
    prompts->queue(yes);
    trigger("actionCheck_for_updates");

    QCOMPARE(nextPrompt(0),
        QStringLiteral("Voltrim Update | New version of Voltrim is available: <b>1.2.0</b>.<br><br>"
                       "Close the program and download the update?"));
    QCOMPARE(prompts->asked.at(0).kind, UserPrompt::Question);
    if (!yes) {
        // Counting prompts is meaningful only after the job has ended; before that a second one
        // could still be on its way.
        QVERIFY(updateJobEnded());
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(window->isVisible());
        QVERIFY(launches->asked.isEmpty());
        return;
    }
    // The installer's tool, detached, in the program's folder.
    QCOMPARE(launches->asked.size(), 1);
    const ProgramLaunch::Request launch = launches->asked.at(0);
    QCOMPARE(int(launch.kind), int(ProgramLaunch::Detached));
    // The relative name depends on the folder given with the request, which is checked just below.
    QCOMPARE(launch.program, QStringLiteral("./maintenancetool"));
    QCOMPARE(launch.arguments, QStringList { QStringLiteral("--updater") });
    QCOMPARE(launch.folder, programFolder);
    if (!starts) {
        // The system's error text is not part of this message, unlike the emulator's, which lists
        // it.
        QCOMPARE(nextPrompt(1), QStringLiteral("Error | Unable to start the updater, please update manually."));
        QCOMPARE(prompts->asked.at(1).kind, UserPrompt::Critical);
        QVERIFY(window->isVisible());
        return;
    }
    // Once it started, the program closes.
    QVERIFY(!window->isVisible());
    // Accepting the program update ends the check there, so the device feed is not asked for.
    QVERIFY(!server.requests.contains(deviceFeedPath));
}

void TestProgramCommands::catalogueUpdate_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("downloadFails");
    QTest::addColumn<bool>("earlierCatalogue"); // one downloaded on 2026-11-02 at 09:05 is here
    QTest::newRow("download") << true << false << false;
    QTest::newRow("declined") << false << false << false;
    QTest::newRow("download fails") << true << true << false;
    QTest::newRow("replacing an earlier one") << true << false << true;
}

void TestProgramCommands::catalogueUpdate()
{
    QFETCH(bool, yes);
    QFETCH(bool, downloadFails);
    QFETCH(bool, earlierCatalogue);
    if (earlierCatalogue) {
        QVERIFY(writeFile(UpdateChecker::catalogueFilePath(), "earlier catalogue"));
        QFile file(UpdateChecker::catalogueFilePath());
        // The prompt takes the date of the earlier definition from the file's modification time.
        // The 30 seconds set here must not show up in the text, which ends at the minute.
        QVERIFY(file.open(QIODevice::ReadWrite)
            && file.setFileTime(
                QDateTime(QDate(2026, 11, 2), QTime(9, 5, 30)), QFileDevice::FileModificationTime));
    }
    // The feed offers the version already running, so the check passes on to the device feed.
    server.set(appFeedPath, xml(programFeed("1.1.0")));
    // The date has single digits on purpose: 7:8:9 has to appear as 07:08. The SHA1 belongs to the
    // new catalogue and differs from that of an earlier file, which makes the definition count as
    // new.
    server.set(deviceFeedPath,
        xml("<Updates><Date>2023-05-06 7:8:9</Date><Url>" + server.url(cataloguePath) + "</Url><SHA1>"
            + QCryptographicHash::hash(newCatalogue, QCryptographicHash::Sha1).toHex() + "</SHA1></Updates>"));
    // The feed still announces the catalogue in the failing row; just fetching the file is
    // answered with 404.
    server.set(cataloguePath, downloadFails ? LocalHttpServer::Response { 404, "", "text/plain", {} } : xml(newCatalogue));
    build();
    prompts->queue(yes);
    trigger("actionCheck_for_updates");

    // Fault: the date read "2023-05-06 7:8:9", and nothing said what the definition would replace.
    const QString here = earlierCatalogue
        ? QStringLiteral("It replaces the definition this computer downloaded on 2026-11-02 09:05.")
        : QStringLiteral("This computer has no definition of device updates yet.");
    QCOMPARE(nextPrompt(0),
        QStringLiteral("Voltrim Update | New definition of device updates from <b>2023-05-06 07:08</b> is "
                       "available. %1<br><br>Download the definition?")
            .arg(here));
    if (!yes) {
        // Without this wait the request for the catalogue could come after the check that there
        // was none.
        QVERIFY(updateJobEnded());
        QVERIFY(!server.requests.contains(cataloguePath));
        QCOMPARE(prompts->asked.size(), 1);
        return;
    }
    if (downloadFails) {
        // The failure names the server that was asked and the setting that changes it.
        QCOMPARE(nextPrompt(1),
            QStringLiteral("Voltrim Update | Error getting device updates<br><br>Update server: %1 (the "
                           "&quot;Update-Server&quot; setting in config.jsn)")
                .arg(QString::fromLatin1(server.url("/"))));
        QCOMPARE(prompts->asked.at(1).kind, UserPrompt::Warning);
        // This row starts without a catalogue, so the check shows that a failed download leaves no
        // file behind.
        QVERIFY(!QFile::exists(UpdateChecker::catalogueFilePath()));
        return;
    }
    // The job writes the file some time after the answer, so its content is polled until it
    // matches.
    QTRY_COMPARE(readFile(UpdateChecker::catalogueFilePath()), newCatalogue);
    // Progress is told in the status bar only, 100 included.
    QTRY_COMPARE(window->statusBar()->currentMessage(), QStringLiteral("Downloading device updates: 100%"));
    // A successful download adds no prompt to the question.
    QCOMPARE(prompts->asked.size(), 1);
}

void TestProgramCommands::nothingFound_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("reason");
    QTest::newRow("everything current") << true << "You are using the latest version of Voltrim (1.1.0)";
    QTest::newRow("connection error") << false
                                      << "Connection error<br>Update server: %1 (the &quot;Update-Server&quot; "
                                         "setting in config.jsn)";
}

void TestProgramCommands::nothingFound()
{
    QFETCH(bool, reachable);
    QFETCH(QString, reason);
    // The same bytes go into the local file and into the SHA1 of the feed, and equal sums mean
    // there is nothing to download.
    const QByteArray catalogue = "current catalogue";
    QVERIFY(writeFile(UpdateChecker::catalogueFilePath(), catalogue));
    // The connection error is made by a 404 for the program feed; the server itself keeps running.
    // In the other row 1.0.0 is older than the program, which counts as current too.
    server.set(appFeedPath, reachable ? xml(programFeed("1.0.0")) : LocalHttpServer::Response { 404, "", "", {} });
    server.set(deviceFeedPath,
        xml("<Updates><Date>2023-05-06 7:8:9</Date><Url>" + server.url(cataloguePath) + "</Url><SHA1>"
            + QCryptographicHash::hash(catalogue, QCryptographicHash::Sha1).toHex() + "</SHA1></Updates>"));
    build();
    trigger("actionCheck_for_updates");
    // The inner arg puts in the server's address first. The reason without a %1 comes back
    // unchanged, and the result then fills the list item.
    QCOMPARE(nextPrompt(0),
        QStringLiteral("Voltrim Update | <b>Update not available: </b><ul><li>%1</li></ul>")
            .arg(reason.arg(QString::fromLatin1(server.url("/")))));
    QCOMPARE(prompts->asked.at(0).kind, UserPrompt::Information);
}

void TestProgramCommands::checkAfterStart_data()
{
    QTest::addColumn<int>("autoUpdate");
    QTest::newRow("on") << 1;
    QTest::newRow("off") << 0;
}

void TestProgramCommands::checkAfterStart()
{
    QFETCH(int, autoUpdate);
    // Replaces the configuration from init and has to precede build(), which decides whether the
    // timer is started.
    QVERIFY(writeFile(dataFile("config.jsn"),
        QStringLiteral("{\"AutoUpdate\":%1,\"Update-Server\":\"%2\"}")
            .arg(autoUpdate)
            .arg(QString::fromLatin1(server.url("/")))
            .toUtf8()));
    server.set(appFeedPath, xml(programFeed("1.1.0")));
    // This failure is what the silent check has to keep to itself.
    server.set(deviceFeedPath, LocalHttpServer::Response { 404, "", "", {} });
    build();
    auto* timer = window->findChild<QTimer*>(QStringLiteral("UpdateCheckTimer"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 5000);
    QVERIFY(timer->isSingleShot());
    // The timer exists in both rows; the setting decides only whether it runs.
    QCOMPARE(timer->isActive(), autoUpdate == 1);
    if (autoUpdate == 0)
        return;
    // The check runs when the timer fires; being silent, a failure says nothing.
    timer->setInterval(0);
    // The device feed is asked for after the program feed has been judged, so this request shows
    // that the check got past its first half.
    QTRY_VERIFY(server.requests.contains(deviceFeedPath));
    // An empty list of prompts proves silence only once the job is over.
    QVERIFY(updateJobEnded());
    QVERIFY(prompts->asked.isEmpty());
}

void TestProgramCommands::helpPages_data()
{
    // A byte array, because trigger() takes a plain C string.
    QTest::addColumn<QByteArray>("actionName");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("debugLine");
    QTest::newRow("help") << QByteArray("actionHelp_contents") << "index-en.html"
                          << "Help"
                          << "Help file not found: ";
    QTest::newRow("changelog") << QByteArray("actionRelease_Notes") << "changelog-en.html"
                               << "Changelog"
                               << "Changelog file not found: ";
}

void TestProgramCommands::helpPages()
{
    QFETCH(QByteArray, actionName);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QString, debugLine);
    build();

    // Without the "Help" folder nothing opens, and the user is told.
    const QString path = programFolder + QStringLiteral("/Help/") + page;
    // The test also fails if this message does not come, so the debug line is required and not
    // merely tolerated. One call covers one message, which is why it is repeated before the last
    // attempt.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine + QUrl::fromLocalFile(path).toString()));
    trigger(actionName.constData());
    QVERIFY(launches->asked.isEmpty());
    QCOMPARE(nextPrompt(0), title + QStringLiteral(" | <b>Unable to open the page:</b><ul><li>%1</li></ul>").arg(path));

    // With the page in place the same command must open it as a local file address.
    QVERIFY(QDir().mkpath(programFolder + QStringLiteral("/Help")));
    QVERIFY(writeFile(path, "<html><body>Help</body></html>"));
    trigger(actionName.constData());
    QCOMPARE(launches->asked.size(), 1);
    QCOMPARE(int(launches->asked.at(0).kind), int(ProgramLaunch::Url));
    QCOMPARE(launches->asked.at(0).url, QUrl::fromLocalFile(path));
    // Still the one prompt from the first attempt, so opening the page added none.
    QCOMPARE(prompts->asked.size(), 1);

    // A desktop with no viewer for the page: the user is told as well.
    launches->replies << ProgramLaunch::Reply { false, QString() };
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine + QUrl::fromLocalFile(path).toString()));
    trigger(actionName.constData());
    // Same text as for a missing page, although the file exists: the failed reply carries no
    // reason to show.
    QCOMPARE(nextPrompt(1), title + QStringLiteral(" | <b>Unable to open the page:</b><ul><li>%1</li></ul>").arg(path));
}

void TestProgramCommands::emulator_data()
{
    QTest::addColumn<bool>("starts");
    QTest::newRow("starts") << true;
    QTest::newRow("does not start") << false;
}

void TestProgramCommands::emulator()
{
    QFETCH(bool, starts);
    if (!starts)
        launches->replies << ProgramLaunch::Reply { false, QStringLiteral("No such file or directory") };
    build();
    trigger("actionCorvex_Grand_Emulator");
    // The program of the folder, as a child of the window; the folder's name has a blank.
    QCOMPARE(launches->asked.size(), 1);
    // The emulator is started as a child of the program, whereas the updater is detached because
    // the program closes after starting it.
    QCOMPARE(int(launches->asked.at(0).kind), int(ProgramLaunch::Child));
    QCOMPARE(launches->asked.at(0).program, tool("corvex-sim"));
    if (starts) {
        // Gives a prompt that arrives late the chance to show before the list is checked.
        QCoreApplication::processEvents();
        QVERIFY(prompts->asked.isEmpty());
        return;
    }
    // The message lists the full path first and then the system's reason from the queued reply.
    QCOMPARE(nextPrompt(0),
        QStringLiteral("Error | <b>Unable to start the emulator:</b><ul><li>%1</li><li>No such file or directory</li></ul>")
            .arg(tool("corvex-sim")));
    QCOMPARE(prompts->asked.at(0).kind, UserPrompt::Critical);
}

void TestProgramCommands::emulatorNotInstalled_data()
{
    QTest::addColumn<QString>("code"); // empty: English
    QTest::addColumn<QString>("reason"); // %1: the program's folder
    QTest::newRow("English") << QString() << "corvex-sim is not installed: there is no such program in %1.";
    QTest::newRow("Czech") << "cs" << "corvex-sim není nainstalován: v %1 žádný takový program není.";
    QTest::newRow("German") << "de" << "corvex-sim ist nicht installiert: In %1 gibt es kein solches Programm.";
    QTest::newRow("French") << "fr" << "corvex-sim n'est pas installé : ce programme ne se trouve pas dans %1.";
    QTest::newRow("Italian") << "it" << "corvex-sim non è installato: in %1 non c'è alcun programma con questo nome.";
}

// Fault: an emulator that was not installed was said with the system's
// "execvp: No such file or directory", in English whatever the language.
void TestProgramCommands::emulatorNotInstalled()
{
    QFETCH(QString, code);
    QFETCH(QString, reason);
    // Set before the window is built, so that its texts come up in this language. An empty code
    // stands for English.
    speak(code);
    // The real launch, of a program folder without the emulator.
    launches.reset();
    build();
    trigger("actionCorvex_Grand_Emulator");
    const QString said = nextPrompt(0);
    // Compares just the list item, so the translated heading around it may change. On failure the
    // whole prompt is printed.
    QVERIFY2(said.contains(QStringLiteral("<li>%1</li>").arg(reason.arg(programFolder))), qPrintable(said));
    QVERIFY2(!said.contains(QLatin1String("exec")), qPrintable(said));
}

void TestProgramCommands::about()
{
    build();
    trigger("actionAbout");
    // No wait is needed: the prompt has been asked by the time trigger() returns.
    QCOMPARE(prompts->asked.size(), 1);
    QCOMPARE(prompts->asked.at(0).title, QStringLiteral("About"));
    QVERIFY(prompts->asked.at(0).text.contains(QStringLiteral("<h3>Voltrim <i>V 1.1.0</i></h3>")));
    QVERIFY(prompts->asked.at(0).text.contains(QLatin1String(QT_VERSION_STR)));
}

void TestProgramCommands::resetToolbars()
{
    build();
    auto* recording = named<QToolBar>(window.get(), "mainToolBar");
    auto* playback = named<QToolBar>(window.get(), "Playback-Toolbar");
    // Both bars are moved to other sides and hidden, so the reset has to bring back area,
    // visibility and order.
    window->addToolBar(Qt::LeftToolBarArea, recording);
    window->addToolBar(Qt::BottomToolBarArea, playback);
    recording->hide();
    playback->hide();

    trigger("actionReset_windows");
    QCOMPARE(window->toolBarArea(recording), Qt::TopToolBarArea);
    QCOMPARE(window->toolBarArea(playback), Qt::TopToolBarArea);
    QVERIFY(recording->isVisible());
    QVERIFY(playback->isVisible());
    // Recording first, then playback, from the left.
    QVERIFY(recording->geometry().x() < playback->geometry().x());
}

void TestProgramCommands::saveAndLoadNamedLayouts()
{
    build();
    QCOMPARE(loadText(*window, leaf("{\"Type\":\"Models\"}")), Error::Ok);
    // The text saved by the window is the reference, not the text loaded above, because saving may
    // write the same layout differently.
    const QByteArray first = saveText(*window);

    trigger("actionSave_layout");
    auto* saveDialog = window->findChild<DialogSaveLayout*>();
    QVERIFY(saveDialog);
    QVERIFY(saveDialog->isVisible());
    QVERIFY(saveDialog->isModal());
    saveDialog->findChild<QLineEdit*>(QStringLiteral("layoutName"))->setText(QStringLiteral("Models only"));
    saveDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // Polled, as the record need not be there when the click returns.
    QTRY_COMPARE(library->database()->getLayouts().size(), 1);
    settle();
    const QVector<LayoutRecord> stored = library->database()->getLayouts();
    // The stored layout must be byte for byte what the window gives as its own.
    QCOMPARE(stored.at(0).data, first);
    QVERIFY(!stored.at(0).screenshot.isNull());

    // Cancelling the load leaves the windows as they are.
    QCOMPARE(loadText(*window, leaf("{\"Type\":\"RSS\"}")), Error::Ok);
    // A different layout is in place now, so an unwanted load would show, and so would a wanted
    // one that did nothing.
    const QByteArray second = saveText(*window);
    trigger("actionLoad_layout");
    auto* loadDialog = window->findChild<DialogLoadLayout*>();
    QVERIFY(loadDialog && loadDialog->isModal());
    loadDialog->reject();
    // The rejected dialog has to be gone before the next lookup by type, which could otherwise
    // find it again.
    settle();
    QCOMPARE(saveText(*window), second);

    trigger("actionLoad_layout");
    loadDialog = window->findChild<DialogLoadLayout*>();
    QVERIFY(loadDialog);
    // One layout has been stored, so it is the first row.
    loadDialog->findChild<QListWidget*>()->setCurrentRow(0);
    loadDialog->accept();
    settle();
    QCOMPARE(saveText(*window), first);
    QVERIFY(prompts->asked.isEmpty());
}

void TestProgramCommands::unusableStoredLayout()
{
    // Put straight into the database: the closing brace is missing, so the text cannot be parsed.
    // The name has angle brackets because the prompt is rich text and must show them escaped as
    // &lt;1&gt;.
    QVERIFY(library->database()->insertLayout(QPixmap(4, 4), "{\"Main-Container\":[]", QStringLiteral("Broken <1>"), {}));
    build();
    trigger("actionLoad_layout");
    auto* loadDialog = window->findChild<DialogLoadLayout*>();
    QVERIFY(loadDialog);
    loadDialog->findChild<QListWidget*>()->setCurrentRow(0);
    loadDialog->accept();
    QCOMPARE(nextPrompt(0), QStringLiteral("Layout error | <b>Unable to load layout:</b><ul><li>Broken &lt;1&gt;</li></ul>"));
    QCOMPARE(prompts->asked.at(0).kind, UserPrompt::Critical);
}

// The tests need an application object with widgets, and this creates it before the test object
// and its services.
QTEST_MAIN(TestProgramCommands)
#include "tst_programcommands.moc"
