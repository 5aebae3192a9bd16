#include "LanguageTestTools.h"
#include "MainWindowTestTools.h"

#include "app/AppServices.h"
#include "app/EndRequests.h"
#include "core/Logger.h"
#include "framework/MessageBox.h"
#include "framework/WidgetManager.h"
#include "library/DialogLoadLog.h"
#include "library/DialogLoadLogs.h"
#include "library/WidgetModel.h"
#include "tests/online/ProgramWatch.h"
#include "tests/storage/LibraryFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <csignal>

class TestMainWindowLogs : public QObject
{
    Q_OBJECT

    NoSerialPorts ports;
    // The program's services, as start-up creates them.
    AppServices services;

    std::unique_ptr<Library> library;
    std::unique_ptr<PromptRecorder> prompts;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTemporaryDir> files;
    std::unique_ptr<DatabaseManager> damaged;

    QString file(const QString& name) const { return files->filePath(name); }

    QString writeLog(const QString& name, const QByteArray& title, int samples)
    {
        const QString path = file(name);
        return writeFile(path, nativeLog(title, samples)) ? path : QString();
    }

    const TelemetryDataPackage& openLog() { return window->telemetryData().package(); }

    // Samples of the open log's one parameter; -1 without one.
    int openSamples()
    {
        const SensorVector& devices = openLog().sensors();
        if (devices.size() != 1 || devices.first().vars().size() != 1)
            return -1;
        return devices.first().vars().first().values().size();
    }

    // A stored log of model 1, created at the given time.
    int storeLog(const QString& name, const QDateTime& created, const QByteArray& text)
    {
        if (!library->exec(QStringLiteral("insert into logs (modelId,folderId,filename,lengthms,comment) "
                                          "values (1,null,?,0,'')"),
                { name }))
            return 0;
        const int id = library->value(QStringLiteral("select max(id) from logs")).toInt();
        if (!library->database()->updateLog(id, QString(), created, text, 0))
            return 0;
        library->tree()->reload();
        return id;
    }

    QList<DialogLoadLog*> savePrompts() { return window->findChildren<DialogLoadLog*>(); }

    static QPushButton* okButton(QDialog* dialog)
    {
        return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok);
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const UserPrompt::Request& message : prompts->messages) {
            if (message.kind != UserPrompt::TextInput)
                texts << message.title + ": " + message.text;
        }
        return texts;
    }

    bool playbackEnabled() { return named<QToolBar>(window.get(), "Playback-Toolbar")->isEnabled(); }

    // "flight1" to "flight<count>".
    static QStringList flightNames(int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("flight%1").arg(i + 1);
        return names;
    }

    // Logs as a device's download hands them over, named as given; empty
    // when one could not be made.
    QVector<TelemetryDataPackage> downloaded(const QStringList& names)
    {
        QVector<TelemetryDataPackage> logs;
        for (const QString& name : names) {
            TelemetryData source;
            if (!source.loadLogFile(writeLog(name + QStringLiteral(".log"), "Dl", 3)))
                return {};
            logs << source.package();
        }
        return logs;
    }

    // Two downloads offered for saving in the shown window; empty when they
    // could not be made.
    QVector<TelemetryDataPackage> shownWithTwoDownloads()
    {
        window->show();
        const QVector<TelemetryDataPackage> two = downloaded({ "one", "two" });
        if (!QTest::qWaitForWindowExposed(window.get()) || two.size() != 2)
            return {};
        window->LogItemsLoaded(0, two);
        return two;
    }

private slots:
    void initTestCase()
    {
        qputenv("VOLTRIM_NEWS_FEED", "");
        // The default layout holds QML windows.
        qputenv("QT_QUICK_BACKEND", "software");
    }

    void init()
    {
        forgetSettings();
        library = std::make_unique<Library>();
        QVERIFY(library->opened);
        QVERIFY(
            library->exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description,layout) "
                                         "values (1,'','Glider',0,0,'',?),(2,'','Other',0,0,'',?)"),
                { "{\"Main-Container\":" + leaf("{\"Type\":\"Values\"}") + "}",
                    "{\"Main-Container\":" + leaf("{\"Type\":\"Dial\"}") + "}" }));
        library->table()->select();
        library->tree()->reload();
        files = std::make_unique<QTemporaryDir>();
        QVERIFY(files->isValid());
        prompts = std::make_unique<PromptRecorder>();
        window = std::make_unique<MainWindow>();
        window->resize(1000, 700);
    }

    void cleanup()
    {
        forgetLanguage();
        window.reset();
        settle();
        prompts.reset();
        library.reset();
        if (damaged) {
            AppConfig::instance().database = nullptr;
            damaged.reset();
        }
    }

    // A new file opens with the offer to save it; saved, it opens its model,
    // and the same file opens the stored copy from then on.
    void openAndSaveIntoLibrary()
    {
        const QString path = writeLog(QStringLiteral("track1.log"), "Glider", 5);
        prompts->files << path;
        action(window.get(), "actionOpen_log_file")->trigger();
        QCOMPARE(AppConfig::instance().openDir, files->path());
        QCOMPARE(openLog().name(), QStringLiteral("track1"));
        QCOMPARE(openSamples(), 5);
        QVERIFY(!openLog().isUnsaved());
        QCOMPARE(savePrompts().size(), 1);
        DialogLoadLog* dialog = savePrompts().first();
        QVERIFY(dialog->isVisible());
        QVERIFY(messages().isEmpty());

        // The dialog chose the model named by the log's title.
        QVERIFY(okButton(dialog)->isEnabled());
        okButton(dialog)->click();
        QTRY_VERIFY(savePrompts().isEmpty());
        settle();
        const int id
            = library->value(QStringLiteral("select id from logs where filename = 'Glider: track1'")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(window->currentModel().id, 1);
        QCOMPARE(AppConfig::instance().modelId, 1);
        QCOMPARE(library->table()->currentModelId(), 1);
        QCOMPARE(library->tree()->activeIndex(), library->tree()->findIndexById(id));
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Values"));
        QCOMPARE(int(openLog().logId()), id);
        QCOMPARE(openSamples(), 5);
        QVERIFY(savePrompts().isEmpty());
        QVERIFY(playbackEnabled());

        window->on_actionClose_log_file_triggered();
        QVERIFY(openLog().isEmpty());
        QVERIFY(!library->tree()->activeIndex().isValid());
        window->openLogFile(path);
        QCOMPARE(int(openLog().logId()), id);
        QCOMPARE(openSamples(), 5);
        QVERIFY(savePrompts().isEmpty());
        QCOMPARE(library->count(QStringLiteral("logs")), 1);
        QVERIFY(messages().isEmpty());
    }

    void storedCopy_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("opensStored");
        QTest::newRow("the proposed name") << "Glider: track1"
                                           << "track1.log" << true;
        QTest::newRow("the base name alone") << "track1"
                                             << "track1.log" << true;
        QTest::newRow("any letter case") << "glider: TRACK1"
                                         << "Track1.log" << true;
        // A file that only shares the time with a stored log was once opened
        // as that log and never read.
        QTest::newRow("another log of that time") << "Glider: track2"
                                                  << "track1.log" << false;
        QTest::newRow("a longer name") << "Glider: xtrack1"
                                       << "track1.log" << false;
    }

    void storedCopy()
    {
        QFETCH(QString, storedName);
        QFETCH(QString, fileName);
        QFETCH(bool, opensStored);
        const QString path = writeLog(fileName, "File", 3);
        const int id = storeLog(storedName, QFileInfo(path).lastModified(), nativeLog("Stored", 7));
        QVERIFY(id > 0);

        window->openLogFile(path);
        QVERIFY(messages().isEmpty());
        if (opensStored) {
            QCOMPARE(int(openLog().logId()), id);
            QCOMPARE(openSamples(), 7);
            QCOMPARE(window->currentModel().id, 1);
            QVERIFY(savePrompts().isEmpty());
        } else {
            QCOMPARE(openLog().title(), QStringLiteral("File"));
            QCOMPARE(openSamples(), 3);
            QCOMPARE(window->currentModel().id, 0);
            QCOMPARE(savePrompts().size(), 1);
        }
    }

    void datedLogFindsItsStoredCopy_data()
    {
        QTest::addColumn<QString>("storedWith");
        QTest::newRow("not stored") << "none";
        // Logs saved before they were dated by their own date.
        QTest::newRow("stored with the file's time") << "file time";
        QTest::newRow("stored with its own date") << "own date";
    }

    // A log that carries its own date is proposed and saved with that date,
    // and the file then opens its stored copy; so do copies stored, as
    // before, with the file's time.
    void datedLogFindsItsStoredCopy()
    {
        QFETCH(QString, storedWith);
        const QDateTime own(QDate(2024, 2, 29), QTime(12, 30));
        const QString path = file(QStringLiteral("dated.log"));
        QVERIFY(writeFile(path, nativeLog("Glider", 3).replace("# notes", "# 2024-02-29T12:30:00")));
        if (storedWith != QLatin1String("none")) {
            const QDateTime created
                = storedWith == QLatin1String("own date") ? own : QFileInfo(path).lastModified();
            const int id = storeLog(QStringLiteral("Glider: dated"), created, nativeLog("Stored", 7));
            QVERIFY(id > 0);
            window->openLogFile(path);
            QCOMPARE(int(openLog().logId()), id);
            QCOMPARE(openSamples(), 7);
            QCOMPARE(window->currentModel().id, 1);
            QVERIFY(savePrompts().isEmpty());
            QVERIFY(messages().isEmpty());
            return;
        }
        window->openLogFile(path);
        QCOMPARE(openLog().date(), own);
        QCOMPARE(savePrompts().size(), 1);
        DialogLoadLog* dialog = savePrompts().first();
        QVERIFY(okButton(dialog)->isEnabled());
        okButton(dialog)->click();
        QTRY_VERIFY(savePrompts().isEmpty());
        settle();
        const QVector<int> stored = library->database()->getLogIdsByDate(own);
        QCOMPARE(stored.size(), 1);
        window->on_actionClose_log_file_triggered();
        window->openLogFile(path);
        QCOMPARE(int(openLog().logId()), stored.first());
        QCOMPARE(library->count(QStringLiteral("logs")), 1);
        QVERIFY(messages().isEmpty());
    }

    // Of several stored copies of the file the first wins.
    void firstStoredCopyWins()
    {
        const QString path = writeLog(QStringLiteral("dup.log"), "File", 3);
        const QDateTime created = QFileInfo(path).lastModified();
        const int first = storeLog(QStringLiteral("A: dup"), created, nativeLog("First", 4));
        QVERIFY(storeLog(QStringLiteral("B: dup"), created, nativeLog("Second", 6)) > first);
        window->openLogFile(path);
        QCOMPARE(int(openLog().logId()), first);
        QCOMPARE(openSamples(), 4);
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown extension") << "notes.csv" << nativeLog("Other", 2)
                                           << "only files ending in .log, .kvl, .nmea or .txt are logs";
        QTest::newRow("missing file") << "gone.log" << QByteArray() << "No such file or directory";
        // Regression: these opened as empty logs and were offered for the library.
        QTest::newRow("text that is no log")
            << "notes.log" << QByteArray("# A\n# B\n<html>\n") << "line 3: not a native log row";
        QTest::newRow("track without sentences")
            << "empty.nmea" << QByteArray("\r\n") << "no line is an NMEA sentence";
    }

    // A file that does not load is reported with its path and the reason, is
    // not offered for the library, and the open log stays.
    void openFailures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        window->openLogFile(writeLog(QStringLiteral("open.log"), "Open", 4));
        for (DialogLoadLog* dialog : savePrompts())
            delete dialog;
        const QString path = file(name);
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
        window->openLogFile(path);
        QCOMPARE(messages(),
            QStringList {
                "Error: <b>Unable to load the logfile:</b><ul><li>" + path + "</li></ul>" + reason });
        QVERIFY(savePrompts().isEmpty());
        QCOMPARE(openLog().name(), QStringLiteral("open"));
        QCOMPARE(openSamples(), 4);
        QVERIFY(playbackEnabled());
    }

    // Regression: a stored log whose data is missing or does not decompress
    // opened as an empty log.
    // Fault: with another program in the middle of a write on the library,
    // opening another model held the window for SQLite's busy timeout, 5 s,
    // while the open model's layout was stored, and then did not say why it
    // was not.
    void openingAModelWhileAnotherProgramWrites()
    {
        // A layout of plain widgets, quick to show: the pause measured is the wait.
        QVERIFY(library->exec(QStringLiteral("update models set layout = ?"),
            { "{\"Main-Container\":" + leaf("{\"Type\":\"Models\"}") + "}" }));
        window->activateModelLogfile(1, 0);
        const QString stored = QStringLiteral("select ifnull(dateModified, '-') from models where id = ?");
        // The test's own connection to the file stands for the other program.
        QVERIFY(library->exec(QStringLiteral("BEGIN IMMEDIATE")));
        ProgramWatch watch;
        window->activateModelLogfile(2, 0);
        QVERIFY2(watch.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(watch.describe()));
        QCOMPARE(window->currentModel().id, 2);
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Models"));
        QTRY_COMPARE_WITH_TIMEOUT(prompts->messages.size(), 1, 30000);
        QVERIFY2(watch.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(watch.describe()));
        QCOMPARE(messages(),
            QStringList {
                "Error: <b>Unable to save session for the current model:</b><ul><li>Glider</li></ul>"
                "<br><br>Another program is writing the library: this program waited 5 s for it to finish, in vain. "
                "Close the other program and try again." });
        QCOMPARE(library->value(stored, { 1 }).toString(), QStringLiteral("-"));

        // When the other program lets go within the wait, the layout is stored.
        QTimer::singleShot(0, [this] { library->exec(QStringLiteral("ROLLBACK")); });
        window->activateModelLogfile(1, 0);
        QTRY_VERIFY_WITH_TIMEOUT(library->value(stored, { 2 }).toString() != QLatin1String("-"), 30000);
        QCOMPARE(prompts->messages.size(), 1);
    }

    // Fault: with another program in the middle of a write on the library,
    // the close handed the open model's layout aside and ended the program
    // before the store failed: the layout was lost with only a line in the
    // application log. The window closes once the store has ended, and the
    // user reads why it failed.
    void closingWhileAnotherProgramWrites()
    {
        window->show();
        window->activateModelLogfile(1, 0);
        QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"Models\"}") + "}"), 0);
        const QString stored = QStringLiteral("select ifnull(dateModified, '-') from models where id = 1");
        QVERIFY(library->exec(QStringLiteral("BEGIN IMMEDIATE")));
        ProgramWatch watch;
        window->close();
        QVERIFY2(watch.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(watch.describe()));
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 30000);
        QVERIFY2(watch.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(watch.describe()));
        QCOMPARE(messages(),
            QStringList {
                "Error: <b>Unable to save session for the current model:</b><ul><li>Glider</li></ul>"
                "<br><br>Another program is writing the library: this program waited 5 s for it to finish, in vain. "
                "Close the other program and try again." });
        QVERIFY(library->exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(library->value(stored).toString(), QStringLiteral("-"));
    }

    // Fault: under another program's lock a write handed aside waited up to
    // 5 s with nothing on the screen saying that the program waited for it.
    void windowSaysWhileAWriteWaitsForAnotherProgram()
    {
        window->show();
        window->activateModelLogfile(1, 0);
        QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"Models\"}") + "}"), 0);
        QLabel* waiting = named<QLabel>(window.get(), "libraryWaitLabel");
        QVERIFY(waiting);
        QVERIFY(!waiting->isVisible());
        const QString layout = QStringLiteral("select layout from models where id = 1");
        QVERIFY(library->exec(QStringLiteral("BEGIN IMMEDIATE")));
        ProgramWatch watch;
        window->activateModelLogfile(2, 0);
        // Shown while the write waits, within SQLite's 5 s, and the window stays responsive meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(waiting->isVisible(), 5000);
        QCOMPARE(waiting->text(), QStringLiteral("Waiting for another program that is writing the library"));
        QVERIFY(library->exec(QStringLiteral("ROLLBACK")));
        QTRY_VERIFY_WITH_TIMEOUT(!waiting->isVisible(), 30000);
        QVERIFY2(watch.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(watch.describe()));
        QVERIFY(Library::settled(library->database()));
        QVERIFY(library->value(layout).toByteArray().contains("Models"));
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(!waiting->isVisible());
    }

    // A model opened again before its layout is in the library shows the
    // layout being stored, not the one the library still holds.
    void modelOpenedAgainWhileItsLayoutIsStored()
    {
        window->activateModelLogfile(1, 0);
        QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"Models\"}") + "}"), 0);
        QVERIFY(library->exec(QStringLiteral("BEGIN IMMEDIATE")));
        window->activateModelLogfile(2, 0);
        window->activateModelLogfile(1, 0);
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Models"));
        QVERIFY(library->exec(QStringLiteral("ROLLBACK")));
        QTRY_VERIFY_WITH_TIMEOUT(library->value(QStringLiteral("select layout from models where id = 1"))
                                     .toByteArray()
                                     .contains("Models"),
            30000);
        QVERIFY(prompts->messages.isEmpty());
    }

    void damagedStoredLog_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("inflated"); // Qt is asked to inflate it, and warns
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not compressed") << QByteArray("plain text, not compressed") << false;
        QTest::newRow("damaged stream")
            << QByteArray::fromHex("00000020") + "plain text, not compressed" << true;
    }

    // Regression: the model, its layout and the marks in the library moved
    // to the log that could not be read, while the old log stayed open.
    void damagedStoredLog()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, inflated);
        const int good = storeLog(QStringLiteral("good"), QDateTime(), nativeLog("Good", 3));
        const int broken = storeLog(QStringLiteral("broken"), QDateTime(), nativeLog("Broken", 5));
        QVERIFY(library->exec(QStringLiteral("update logs set data = ?, modelId = 2 where id = ?"),
            { data.isEmpty() ? QVariant() : QVariant(data), broken }));
        library->tree()->reload();
        window->activateModelLogfile(1, good);
        if (inflated)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("qUncompress"));
        window->activateModelLogfile(2, broken);
        QCOMPARE(messages(),
            QStringList { "Error: <b>Unable to load the logfile:</b><ul><li>broken</li></ul>"
                          "the stored log data is missing or damaged" });
        QCOMPARE(int(openLog().logId()), good);
        QCOMPARE(openSamples(), 3);
        QCOMPARE(window->currentModel().id, 1);
        QCOMPARE(AppConfig::instance().modelId, 1);
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Values"));
        QCOMPARE(library->table()->currentModelId(), 1);
        QVERIFY(library->tree()->activeIndex().isValid());
        QCOMPARE(library->tree()->activeIndex(), library->tree()->findIndexById(good));
    }

    // Regression: a file or a recording opened after a stored log kept that
    // log's id, so deleting the stored row closed them without a word.
    void storedLogIdDoesNotOutliveIt()
    {
        const int first = storeLog(QStringLiteral("first"), QDateTime(), nativeLog("First", 3));
        const int second = storeLog(QStringLiteral("second"), QDateTime(), nativeLog("Second", 4));
        window->activateModelLogfile(1, first);
        window->openLogFile(writeLog(QStringLiteral("file.log"), "File", 6));
        QCOMPARE(openLog().logId(), 0u);
        QVERIFY(library->exec(QStringLiteral("delete from logs where id = ?"), { first }));
        window->widgetManager()->modelFolderDeleted(0, 0, first);
        QCOMPARE(openLog().name(), QStringLiteral("file"));
        QCOMPARE(openSamples(), 6);

        window->activateModelLogfile(1, second);
        QCOMPARE(library->tree()->activeIndex(), library->tree()->findIndexById(second));
        named<QToolButton>(window.get(), "startRecordButton")->click();
        QVERIFY(openLog().isLogging());
        QCOMPARE(openLog().logId(), 0u);
        QVERIFY(!library->tree()->activeIndex().isValid());
        QVERIFY(library->exec(QStringLiteral("delete from logs where id = ?"), { second }));
        window->widgetManager()->modelFolderDeleted(0, 0, second);
        QVERIFY(openLog().isLogging());
        QVERIFY(messages().isEmpty());
    }

    void openCancelled()
    {
        AppConfig::instance().openDir = QStringLiteral("/nowhere");
        action(window.get(), "actionOpen_log_file")->trigger();
        QCOMPARE(AppConfig::instance().openDir, QStringLiteral("/nowhere"));
        QVERIFY(openLog().isEmpty());
        QVERIFY(messages().isEmpty());
    }

    void dropOpensTheFirstFile()
    {
        const QString first = writeLog(QStringLiteral("first.log"), "First", 3);
        const QString second = writeLog(QStringLiteral("second.log"), "Second", 4);
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(first), QUrl::fromLocalFile(second) });
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject*>(window.get())->event(&drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(openLog().name(), QStringLiteral("first"));
        QCOMPARE(savePrompts().size(), 1);
    }

    // Opening a model brings its layout; the model left keeps the layout it had.
    void switchModels()
    {
        QVERIFY(window->loadModel(1));
        settle();
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Values"));
        QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"RSS\"}") + "}"), 0);
        WidgetContainer* root = window->rootContainer();
        QVERIFY(window->loadModel(1));
        QCOMPARE(window->rootContainer(), root);

        QVERIFY(window->loadModel(2));
        settle();
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Dial"));
        QVERIFY(library->database()->getModel(1).layout.contains("\"RSS\""));
        QCOMPARE(AppConfig::instance().modelId, 2);

        // A model that is gone means no model and the default layout.
        QVERIFY(window->loadModel(99));
        settle();
        QCOMPARE(window->currentModel().id, 0);
        QCOMPARE(AppConfig::instance().modelId, 0);
        QCOMPARE(describeCell(window->rootContainer()).left(2), QStringLiteral("H["));
        QVERIFY(messages().isEmpty());
    }

    void brokenModelLayout_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not an object") << QByteArray("[1,2]");
    }

    void brokenModelLayout()
    {
        QFETCH(QByteArray, layout);
        QVERIFY(
            library->exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description,layout) "
                                         "values (3,'','Hawk <3>',0,0,'',?)"),
                { layout }));
        QVERIFY(window->loadModel(3));
        settle();
        QCOMPARE(messages(),
            QStringList {
                "Layout error: <b>Unable to load layout for model:</b><ul><li>Hawk &lt;3&gt;</li></ul>"
                "Loading default layout now..." });
        QCOMPARE(window->currentModel().id, 3);
        QCOMPARE(describeCell(window->rootContainer()).left(2), QStringLiteral("H["));
    }

    // File id 0 opens the model and closes the open log.
    void activateWithoutLogCloses()
    {
        window->openLogFile(writeLog(QStringLiteral("a.log"), "A", 3));
        QVERIFY(playbackEnabled());
        window->activateModelLogfile(2, 0);
        QCOMPARE(window->currentModel().id, 2);
        QVERIFY(openLog().isEmpty());
        QVERIFY(!playbackEnabled());
    }

    void exportLog_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("written") << "out/exported.log"
                                 << "out/exported.log" << QStringList();
        // The Open dialog's filter hid a file exported without an extension.
        QTest::newRow("no extension") << "out/exported"
                                      << "out/exported.log" << QStringList();
        QTest::newRow("other extension") << "out/exported.txt"
                                         << "out/exported.txt" << QStringList();
        QTest::newRow("cancelled") << ""
                                   << "" << QStringList();
        // Fault: "All files" and a map's extension wrote a native log into
        // exported.kml without a word.
        QTest::newRow("another format's extension")
            << "out/exported.kml"
            << "out/exported.kml" << QStringList { "Error: <b>Unable to export log file</b><br>exported.kml ends in \".kml\", "
                                   "which names another format, but a log is written in Voltrim's own format. "
                                   "Choose a name ending in \".log\"; the map's \"Export to KML...\" writes "
                                   "KML files." };
        QTest::newRow("folder missing")
            << "missing/exported.log"
            << "missing/exported.log"
            << QStringList { "Error: <b>Unable to export log file</b><br>Error writing to disk" };
    }

    void fileDialogsStartInTheUsersFolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("openDir"); // "files": the test's folder
        QTest::addColumn<QString>("start"); // "home" or "files"
        QTest::addColumn<QString>("filter");
        const QString exportFilter = QStringLiteral("LOG files (*.log);;All files (*)");
        const QString openFilter = QStringLiteral("Log files (*.log *.kvl *.nmea *.txt);;All files (*)");
        // Fault: before any folder was chosen, File > Export log file started
        // in the program's working folder, and "All files(*.*)" showed no
        // file without an extension.
        QTest::newRow("export, first time") << "actionExport_log_file"
                                            << ""
                                            << "home" << exportFilter;
        QTest::newRow("export, folder chosen before") << "actionExport_log_file"
                                                      << "files"
                                                      << "files" << exportFilter;
        QTest::newRow("export, folder gone") << "actionExport_log_file"
                                             << "files/gone"
                                             << "home" << exportFilter;
        QTest::newRow("export, relative folder") << "actionExport_log_file"
                                                 << "logs"
                                                 << "home" << exportFilter;
        QTest::newRow("open, first time") << "actionOpen_log_file"
                                          << ""
                                          << "home" << openFilter;
        QTest::newRow("open, folder chosen before") << "actionOpen_log_file"
                                                    << "files"
                                                    << "files" << openFilter;
    }

    void fileDialogsStartInTheUsersFolder()
    {
        QFETCH(QString, command);
        QFETCH(QString, openDir);
        QFETCH(QString, start);
        QFETCH(QString, filter);
        // The case the fault showed in: the working folder is not the user's.
        QVERIFY(QDir::currentPath() != QDir::homePath());
        window->openLogFile(writeLog(QStringLiteral("a.log"), "A", 3));
        AppConfig::instance().openDir = openDir.replace(QStringLiteral("files"), files->path());
        action(window.get(), qPrintable(command))->trigger();
        QCOMPARE(prompts->fileRequests.size(), 1);
        QCOMPARE(prompts->fileRequests.first().proposal, start == "home" ? QDir::homePath() : files->path());
        QCOMPARE(prompts->fileRequests.first().text, filter);
    }

    void exportLog()
    {
        QFETCH(QString, target);
        QFETCH(QString, written);
        QFETCH(QStringList, expected);
        QVERIFY(QDir(files->path()).mkpath(QStringLiteral("out")));
        window->openLogFile(writeLog(QStringLiteral("a.log"), "A", 6));
        const QString path = target.isEmpty() ? QString() : file(target);
        AppConfig::instance().openDir = files->path();
        prompts->files << path;
        action(window.get(), "actionExport_log_file")->trigger();
        QCOMPARE(messages(), expected);
        if (path.isEmpty()) {
            QCOMPARE(AppConfig::instance().openDir, files->path());
            return;
        }
        QCOMPARE(AppConfig::instance().openDir, QFileInfo(path).absolutePath());
        QFile exported(file(written));
        QCOMPARE(exported.open(QIODevice::ReadOnly), expected.isEmpty());
        if (expected.isEmpty())
            QCOMPARE(exported.readAll(), openLog().toCSVLog());
        QCOMPARE(QDir(file(QStringLiteral("out"))).count(), uint(expected.isEmpty() ? 3 : 2));
    }

    // Closing with nothing open still tells every window, without a prompt.
    void closeWithoutLog()
    {
        QSignalSpy sensors(window->widgetManager(), &WidgetManager::updateSensorsRequest);
        QSignalSpy stopped(window->widgetManager(), &WidgetManager::setLoggingStoppedRequest);
        action(window.get(), "actionClose_log_file")->trigger();
        QCOMPARE(sensors.count(), 1);
        QCOMPARE(stopped.count(), 1);
        QVERIFY(savePrompts().isEmpty());
        QVERIFY(messages().isEmpty());
    }

    void downloadedLogs()
    {
        QVector<TelemetryDataPackage> logs;
        for (const char* name : { "one", "two", "three" }) {
            TelemetryData source;
            QVERIFY(source.loadLogFile(writeLog(QLatin1String(name) + QStringLiteral(".log"), "Dl", 3)));
            logs << source.package();
        }
        window->openLogFile(writeLog(QStringLiteral("open.log"), "Open", 4));
        for (DialogLoadLog* dialog : savePrompts())
            delete dialog;

        window->LogItemsLoaded(1, logs);
        window->LogItemsLoaded(0, {});
        QCOMPARE(openLog().name(), QStringLiteral("open"));
        QVERIFY(window->findChildren<QDialog*>().isEmpty());

        window->LogItemsLoaded(0, logs);
        QCOMPARE(openLog().name(), QStringLiteral("open"));
        QVERIFY(savePrompts().isEmpty());
        const QList<DialogLoadLogs*> several = window->findChildren<DialogLoadLogs*>();
        QCOMPARE(several.size(), 1);
        QVERIFY(several.first()->isVisible());
        several.first()
            ->findChild<WidgetModel*>(QStringLiteral("widgetModels"))
            ->setCurrentModel(QStringLiteral("Other"));
        okButton(several.first())->click();
        QTRY_VERIFY(window->findChildren<DialogLoadLogs*>().isEmpty());
        settle();
        QCOMPARE(library->value(QStringLiteral("select count(*) from logs where modelId = 2")).toInt(), 3);
        QCOMPARE(window->currentModel().id, 2);
        QVERIFY(openLog().isEmpty());
        QVERIFY(window->findChildren<DialogLoadLogs*>().isEmpty());

        window->LogItemsLoaded(0, { logs.at(1) });
        QCOMPARE(openLog().name(), QStringLiteral("two"));
        QVERIFY(playbackEnabled());
        QCOMPARE(savePrompts().size(), 1);
    }

    void closeWithUnsavedLogs_data()
    {
        QTest::addColumn<int>("downloads"); // 0: a log opened from a file
        QTest::addColumn<int>("answer"); // a QMessageBox::StandardButton
        QTest::addColumn<bool>("closes");
        QTest::newRow("file") << 0 << int(QMessageBox::NoButton) << true;
        QTest::newRow("one download, stay") << 1 << int(QMessageBox::Cancel) << false;
        QTest::newRow("one download, box closed") << 1 << int(QMessageBox::NoButton) << false;
        QTest::newRow("one download, discard") << 1 << int(QMessageBox::Discard) << true;
        QTest::newRow("downloads, stay") << 3 << int(QMessageBox::Cancel) << false;
        QTest::newRow("downloads, discard") << 3 << int(QMessageBox::Discard) << true;
    }

    // Fault: closing the main window while a download's "Save log file to
    // database" was open ended the program, and the downloaded logs, which
    // exist nowhere else, were gone without a word. The close asks; a log
    // opened from a file may go, its file stays.
    void closeWithUnsavedLogs()
    {
        QFETCH(int, downloads);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QVector<TelemetryDataPackage> logs = downloaded(flightNames(downloads));
        QCOMPARE(logs.size(), downloads);
        if (downloads == 0)
            window->openLogFile(writeLog(QStringLiteral("opened.log"), "Open", 4));
        else
            window->LogItemsLoaded(0, logs);
        const QList<QDialog*> offers = window->findChildren<QDialog*>();
        QCOMPARE(offers.size(), 1);
        QVERIFY(offers.first()->isVisible());
        QFile::remove(dataFile("config.jsn"));

        // As a click on its close button makes it.
        if (!closes) {
            window->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), window.get());
        }
        prompts->buttons << QMessageBox::StandardButton(answer);
        window->close();
        // Once the sensors that the log brought, handed aside, are stored.
        QTRY_COMPARE(!window->isVisible(), closes);
        QCOMPARE(QFile::exists(dataFile("config.jsn")), closes);
        if (downloads == 0) {
            QVERIFY(messages().isEmpty());
            return;
        }
        QCOMPARE(messages().size(), 1);
        const QString question = messages().first();
        const QString title
            = downloads == 1 ? QStringLiteral("Unsaved log: ") : QStringLiteral("Unsaved logs: ");
        QVERIFY2(question.startsWith(title), qPrintable(question));
        for (int i = 0; i < downloads; ++i)
            QVERIFY2(question.contains(QStringLiteral("<li>flight%1</li>").arg(i + 1)), qPrintable(question));
        if (closes)
            return;
        // Nothing went: the offer is open, in front, the downloaded log still the open one.
        QCOMPARE(window->findChildren<QDialog*>(), offers);
        QVERIFY(offers.first()->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), offers.first());
        if (downloads == 1)
            QCOMPARE(openLog().name(), QStringLiteral("flight1"));
        // Asked again at the next close.
        prompts->buttons << QMessageBox::Discard;
        window->close();
        QCOMPARE(messages().size(), 2);
        // The close waits for the sensor rows the logs brought, which a busy machine stores later.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 30000);
    }

    void unsavedLogsCounted_data()
    {
        QTest::addColumn<QString>("code"); // empty: English
        QTest::addColumn<int>("downloads");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lead");
        const struct
        {
            const char* row;
            const char* code;
            int downloads;
            const char* title;
            const char* lead;
        } rows[] = {
            { "English, 1", "", 1, "Unsaved log", "This log is not saved in the library:" },
            { "English, 2", "", 2, "Unsaved logs", "These 2 logs are not saved in the library:" },
            { "Czech, 1", "cs", 1, "Neuložený log", "Tento log není uložen v knihovně:" },
            { "Czech, 3", "cs", 3, "Neuložené logy", "Tyto 3 logy nejsou uloženy v knihovně:" },
            { "Czech, 5", "cs", 5, "Neuložené logy", "Těchto 5 logů není uloženo v knihovně:" },
            { "German, 1", "de", 1, "Nicht gespeichertes Log",
                "Dieses Log ist nicht in der Bibliothek gespeichert:" },
            { "German, 2", "de", 2, "Nicht gespeicherte Logs",
                "Diese 2 Logs sind nicht in der Bibliothek gespeichert:" },
            { "French, 1", "fr", 1, "Journal non enregistré",
                "Ce journal n'est pas enregistré dans la bibliothèque :" },
            { "French, 2", "fr", 2, "Journaux non enregistrés",
                "Ces 2 journaux ne sont pas enregistrés dans la bibliothèque :" },
            { "Italian, 1", "it", 1, "Log non salvato", "Questo log non è salvato nella libreria:" },
            { "Italian, 2", "it", 2, "Log non salvati", "Questi 2 log non sono salvati nella libreria:" },
        };
        for (const auto& row : rows) {
            QTest::newRow(row.row) << QString::fromUtf8(row.code) << row.downloads
                                   << QString::fromUtf8(row.title) << QString::fromUtf8(row.lead);
        }
    }

    // Fault: the close asked about "These logs" when one log was unsaved, and
    // its box was headed "Unsaved logs" in every language.
    void unsavedLogsCounted()
    {
        QFETCH(QString, code);
        QFETCH(int, downloads);
        QFETCH(QString, title);
        QFETCH(QString, lead);
        speak(code);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QVector<TelemetryDataPackage> logs = downloaded(flightNames(downloads));
        QCOMPARE(logs.size(), downloads);
        window->LogItemsLoaded(0, logs);
        prompts->buttons << QMessageBox::Cancel;
        window->close();
        QVERIFY(window->isVisible());
        QCOMPARE(messages().size(), 1);
        const QString question = QTextDocumentFragment::fromHtml(messages().first()).toPlainText();
        QVERIFY2(question.section(QStringLiteral(": "), 0, 0) == title, qPrintable(question));
        QVERIFY2(question.section(QStringLiteral(": "), 1, -1).startsWith(lead), qPrintable(question));
        prompts->buttons << QMessageBox::Discard;
        window->close();
    }

    void saveBeforeClosing_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }

    // "Save" brings the offers to the front; the program closes once they
    // are saved, and stays when one is cancelled.
    void saveBeforeClosing()
    {
        QFETCH(bool, saved);
        const QVector<TelemetryDataPackage> two = shownWithTwoDownloads();
        QCOMPARE(two.size(), 2);
        window->LogItemsLoaded(0, { two.first() });
        auto* several = window->findChild<DialogLoadLogs*>();
        QVERIFY(several && several->isVisible());
        // The second offer waits for the first.
        QCOMPARE(savePrompts().size(), 1);
        QVERIFY(!savePrompts().first()->isVisible());

        prompts->buttons << QMessageBox::Save;
        window->close();
        QVERIFY(window->isVisible());
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages().first().contains(QStringLiteral("<li>one</li><li>two</li><li>one</li>")),
            qPrintable(messages().first()));
        several->findChild<WidgetModel*>(QStringLiteral("widgetModels"))
            ->setCurrentModel(QStringLiteral("Other"));
        okButton(several)->click();
        settle();
        QVERIFY(window->isVisible());
        QTRY_VERIFY(savePrompts().size() == 1 && savePrompts().first()->isVisible());
        DialogLoadLog* single = savePrompts().first();
        if (saved) {
            single->findChild<WidgetModel*>(QStringLiteral("widgetModels"))
                ->setCurrentModel(QStringLiteral("Other"));
            okButton(single)->click();
        } else {
            single->reject();
        }
        settle();
        QTRY_COMPARE(!window->isVisible(), saved);
        QCOMPARE(library->value(QStringLiteral("select count(*) from logs where modelId = 2")).toInt(),
            saved ? 3 : 2);
        QCOMPARE(messages().size(), 1);
    }

    void endRequestedWithUnsavedLogs_data()
    {
        QTest::addColumn<bool>("again");
        QTest::newRow("one request") << false;
        QTest::newRow("a second one while it asks") << true;
    }

    // SIGTERM with a download unsaved asks as the close does; a second
    // request ends the program without waiting for the answer.
    void endRequestedWithUnsavedLogs()
    {
        QFETCH(bool, again);
        QTemporaryDir logDir;
        Logger logger(logDir.filePath(QStringLiteral("Application.log")));
        appLogger = &logger;
        auto noLogger = qScopeGuard([] { appLogger = nullptr; });
        const QVector<TelemetryDataPackage> two = shownWithTwoDownloads();
        QCOMPARE(two.size(), 2);
        QFile::remove(dataFile("config.jsn"));
        EndRequests ends;
        connect(&ends, &EndRequests::requested, window.get(), &MainWindow::endRequested);
        int questions = 0;
        UserPrompt::setHandler([&](const UserPrompt::Request& request) -> UserPrompt::Reply {
            if (request.kind == UserPrompt::MessageBox) {
                ++questions;
                if (again) {
                    ::raise(SIGTERM);
                    // Answered by the request, or by the Cancel below.
                    QDeadlineTimer patience(10000);
                    while (request.box->result() == 0 && !patience.hasExpired())
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                }
            }
            UserPrompt::Reply reply;
            reply.button = QMessageBox::Cancel;
            return reply;
        });
        ::raise(SIGTERM);
        QTRY_COMPARE(questions, 1);
        settle();
        QCOMPARE(window->isVisible(), !again);
        QCOMPARE(QFile::exists(dataFile("config.jsn")), again);
        QCOMPARE(window->findChildren<DialogLoadLogs*>().size(), 1);
        // Fault: the logs the second request dropped were named nowhere.
        QFile log(logDir.filePath(QStringLiteral("Application.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(log.readAll());
        QVERIFY2(written.contains(QStringLiteral("not saved in the library: one, two")) == again,
            qPrintable(written));
    }

    void endRequestedAgainAfterAnAnswer_data()
    {
        QTest::addColumn<bool>("byTheUser");
        QTest::newRow("a request's question cancelled") << false;
        QTest::newRow("the user's question, a request meanwhile") << true;
    }

    // Fault: the requests were counted for the whole run, and from the second
    // on every close dropped unsaved logs without asking: a request after an
    // answered question, or after one heard while the user's own close
    // question waited, threw the downloads away. Each request asks again.
    void endRequestedAgainAfterAnAnswer()
    {
        QFETCH(bool, byTheUser);
        const QVector<TelemetryDataPackage> two = shownWithTwoDownloads();
        QCOMPARE(two.size(), 2);
        EndRequests ends;
        connect(&ends, &EndRequests::requested, window.get(), &MainWindow::endRequested);
        // Connected after the window: once it counts a request, the window has heard it.
        QSignalSpy heard(&ends, &EndRequests::requested);
        int questions = 0;
        UserPrompt::setHandler([&](const UserPrompt::Request& request) -> UserPrompt::Reply {
            if (request.kind == UserPrompt::MessageBox) {
                ++questions;
                if (byTheUser && questions == 1) {
                    ::raise(SIGTERM);
                    QDeadlineTimer patience(10000);
                    while (heard.isEmpty() && !patience.hasExpired())
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                }
            }
            UserPrompt::Reply reply;
            reply.button = QMessageBox::Cancel;
            return reply;
        });
        if (byTheUser)
            window->close();
        else
            ::raise(SIGTERM);
        QTRY_COMPARE(heard.size(), 1);
        QCOMPARE(questions, 1);
        settle();
        QVERIFY(window->isVisible());

        ::raise(SIGTERM);
        QTRY_COMPARE(heard.size(), 2);
        QCOMPARE(questions, 2);
        settle();
        QVERIFY(window->isVisible());
        QCOMPARE(window->findChildren<DialogLoadLogs*>().size(), 1);
    }

    // When the open log's row goes, the log goes too; other rows don't matter.
    void deletedInLibrary()
    {
        const int kept = storeLog(QStringLiteral("kept"), QDateTime(), nativeLog("Kept", 3));
        const int open = storeLog(QStringLiteral("open"), QDateTime(), nativeLog("Open", 4));
        window->activateModelLogfile(1, open);
        QCOMPARE(int(openLog().logId()), open);

        QVERIFY(library->exec(QStringLiteral("delete from logs where id = ?"), { kept }));
        window->widgetManager()->modelFolderDeleted(0, 0, kept);
        QCOMPARE(openSamples(), 4);
        QVERIFY(playbackEnabled());

        QVERIFY(library->exec(QStringLiteral("delete from logs where id = ?"), { open }));
        window->widgetManager()->modelFolderDeleted(0, 0, open);
        QVERIFY(openLog().isEmpty());
        QVERIFY(!playbackEnabled());
        QVERIFY(savePrompts().isEmpty());
    }

    // The save prompt of a log given on the command line opens while the
    // main window is built, before it is shown, and stayed behind it.
    void commandLinePromptInFront()
    {
        window->openLogFile(writeLog(QStringLiteral("cmd.log"), "Glider", 5));
        QCOMPARE(savePrompts().size(), 1);
        DialogLoadLog* prompt = savePrompts().first();
        QVERIFY(prompt->isVisible());
        QVERIFY(!window->isVisible());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(QApplication::activeWindow(), prompt);
    }

    // Deleting the open model in the browser left it open in the window and
    // in "Model-ID". The next new model got its id, could not be opened, and
    // closing wrote the deleted model's layout and fields over it.
    void deletingTheOpenModel()
    {
        QVERIFY(library->exec(QStringLiteral("update models set rx1 = 7, data = 'old' where id = 2")));
        QVERIFY(library->exec(QStringLiteral("insert into logs (modelId,folderId,filename,lengthms,comment) "
                                             "values (2,null,'flight',0,'')")));
        const int logId = library->value(QStringLiteral("select max(id) from logs")).toInt();
        QVERIFY(library->database()->updateLog(logId, QString(), QDateTime(), nativeLog("Other", 4), 0));
        library->table()->select();
        library->tree()->reload();
        window->activateModelLogfile(2, logId);
        QCOMPARE(window->currentModel().id, 2);
        QCOMPARE(AppConfig::instance().modelId, 2);
        QCOMPARE(openSamples(), 4);
        QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"Models\"}") + "}"), 0);

        auto* browser = window->findChild<WidgetModel*>();
        QVERIFY(browser);
        QVERIFY(browser->setCurrentModel(QStringLiteral("Other")));
        auto* models = browser->findChild<QAbstractItemView*>(QStringLiteral("modelList"));
        prompts.reset();
        UserPrompt::setHandler([](const UserPrompt::Request& request) {
            UserPrompt::Reply reply;
            reply.accepted = request.kind == UserPrompt::Question;
            return reply;
        });
        QTest::keyClick(models, Qt::Key_Delete);
        prompts = std::make_unique<PromptRecorder>();
        QTRY_COMPARE(library->count(QStringLiteral("models")), 1);
        QTRY_COMPARE(window->currentModel().id, 0);
        QCOMPARE(AppConfig::instance().modelId, 0);
        QVERIFY(openLog().isEmpty());

        QVERIFY(library->exec(
            QStringLiteral("insert into models (filename,name,rx1,rx2,description,layout) values "
                           "('','New',0,0,'',?)"),
            { "{\"Main-Container\":" + leaf("{\"Type\":\"Dial\"}") + "}" }));
        QCOMPARE(library->value(QStringLiteral("select id from models where name = 'New'")).toInt(), 2);
        library->table()->select();
        window->activateModelLogfile(2, 0);
        QCOMPARE(window->currentModel().name, QStringLiteral("New"));
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Dial"));
        // Closed once the model's layout is stored.
        window->close();
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(library->value(QStringLiteral("select rx1||'/'||ifnull(data,'-') from models where id = 2"))
                     .toString(),
            QStringLiteral("0/-"));
        QVERIFY(prompts->messages.isEmpty());
    }

    // A data.sqlite that is not a database leaves the library without its
    // models and tree: a start with a remembered model and File > Close log
    // file crashed on them. Now the program runs on and the library's
    // commands say why they cannot work.
    void damagedLibrary()
    {
        window.reset();
        settle();
        library.reset();
        const QString path = file(QStringLiteral("data.sqlite"));
        QVERIFY(writeFile(path, QByteArray(4096, 'x')));
        damaged = std::make_unique<DatabaseManager>();
        damaged->open(path);
        QVERIFY(!damaged->initDatabase());
        AppConfig& config = AppConfig::instance();
        config.database = damaged.get();
        config.databaseOk = false;
        QVERIFY(writeFile(dataFile("config.jsn"), "{\"Model-ID\":1,\"AutoUpdate\":0}"));
        window = std::make_unique<MainWindow>();
        config.databaseOk = true;
        QCOMPARE(
            messages(), QStringList({ "Error: <b>Error loading the library</b><br><br>It is set up anew." }));
        QCOMPARE(window->currentModel().id, 0);
        prompts->messages.clear();

        action(window.get(), "actionClose_log_file")->trigger();
        QVERIFY(openLog().isEmpty());

        const QString unavailable = QStringLiteral("Error: <b>The library is not available</b><br>Its "
                                                   "file, data.sqlite, could not be read when Voltrim "
                                                   "started.");
        window->openLogFile(writeLog(QStringLiteral("a.log"), "Glider", 5));
        QCOMPARE(openSamples(), 5);
        QVERIFY(playbackEnabled());
        // The save prompt looks for the model of the title and offers to create it.
        QCOMPARE(savePrompts().size(), 1);
        QCOMPARE(messages(), QStringList({ unavailable }));
        QVERIFY(!okButton(savePrompts().first())->isEnabled());
        savePrompts().first()->close();
        settle();
        prompts->messages.clear();

        QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"Models\"}") + "}"), 0);
        auto* browser = window->findChild<WidgetModel*>();
        QVERIFY(browser);
        browser->newModel();
        browser->newFolder();
        QCOMPARE(messages(), QStringList({ unavailable, unavailable }));

        action(window.get(), "actionClose_log_file")->trigger();
        QVERIFY(openLog().isEmpty());
        QVERIFY(window->close());
    }
};

QTEST_MAIN(TestMainWindowLogs)
#include "tst_mainwindowlogs.moc"
