/*
 * Calls the start-up functions with hand-made argument lists and checks the language code, the log
 * file named on the command line, the installed translators and the style sheet. The first two are
 * table-driven and compare just a return value, while setupLanguage and applyStyleSheet change the
 * application object that the cases share. cleanup therefore removes the translators and resets
 * the default locale after each case, and styleSheet clears its own sheet as its last step.
 */
#include "app/StartUp.h"
#include "app/WidgetContainer.h"
#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TestStartUp : public QObject
{
    Q_OBJECT

    // The translators that setupLanguage added, removed again after each case.
    QList<QTranslator*> installedTranslators()
    {
        // Finds the translators as direct children of the application; one with another parent
        // would escape both cleanup and the size checks.
        return qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
    }

private slots:
    void initTestCase() { qputenv("VOLTRIM_NEWS_FEED", ""); }

    void cleanup()
    {
        // The loop walks a list built beforehand, so deleting a child of the application does not
        // disturb it.
        for (QTranslator* translator : installedTranslators()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // The default locale belongs to the whole process, and missingTranslation compares it;
        // without this a row could see the locale of the one before.
        QLocale::setDefault(QLocale::c());
    }

    void languageCode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        QTest::newRow("system locale") << QStringList { "/opt/voltrim" } << "de_DE"
                                       << "de";
        QTest::newRow("last -l wins") << QStringList { "/opt/voltrim", "-lde", "x.log", "-lfr" } << "it_IT"
                                      << "fr";
        QTest::newRow("two letters at most") << QStringList { "voltrim", "-lfrench" } << "de_DE"
                                             << "fr";
        // A bare -l still counts as a choice: the code is empty and does not fall back to "de"
        // from the locale.
        QTest::newRow("-l alone is empty") << QStringList { "voltrim", "-l" } << "de_DE"
                                           << "";
        QTest::newRow("letter case kept") << QStringList { "voltrim", "-lDE" } << "fr_FR"
                                          << "DE";
        QTest::newRow("the switch is case-sensitive") << QStringList { "voltrim", "-Lde" } << "it_IT"
                                                      << "it";
        // The scan includes argument 0, so a program path of "-lcs" chooses Czech over the German
        // locale.
        QTest::newRow("the program's own path counts") << QStringList { "-lcs" } << "de_DE"
                                                       << "cs";
    }

    void languageCode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        QFETCH(QString, code);
        // The leading :: reaches the free function, which this slot of the same name would
        // otherwise hide.
        QCOMPARE(::languageCode(arguments, locale), code);
    }

    void commandLineLog_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        const QString bin = QStringLiteral("/opt/voltrim/bin");
        // Neither ".log2" nor a language switch counts as a log, so the result is empty.
        QTest::newRow("none") << QStringList { bin + "/voltrim", "-lde", "notes.log2" } << QString();
        QTest::newRow("upper-case extension")
            << QStringList { bin + "/voltrim", "/data/A.LOG" } << QStringLiteral("/data/A.LOG");
        QTest::newRow("mixed-case NMEA")
            << QStringList { bin + "/voltrim", "/data/t.Nmea" } << QStringLiteral("/data/t.Nmea");
        QTest::newRow("KVL and text")
            << QStringList { bin + "/voltrim", "/d/x.kvl", "/d/y.txt" } << QStringLiteral("/d/x.kvl");
        QTest::newRow("only the first") << QStringList { bin + "/voltrim", "/d/first.txt", "/d/second.log" }
                                        << QStringLiteral("/d/first.txt");
        QTest::newRow("relative to the program's folder")
            << QStringList { bin + "/voltrim", "logs/a.log" } << bin + "/logs/a.log";
        // The extension decides, not the leading dash: "-lde.log" is taken as a relative path and
        // put behind the program's folder.
        QTest::newRow("a language switch that is a log too")
            << QStringList { bin + "/voltrim", "-lde.log" } << bin + "/-lde.log";
    }

    void commandLineLog()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(commandLineLogFile(arguments, QStringLiteral("/opt/voltrim/bin")), expected);
    }

    // The program's translation comes from the working folder when the
    // resources have none; the last -l argument chooses it.
    void translationFromWorkingFolder()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(
            QFile::copy(QStringLiteral(TRANSLATION_FILE), folder.filePath(QStringLiteral("Voltrim_xx.qm"))));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-lde"), QStringLiteral("-lxx") });
        // The working folder is put back before the checks, because a failing QCOMPARE leaves the
        // slot at once and later cases would run in a deleted folder.
        QDir::setCurrent(previous);

        QCOMPARE(installedTranslators().size(), 2);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Exit"), QStringLiteral("Konec"));
    }

    void missingTranslation_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("locale");
        QTest::newRow("unknown language") << "-lzz"
                                          << "C";
        QTest::newRow("German in capitals") << "-lDE"
                                            << "de_DE";
    }

    // Without a translation the program runs in English and says why; both
    // translators are installed all the same.
    void missingTranslation()
    {
        QFETCH(QString, argument);
        QFETCH(QString, locale);
        const QString file = QStringLiteral("Voltrim_") + argument.mid(2);
        // Has to be announced before the call; the case also fails if the message never comes.
        QTest::ignoreMessage(
            QtDebugMsg, qPrintable(QStringLiteral("Error loading language \"%1\"").arg(file)));
        setupLanguage(*qApp, { QStringLiteral("voltrim"), argument });
        QCOMPARE(installedTranslators().size(), 2);
        // The locale does not depend on a translation being found: "-lDE" loads no file and still
        // gives de_DE, while "zz" gives the C locale.
        QCOMPARE(QLocale().name(), locale);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Exit"), QStringLiteral("Exit"));
    }

    // The built-in sheet is found and styles the cells: their labels are white.
    void styleSheet()
    {
        Q_INIT_RESOURCE(app);
        QVERIFY(applyStyleSheet(*qApp));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("WidgetContainer:focus")));
        TelemetryData data;
        WidgetManager hub(&data);
        WidgetContainer cell(&hub, nullptr);
        cell.show();
        QLabel* title = cell.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(title);
        // A style sheet reaches a widget's palette when the widget is polished, so this comes
        // before the colour is read.
        title->ensurePolished();
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
