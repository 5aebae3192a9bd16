#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString output; // what the program wrote to its error channel
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// Starts the program, built with its test driver, in a home folder of its
// own, lets it play the log given on the command line and close, and starts it
// again to see that it reads back what it wrote.
class TestVoltrim : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

    QString dataFolder() const { return home.filePath(QStringLiteral("data/voltrim")); }

    // On the virtual display the chart draws with Mesa's software OpenGL,
    // whose leaks ASan cannot attribute and whose shader compiler deadlocks
    // ASan's full unwinding: leaks are checked in the run without a display,
    // which runs the same program without a GL context.
    Run start(const QStringList& arguments, bool onDisplay)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (onDisplay) {
            environment.insert(
                QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:abort_on_error=0"));
        } else {
            environment.remove(QStringLiteral("DISPLAY"));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        }
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("VOLTRIM_NEWS_FEED"), QString());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QStringLiteral(VOLTRIM_EXECUTABLE), arguments);
        Run run;
        if (!program.waitForStarted(30000) || !program.waitForFinished(120000)) {
            program.kill();
            program.waitForFinished();
            run.output = QString::fromUtf8(program.readAllStandardError());
            return run;
        }
        run.exitCode = program.exitCode();
        run.exitStatus = program.exitStatus();
        run.output = QString::fromUtf8(program.readAllStandardError());
        return run;
    }

private slots:
    void initTestCase() { QVERIFY(home.isValid()); }

    void firstStartPlaysTheLogAndSaves()
    {
        // Thirty-one samples 100 ms apart: a log of 3 s.
        QByteArray log = "# Glider\n# evening\n000000000;0000700000;0;Dev; \n000000000;0000700000;1;Volt;V\n";
        for (int i = 0; i <= 30; ++i)
            log += QByteArray::number(1 + i * 100).rightJustified(9, '0') + ";0000700000;1;1;0;"
                + QByteArray::number(i) + "\n";
        const QString path = home.filePath(QStringLiteral("flight.log"));
        QVERIFY(writeAll(path, log));

        const Run run = start({ path }, true);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // The last step before the end: 40 ms ticks up to 3000 ms.
        QVERIFY2(
            run.output.contains(QStringLiteral("voltrim-test: played to 2960 ms")), qPrintable(run.output));
        // Nothing failed: there were no settings yet.
        QVERIFY2(!run.output.contains(QStringLiteral("Configuration not loaded")), qPrintable(run.output));

        QVERIFY(QFile::exists(dataFolder() + QStringLiteral("/data.sqlite")));
        QVERIFY(QDir(dataFolder() + QStringLiteral("/Export")).exists());
        const QByteArray config = readAll(dataFolder() + QStringLiteral("/config.jsn"));
        QVERIFY(config.startsWith("{\"Version\":\"1.1.0\""));
        QVERIFY(config.contains("\"Win-Size\":\""));
        QVERIFY(readAll(dataFolder() + QStringLiteral("/layout.jsn")).contains("\"Type\":\"Graph\""));
        const QByteArray applicationLog = readAll(dataFolder() + QStringLiteral("/Application.log"));
        QVERIFY(applicationLog.startsWith(QByteArray(80, '#')));
        QVERIFY(applicationLog.trimmed().endsWith("Application exit"));
    }

    void nextStartReadsSettingsAndLayout()
    {
        const QString configPath = dataFolder() + QStringLiteral("/config.jsn");
        const QString layoutPath = dataFolder() + QStringLiteral("/layout.jsn");
        QByteArray config = readAll(configPath);
        QVERIFY(!config.isEmpty());
        // Values only this test chooses: they survive the next run only when it reads them.
        const QByteArray exportFolder = home.filePath(QStringLiteral("chosen-exports")).toUtf8();
        config.replace(
            QRegularExpression(QStringLiteral("\"Exportdir\":\"[^\"]*\"")).match(config).captured().toUtf8(),
            "\"Exportdir\":\"" + exportFolder + "\"");
        QVERIFY(config.contains(exportFolder));
        QVERIFY(writeAll(configPath, config));
        const QByteArray layout
            = "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":1,\"Items\":["
              "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Models\"}],\"Sizes\":[100]},"
              "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"RSS\"}],\"Sizes\":[100]}],"
              "\"Sizes\":[100,100]},\"Container\":[]}";
        QVERIFY(writeAll(layoutPath, layout));

        // A leak found at exit makes the exit code non-zero.
        const Run run = start({ home.filePath(QStringLiteral("flight.log")) }, false);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(
            run.output.contains(QStringLiteral("voltrim-test: played to 2960 ms")), qPrintable(run.output));
        QVERIFY2(!run.output.contains(QStringLiteral("Configuration not loaded")), qPrintable(run.output));

        QVERIFY(readAll(configPath).contains("\"Exportdir\":\"" + exportFolder + "\""));
        const QByteArray saved = readAll(layoutPath);
        QVERIFY(saved.contains("{\"Type\":\"Models\"}"));
        QVERIFY(saved.contains("{\"Type\":\"RSS\"}"));
        QVERIFY(!saved.contains("Graph"));
    }

    // A data.sqlite that is not a database: the start with a remembered
    // model crashed. The program warns, runs on without its library and
    // still plays the log.
    void damagedLibrary()
    {
        QVERIFY(writeAll(dataFolder() + QStringLiteral("/data.sqlite"), QByteArray(4096, 'x')));
        QVERIFY(writeAll(dataFolder() + QStringLiteral("/config.jsn"), "{\"Model-ID\":3,\"AutoUpdate\":0}"));
        const Run run = start({ home.filePath(QStringLiteral("flight.log")) }, false);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("Error loading database")), qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("The library is not available")), qPrintable(run.output));
        QVERIFY2(
            run.output.contains(QStringLiteral("voltrim-test: played to 2960 ms")), qPrintable(run.output));
        QCOMPARE(readAll(dataFolder() + QStringLiteral("/data.sqlite")), QByteArray(4096, 'x'));
    }
};

QTEST_MAIN(TestVoltrim)
#include "tst_voltrim.moc"
