/*
 * Checks which base address UpdateServer derives from the settings updateServer and
 * updateServerHttp, and which page addresses it accepts against that base. The settings live in
 * the shared AppConfig instance, which the tests do not restore, so each test writes both before
 * it asks. Two tests run over tables of rows. The third swaps in a message handler of its own and
 * compares the logged warnings as a whole.
 */
#include "core/AppConfig.h"
#include "online/UpdateServer.h"

#include <QtTest>

class TestUpdateServer : public QObject
{
    Q_OBJECT

    // What is said of a refused or downgraded address, or nothing.
    static QString expectedWarning(const QString& setting, const QString& base)
    {
        // An empty setting also ends at the built-in address, but as the normal case and without a
        // warning. This test stands first, so a refused setting that begins with http: is not
        // taken for a downgraded one.
        if (base == QLatin1String(UpdateServer::builtInAddress) && !setting.isEmpty())
            return QStringLiteral("^Update server address refused, using the built-in one: \"");
        // The colon matters: "http" alone would match https settings too. With plain http allowed,
        // or to loopback, the base still starts with http: and no warning is expected.
        if (setting.startsWith(QLatin1String("http:")) && base.startsWith(QLatin1String("https:")))
            return QStringLiteral("^Plain http to the update server is not allowed, using https: \"");
        return QString();
    }

    // The warnings of the online area logged meanwhile.
    static QStringList& logged()
    {
        // Static because a message handler is a plain function without an object; record() and the
        // test share the list through here.
        static QStringList messages;
        return messages;
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // Everything else is dropped while this handler is installed, not passed on to the
        // previous one.
        if (type == QtWarningMsg && QLatin1String(context.category) == QLatin1String("voltrim.online"))
            logged() << text;
    }

private slots:
    void baseAddress_data();
    void baseAddress();
    void pagesStayOnTheServer_data();
    void pagesStayOnTheServer();
    void mistypedAddressIsToldOnce();
};

void TestUpdateServer::baseAddress_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("allowHttp");
    QTest::addColumn<QString>("base");

    const QString builtIn = QString::fromLatin1(UpdateServer::builtInAddress);
    QTest::newRow("not set") << "" << false << builtIn;
    QTest::newRow("https kept, slash added") << "https://example.org/corvex" << false
                                             << "https://example.org/corvex/";
    // Feeds carry the digests of firmware: plain http to another machine is
    // moved to https unless the settings allow it.
    QTest::newRow("http moved to https") << "http://example.org/" << false << "https://example.org/";
    // Port 80 has to go along with the scheme, or the result would be https on the port of plain
    // http.
    QTest::newRow("http port 80 moved to https") << "http://example.org:80/" << false << "https://example.org/";
    QTest::newRow("http allowed") << "http://example.org/" << true << "http://example.org/";
    QTest::newRow("http to loopback") << "http://127.0.0.1:8080/" << false << "http://127.0.0.1:8080/";
    QTest::newRow("http to localhost") << "http://localhost/u/" << false << "http://localhost/u/";
    QTest::newRow("http to IPv6 loopback") << "http://[::1]:81/" << false << "http://[::1]:81/";
    // Plain http is allowed in this row, to show that the permission does not extend to other
    // schemes.
    QTest::newRow("local file refused") << "file:///srv/update/" << true << builtIn;
    // The third slash already starts the path, so the host is empty.
    QTest::newRow("no host refused") << "https:///x/" << false << builtIn;
    QTest::newRow("credentials refused") << "https://user:pw@example.org/" << false << builtIn;
    QTest::newRow("garbage refused") << "::::" << false << builtIn;
}

void TestUpdateServer::baseAddress()
{
    QFETCH(QString, setting);
    QFETCH(bool, allowHttp);
    QFETCH(QString, base);
    // A refused or downgraded address is not dropped silently.
    const QString expected = expectedWarning(setting, base);
    // A value no call would give, so that the comparison with an empty string proves that
    // acceptedBaseUrl() clears the warning when there is nothing to tell.
    QString warning = QStringLiteral("untouched");
    QCOMPARE(UpdateServer::acceptedBaseUrl(setting, allowHttp, &warning), QUrl(base));
    if (expected.isEmpty())
        QCOMPARE(warning, QString());
    else
        QVERIFY2(warning.contains(QRegularExpression(expected)), qPrintable(warning));

    // The same row again by way of the settings, where the warning is logged and not handed back.
    AppConfig::instance().updateServer = setting;
    AppConfig::instance().updateServerHttp = allowHttp;
    // Has to be announced before the call that logs it. QtTest also fails the row if the message
    // never comes.
    if (!expected.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(expected));
    QCOMPARE(UpdateServer::catalogueUrl(), QUrl(base + QStringLiteral("files/update-corvex/")));
}

void TestUpdateServer::pagesStayOnTheServer_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("resolved"); // empty: refused

    // Resolved against the catalogue's address, not the base: "pages/..." lands below
    // /u/files/update-corvex/.
    QTest::newRow("relative") << "pages/update-en.html"
                              << "https://example.org/u/files/update-corvex/pages/update-en.html";
    // A rooted path leaves the base's /u/ and is still accepted: the server has to match, not the
    // folder.
    QTest::newRow("rooted") << "/docs/a.html"
                            << "https://example.org/docs/a.html";
    QTest::newRow("absolute on the server") << "https://EXAMPLE.org/u/x.html"
                                            << "https://EXAMPLE.org/u/x.html";
    // For https, 443 is the same as no port. The port stays in the result, since QUrl tells the
    // two spellings apart.
    QTest::newRow("explicit default port") << "https://example.org:443/x.html"
                                           << "https://example.org:443/x.html";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("other host") << "https://elsewhere.org/x.html"
                                << "";
    QTest::newRow("other port") << "https://example.org:8443/x.html"
                                << "";
    QTest::newRow("downgraded scheme") << "http://example.org/x.html"
                                       << "";
    // Takes its scheme from the catalogue's address, so only the host gives it away.
    QTest::newRow("host-relative elsewhere") << "//elsewhere.org/x.html"
                                             << "";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("resource") << "qrc:/Style.css"
                              << "";
}

void TestUpdateServer::pagesStayOnTheServer()
{
    QFETCH(QString, page);
    QFETCH(QString, resolved);
    AppConfig::instance().updateServer = QStringLiteral("https://example.org/u/");
    AppConfig::instance().updateServerHttp = false;
    QCOMPARE(UpdateServer::pageUrl(QUrl(page)), QUrl(resolved));
    // isServerUrl() takes the address as it stands, without resolving it: the relative and rooted
    // rows have a page address, yet are expected to give false here.
    QCOMPARE(
        UpdateServer::isServerUrl(QUrl(page)), !resolved.isEmpty() && page.contains(QLatin1String("://")));
}

// Fault: the warning of a mistyped setting was logged at every look-up of
// the base address, flooding the log.
void TestUpdateServer::mistypedAddressIsToldOnce()
{
    AppConfig::instance().updateServerHttp = false;
    const QtMessageHandler previous = qInstallMessageHandler(record);
    logged().clear();
    AppConfig::instance().updateServer = QStringLiteral("https://example.org/u/");
    // Starts from an accepted address, so that the first mistake below counts as new whatever an
    // earlier test left behind.
    UpdateServer::baseUrl();
    for (const char* setting : { "http://example.org/mistyped/", "file:///srv/mistyped/" }) {
        AppConfig::instance().updateServer = QLatin1String(setting);
        // Fifteen calls for each setting, through three different functions, may leave one message
        // between them.
        for (int i = 0; i < 5; ++i) {
            UpdateServer::baseUrl();
            UpdateServer::catalogueUrl();
            UpdateServer::isServerUrl(QUrl(QStringLiteral("https://example.org/x")));
        }
    }
    // Set again after a good one, the same mistake is told again.
    AppConfig::instance().updateServer = QStringLiteral("https://example.org/u/");
    UpdateServer::baseUrl();
    AppConfig::instance().updateServer = QStringLiteral("http://example.org/mistyped/");
    UpdateServer::baseUrl();
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // record() installed.
    qInstallMessageHandler(previous);
    QCOMPARE(logged(),
        QStringList(
            { "Plain http to the update server is not allowed, using https: \"http://example.org/mistyped/\"",
                "Update server address refused, using the built-in one: \"file:///srv/mistyped/\"",
                "Plain http to the update server is not allowed, using https: "
                "\"http://example.org/mistyped/\"" }));
}

QTEST_GUILESS_MAIN(TestUpdateServer)
#include "tst_updateserver.moc"
