// The local update server that scripts/simulator.sh starts for trying the
// program without the maker's server: its documents, served by Python's
// http.server on 127.0.0.1 as the script serves them, must be what the
// program's own readers accept, with every listed file matching its digest.

#include "core/AppConfig.h"
#include "online/AppsSource.h"
#include "online/UpdateChecker.h"
#include "online/UpdatesSource.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestLocalUpdateServer : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QProcess server;
    QString base;

    QByteArray served(const QUrl& url) const
    {
        QFile file(folder.path() + url.path());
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
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(QStringLiteral("python3"),
            { "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder.path() });
        const QRegularExpression listening(QStringLiteral("port (\\d+)"));
        QByteArray printed;
        while (!listening.match(QString::fromLatin1(printed)).hasMatch() && server.waitForReadyRead(10000))
            printed += server.readAll();
        const QRegularExpressionMatch match = listening.match(QString::fromLatin1(printed));
        QVERIFY2(match.hasMatch(), printed.constData());
        base = QStringLiteral("http://127.0.0.1:%1/").arg(match.captured(1));

        QProcess writer;
        writer.start(QStringLiteral(VOLTRIM_UPDATE_CATALOGUE), { folder.path(), base });
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
        AppConfig::instance().updateServer = base;
    }

    void cleanupTestCase()
    {
        server.terminate();
        server.waitForFinished(5000);
    }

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
};

QTEST_GUILESS_MAIN(TestLocalUpdateServer)
#include "tst_localupdateserver.moc"
