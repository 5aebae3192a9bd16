/*
 * Runs the program's windows, log readers, chart, data table and library errors in several
 * languages and compares the words they show, or the room those words get, with what is expected.
 * Each case chooses its language first and builds the objects under test afterwards, so that they
 * take their texts from the installed translators. initTestCase records the English shortcuts
 * before a translator exists, and language compares the translated windows with them. The
 * translators, default locale, style sheet and settings are shared by the whole process, so
 * cleanup resets them after each case, even one that stopped at a failed check.
 */
#include "LanguageTestTools.h"
#include "MainWindowTestTools.h"

#include "app/AppServices.h"
#include "app/DialogConfig.h"
#include "app/StartUp.h"
#include "app/WidgetContainer.h"
#include "app/WindowPlacement.h"
#include "framework/WidgetManager.h"
#include "framework/WidgetType.h"
#include "storage/DatabaseManager.h"
#include "telemetry/KVLLogLoader.h"
#include "telemetry/NMEALogLoader.h"
#include "telemetry/TelemetryData.h"
#include "telemetry/TelemetryDataPackage.h"
#include "tests/views/PaintedTexts.h"
#include "views/DataTableModel.h"
#include "views/WidgetDataTable.h"
#include "views/WidgetGraph.h"
#include "wizard/SyncLogsSyncPage.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>

#include <optional>
#include <sqlite3.h>

// The program started with -lXX: its own translation comes from the
// resources, Qt's from Qt's folder, and the windows speak that language.
class TestTranslations : public QObject
{
    Q_OBJECT

    NoSerialPorts ports;
    AppServices services;

    static QList<QTranslator*> installedTranslators()
    {
        // Children are listed in the order they were added, and language relies on it: index 0 is
        // Qt's translator, index 1 the program's.
        return qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
    }

    static QStringList menuTitles(MainWindow& window)
    {
        // The titles keep the order of the menu bar and are not processed, so a moved, added or
        // renamed top-level menu changes the list.
        QStringList titles;
        for (QAction* entry : window.menuBar()->actions())
            titles << entry->text();
        return titles;
    }

    // The word for a database in a language (empty: English), besides the
    // English word, which an untranslated text would show.
    static QRegularExpression databaseWord(const QString& code)
    {
        // These are pattern pieces, not whole words: the Czech stem "datab[aá]z" covers "databáze"
        // as well as "databází", and the French piece allows singular and plural.
        static const QMap<QString, QString> words { { "cs", "datab[aá]z" }, { "de", "datenbank" },
            { "fr", "bases? de(s)? données" }, { "it", "banca dati|base di dati" } };
        const QString word = words.value(code);
        // The \b belongs to the English alternative alone, as | binds weakest: German gives
        // "\bdatabase|datenbank", which also finds the word inside a compound such as
        // "Sensordatenbank". An unknown or empty code leaves just the English part. The Unicode
        // option makes \b treat accented letters as letters.
        return QRegularExpression(QStringLiteral("\\bdatabase") + (word.isEmpty() ? QString() : "|" + word),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    }

    // The texts of the configuration dialog that its form and Qt translate.
    static QStringList dialogTexts(DialogConfig& dialog)
    {
        // The Cancel button is a standard button with Qt's own text, so the last entry stays
        // English if Qt's translation is absent even though the program's has loaded.
        return { dialog.windowTitle(), named<QGroupBox>(&dialog, "groupBox_3")->title(),
            named<QCheckBox>(&dialog, "updateCheckBox")->text(),
            named<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->text() };
    }

    // What a configuration page's channel box shows for channel 5: the QML
    // views translate through the program's translators too.
    static QString channelText()
    {
        Q_INIT_RESOURCE(devicewindows);
        QQmlEngine engine;
        // Defines the name for the QML context, so an expression that mentions it finds null and
        // does not raise a ReferenceError. It has to be set before the component creates its
        // object.
        engine.rootContext()->setContextProperty(QStringLiteral("MainWindow"), nullptr);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:///Qml/Qml/MorChannel.qml")));
        // The initial property is in place before the bindings are first evaluated. The view is
        // declared last and so destroyed first, ahead of the component and the engine it depends
        // on.
        std::unique_ptr<QObject> view(component.createWithInitialProperties({ { "pValue", 5 } }));
        // A failure is returned as text, so the caller's QCOMPARE prints the QML error in place of
        // the channel name.
        if (!view)
            return component.errorString();
        auto* text = view->findChild<QQuickItem*>(QStringLiteral("shown"));
        return text ? text->property("text").toString() : QStringLiteral("no text item");
    }

    // Every key sequence of the main window's actions, by the action's name.
    static QMap<QString, QString> shortcuts(MainWindow& window)
    {
        QMap<QString, QString> keys;
        // The object name is the key of the map, so two actions with a shortcut need different
        // names; a second one with the same name would replace the first.
        for (QAction* action : window.findChildren<QAction*>()) {
            // The portable form is the same in each language. The native form can translate
            // modifier names, such as Ctrl to Strg in German, and would make equal shortcuts look
            // different.
            if (!action->shortcut().isEmpty())
                keys.insert(action->objectName(), action->shortcut().toString(QKeySequence::PortableText));
        }
        return keys;
    }

    const QStringList englishMenus
        = { "File", "Layout", "Playback", "Tools", "Help" };
    const QStringList englishDialog
        = { "Configuration", "Delete program cache", "Check for updates on startup", "Cancel" };
    // Filled once by initTestCase and from then on just compared, so language depends on that slot
    // having run without a translator installed.
    QMap<QString, QString> englishShortcuts;

private slots:
    void initTestCase()
    {
        qputenv("VOLTRIM_NEWS_FEED", "");
        forgetSettings();
        MainWindow window;
        QCOMPARE(menuTitles(window), englishMenus);
        englishShortcuts = shortcuts(window);
        // Guards the baseline: with an empty map here and an empty one in language, the comparison
        // of shortcuts would pass without having looked at one.
        QVERIFY(englishShortcuts.size() >= 10);
    }

    void cleanup()
    {
        for (QTranslator* translator : installedTranslators()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::c());
        // Done here and not at the end of dataTableSettingsWhole, so that the sheet also goes away
        // when a check there fails and leaves the slot early.
        qApp->setStyleSheet(QString());
        forgetSettings();
    }

    void language_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QStringList>("dialog");
        QTest::addColumn<QString>("channel");
        // The dial's entry in the Tools menu; Czech once said an alarm clock ("Budík").
        QTest::addColumn<QString>("dial");
        QTest::newRow("Czech") << "cs"
                               << QStringList { "Soubor", "Rozvržení", "Přehrávání", "Nástroje", "Nápověda" }
                               << QStringList { "Nastavení", "Smazat mezipaměť programu",
                                      "Při spuštění hledat aktualizace", "Zrušit" }
                               << "Kan. 5"
                               << "Ciferník";
        QTest::newRow("German") << "de" << QStringList { "Datei", "Layout", "Wiedergabe", "Extras", "Hilfe" }
                                << QStringList { "Einstellungen", "Zwischenspeicher des Programms löschen",
                                       "Beim Start nach Updates suchen", "Abbrechen" }
                                << "Kan. 5"
                                << "Rundinstrument";
        QTest::newRow("French") << "fr"
                                << QStringList { "Fichier", "Disposition", "Lecture", "Outils", "Aide" }
                                << QStringList { "Configuration", "Vider le cache du programme",
                                       "Rechercher les mises à jour au démarrage", "Annuler" }
                                << "Can. 5"
                                << "Cadran";
        // Some words equal the English ones, here "File" and "Layout", so a single matching title
        // proves nothing; the rest of the row shows that the translation is in use.
        QTest::newRow("Italian") << "it"
                                 << QStringList { "File", "Layout", "Riproduzione", "Strumenti", "Aiuto" }
                                 << QStringList { "Configurazione", "Elimina la cache del programma",
                                        "Cerca aggiornamenti all'avvio", "Annulla" }
                                 << "Can. 5"
                                 << "Quadrante";
    }

    void language()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, menus);
        QFETCH(QStringList, dialog);
        QFETCH(QString, channel);
        QFETCH(QString, dial);
        setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-l") + code });
        // The locale's name has the form "cs_CZ", so its first two letters are compared with the
        // code.
        QCOMPARE(QLocale().name().left(2), code);
        const QList<QTranslator*> translators = installedTranslators();
        QCOMPARE(translators.size(), 2);
        // The number of translators does not show whether loading worked, as a translator is
        // installed even when its file was not found. An empty one gives the failure away.
        QVERIFY2(!translators.at(0)->isEmpty(), "Qt's own translation did not load");
        // The path starting with ":/" shows that the file came from the resources and not from the
        // working folder, which setupLanguage also searches.
        QCOMPARE(translators.at(1)->filePath(), QStringLiteral(":/Translations/Voltrim_%1.qm").arg(code));

        MainWindow window;
        QCOMPARE(menuTitles(window), menus);
        DialogConfig config(&window);
        QCOMPARE(dialogTexts(config), dialog);
        QCOMPARE(channelText(), channel);
        // The dial is looked up by position, as the last entry of the Tools menu; a new entry
        // behind it would fail this check whatever the translation says.
        QCOMPARE(named<QMenu>(&window, "menuTools")->actions().constLast()->text(), dial);

        // A translation may change a shortcut only with a reason, and none has
        // one; whatever it does, no two actions of the window share a key.
        const QMap<QString, QString> keys = shortcuts(window);
        QCOMPARE(keys, englishShortcuts);
        // One value for each action with a shortcut. If two of twelve actions shared a key,
        // removing duplicates would leave 11 sequences against 12 keys.
        QStringList sequences = keys.values();
        sequences.removeDuplicates();
        QCOMPARE(sequences.size(), keys.size());
    }

    // Regression: the KVL and NMEA readers asked for their reasons under their
    // base's context while the translations filed them under their own, so
    // those reasons stayed English.
    void logReaderReasons()
    {
        setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-lde") });
        TelemetryDataPackage package;
        QBuffer kvl;
        // The line breaks matter: the attribute stands on the third line, which is the "Zeile 3"
        // of the expected message, and its ID "0" is what the reader refuses.
        kvl.setData("<k>\n<dataStorage dataStorageID=\"9\" name=\"K\">\n"
                    "<attrDescription attrID=\"0\" name=\"A\" units=\"\"/>\n</dataStorage></k>");
        KVLLogLoader kvlLoader(&kvl);
        QVERIFY(!kvlLoader.load(&package));
        QCOMPARE(kvlLoader.errorString(), QStringLiteral("Zeile 3: die Attribut-ID \"0\" ist keine Parameternummer"));
        QBuffer nmea;
        nmea.setData("nothing useful\n");
        NMEALogLoader nmeaLoader(&nmea);
        // Unlike the KVL reader above, this one reports success for a log without a usable line
        // and still leaves a reason in errorString, so both have to be checked.
        QVERIFY(nmeaLoader.load(&package));
        QCOMPARE(nmeaLoader.errorString(), QStringLiteral("keine Zeile ist ein NMEA-Satz"));
    }

    void xmlReason_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lead");
        // Just the part up to the opening bracket is listed, since the words inside it are the XML
        // parser's and not the program's.
        QTest::newRow("Czech") << "cs" << QStringLiteral("řádek 3: nelze číst jako XML (");
        QTest::newRow("German") << "de" << QStringLiteral("Zeile 3: nicht als XML lesbar (");
        QTest::newRow("French") << "fr" << QStringLiteral("ligne 3 : illisible en tant que XML (");
        QTest::newRow("Italian") << "it" << QStringLiteral("riga 3: non leggibile come XML (");
    }

    // Regression: a KVL file that is no XML gave the parser's English words
    // alone; they may stay as Qt gives them, after a reason in the language.
    void xmlReason()
    {
        QFETCH(QString, code);
        QFETCH(QString, lead);
        setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-l") + code });
        TelemetryDataPackage package;
        QBuffer kvl;
        kvl.setData("<kvl>\n<dataStorage>\n</kvl>");
        KVLLogLoader loader(&kvl);
        QVERIFY(!loader.load(&package));
        // Start and end are checked apart, which leaves the parser's own wording in between free
        // to differ from one Qt to another.
        QVERIFY2(loader.errorString().startsWith(lead), qPrintable(loader.errorString()));
        QVERIFY(loader.errorString().endsWith(QLatin1Char(')')));
    }

    // No translation of that name anywhere: the program stays in English.
    void unknownLanguage()
    {
        // setupLanguage also searches the working folder, so the case moves to an empty one where
        // no Voltrim_xx.qm can turn up.
        QTemporaryDir emptyFolder;
        QVERIFY(emptyFolder.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(emptyFolder.path()));
        QTest::ignoreMessage(QtDebugMsg, "Error loading language \"Voltrim_xx\"");
        // "-lde" comes first to show that an earlier choice is no fallback: the last switch names
        // a missing translation, and the texts are English, not German.
        setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-lde"), QStringLiteral("-lxx") });
        // Restored before the checks, since a failing one leaves the slot and the temporary folder
        // is deleted with it.
        QDir::setCurrent(previous);

        MainWindow window;
        QCOMPARE(menuTitles(window), englishMenus);
        DialogConfig config(&window);
        QCOMPARE(dialogTexts(config), englishDialog);
        QCOMPARE(channelText(), QStringLiteral("Ch. 5"));
    }

    void hintsFitOnASmallScreen_data()
    {
        QTest::addColumn<QString>("code"); // empty: English
        QTest::newRow("English") << QString();
        QTest::newRow("German") << "de";
    }

    // The main window of a first start on a 1024 x 600 screen, with its
    // default layout: the drop hints of the value list and the dial cut
    // their text (German "Sensorparameter hierher ziehen" lost both ends).
    void hintsFitOnASmallScreen()
    {
        QFETCH(QString, code);
        if (!code.isEmpty())
            setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-l") + code });
        MainWindow window;
        window.setGeometry(WindowPlacement::firstStart(QRect(0, 0, 1024, 600)));
        window.show();
        // The items get their final sizes once the window is on screen, so measuring earlier would
        // compare sizes of a layout not yet done.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int checked = 0;
        for (QQuickWidget* view : window.findChildren<QQuickWidget*>()) {
            QQuickItem* root = view->rootObject();
            auto* hint = root ? root->findChild<QQuickItem*>(QStringLiteral("hint")) : nullptr;
            // Views without a hint are passed over, and so are those whose QML did not load and
            // have no root object. The count at the end notices if a hint is lost this way.
            if (!hint || hint->childItems().isEmpty())
                continue;
            // The banner's first child is the text it shows.
            QQuickItem* text = hint->childItems().constFirst();
            ++checked;
            const QString shown = text->property("text").toString();
            // The content size is what the laid-out text takes up, while width and height are the
            // room its item was given. A text 210 wide in an item of 200 would be cut, so both
            // directions are compared.
            const double width = text->property("contentWidth").toDouble();
            const double height = text->property("contentHeight").toDouble();
            QVERIFY2(width <= text->width() && height <= text->height(),
                qPrintable(QStringLiteral("\"%1\" needs %2 x %3 in %4 x %5")
                               .arg(shown)
                               .arg(width)
                               .arg(height)
                               .arg(text->width())
                               .arg(text->height())));
        }
        // The value list and the dial each show one hint; without this count the loop could pass
        // with nothing measured.
        QCOMPARE(checked, 2);
    }

    // Fault: the names the program gives a GPS fix's parameters stayed
    // English in the chart's legend and the table's header in every language.
    void gpsNamesShownInTheLanguage()
    {
        setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-lde") });
        TelemetryData data;
        WidgetManager hub(&data);
        TelemetrySensor gps(1, QStringLiteral("GPS"));
        TelemetryVar latitude(2, QStringLiteral("Latitude"), QString());
        TelemetryVar altitude(6, QStringLiteral("Altitude"), QStringLiteral("m"));
        // Eleven samples, from 0 to 10000 in steps of 1000. The latitude rises from 50.0 to 50.001
        // and the altitude's stored number from 3000 to 3100, so both curves have a range to draw.
        for (qint64 t = 0; t <= 10000; t += 1000) {
            latitude.addValue(TelemetryValue(0, 50.0 + t / 1e7, t), true);
            altitude.addValue(TelemetryValue(1, 1, 3000 + t / 100, t), true);
        }
        gps.addVar(latitude, false);
        gps.addVar(altitude, false);
        data.loadingStarted();
        // The list receives a copy of gps, so the variables have to be complete by now. The chart
        // and the table are later given those that findVar returns from the package, not the local
        // ones.
        data.package().sensors() = { gps };
        data.loadingFinished(true);

        WidgetGraph chart(&hub);
        hub.registerWidget(&chart);
        // The data was loaded before the chart existed, so the sensors are handed to it directly.
        chart.sensorsUpdated(&data.package().sensors());
        chart.resize(600, 400);
        hub.setActiveWidget(&chart);
        chart.addData(data.package().findVar(TelemetrySimplePair(1, 2)));
        chart.addData(data.package().findVar(TelemetrySimplePair(1, 6)));
        // This paint device collects the strings drawn on it, so the legend can be checked as text
        // and not as pixels. They are read after the painter has ended.
        PaintedTexts device(chart.size());
        QPainter painter(&device);
        chart.renderBitmap(painter, chart.width(), chart.height(), false);
        painter.end();
        QStringList texts;
        for (const PaintedText& text : device.texts)
            texts.append(text.text);
        QVERIFY2(texts.contains(QStringLiteral("Breitengrad")) && texts.contains(QStringLiteral("Höhe [m]")),
            qPrintable(texts.join(QLatin1Char('|'))));

        DataTableModel table;
        // The first variable added becomes column 0, whose header is compared next. The name is
        // translated and the unit follows it in brackets.
        table.addSensor(data.package().findVar(TelemetrySimplePair(1, 6)));
        QCOMPARE(table.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Höhe [m]"));
        // The log keeps the names it stores.
        QVERIFY(data.package().toCSVLog().contains(";6;Altitude;m"));
    }

    void libraryFailuresInUsersWords_data() { addLanguageRows(); }

    // Fault: a refused write said SQLite's English after the program's own
    // sentence in every language ("(database is locked)"), and many texts
    // spoke of a database where the rest of the program says library.
    void libraryFailuresInUsersWords()
    {
        QFETCH(QString, code);
        speak(code);
        const QRegularExpression database = databaseWord(code);
        // A sentence known to have a translation serves as a probe. If it came back in English,
        // the checks below could pass on English texts and say nothing about the language under
        // test.
        const QString dropped = QCoreApplication::translate("DatabaseManager", "The library is set up anew");
        if (!code.isEmpty())
            QVERIFY2(dropped != QLatin1String("The library is set up anew"), "the translation is not loaded");

        // Each kind of refusal, as the library's failures name it.
        const int kinds[] = { SQLITE_ERROR, SQLITE_PERM, SQLITE_BUSY, SQLITE_LOCKED, SQLITE_NOMEM,
            SQLITE_READONLY, SQLITE_IOERR, SQLITE_CORRUPT, SQLITE_FULL, SQLITE_CANTOPEN, SQLITE_CONSTRAINT,
            SQLITE_NOTADB, SQLITE_IOERR_WRITE, SQLITE_BUSY_SNAPSHOT, SQLITE_READONLY_DBMOVED };
        // Equal sentences fall together in the set, so its size counts the different meanings: the
        // fifteen codes above are expected to give nine.
        QSet<QString> reasons;
        for (int kind : kinds) {
            const QString english = QString::fromUtf8(sqlite3_errstr(kind));
            // The code travels as a string in the error's native code. Three of the codes are
            // extended ones, which carry their basic code in the lowest byte: SQLITE_BUSY_SNAPSHOT
            // is 517, and 517 & 255 is 5, the value of SQLITE_BUSY.
            const QString reason = DatabaseManager::reasonForUser(
                QSqlError(QStringLiteral("QSQLITE"), english, QSqlError::StatementError, QString::number(kind)));
            QVERIFY2(!reason.contains(english, Qt::CaseInsensitive) && !reason.contains(database),
                qPrintable(QStringLiteral("%1: %2").arg(english, reason)));
            reasons.insert(reason);
        }
        // One sentence for each meaning, not one for all.
        QCOMPARE(reasons.size(), 9);

        // A real refusal: another program in the middle of a write.
        QTemporaryDir dir;
        // A file on disk is needed, as two separate connections have to meet at the same lock.
        const QString path = dir.filePath(QStringLiteral("data.sqlite"));
        DatabaseManager library;
        // The tables are set up before the second connection takes the lock; afterwards this write
        // would be refused too.
        QVERIFY(library.open(path) && library.initDatabase());
        const QString other = QStringLiteral("other program");
        {
            // The handle lives just in this block. removeDatabase expects that no QSqlDatabase
            // object for the connection is left, so the later steps fetch it anew by name.
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
            connection.setDatabaseName(path);
            QVERIFY(connection.open());
            // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait for
            // the first write and leave the library free to make its own.
            QVERIFY(QSqlQuery(connection).exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
        // Runs on each way out of the slot, a failed check included. Being declared after the
        // library and the folder, it is destroyed before them, so the lock is gone before the
        // library closes and the file is deleted.
        auto letGo = qScopeGuard([&] {
            QSqlQuery(QSqlDatabase::database(other)).exec(QStringLiteral("ROLLBACK"));
            QSqlDatabase::database(other).close();
            QSqlDatabase::removeDatabase(other);
        });
        // Stays empty until the callback has run, which keeps "no answer yet" apart from
        // "refused".
        std::optional<LibraryOutcome> heard;
        QObject receiver;
        library.writeAside(
            &receiver, QStringLiteral("The sensor defaults were not deleted."),
            [&library] { return library.deleteSensors(); },
            [&heard](const LibraryOutcome& outcome) { heard = outcome; });
        // The wait keeps the event loop running so that the outcome can arrive. It is this long
        // because the library first waits for the other connection's lock before it gives up.
        QTRY_VERIFY_WITH_TIMEOUT(heard.has_value(), 30000);
        QVERIFY(!heard->done);
        const QString locked = QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY));
        QVERIFY2(!heard->why.isEmpty() && !heard->why.contains(locked, Qt::CaseInsensitive)
                && !heard->why.contains(database),
            qPrintable(heard->why));
        // It says the program waited for the other program.
        QCOMPARE(heard->why,
            DatabaseManager::reasonForUser(QSqlError(QString(), locked, QSqlError::StatementError,
                QString::number(SQLITE_BUSY))));

        // Every text of the program in this language, as the program looks it up.
        QFile file(qEnvironmentVariable("TEST_SOURCE_DIR") + QStringLiteral("/../Translations/Voltrim_%1.ts")
                       .arg(code.isEmpty() ? QStringLiteral("de") : code));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        // Read as a whole because the bytes are used twice: parsed here, and searched for
        // "<message" at the end to check the number of texts.
        const QByteArray document = file.readAll();
        QXmlStreamReader ts(document);
        QString context;
        int texts = 0;
        while (!ts.atEnd()) {
            if (ts.readNext() != QXmlStreamReader::StartElement)
                continue;
            // In a .ts file the name of a context stands before its messages, so the last name
            // read holds for the messages that follow.
            if (ts.name() == QLatin1String("name")) {
                context = ts.readElementText();
            } else if (ts.name() == QLatin1String("message")) {
                // A text with plural forms needs a count to choose one; it is looked up with 2
                // below, while -1 means that there is no count.
                const bool numerus = ts.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
                QString source;
                QString comment;
                // Each branch has to consume its element to the end, the unused ones by
                // skipCurrentElement. Otherwise the loop would stop at the end of a nested element
                // and not at that of the message.
                while (ts.readNextStartElement()) {
                    if (ts.name() == QLatin1String("source"))
                        source = ts.readElementText();
                    else if (ts.name() == QLatin1String("comment"))
                        comment = ts.readElementText();
                    else
                        ts.skipCurrentElement();
                }
                // Kept in variables because translate receives bare pointers into these bytes.
                const QByteArray sourceText = source.toUtf8();
                const QByteArray commentText = comment.toUtf8();
                // Context, source and comment together form the key, and a text without a comment
                // needs a null pointer. When nothing is found the source itself comes back, so the
                // English row, which borrows the German file for its list of sources, checks the
                // English texts.
                const QString shown = QCoreApplication::translate(qPrintable(context), sourceText.constData(),
                    comment.isEmpty() ? nullptr : commentText.constData(), numerus ? 2 : -1);
                ++texts;
                QVERIFY2(!shown.contains(database),
                    qPrintable(QStringLiteral("%1: \"%2\" reads \"%3\"").arg(context, source, shown)));
            }
        }
        // The loop also ends when the parser meets an error, so a damaged file would otherwise
        // look like a short one.
        QVERIFY2(!ts.hasError(), qPrintable(ts.errorString()));
        // Every text of the file was looked up.
        QCOMPARE(texts, int(document.count("<message")));
    }

    void syncFinishWords_data() { addLanguageRows(); }

    // Fault: a sync with nothing new read "Your 0 log files ... synchronised
    // successfully:" over an empty list, and the French finish said "avec"
    // twice ("avec Voltrim avec succès").
    void syncFinishWords()
    {
        QFETCH(QString, code);
        speak(code);
        const QStringList three { "a.log", "b.log", "c.log" };
        // With no logs the text may contain neither the digit 0 nor a list entry.
        const QString nothing = SyncLogsSyncPage::finishedText(0, {});
        QVERIFY2(!nothing.contains(QLatin1Char('0')) && !nothing.contains(QLatin1String("<li>")),
            qPrintable(nothing));
        // Guards against the empty case borrowing the sentence for a single log.
        QVERIFY(nothing != SyncLogsSyncPage::finishedText(1, { "a.log" }));
        // At most one "avec " is allowed rather than exactly one, so that the rows of the other
        // languages pass as well.
        for (const QString& text : { nothing, SyncLogsSyncPage::finishedText(1, { "a.log" }),
                 SyncLogsSyncPage::finishedText(3, three) })
            QVERIFY2(text.count(QStringLiteral("avec ")) <= 1, qPrintable(text));
    }

    void dataTableHeadersWhole_data() { addLanguageRows(); }

    // Fault: the data table's columns kept their first width whatever their
    // headers said, and longer names were cut at both ends (Czech).
    void dataTableHeadersWhole()
    {
        QFETCH(QString, code);
        speak(code);
        TelemetryData data;
        WidgetManager hub(&data);
        TelemetrySensor gps(1, QStringLiteral("GPS"));
        // The numbers are the variables' IDs within sensor 1, by which findVar fetches them again
        // below.
        const QVector<QPair<int, QString>> names { { 2, "Latitude" }, { 3, "Longitude" },
            { 16, "Ground Speed" }, { 17, "Vertical Speed" }, { 19, "Horizontal Accuracy" } };
        for (const auto& name : names) {
            TelemetryVar var(name.first, name.second, QStringLiteral("m"));
            for (qint64 t = 0; t <= 2000; t += 1000)
                var.addValue(TelemetryValue(1, 1, 10, t), true);
            gps.addVar(var, false);
        }
        data.loadingStarted();
        data.package().sensors() = { gps };
        data.loadingFinished(true);
        WidgetDataTable table(&hub);
        hub.registerWidget(&table);
        table.sensorsUpdated(&data.package().sensors());
        hub.setActiveWidget(&table);
        table.resize(500, 300);
        // Shown before the variables are added, so the columns arrive in a table that is already
        // laid out and their widths have to follow the headers from there.
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        for (const auto& name : names)
            table.addData(data.package().findVar(TelemetrySimplePair(1, name.first)));
        QHeaderView* header = table.table()->horizontalHeader();
        // One column for each of the five names; with fewer, the loop below would check less than
        // it seems to.
        QCOMPARE(header->count(), names.size());
        for (int column = 0; column < header->count(); ++column) {
            // The size hint is the width the header needs for its text. The check is repeated
            // while events run, so a width that is adjusted a moment later counts too.
            QTRY_VERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                qPrintable(QStringLiteral("\"%1\": %2 of %3 px")
                               .arg(table.table()->model()->headerData(column, Qt::Horizontal).toString())
                               .arg(header->sectionSize(column))
                               .arg(header->sectionSizeHint(column))));
        }
    }

    void dataTableSettingsWhole_data()
    {
        QTest::addColumn<QString>("code"); // empty: English
        QTest::addColumn<int>("cell"); // of the default layout, in the order the window holds them
        // The rows are made before a window exists, so the number of cells is fixed here: six
        // cells in two languages give twelve rows. The case compares the six with the real layout
        // before it uses the index.
        for (int cell = 0; cell < 6; ++cell) {
            QTest::newRow(qPrintable(QStringLiteral("English, cell %1").arg(cell))) << QString() << cell;
            QTest::newRow(qPrintable(QStringLiteral("German, cell %1").arg(cell))) << "de" << cell;
        }
    }

    // Fault: a data table put in a cell of the first start's layout on a
    // 1024 x 600 screen squeezed its settings below their sizes: "Export to
    // Excel..." lost its end and the labels of the form disappeared.
    void dataTableSettingsWhole()
    {
        QFETCH(QString, code);
        QFETCH(int, cell);
        if (!code.isEmpty())
            setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-l") + code });
        // Applied before the window is built, so that the sizes are measured with the program's
        // own styling.
        QVERIFY(applyStyleSheet(*qApp));
        MainWindow window;
        window.setGeometry(WindowPlacement::firstStart(QRect(0, 0, 1024, 600)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<WidgetContainer*> leaves;
        for (WidgetContainer* container : window.findChildren<WidgetContainer*>()) {
            // Containers are nested, and findChildren returns the outer ones too. One whose
            // splitter starts with another container merely divides the space; the others are the
            // cells that can take a view.
            if (!container->contentSplitter()->widget(0)->inherits("WidgetContainer"))
                leaves.append(container);
        }
        QCOMPARE(leaves.size(), 6);
        // The cast gives null if the cell made nothing or a view of another class, which the next
        // check catches before the table is used.
        auto* table
            = qobject_cast<WidgetDataTable*>(leaves.at(cell)->createWindow(int(WidgetType::DataTable)));
        QVERIFY(table);
        auto* tabs = table->findChild<QTabWidget*>();
        // The settings are on the second tab. A page that is not current is hidden and has no
        // dependable sizes, so the case waits until its group is visible.
        tabs->setCurrentIndex(1);
        QTRY_VERIFY(table->findChild<QGroupBox*>()->isVisible());
        auto* group = table->findChild<QGroupBox*>();
        int checked = 0;
        for (QWidget* field : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!field->isVisible())
                continue;
            ++checked;
            // Below its minimum size hint a widget can no longer show its content properly.
            // Buttons are held to the stricter size hint in width, which has room for the whole
            // text.
            const QSize least = field->minimumSizeHint();
            QVERIFY2(field->width() >= least.width() && field->height() >= least.height(),
                qPrintable(QStringLiteral("%1 \"%2\": %3 x %4 of %5 x %6")
                               .arg(QLatin1String(field->metaObject()->className()))
                               .arg(field->property("text").toString())
                               .arg(field->width())
                               .arg(field->height())
                               .arg(least.width())
                               .arg(least.height())));
            // A button shows its whole text.
            if (auto* button = qobject_cast<QPushButton*>(field))
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
        // Hidden fields are skipped above, so a label that disappeared would not fail there; it
        // shows here as fewer than seven.
        QCOMPARE(checked, 7);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
