// The local update server that scripts/simulator.sh starts for trying the
// program without the maker's server, started as the script starts it: its
// documents must be what the program's own readers accept, with every listed
// file matching its digest, and the program's setting must point at it only
// while it runs.

#include "core/AppConfig.h"
#include "online/AppsSource.h"
#include "online/UpdateChecker.h"
#include "online/UpdatesSource.h"
#include "tests/core/PythonProgram.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A port that nothing listens on just now.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// The server as the script starts it, as a shell's background job (which
// ignores Ctrl+C's signal), with the program's settings in a folder of its own.
// The shell runs the interpreter that python3 stands for.
class ServerProcess
{
public:
    explicit ServerProcess(const QString& root)
        : root(root)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
        process.setProcessEnvironment(environment);
    }
    ~ServerProcess()
    {
        process.kill();
        process.waitForFinished(5000);
    }

    QString config() const { return root + QStringLiteral("/data/voltrim/config.jsn"); }
    QString served() const { return root + QStringLiteral("/served"); }

    // catalogue: the program that writes the server's documents.
    void start(const QString& port, const QString& catalogue = QStringLiteral(VOLTRIM_UPDATE_CATALOGUE))
    {
        process.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("trap '' INT; exec \"$0\" \"$@\""), pythonProgram(),
                QStringLiteral(VOLTRIM_UPDATE_SERVER), catalogue, served(), port });
    }

    // The address it serves at, once it says so; empty when it ends or says nothing.
    QString address()
    {
        const QRegularExpression serving(QStringLiteral("Update server of our own at (\\S+),"));
        QByteArray printed;
        while (process.waitForReadyRead(30000)) {
            printed += process.readAllStandardOutput();
            const QRegularExpressionMatch match = serving.match(QString::fromUtf8(printed));
            if (match.hasMatch())
                return match.captured(1);
        }
        qWarning() << "The update server said:" << printed << process.readAllStandardError();
        return QString();
    }

    bool endsOn(int signal)
    {
        // Not to a number of none: kill(0) would signal the whole test run.
        if (process.processId() <= 0 || ::kill(pid_t(process.processId()), signal) != 0)
            return false;
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QJsonObject settings() const { return QJsonDocument::fromJson(readAll(config())).object(); }

    QString root;
    QProcess process;
};

} // namespace

class TestLocalUpdateServer : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<ServerProcess> server;
    QString base;

    QByteArray served(const QUrl& url) const
    {
        QFile file(server->served() + url.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A listed file is on the server, under this server's address, and matches its size and digest.
    void verifyServed(const File& file)
    {
        QVERIFY2(file.url.toString().startsWith(base), qPrintable(file.url.toString()));
        const QByteArray content = served(file.url);
        QVERIFY2(!content.isEmpty(), qPrintable(file.url.toString()));
        QCOMPARE(qint64(content.size()), file.size);
        QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()), file.hash);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        QVERIFY2(!pythonProgram().isEmpty(), "python3 is not installed");
        server = std::make_unique<ServerProcess>(folder.path());
        const quint16 port = freePort();
        QVERIFY(port);
        server->start(QString::number(port));
        base = server->address();
        QCOMPARE(base, QStringLiteral("http://127.0.0.1:%1/").arg(port));
        QCOMPARE(server->settings().value(QStringLiteral("Update-Server")).toString(), base);
        AppConfig::instance().updateServer = base;
    }

    void cleanupTestCase() { server.reset(); }

    // No newer program; a device catalogue that downloads and verifies.
    void feedsOfferTheDeviceCatalogue()
    {
        // A catalogue left by an earlier run would count as current.
        QFile::remove(UpdateChecker::catalogueFilePath());
        UpdateChecker checker;
        QSignalSpy devices(&checker, &UpdateChecker::updateDevicesDetected);
        QSignalSpy program(&checker, &UpdateChecker::updateDetected);
        QSignalSpy notFound(&checker, &UpdateChecker::updateNotFound);
        checker.checkForUpdates(false);
        QVERIFY(devices.wait(15000));
        QCOMPARE(program.count(), 0);
        QCOMPARE(notFound.count(), 0);

        QSignalSpy replaced(&checker, &UpdateChecker::catalogueReplaced);
        QTRY_VERIFY_WITH_TIMEOUT(!checker.isRunning(), 10000);
        checker.downloadDeviceDefinition();
        QVERIFY(replaced.wait(15000));
        QFile catalogue(UpdateChecker::catalogueFilePath());
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        QCOMPARE(catalogue.readAll(), served(QUrl(base + QStringLiteral("files/update/updates.sqlite"))));
    }

    // A firmware update for every Corvex model and two Lua apps, every file as listed.
    void transmitterCataloguesListServedFiles()
    {
        UpdatesSource source;
        QSignalSpy ready(&source, &UpdatesSource::dataReady);
        QSignalSpy error(&source, &UpdatesSource::error);
        source.load();
        QVERIFY(ready.wait(15000));
        QCOMPARE(error.count(), 0);
        for (int hw = 674; hw <= 679; ++hw)
            QCOMPARE(source.getUpdates(hw).size(), 1);
        QCOMPARE(source.getUpdates(680).size(), 0);
        const QVector<File> files = source.getUpdateFiles(source.getUpdates(677).first().id);
        QCOMPARE(files.size(), 4);
        for (const File& file : files)
            verifyServed(file);

        const QVector<LuaApp> apps = AppsSource::getApps();
        QCOMPARE(apps.size(), 2);
        int icons = 0;
        for (const LuaApp& app : apps) {
            const QVector<File> appFiles = app.files.getAllFiles();
            QVERIFY(!appFiles.isEmpty());
            for (const File& file : appFiles)
                verifyServed(file);
            QVERIFY(app.hw.contains(677));
            if (!app.previewIcon.isEmpty()) {
                QVERIFY(!served(app.previewIcon).isEmpty());
                ++icons;
            }
        }
        QCOMPARE(icons, 1);
    }

    // Ctrl+C, or the end of the session, stops the server; the program's
    // setting is what it was before, with the others the program wrote meanwhile.
    void stopPutsTheSettingBack_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("before"); // config.jsn before the start; empty: none
        QTest::addColumn<QString>("after"); // its "Update-Server" after the stop; empty: none
        QTest::newRow("Ctrl+C") << int(SIGINT) << QByteArray("{\"Update-Server\":\"http://127.0.0.1:9/\"}")
                                << "http://127.0.0.1:9/";
        QTest::newRow("end of the session") << int(SIGTERM) << QByteArray("{\"Update-Server\":\"http://127.0.0.1:9/\"}")
                                            << "http://127.0.0.1:9/";
        QTest::newRow("none before") << int(SIGINT) << QByteArray("{\"AutoUpdate\":1}") << QString();
        QTest::newRow("no settings yet") << int(SIGTERM) << QByteArray() << QString();
    }
    void stopPutsTheSettingBack()
    {
        QFETCH(int, signal);
        QFETCH(QByteArray, before);
        QFETCH(QString, after);
        QTemporaryDir root;
        ServerProcess stopped(root.path());
        if (!before.isEmpty())
            QVERIFY(writeAll(stopped.config(), before));
        // The documents do not matter here: a stand-in that writes none spares
        // the catalogue program's start.
        const QString writesNothing = QStandardPaths::findExecutable(QStringLiteral("true"));
        QVERIFY(!writesNothing.isEmpty());
        stopped.start(QString::number(freePort()), writesNothing);
        const QString address = stopped.address();
        QVERIFY(!address.isEmpty());
        // What the program writes while the server runs stays.
        QJsonObject settings = stopped.settings();
        QCOMPARE(settings.value(QStringLiteral("Update-Server")).toString(), address);
        settings.insert(QStringLiteral("Win-Size"), QStringLiteral("800x600"));
        QVERIFY(writeAll(stopped.config(), QJsonDocument(settings).toJson()));

        QVERIFY(stopped.endsOn(signal));
        settings = stopped.settings();
        QCOMPARE(settings.value(QStringLiteral("Update-Server")).toString(), after);
        QCOMPARE(settings.contains(QStringLiteral("Update-Server")), !after.isEmpty());
        QCOMPARE(settings.value(QStringLiteral("Win-Size")).toString(), QStringLiteral("800x600"));
    }

    // A port that cannot be served on fails before anything is written.
    void unusablePort_data()
    {
        QTest::addColumn<QString>("port"); // "busy": one that a server of the test holds
        QTest::addColumn<QString>("reason");
        QTest::newRow("busy") << "busy" << "cannot be used";
        QTest::newRow("not a number") << "80a" << "is no port number";
        QTest::newRow("out of range") << "70000" << "is no port number";
        QTest::newRow("zero") << "0" << "is no port number";
    }
    void unusablePort()
    {
        QFETCH(QString, port);
        QFETCH(QString, reason);
        QTcpServer holder;
        if (port == QLatin1String("busy")) {
            QVERIFY(holder.listen(QHostAddress::LocalHost));
            port = QString::number(holder.serverPort());
        }
        QTemporaryDir root;
        ServerProcess refused(root.path());
        const QByteArray before = "{\"Update-Server\":\"http://127.0.0.1:9/\"}";
        QVERIFY(writeAll(refused.config(), before));
        refused.start(port);
        QVERIFY(refused.process.waitForFinished(30000));
        QVERIFY(refused.process.exitCode() != 0);
        const QString said = QString::fromUtf8(refused.process.readAllStandardError());
        QVERIFY2(said.contains(port) && said.contains(reason) && said.contains(QStringLiteral("nothing was changed")),
            qPrintable(said));
        QCOMPARE(readAll(refused.config()), before);
        QVERIFY(!QFileInfo::exists(refused.served()));
    }
};

QTEST_GUILESS_MAIN(TestLocalUpdateServer)
#include "tst_localupdateserver.moc"
