#include "tests/app/program/VoltrimProgram.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/online/PictureRows.h"
#include "tests/online/RunningDecoders.h"
#include "tests/views/WorkbookTestTools.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <cmath>
#include <csignal>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// The process id of a child of the process running the named program; 0 when none does.
qint64 childNamed(qint64 parent, const QByteArray& program)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // The name cut to 15 bytes.
        QByteArray name;
        const QList<QByteArray> fields = number ? processFields(entry, &name) : QList<QByteArray>();
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent && program.startsWith(name)
            && !name.isEmpty())
            return pid;
    }
    return 0;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray windowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr),
        &free);
    if (!reply)
        return QByteArray();
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
}

// A top-level window of the process that the X server of the test shows,
// whose title begins with the given one; 0 when there is none. The tests'
// X server runs no window manager: the windows are the root window's children.
xcb_window_t shownWindow(qint64 pid, const QByteArray& title)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([connection] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection))
        return 0;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t name = atomNamed(connection, "_NET_WM_NAME");
    const xcb_atom_t process = atomNamed(connection, "_NET_WM_PID");
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &free);
    if (!tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr),
            &free);
        const QByteArray owner = windowProperty(connection, children[i], process);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && owner.size() == 4
            && *reinterpret_cast<const quint32*>(owner.constData()) == quint32(pid)
            && windowProperty(connection, children[i], name).startsWith(title))
            return children[i];
    }
    return 0;
}

// Asks the window to close, as its title bar's close button does.
void askToClose(xcb_window_t window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atomNamed(connection, "WM_PROTOCOLS");
    event.data.data32[0] = atomNamed(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    xcb_disconnect(connection);
}

} // namespace

// The program started as a user starts it: it plays the log given on the
// command line and closes, and starts again to read back what it wrote; it
// checks for an update, shows news, plays a GPS track and exports a table.
class TestVoltrim : public VoltrimProgram
{
    Q_OBJECT

private:
    // Settings that check for no update and a layout of one news window in
    // the data folder, made for them; false when they could not be written.
    static bool writeNewsOnly(const QString& data)
    {
        return QDir().mkpath(data) && writeAll(data + QStringLiteral("/config.jsn"), "{\"AutoUpdate\":0}")
            && writeAll(data + QStringLiteral("/layout.jsn"),
                "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"RSS\"}],"
                "\"Sizes\":[100]},\"Container\":[]}");
    }

private slots:
    void initTestCase() { QVERIFY(home.isValid()); }

    // The one test in which the program starts another for real: the
    // installer's updater, detached, in the program's folder, once the user
    // agreed to the new version found. The program's folder is its
    // executable's, so the program runs from a folder of the test's own (with
    // a blank in its name, as installs may have) beside a stand-in updater.
    void startsTheUpdater()
    {
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.set("/voltrim/linux_x64/Updates.xml",
            LocalHttpServer::Response { 200,
                "<Updates><PackageUpdate><Name>voltrim</Name><Version>9.9.9</Version></PackageUpdate></"
                "Updates>",
                "application/xml", {} });
        // On the build's disk, so that the program is a second name of the built one, not a copy.
        QTemporaryDir folder(QStringLiteral(VOLTRIM_SCRATCH_DIR "/program folder XXXXXX"));
        QVERIFY(folder.isValid());
        const QString executable = folder.filePath(QStringLiteral("voltrim"));
        QVERIFY(::link(VOLTRIM_EXECUTABLE, QFile::encodeName(executable).constData()) == 0
            || QFile::copy(QStringLiteral(VOLTRIM_EXECUTABLE), executable));
        const QString updater = folder.filePath(QStringLiteral("maintenancetool"));
        QVERIFY(writeAll(updater, "#!/bin/sh\necho \"$PWD|$*\" > ran.new && mv ran.new ran\n"));
        QVERIFY(QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner));

        QProcessEnvironment extra;
        extra.insert(QStringLiteral("VOLTRIM_TEST_UPDATE_SERVER"), QString::fromLatin1(server.url("/")));
        const Run run = start({}, false, QString(), extra, {}, executable);
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(
                     QStringLiteral("voltrim-test: prompt 0 Voltrim Update | New version of Voltrim "
                                    "is available: <b>9.9.9</b>.")),
            qPrintable(run.output));
        // The program closed after the start; the updater may still be on its way.
        const QString ran = folder.filePath(QStringLiteral("ran"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ran), 10000);
        QCOMPARE(readAll(ran).trimmed(), (folder.path() + QStringLiteral("|--updater")).toUtf8());
        QVERIFY2(run.output.count(QStringLiteral("voltrim-test: prompt")) == 1, qPrintable(run.output));
    }

    void firstStartPlaysTheLogAndSaves()
    {
        // Thirty-one samples 100 ms apart: a log of 3 s.
        const QString path = home.filePath(QStringLiteral("flight.log"));
        QVERIFY(writeAll(path, voltageLog(31)));

        const Run run = start({ path }, true, QString(), quickPlay());
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(
            run.output.contains(QStringLiteral("voltrim-test: played to 2800 ms")), qPrintable(run.output));
        // Nothing failed: there were no settings yet.
        QVERIFY2(!run.output.contains(QStringLiteral("Configuration not loaded")), qPrintable(run.output));

        // Closed, the library is one file with its rollback journal (the
        // file format's bytes 18 and 19 are 1; 2 while it keeps the
        // write-ahead log), and nothing of that log is left beside it.
        const QByteArray library = readAll(dataFolder() + QStringLiteral("/data.sqlite"));
        QCOMPARE(library.mid(18, 2), QByteArray("\x01\x01"));
        QVERIFY(!QFile::exists(dataFolder() + QStringLiteral("/data.sqlite-wal")));
        QVERIFY(!QFile::exists(dataFolder() + QStringLiteral("/data.sqlite-shm")));
        QVERIFY(QDir(dataFolder() + QStringLiteral("/Export")).exists());
        const QByteArray config = readAll(dataFolder() + QStringLiteral("/config.jsn"));
        QVERIFY(config.startsWith("{\"Version\":\"1.1.0\""));
        QVERIFY(config.contains("\"Win-Size\":\""));
        QVERIFY(readAll(dataFolder() + QStringLiteral("/layout.jsn")).contains("\"Type\":\"Graph\""));
        const QByteArray applicationLog = readAll(dataFolder() + QStringLiteral("/Application.log"));
        QVERIFY(applicationLog.startsWith(QByteArray(80, '#')));
        QVERIFY(applicationLog.trimmed().endsWith("Application exit"));
        QVERIFY2(!applicationLog.contains("Library statement failed"), applicationLog.constData());
        QVERIFY2(!applicationLog.contains("rollback journal"), applicationLog.constData());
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
        const Run run = start({ home.filePath(QStringLiteral("flight.log")) }, false, QString(), quickPlay());
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(
            run.output.contains(QStringLiteral("voltrim-test: played to 2800 ms")), qPrintable(run.output));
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
        const Run run = start({ home.filePath(QStringLiteral("flight.log")) }, false, QString(), quickPlay());
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("Error loading the library")), qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("The library is not available")), qPrintable(run.output));
        QVERIFY2(
            run.output.contains(QStringLiteral("voltrim-test: played to 2800 ms")), qPrintable(run.output));
        QCOMPARE(readAll(dataFolder() + QStringLiteral("/data.sqlite")), QByteArray(4096, 'x'));
    }

    // Thumbnails whose headers the decoders find elsewhere than the picture
    // check looked for them, one of a thousand scans and one whose text
    // chunks fill any memory: the program's news window refuses each, says
    // why, and goes on to the next.
    void newsThumbnailsWithinTheLimit()
    {
        QTemporaryDir own;
        QVERIFY(own.isValid());
        QVERIFY(QDir().mkpath(own.filePath(QStringLiteral("data/voltrim"))));
        QVERIFY(writeAll(own.filePath(QStringLiteral("data/voltrim/config.jsn")), "{\"AutoUpdate\":0}"));
        QVERIFY(writeAll(own.filePath(QStringLiteral("data/voltrim/layout.jsn")),
            "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"RSS\"}],"
            "\"Sizes\":[100]},\"Container\":[]}"));
        LocalHttpServer server;
        QVERIFY(server.listen());
        const QString base = QString::fromLatin1(server.url(""));
        const QString past = QStringLiteral(" pixels, more than 4096 on a side");
        const QList<std::pair<QString, QString>> refused = {
            { QStringLiteral("/img/zero.jpg"), "the image is 16384 x 16" + past },
            { QStringLiteral("/img/piece.gif"), "the image is 16384 x 16" + past },
            { QStringLiteral("/img/scans.jpg"),
                QStringLiteral("the JPEG image has 1000 scans, more than 64") },
            // Refused by the picture decoder beside the program, within its
            // limits: it ended the program, out of memory.
            { QStringLiteral("/img/texts.png"),
                QStringLiteral("the picture took more memory to decode than one of 16 x 16 pixels needs") },
        };
        server.set("/img/zero.jpg", crafted::jpegFrameAfterStuffedZero(16384, 16));
        server.set("/img/piece.gif", crafted::gifFrameAfterEmptyPiece('\xF9', 16384, 16));
        server.set("/img/scans.jpg", crafted::jpegOfScans(16, 1000));
        server.set("/img/texts.png", crafted::pngOfTextChunks(20));
        server.set("/img/fine.png", pngImage(Qt::red, 16, 12));
        // The thumbnails are fetched one after the other, the fine one among them.
        QByteArray items;
        QStringList paths;
        for (const auto& picture : refused)
            paths.append(picture.first);
        paths.insert(1, QStringLiteral("/img/fine.png"));
        for (const QString& path : qAsConst(paths)) {
            items += "<item><title>News</title><link>" + base.toUtf8()
                + "</link><description>&lt;img src=&quot;" + (base + path).toUtf8()
                + "&quot;&gt;</description></item>";
        }
        server.set("/feed.xml",
            "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>" + items + "</channel></rss>");
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("VOLTRIM_NEWS_FEED"), base + QStringLiteral("/feed.xml"));
        extra.insert(QStringLiteral("VOLTRIM_TEST_WAIT"), QStringLiteral("1"));
        // The window closes once the last thumbnail was dealt with. A leak
        // found at exit makes the exit code non-zero.
        const QString last = base + refused.last().first + QStringLiteral(" not shown");
        const Run run = start({}, false, own.path(), extra, [&](const QString& line) {
            if (line.contains(last))
                endInput();
        });
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(server.requests.contains("/img/fine.png"), qPrintable(run.output));
        for (const auto& [picture, told] : refused) {
            const QString line = QStringLiteral("Thumbnail %1 not shown: %2").arg(base + picture, told);
            QVERIFY2(run.output.contains(line), qPrintable(line + QStringLiteral("\n") + run.output));
        }
        QVERIFY2(!run.output.contains(QStringLiteral("/img/fine.png not shown")), qPrintable(run.output));
    }

    void endsOnTheRequestToEnd_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    // Fault: SIGTERM and SIGHUP (a "kill", the end of a session) ended the
    // program at once: nothing its window's close saves was saved, the log
    // got no closing line, and a picture decoder stopped from outside stayed
    // behind it for good. They end it as its close does.
    void endsOnTheRequestToEnd()
    {
        QFETCH(int, signal);
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QString data = own.filePath(QStringLiteral("data/voltrim"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(writeAll(data + QStringLiteral("/config.jsn"), "{\"AutoUpdate\":0}"));
        // The news, whose thumbnail a decoder of the program's draws; written
        // with blanks, which the program's own writing leaves out.
        const QByteArray layout = "{ \"Main-Container\": { \"Type\": \"Container\", \"Vertical\": 0, "
                                  "\"Items\": [ { \"Type\": \"RSS\" } ], \"Sizes\": [ 100 ] }, "
                                  "\"Container\": [ ] }";
        QVERIFY(writeAll(data + QStringLiteral("/layout.jsn"), layout));
        LocalHttpServer server;
        QVERIFY(server.listen());
        const QByteArray base = server.url("");
        server.set("/img/fine.png", pngImage(Qt::red, 16, 12));
        server.set("/feed.xml",
            "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><item><title>News</title><link>" + base
                + "</link><description>&lt;img src=&quot;" + base
                + "/img/fine.png&quot;&gt;</description></item></channel></rss>");
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("VOLTRIM_NEWS_FEED"), QString::fromLatin1(base + "/feed.xml"));

        // Once a decoder of the program's waits for the next picture, it is
        // stopped, as a user's Ctrl+Z or a debugger stops it, and the
        // program is asked to end.
        qint64 decoder = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!running || running->processId() <= 0 || decoder)
                return;
            decoder = childNamed(running->processId(), "voltrim-imagedecoder");
            if (!decoder)
                return;
            ::kill(pid_t(decoder), SIGSTOP);
            ::kill(pid_t(running->processId()), signal);
        });
        watch.start(100);
        const auto noDecoderLeft = qScopeGuard([&] {
            if (decoder && isDecoder(decoder))
                ::kill(pid_t(decoder), SIGKILL);
        });
        const Run run = start({}, false, own.path(), extra, {}, QStringLiteral(VOLTRIM_PROGRAM));
        watch.stop();
        QVERIFY2(decoder, qPrintable(run.output));
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QByteArray applicationLog = readAll(data + QStringLiteral("/Application.log"));
        QVERIFY2(applicationLog.trimmed().endsWith("Application exit"), applicationLog.constData());
        QVERIFY2(
            readAll(data + QStringLiteral("/config.jsn")).contains("\"Win-Size\""), qPrintable(run.output));
        const QByteArray written = readAll(data + QStringLiteral("/layout.jsn"));
        QVERIFY2(written != layout && written.contains("\"RSS\""), written.constData());
        // Ended and waited for by the program, not left to whoever takes orphans.
        QVERIFY2(!isDecoder(decoder),
            qPrintable(QStringLiteral("decoder %1 outlived the program").arg(decoder)));
    }
    void endsWhileTheNewsAreRead_data()
    {
        QTest::addColumn<bool>("terminated");
        QTest::newRow("window closed") << false;
        QTest::newRow("SIGTERM") << true;
    }

    // Fault: texts of the news still waiting to be read when the program
    // ended were read while it took down what the reading uses: a use of
    // freed memory, which crashed the program against the release libraries.
    // Many news windows ask at once for texts that take long to read, and the
    // program ends once the server has answered them all.
    void endsWhileTheNewsAreRead()
    {
        QFETCH(bool, terminated);
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QString data = own.filePath(QStringLiteral("data/voltrim"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(writeAll(data + QStringLiteral("/config.jsn"), "{\"AutoUpdate\":0}"));
        // Two columns of four cells, a news window in each.
        const int windows = 8;
        const QByteArray cell
            = "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"RSS\"}],\"Sizes\":[100]}";
        const QByteArray column = "{\"Type\":\"Container\",\"Vertical\":1,\"Items\":[" + cell + "," + cell
            + "," + cell + "," + cell + "],\"Sizes\":[100,100,100,100]}";
        QVERIFY(writeAll(data + QStringLiteral("/layout.jsn"),
            "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[" + column + "," + column
                + "],\"Sizes\":[100,100]},\"Container\":[]}"));
        LocalHttpServer server;
        QVERIFY(server.listen());
        // A tag of thousands of attributes, which the reader takes long over.
        QByteArray slow = "&lt;p";
        for (int i = 0; i < 20000; ++i)
            slow += " a" + QByteArray::number(i);
        QByteArray feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>";
        for (int i = 0; i < 5; ++i)
            feed += "<item><title>News</title><link>" + server.url("/") + "</link><description>" + slow
                + "&gt;slow</description></item>";
        server.set("/feed.xml", feed + "</channel></rss>");
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("VOLTRIM_NEWS_FEED"), QString::fromLatin1(server.url("/feed.xml")));
        if (!terminated)
            extra.insert(QStringLiteral("VOLTRIM_TEST_WAIT"), QStringLiteral("1"));
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!running || running->processId() <= 0 || server.requests.count("/feed.xml") < windows)
                return;
            watch.stop();
            if (terminated)
                ::kill(pid_t(running->processId()), SIGTERM);
            else
                endInput();
        });
        watch.start(20);
        const Run run = start({}, false, own.path(), extra, {},
            terminated ? QStringLiteral(VOLTRIM_PROGRAM) : QStringLiteral(VOLTRIM_EXECUTABLE));
        watch.stop();
        QCOMPARE(server.requests.count("/feed.xml"), windows);
        QVERIFY2(!run.output.contains(QStringLiteral("ERROR: AddressSanitizer")), qPrintable(run.output));
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(readAll(data + QStringLiteral("/Application.log")).trimmed().endsWith("Application exit"),
            qPrintable(run.output));
    }

    void endsOnARequestWhileTheStartAsks_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("library"); // data.sqlite; empty: a new one
        QTest::addColumn<QString>("message");
        QTest::newRow("settings unreadable")
            << QByteArray("{\"Model-ID\":") << QByteArray() << QStringLiteral("Configuration not loaded");
        QTest::newRow("library unreadable") << QByteArray("{\"AutoUpdate\":0}") << QByteArray(4096, 'x')
                                            << QStringLiteral("Error loading the library");
    }

    // Fault: SIGTERM and SIGHUP were heard only once the main window ran. One
    // that came while the start said what had failed ended the program at
    // once: the log got no closing line, and the library was left with its
    // write-ahead log beside it. It ends the program as the window's close does.
    void endsOnARequestWhileTheStartAsks()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, library);
        QFETCH(QString, message);
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QString data = own.filePath(QStringLiteral("data/voltrim"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(writeAll(data + QStringLiteral("/config.jsn"), settings));
        QVERIFY(library.isEmpty() || writeAll(data + QStringLiteral("/data.sqlite"), library));
        QVERIFY(writeAll(data + QStringLiteral("/layout.jsn"),
            "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"RSS\"}],"
            "\"Sizes\":[100]},\"Container\":[]}"));
        bool asked = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (asked || !running || running->processId() <= 0 || !shownWindow(running->processId(), "Error"))
                return;
            asked = true;
            ::kill(pid_t(running->processId()), SIGTERM);
        });
        watch.start(100);
        const Run run = start({}, true, own.path(), {}, {}, QStringLiteral(VOLTRIM_PROGRAM));
        watch.stop();
        QVERIFY2(asked, qPrintable(run.output));
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QByteArray applicationLog = readAll(data + QStringLiteral("/Application.log"));
        QVERIFY2(applicationLog.contains("Not waited for, the program ends: Error: " + message.toUtf8()),
            applicationLog.constData());
        QVERIFY2(applicationLog.trimmed().endsWith("Application exit"), applicationLog.constData());
        QVERIFY(QFile::exists(data + QStringLiteral("/data.sqlite")));
        QVERIFY(!QFile::exists(data + QStringLiteral("/data.sqlite-wal")));
        QVERIFY(!QFile::exists(data + QStringLiteral("/data.sqlite-shm")));
    }

    // Fault: while the close said that it could not save the layout or the
    // settings (a full or read-only disk), requests to end reached only the
    // close that waited for that message, which ignored them: three SIGTERMs
    // and the program still ran. They end it within seconds.
    void endsOnRequestsWhileACloseFailureIsSaid()
    {
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QString data = own.filePath(QStringLiteral("data/voltrim"));
        QVERIFY(writeNewsOnly(data));
        // Once the window is shown, folders take the places of the two files,
        // which the close then cannot write, and the user closes the window.
        bool closed = false;
        int requests = 0;
        QElapsedTimer sinceAsked;
        QTimer watch;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, this, [&] {
            if (running)
                running->kill();
        });
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!running || running->processId() <= 0)
                return;
            const qint64 pid = running->processId();
            if (!closed) {
                const xcb_window_t window = shownWindow(pid, "Voltrim");
                if (!window)
                    return;
                closed = QFile::remove(data + QStringLiteral("/layout.jsn"))
                    && QDir().mkpath(data + QStringLiteral("/layout.jsn"))
                    && QFile::remove(data + QStringLiteral("/config.jsn"))
                    && QDir().mkpath(data + QStringLiteral("/config.jsn"));
                if (closed) {
                    askToClose(window);
                    sinceAsked.start();
                }
                return;
            }
            const bool said = shownWindow(pid, "Error while closing");
            if (!said && requests == 0 && sinceAsked.hasExpired(3000)) {
                // A request that came while the window was still being
                // readied may have gone unheard: asked again, as a user would.
                if (const xcb_window_t window = shownWindow(pid, "Voltrim"))
                    askToClose(window);
                sinceAsked.start();
            }
            if (requests < 3 && said) {
                if (requests++ == 0)
                    deadline.start(20000);
                ::kill(pid_t(pid), SIGTERM);
            }
        });
        watch.start(100);
        const Run run = start({}, true, own.path(), {}, {}, QStringLiteral(VOLTRIM_PROGRAM));
        watch.stop();
        QVERIFY2(closed && requests > 0, qPrintable(run.output));
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QByteArray applicationLog = readAll(data + QStringLiteral("/Application.log"));
        QVERIFY2(
            applicationLog.contains("Not waited for, the program ends: Error while closing: Unable to save "
                                    "configuration"),
            applicationLog.constData());
        QVERIFY2(applicationLog.trimmed().endsWith("Application exit"), applicationLog.constData());
    }

    void closeWaitsForTheWritesHandedAside_data()
    {
        QTest::addColumn<bool>("terminated"); // SIGTERM, else the user's close
        QTest::addColumn<bool>("letGo"); // the other program lets go once the close waits
        QTest::newRow("close, let go") << false << true;
        QTest::newRow("close, held, stop waiting") << false << false;
        QTest::newRow("SIGTERM, let go") << true << true;
        QTest::newRow("SIGTERM, held") << true << false;
    }

    // Fault: the close waited only for the open model's layout. Writes
    // handed aside while another program held the library were run after
    // the window had gone and the application log was closed: each waited
    // out SQLite's 5 s, failed, and nobody said so. The close waits for
    // them, says what it waits for, and each is stored once the other
    // program lets go, or named as not stored in the log (and on the screen
    // after the user's close).
    void closeWaitsForTheWritesHandedAside()
    {
        QFETCH(bool, terminated);
        QFETCH(bool, letGo);
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QString data = own.filePath(QStringLiteral("data/voltrim"));
        QVERIFY(writeNewsOnly(data));
        const QString connectionName = QStringLiteral("another program");
        const auto removed = qScopeGuard([&] { QSqlDatabase::removeDatabase(connectionName); });
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        other.setDatabaseName(data + QStringLiteral("/data.sqlite"));
        QSqlQuery lock(other);
        QString waiting;
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("VOLTRIM_TEST_ASIDE"), QStringLiteral("1"));
        const auto onLine = [&](const QString& line) {
            if (line == QLatin1String("voltrim-test: seeded")) {
                QVERIFY(other.open() && lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
                running->write("go\n");
            } else if (line == QLatin1String("voltrim-test: handed aside")) {
                if (terminated && running->processId() > 0)
                    ::kill(pid_t(running->processId()), SIGTERM);
                else if (!terminated)
                    running->write("close\n");
            } else if (line.startsWith(QLatin1String("voltrim-test: waiting | "))) {
                waiting = line;
                if (letGo)
                    QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
                else if (!terminated)
                    running->write("stop\n");
            }
        };
        const Run run = start({}, false, own.path(), extra, onLine);
        if (lock.isActive())
            lock.exec(QStringLiteral("ROLLBACK"));
        lock.finish();
        QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.output));
        const QStringList unstored
            = { QStringLiteral("The layout \"Held four\" was not stored in the library."),
                  QStringLiteral("The deletion of the layout \"Saved one\" was not stored in the library."),
                  QStringLiteral("The change of \"Evening\" was not stored in the library."),
                  QStringLiteral("The defaults of \"Volts\" were not stored in the library.") };
        for (const QString& write : unstored)
            QVERIFY2(waiting.contains(write.section(QStringLiteral(" was"), 0, 0)), qPrintable(run.output));
        const QString applicationLog = QString::fromUtf8(readAll(data + QStringLiteral("/Application.log")));
        QVERIFY2(applicationLog.trimmed().endsWith(QStringLiteral("Application exit")),
            qPrintable(applicationLog));
        // The other program still has the file open as the library closes,
        // which leaves it in the write-ahead log: logged before the log closes.
        QVERIFY2(
            applicationLog.contains(QStringLiteral("PRAGMA journal_mode = DELETE (the library stays in the "
                                                   "write-ahead log")),
            qPrintable(applicationLog));
        const auto value = [&](const QString& statement) {
            QSqlQuery query(other);
            return query.exec(statement) && query.next() ? query.value(0) : QVariant();
        };
        const QVariantList stored
            = { value(QStringLiteral("select count(*) from layouts where name = 'Held four'")),
                  value(QStringLiteral("select count(*) from layouts where name = 'Saved one'")),
                  value(QStringLiteral("select count(*) from folders where name = 'Morning'")),
                  value(QStringLiteral("select count(*) from sensors where id = 9")) };
        if (letGo) {
            QCOMPARE(stored, QVariantList({ 1, 0, 1, 1 }));
            QVERIFY2(!applicationLog.contains(QStringLiteral("not stored")), qPrintable(applicationLog));
            return;
        }
        QCOMPARE(stored, QVariantList({ 0, 1, 0, 0 }));
        for (const QString& write : unstored)
            QVERIFY2(applicationLog.contains(write), qPrintable(write + QLatin1Char('\n') + applicationLog));
        if (terminated) {
            QVERIFY2(waiting.contains(QStringLiteral("at most 10 s")), qPrintable(waiting));
        } else {
            // Said on the screen as the close stopped waiting.
            const QString said
                = run.output.section(QStringLiteral("Not stored | "), 1).section(QLatin1Char('\n'), 0, 0);
            for (const QString& write : unstored)
                QVERIFY2(said.contains(write.toHtmlEscaped()), qPrintable(run.output));
        }
    }

    // Fault pinned: a receiver of high precision writes sentences longer than
    // 82 bytes, which were cut, lost their checksum and left the file refused
    // as holding no fix. A sentence whose time is damaged is no fix at midnight.
    void playsAnNmeaTrack()
    {
        QTemporaryDir own;
        QVERIFY(own.isValid());
        QVERIFY(QDir().mkpath(own.filePath(QStringLiteral("data/voltrim"))));
        QVERIFY(writeAll(own.filePath(QStringLiteral("data/voltrim/config.jsn")), "{\"AutoUpdate\":0}"));
        const auto sentence = [](const QByteArray& body) {
            char sum = 0;
            for (const char c : body)
                sum ^= c;
            return '$' + body + '*' + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0')
                + "\r\n";
        };
        // Four seconds of RTK fixes, one of them with a damaged time.
        QByteArray track;
        for (int second = 6; second <= 9; ++second) {
            const QByteArray time = "10150" + QByteArray::number(second) + ".40";
            track += sentence(
                "GNGGA," + time + ",4807.08123456,N,01131.06123456,E,4,14,0.7,512.345,M,47.123,M,1.2,0001");
            track += sentence("GNRMC," + (second == 8 ? QByteArray("10150x.40") : time)
                + ",A,4807.08123456,N,01131.06123456,E,0.123,84.400,140326,2.1234,E,R,V");
        }
        QVERIFY(track.split('\n').first().size() > 82);
        const QString path = own.filePath(QStringLiteral("rtk.nmea"));
        QVERIFY(writeAll(path, track));

        const Run run = start({ path }, true, own.path(), quickPlay());
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(!run.output.contains(QStringLiteral("Unable to load")), qPrintable(run.output));
        QVERIFY2(
            run.output.contains(QStringLiteral("voltrim-test: played to 2800 ms")), qPrintable(run.output));
        // The first start of this folder found settings without a version and
        // made the library as it is now: there was nothing to update.
        QVERIFY2(!run.output.contains(QStringLiteral("Error updating the library")), qPrintable(run.output));
        const QByteArray applicationLog
            = readAll(own.filePath(QStringLiteral("data/voltrim/Application.log")));
        QVERIFY2(applicationLog.contains("The library is set up anew"), applicationLog.constData());
        QVERIFY2(!applicationLog.contains("Database update"), applicationLog.constData());
        QVERIFY2(!applicationLog.contains("| System ..."), applicationLog.constData());
    }

    // Fault pinned: the Excel export ended the program. The program's zip
    // library and the workbook writer's each bring a function of one name,
    // and the first loaded answered both. Exports from the data table of a
    // restored layout, read back as a spreadsheet program reads them.
    void dataTableExports()
    {
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QString data = own.filePath(QStringLiteral("data/voltrim"));
        QVERIFY(QDir().mkpath(data));
        // Volts from the start, amps from 1 s on: the first row has an empty cell.
        // A label that looks like a spreadsheet's escape must read back as it is.
        QByteArray log = "# Glider\n# evening\n000000000;0000700000;0;Dev; \n"
                         "000000000;0000700000;1;<Volt & co>_x0041_;V\n000000000;0000700000;2;=Amps;A\n";
        for (int i = 0; i <= 30; ++i) {
            log += QByteArray::number(1 + i * 100).rightJustified(9, '0') + ";0000700000;1;1;1;"
                + QByteArray::number(7 * i);
            if (i >= 10)
                log += ";2;1;0;" + QByteArray::number(1000 + i);
            log += "\n";
        }
        const QString logPath = own.filePath(QStringLiteral("flight.log"));
        QVERIFY(writeAll(logPath, log));
        QVERIFY(writeAll(data + QStringLiteral("/config.jsn"), "{\"AutoUpdate\":0}"));
        const QByteArray table
            = "{\"Type\":\"DataTable\",\"Sensors\":[[7,1],[7,2]],\"Period\":500,\"Smooth\":0,\"Valid\":0}";
        QVERIFY(writeAll(data + QStringLiteral("/layout.jsn"),
            "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[" + table
                + "],\"Sizes\":[100]},\"Container\":[]}"));
        const QString exports = own.filePath(QStringLiteral("exports"));
        QVERIFY(QDir().mkpath(exports));

        QProcessEnvironment extra;
        extra.insert(QStringLiteral("VOLTRIM_TEST_EXPORT"), exports);
        const Run run = start({ logPath }, false, own.path(), extra);
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("voltrim-test: table of 6 rows and 2 columns")),
            qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("voltrim-test: exports done")), qPrintable(run.output));
        QVERIFY2(!run.output.contains(QStringLiteral("Export Error")), qPrintable(run.output));
        // The layout was saved at the end.
        QVERIFY(readAll(data + QStringLiteral("/layout.jsn")).contains(table));
        // Nothing but the two files, no temporary one beside them.
        QCOMPARE(QDir(exports).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({ QStringLiteral("table.csv"), QStringLiteral("table.xlsx") }));

        // Rows every 500 ms up to the last sample, which has a row of its own;
        // volts, then amps from the second row on.
        const double volts[] = { 3.5, 7, 10.5, 14, 17.5, 21 };
        const double amps[] = { NAN, 1010, 1015, 1020, 1025, 1030 };
        const QStringList times { QStringLiteral("0:00:00.500"), QStringLiteral("0:00:01.000"),
            QStringLiteral("0:00:01.500"), QStringLiteral("0:00:02.000"), QStringLiteral("0:00:02.500"),
            QStringLiteral("0:00:03.000") };

        const QString xlsx = QDir(exports).filePath(QStringLiteral("table.xlsx"));
        QString report;
        QVERIFY2(workbookIntact(xlsx, &report), qPrintable(report));
        QVERIFY(
            zipMember(xlsx, QStringLiteral("[Content_Types].xml")).contains("spreadsheetml.sheet.main+xml"));
        QVERIFY(zipMember(xlsx, QStringLiteral("xl/workbook.xml")).contains("<sheet "));
        const QMap<QString, SheetCell> cells = sheetCells(xlsx);
        QVERIFY2(
            !cells.contains(QStringLiteral("error")), qPrintable(cells.value(QStringLiteral("error")).text));
        // Header texts stay texts, also the one that looks like a formula.
        const QStringList headers { QStringLiteral("Time"), QStringLiteral("<Volt & co>_x0041_ [V]"),
            QStringLiteral("=Amps [A]") };
        for (int c = 0; c < headers.size(); ++c) {
            const SheetCell cell = cells.value(QString(QChar('A' + c)) + QLatin1Char('1'));
            QCOMPARE(cell.text, headers.at(c));
            QVERIFY(cell.isText());
            QVERIFY(!cell.formula);
        }
        for (int r = 0; r < 6; ++r) {
            const QString row = QString::number(r + 2);
            const SheetCell time = cells.value(QLatin1Char('A') + row);
            QVERIFY(!time.isText());
            QCOMPARE(time.text.toDouble(), (r + 1) * 500 / 86400000.0);
            QCOMPARE(cells.value(QLatin1Char('B') + row).text.toDouble(), volts[r]);
            if (std::isnan(amps[r]))
                QVERIFY(!cells.contains(QLatin1Char('C') + row));
            else
                QCOMPARE(cells.value(QLatin1Char('C') + row).text.toDouble(), amps[r]);
        }
        QCOMPARE(cells.size(), 3 + 6 * 3 - 1);

        const QList<QByteArray> lines
            = readAll(QDir(exports).filePath(QStringLiteral("table.csv"))).split('\n');
        QCOMPARE(lines.size(), 1 + 6 + 1);
        QCOMPARE(QString::fromUtf8(lines.at(0)), headers.join(QLatin1Char(';')));
        QVERIFY(lines.at(7).isEmpty());
        for (int r = 0; r < 6; ++r) {
            const QList<QByteArray> fields = lines.at(r + 1).split(';');
            QCOMPARE(fields.size(), 3);
            QCOMPARE(QString::fromUtf8(fields.at(0)), times.at(r));
            QCOMPARE(fields.at(1).toDouble(), volts[r]);
            if (std::isnan(amps[r]))
                QVERIFY(fields.at(2).isEmpty());
            else
                QCOMPARE(fields.at(2).toDouble(), amps[r]);
        }
    }
};

QTEST_MAIN(TestVoltrim)
#include "tst_voltrim.moc"
