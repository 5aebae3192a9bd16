#include "core/AppConfig.h"
#include "framework/MessageBox.h"
#include "tests/framework/HostileLines.h"
#include "tests/online/DamagedFileEntries.h"
#include "tests/online/InstalledTextReader.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/online/ProgramWatch.h"
#include "tests/wizard/WizardFixture.h"
#include "transmitter/AppsListModel.h"
#include "transmitter/FileOperation.h"
#include "wizard/AppManagerPage.h"
#include "wizard/AppsListDelegate.h"
#include "wizard/AppsManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>

using Kind = UserPrompt::Kind;

namespace {

constexpr int AppsPage = 60;

} // namespace

class TestAppManager : public QObject
{
    Q_OBJECT

    // The readers of the pages and texts, as the program's services have one.
    InstalledTextReader reader;
    LocalHttpServer server;
    std::unique_ptr<WizardFixture> f;

    QJsonObject file(const QString& destination, const QByteArray& content)
    {
        const QByteArray path = "/files/" + destination.toUtf8();
        server.set(path, content);
        return { { "url", QString::fromLatin1(server.url(path)) }, { "hash", fixture::sha1(content) },
            { "size", content.size() }, { "destination", destination } };
    }
    QJsonObject app(const QString& name, const QJsonArray& hw, const QJsonArray& files)
    {
        return { { "name", QJsonObject { { "en", name } } }, { "version", "2.1" }, { "author", "Ann" },
            { "releaseDate", "2024-01-01T00:00:00" }, { "hw", hw }, { "files", files },
            { "description", QJsonObject { { "en", "apps/" + name.toLower() + ".html" } } } };
    }
    // Weather: for the Lumo, files in its folder, directly in Apps and in two
    // other top-level folders. Gauges: installed and current, with a preview.
    // Nivo tool: for another model.
    void serveCatalogue()
    {
        QJsonObject gauges = app("Gauges", { 677, 678 }, { file("Apps/gauges.lua", "gauges 2") });
        gauges.insert(QStringLiteral("previewIcon"), QStringLiteral("icons/gauges.png"));
        const QJsonArray apps {
            app("Weather", { 677 },
                { file("Apps/weather.lua", "main 2"), file("Apps/Weather/icons.png", "icons 2"),
                    file("Img/weather.png", "image 2"), file("Widgets/Weather/w.lua", "widget 2") }),
            gauges, app("Nivo tool", { 674 }, { file("Apps/nivo.lua", "nivo") })
        };
        server.set("/files/update-corvex/apps.json",
            QJsonDocument(QJsonObject { { "applications", apps } }).toJson());
        server.set("/files/update-corvex/icons/gauges.png", fixture::png(Qt::darkGreen, 64));
    }

    AppsManager* manager() const
    {
        return static_cast<AppManagerPage*>(f->wizard->page(AppsPage))->appsManager();
    }
    QListView* view() const { return manager()->findChild<QListView*>(); }
    // It leaves the page for the wizard's row of buttons.
    QStatusBar* statusBar() const { return f->wizard->findChild<QStatusBar*>(); }
    QCheckBox* box(const QString& text) const
    {
        for (QCheckBox* found : manager()->findChildren<QCheckBox*>()) {
            if (found->text() == text)
                return found;
        }
        return nullptr;
    }
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* found : manager()->findChildren<QPushButton*>()) {
            if (found->text() == text)
                return found;
        }
        return nullptr;
    }
    QStringList shownApps() const
    {
        QStringList names;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            names.append(view()->model()->index(row, 0).data().toString());
        return names;
    }
    void select(const QString& name)
    {
        const int row = shownApps().indexOf(name);
        QVERIFY(row >= 0);
        view()->setCurrentIndex(view()->model()->index(row, 0));
    }
    // Opens the app manager and waits for the list.
    bool openManager()
    {
        f->openOnce();
        f->openTask(5);
        // The list comes with the catalogue's download, which a busy machine may hold for many seconds.
        return f->wizard->currentId() == AppsPage && manager()
            && QTest::qWaitFor([this] { return view()->model()->rowCount() > 0; }, 60000);
    }
    QByteArray content(const QString& relative) const { return fixture::readFile(f->disk.file(relative)); }
    bool exists(const QString& relative) const { return QFileInfo::exists(f->disk.file(relative)); }

private slots:
    void initTestCase() { QVERIFY(server.listen()); }
    void init()
    {
        f = std::make_unique<WizardFixture>();
        AppConfig::instance().updateServer = QString::fromLatin1(server.url("/"));
        serveCatalogue();
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("Apps/gauges.lua")), "gauges 2"));
    }
    void cleanup() { f.reset(); }

    void listAndStatusBar();
    void buttonsFollowTheSelection();
    void filterCouplings();
    void installUpdateAndUninstall();
    void noFileOperationOnTheWindowsThread_data();
    void noFileOperationOnTheWindowsThread();
    void failedUpdateKeepsTheApp();
    void damagedFileEntryRefusesTheApp_data();
    void damagedFileEntryRefusesTheApp();
    void uninstallAsksFirst();
    void writesRefusedWhenTheDiskChanges_data();
    void writesRefusedWhenTheDiskChanges();
    void installStoppedByTheDiskSaysSo_data();
    void installStoppedByTheDiskSaysSo();
    void uninstallQuestionAnsweredWhileAway();
    void uninstallAnsweredAfterAnotherTransmitterCame();
    void failedUninstallLeavesItsBoxAnswerable();
    void installedStateReadAgainWhenBack_data();
    void installedStateReadAgainWhenBack();
    void catalogueFailureDisablesTheManager();
    void delegatePaintsTheEntry();
    void entryIsAsWideAsItsLines_data();
    void entryIsAsWideAsItsLines();
    void supportedTransmitters_data();
    void supportedTransmitters();
    void hostileCatalogueLinesStayText_data();
    void hostileCatalogueLinesStayText();
    void namesTheDiskCannotHoldRefused_data();
    void namesTheDiskCannotHoldRefused();
};

void TestAppManager::listAndStatusBar()
{
    QVERIFY(openManager());
    // Only apps for this transmitter, in catalogue order.
    QCOMPARE(shownApps(), QStringList({ "Weather", "Gauges" }));
    QTRY_COMPARE(statusBar()->currentMessage(), QStringLiteral("2 applications found."));
    // The status bar stands in the wizard's row of buttons, in front of them.
    QVERIFY(statusBar()->isVisible());
    QCOMPARE(statusBar()->parentWidget(), f->button(QWizard::FinishButton)->parentWidget());
    const QRect bar = statusBar()->geometry();
    const QRect finish = f->button(QWizard::FinishButton)->geometry();
    QVERIFY(bar.right() < f->button(QWizard::BackButton)->geometry().left());
    QVERIFY(bar.top() < finish.bottom() && bar.bottom() > finish.top());
    QCOMPARE(f->button(QWizard::FinishButton)->text(), QStringLiteral("Close"));
    // Back to the intro page takes the status bar away again.
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(TransmitterWizard::IntroPageId));
    QVERIFY(!statusBar()->isVisible());
    f->openTask(5);
    QVERIFY(statusBar()->isVisible());
    QCOMPARE(shownApps(), QStringList({ "Weather", "Gauges" }));
}

void TestAppManager::buttonsFollowTheSelection()
{
    QVERIFY(openManager());
    QVERIFY(!button(QStringLiteral("Install"))->isEnabled());
    QVERIFY(!button(QStringLiteral("Uninstall"))->isEnabled());
    select(QStringLiteral("Weather"));
    QVERIFY(button(QStringLiteral("Install"))->isEnabled());
    QVERIFY(!button(QStringLiteral("Uninstall"))->isEnabled());
    auto* viewer = manager()->findChild<QTextBrowser*>();
    QCOMPARE(
        viewer->source(), QUrl(QString::fromLatin1(server.url("/files/update-corvex/apps/weather.html"))));
    select(QStringLiteral("Gauges"));
    QVERIFY(!button(QStringLiteral("Install"))->isEnabled());
    QVERIFY(button(QStringLiteral("Uninstall"))->isEnabled());
    view()->clearSelection();
    QVERIFY(!button(QStringLiteral("Install"))->isEnabled());
    QVERIFY(!button(QStringLiteral("Uninstall"))->isEnabled());
    QVERIFY(viewer->toPlainText().isEmpty());
}

void TestAppManager::filterCouplings()
{
    QVERIFY(openManager());
    QCheckBox* installed = box(QStringLiteral("Show only installed"));
    QCheckBox* compatible = box(QStringLiteral("Show only compatible"));
    QCheckBox* updatable = box(QStringLiteral("Show only updatable"));
    QVERIFY(compatible->isChecked());
    updatable->setChecked(true);
    QVERIFY(installed->isChecked());
    QCOMPARE(shownApps(), QStringList());
    QCOMPARE(statusBar()->currentMessage(), QStringLiteral("0 applications found."));
    installed->setChecked(false);
    QVERIFY(!updatable->isChecked());
    installed->setChecked(true);
    QVERIFY(!updatable->isChecked());
    QCOMPARE(shownApps(), QStringList({ "Gauges" }));
    compatible->setChecked(false);
    installed->setChecked(false);
    QCOMPARE(shownApps(), QStringList({ "Weather", "Gauges", "Nivo tool" }));
    QCOMPARE(statusBar()->currentMessage(), QStringLiteral("3 applications found."));
    manager()->findChild<QLineEdit*>()->setText(QStringLiteral("NIVO*"));
    QCOMPARE(shownApps(), QStringList({ "Nivo tool" }));
    button(QStringLiteral("X"))->click();
    QCOMPARE(shownApps().size(), 3);
}

void TestAppManager::installUpdateAndUninstall()
{
    QVERIFY(openManager());
    select(QStringLiteral("Weather"));
    button(QStringLiteral("Install"))->click();
    QTRY_COMPARE(statusBar()->currentMessage(), QStringLiteral("Weather has been successfully installed."));
    QCOMPARE(content(QStringLiteral("Apps/weather.lua")), QByteArray("main 2"));
    QCOMPARE(content(QStringLiteral("Img/weather.png")), QByteArray("image 2"));
    QCOMPARE(content(QStringLiteral("Widgets/Weather/w.lua")), QByteArray("widget 2"));
    QVERIFY(!button(QStringLiteral("Install"))->isEnabled());
    QVERIFY(button(QStringLiteral("Uninstall"))->isEnabled());

    // An update fetches only what changed on the disk.
    QVERIFY(fixture::write(f->disk.file(QStringLiteral("Img/weather.png")), "changed by hand"));
    server.requests.clear();
    const QPoint point = view()->visualRect(view()->currentIndex()).center();
    f->prompts.queue(true, QStringLiteral("Update"));
    emit view()->customContextMenuRequested(point);
    QCOMPARE(f->prompts.asked.last().entries, QStringList({ "-Install", "Update", "Uninstall" }));
    // Fault: the update was told as an install.
    QTRY_COMPARE(statusBar()->currentMessage(), QStringLiteral("Weather was updated to version 2.1."));
    QCOMPARE(server.requests, QList<QByteArray>({ "/files/Img/weather.png" }));
    QCOMPARE(content(QStringLiteral("Img/weather.png")), QByteArray("image 2"));

    f->prompts.queue(true);
    button(QStringLiteral("Uninstall"))->click();
    QCOMPARE(f->prompts.asked.last().kind, Kind::Question);
    QTRY_COMPARE(statusBar()->currentMessage(), QStringLiteral("Weather has been successfully uninstalled."));
    for (const char* gone : { "Apps/weather.lua", "Apps/Weather", "Img/weather.png", "Widgets/Weather" })
        QVERIFY2(!exists(QLatin1String(gone)), gone);
    QVERIFY(exists(QStringLiteral("Img/logo.png")));
    QVERIFY(button(QStringLiteral("Install"))->isEnabled());
    QCOMPARE(f->prompts.unexpected, 0);
}

void TestAppManager::noFileOperationOnTheWindowsThread_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("said");
    QTest::newRow("install") << "Install"
                             << "Weather has been successfully installed.";
    QTest::newRow("update") << "Update"
                            << "Weather was updated to version 2.1.";
    QTest::newRow("uninstall") << "Uninstall"
                               << "Weather has been successfully uninstalled.";
}

// Fault: an install's notes, renames and commit, and a whole uninstall, were
// made on the window's thread: a disk that stopped answering held the window
// as long. Every file operation made through the transmitter's folder is
// counted by the thread it runs on.
void TestAppManager::noFileOperationOnTheWindowsThread()
{
    QFETCH(QString, step);
    QFETCH(QString, said);
    QVERIFY(openManager());
    select(QStringLiteral("Weather"));
    if (step != QLatin1String("Install")) {
        button(QStringLiteral("Install"))->click();
        QTRY_COMPARE(
            statusBar()->currentMessage(), QStringLiteral("Weather has been successfully installed."));
        // The update has something to fetch.
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("Img/weather.png")), "changed by hand"));
        statusBar()->clearMessage();
    }
    QThread* window = QThread::currentThread();
    std::atomic_int onWindow { 0 };
    std::atomic_int elsewhere { 0 };
    auto hook = std::make_unique<fixture::OperationHook>([&](const FileOperation& operation) {
        if (operation.held)
            ++(QThread::currentThread() == window ? onWindow : elsewhere);
        return FileOperation::Made;
    });
    if (step == QLatin1String("Update")) {
        f->prompts.queue(true, QStringLiteral("Update"));
        emit view()->customContextMenuRequested(view()->visualRect(view()->currentIndex()).center());
    } else {
        f->prompts.queue(true);
        button(step)->click();
    }
    QTRY_COMPARE(statusBar()->currentMessage(), said);
    hook.reset();
    QVERIFY(elsewhere > 0);
    QCOMPARE(onWindow.load(), 0);
    QCOMPARE(f->prompts.unexpected, 0);
}

void TestAppManager::failedUpdateKeepsTheApp()
{
    // Regression: a failed update removed every file of the app from the transmitter.
    for (const auto& [name, old] : { std::pair<const char*, QByteArray> { "Apps/weather.lua", "main 1" },
             { "Apps/Weather/icons.png", "icons 1" }, { "Img/weather.png", "image 1" },
             { "Widgets/Weather/w.lua", "widget 1" } })
        QVERIFY(fixture::write(f->disk.file(QLatin1String(name)), old));
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());
    server.set("/files/Img/weather.png", "damaged");
    QVERIFY(openManager());
    select(QStringLiteral("Weather"));
    f->prompts.queue(true, QStringLiteral("Update"));
    f->prompts.queue(true);
    emit view()->customContextMenuRequested(view()->visualRect(view()->currentIndex()).center());
    QTRY_COMPARE(f->prompts.asked.size(), 2);
    QCOMPARE(f->prompts.asked.last().kind, Kind::Critical);
    QCOMPARE(f->prompts.asked.last().text,
        QStringLiteral("Failed to install Weather.\nFile \"weather.png\" hash validation failed."));
    QCOMPARE(statusBar()->currentMessage(), QStringLiteral("Failed to install Weather."));
    QCOMPARE(fixture::tree(f->disk.root()), before);
    QVERIFY(button(QStringLiteral("Uninstall"))->isEnabled());
}

void TestAppManager::damagedFileEntryRefusesTheApp_data()
{
    QTest::addColumn<QVariantMap>("damage");
    QTest::addColumn<QJsonValue>("element"); // in place of the entry; undefined: the damaged entry
    QTest::addColumn<QString>("reason");
    for (const DamagedFileEntry& entry : DamagedFileEntry::of("Img/weather.png", "weather.png", 3))
        QTest::newRow(entry.tag) << entry.damage << QJsonValue(QJsonValue::Undefined) << entry.reason;
    QTest::newRow("entry a number")
        << QVariantMap() << QJsonValue(3)
        << QStringLiteral(
               "the update server gives no usable destination on the transmitter's disk for its file "
               "entry number 3");
}

void TestAppManager::damagedFileEntryRefusesTheApp()
{
    QFETCH(QVariantMap, damage);
    QFETCH(QJsonValue, element);
    QFETCH(QString, reason);
    // Regression: the file was left out with a log line and the rest installed.
    if (element.isUndefined())
        element = DamagedFileEntry::apply(file("Img/weather.png", "image 2"), damage);
    const QJsonArray apps { app("Weather", { 677 },
        { file("Apps/weather.lua", "main 2"), file("Apps/Weather/icons.png", "icons 2"), element }) };
    server.set(
        "/files/update-corvex/apps.json", QJsonDocument(QJsonObject { { "applications", apps } }).toJson());
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());
    QVERIFY(openManager());
    select(QStringLiteral("Weather"));
    server.requests.clear();
    f->prompts.queue(true);
    button(QStringLiteral("Install"))->click();
    QTRY_COMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    QCOMPARE(f->prompts.asked.first().shown(),
        QStringLiteral("Failed to install Weather.\nThe app \"Weather\" cannot be installed: %1.")
            .arg(reason));
    QCOMPARE(statusBar()->currentMessage(), QStringLiteral("Failed to install Weather."));
    // None of the app's files; its page is shown again as the list learns the outcome.
    QList<QByteArray> fetched = server.requests;
    fetched.removeAll("/files/update-corvex/apps/weather.html");
    QCOMPARE(fetched, QList<QByteArray>());
    QCOMPARE(fixture::tree(f->disk.root()), before);
    QVERIFY(button(QStringLiteral("Install"))->isEnabled());
}

// Fault: Uninstall deleted the app's files from the transmitter without a word.
void TestAppManager::uninstallAsksFirst()
{
    QVERIFY(openManager());
    select(QStringLiteral("Gauges"));
    f->prompts.queue(false);
    button(QStringLiteral("Uninstall"))->click();
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Question);
    QCOMPARE(f->prompts.asked.first().title, QStringLiteral("Uninstall"));
    QCOMPARE(f->prompts.asked.first().text,
        QStringLiteral("Uninstall Gauges? Its files are deleted from the transmitter."));
    QCOMPARE(content(QStringLiteral("Apps/gauges.lua")), QByteArray("gauges 2"));
    QVERIFY(button(QStringLiteral("Uninstall"))->isEnabled());
    QCOMPARE(statusBar()->currentMessage(), QStringLiteral("2 applications found."));
}

void TestAppManager::writesRefusedWhenTheDiskChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("action");
    for (const char* how : { "removed", "emptied", "another model", "another disk" }) {
        QTest::addRow("install, %s", how) << QString::fromLatin1(how) << QStringLiteral("Install");
        QTest::addRow("uninstall, %s", how) << QString::fromLatin1(how) << QStringLiteral("Uninstall");
    }
}

// Fault: install wrote the app into whatever was at the mount path and
// uninstall reported success for what it did not do, or deleted another
// disk's copy of the app.
void TestAppManager::writesRefusedWhenTheDiskChanges()
{
    QFETCH(QString, change);
    QFETCH(QString, action);
    const bool install = action == QLatin1String("Install");
    const QString name = install ? QStringLiteral("Weather") : QStringLiteral("Gauges");
    QVERIFY(openManager());
    select(name);
    fixture::DiskChange mountPath(f->disk, change);
    QMap<QString, QByteArray> changed;
    bool applied = false;
    const auto apply = [&] {
        if (applied)
            return;
        applied = true;
        QVERIFY(mountPath.apply());
        changed = fixture::tree(f->disk.root());
    };
    if (install) {
        apply();
    } else {
        // While the user is asked.
        f->prompts.queue(true);
        f->prompts.whileAsked = [&](const Prompts::Asked&) { apply(); };
    }
    f->prompts.queue(true);
    button(action)->click();
    f->prompts.whileAsked = nullptr;
    const QString failed = install ? QStringLiteral("Failed to install %1.").arg(name)
                                   : QStringLiteral("Failed to uninstall %1.").arg(name);
    QTRY_COMPARE(statusBar()->currentMessage(), failed);
    QCOMPARE(f->prompts.asked.last().kind, Kind::Critical);
    const QString text = f->prompts.asked.last().text;
    QVERIFY2(text.startsWith(failed + QStringLiteral("\nThe transmitter was disconnected or replaced.\n")),
        qPrintable(text));
    QCOMPARE(fixture::tree(f->disk.root()), changed);
    QCOMPARE(f->prompts.unexpected, 0);
}

void TestAppManager::installStoppedByTheDiskSaysSo_data()
{
    fixture::DiskChange::rows({ "removed", "emptied", "another transmitter" });
}

// Fault: an install stopped by the disk's going said only "Failed to install
// Weather. Download aborted.", and the wizard said the transmitter was
// disconnected only after that box; the folders made for the app and the
// files fetched stayed on the disk. Then it said that Weather, never
// installed, stayed on the transmitter as it was.
void TestAppManager::installStoppedByTheDiskSaysSo()
{
    QFETCH(QString, change);
    LocalHttpServer::Response stall;
    stall.stall = true;
    server.set("/files/Img/weather.png", stall);
    QVERIFY(openManager());
    select(QStringLiteral("Weather"));
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());
    fixture::DiskChange mountPath(f->disk, change);
    bool saidFirst = false;
    f->prompts.queue(true);
    f->prompts.whileAsked = [&](const Prompts::Asked&) { saidFirst = f->saysDisconnected(); };
    // The install runs on: the disk changes only once it waits for the stalled file.
    server.requests.clear();
    button(QStringLiteral("Install"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(server.requests.contains("/files/Img/weather.png"), 20000);
    QVERIFY(mountPath.apply());
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 1, 20000);
    f->prompts.whileAsked = nullptr;
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    QCOMPARE(f->prompts.asked.first().text,
        QStringLiteral("Failed to install Weather.\n")
            + fixture::lastWords(change, f->disk.root(),
                QStringLiteral("Weather was not installed: none of the files fetched for it were put in place. "
                               "None of them is left on the transmitter.")));
    QVERIFY(saidFirst);
    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->saysDisconnected(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(fixture::tree(f->disk.root()), before, 20000);
}

// Fault: the uninstall question turned grey when the disk went, and could
// not be answered.
void TestAppManager::uninstallQuestionAnsweredWhileAway()
{
    QVERIFY(openManager());
    select(QStringLiteral("Gauges"));
    fixture::DiskChange mountPath(f->disk, QStringLiteral("emptied"));
    bool away = false;
    bool enabled = false;
    QStringList told;
    // The question is a real box on the page, as the user gets it.
    UserPrompt::setHandler([&](const UserPrompt::Request& request) {
        UserPrompt::Reply reply;
        if (request.kind != UserPrompt::Question) {
            told.append(request.text);
            return reply;
        }
        MessageBox box(QMessageBox::Question, request.title, messageText(request.text, request.rich),
            QMessageBox::Yes | QMessageBox::No, request.parent);
        QTimer::singleShot(0, this, [&] {
            away = mountPath.apply() && QTest::qWaitFor([this] { return f->saysDisconnected(); }, 20000);
            enabled = box.isEnabled();
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
            // One that took no click is closed for the test to go on.
            if (box.isVisible())
                box.done(QMessageBox::No);
        });
        reply.accepted = box.exec() == QMessageBox::Yes;
        return reply;
    });
    button(QStringLiteral("Uninstall"))->click();
    QVERIFY(away);
    QVERIFY(enabled);
    // The answer would write: it is refused, saying why.
    QTRY_COMPARE(statusBar()->currentMessage(), QStringLiteral("Failed to uninstall Gauges."));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QStringLiteral(
                 "Failed to uninstall Gauges.\nThe transmitter was disconnected or replaced.\n")),
        qPrintable(told.first()));
    QVERIFY(mountPath.restore());
    QCOMPARE(content(QStringLiteral("Apps/gauges.lua")), QByteArray("gauges 2"));
}

// Fault: with "Uninstall Gauges?" open, another transmitter of the same model
// took the first one's place; "Yes" deleted the app from the other one and
// said it had been uninstalled.
void TestAppManager::uninstallAnsweredAfterAnotherTransmitterCame()
{
    QVERIFY(openManager());
    select(QStringLiteral("Gauges"));
    const TargetDisk first = f->wizard->transmitter();
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());
    fixture::DiskChange mountPath(f->disk, QStringLiteral("another transmitter"));
    bool swapped = false;
    f->prompts.queue(true);
    f->prompts.whileAsked = [&](const Prompts::Asked& asked) {
        if (asked.kind != Kind::Question || swapped)
            return;
        // The wizard takes in the other transmitter while the question is open.
        swapped = mountPath.apply() && f->followsAnother(first);
    };
    button(QStringLiteral("Uninstall"))->click();
    f->prompts.whileAsked = nullptr;
    QVERIFY(swapped);
    QTRY_COMPARE(statusBar()->currentMessage(), QStringLiteral("Failed to uninstall Gauges."));
    const QString text = f->prompts.asked.last().text;
    QCOMPARE(f->prompts.asked.last().kind, Kind::Critical);
    QVERIFY2(
        text.startsWith(QStringLiteral("Failed to uninstall Gauges.\nThe transmitter was disconnected or "
                                       "replaced.\nAnother transmitter is connected at ")),
        qPrintable(text));
    // Both transmitters keep the app.
    QCOMPARE(fixture::tree(f->disk.root()), before);
    QCOMPARE(fixture::tree(mountPath.where()), before);
    // The wizard starts again with the other one once the box is answered.
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(TransmitterWizard::IntroPageId), 20000);
    QVERIFY(mountPath.restore());
}

// Fault: after a failed uninstall, the window-modal "Removing: Gauges."
// progress window (its own timer still running) came up over the error box,
// and OK and Escape no longer reached the box.
void TestAppManager::failedUninstallLeavesItsBoxAnswerable()
{
    QVERIFY(openManager());
    select(QStringLiteral("Gauges"));
    auto* progress = f->wizard->findChild<QProgressDialog*>();
    QVERIFY(progress);
    // Shown at once when it is shown at all, rather than after a few seconds.
    progress->setMinimumDuration(0);
    fixture::DiskChange mountPath(f->disk, QStringLiteral("another model"));
    bool progressOverTheBox = false;
    bool answered = false;
    UserPrompt::setHandler([&](const UserPrompt::Request& request) {
        UserPrompt::Reply reply;
        if (request.kind == UserPrompt::Question) {
            reply.accepted = mountPath.apply();
            return reply;
        }
        // The error, as a real box the user answers with Escape.
        MessageBox box(QMessageBox::Critical, request.title, messageText(request.text, request.rich),
            QMessageBox::Ok, request.parent);
        QTimer::singleShot(0, &box, [&] {
            progressOverTheBox = QTest::qWaitFor([&] { return progress->isVisible(); }, 1000);
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            answered = !box.isVisible();
            if (box.isVisible())
                box.done(QMessageBox::Ok);
        });
        box.exec();
        return reply;
    });
    button(QStringLiteral("Uninstall"))->click();
    QTRY_COMPARE(statusBar()->currentMessage(), QStringLiteral("Failed to uninstall Gauges."));
    QVERIFY(!progressOverTheBox);
    QVERIFY(answered);
    QVERIFY(!progress->isVisible());
    QVERIFY(mountPath.restore());
}

void TestAppManager::installedStateReadAgainWhenBack_data()
{
    QTest::addColumn<bool>("installedOnly"); // else the buttons of the selected app
    QTest::newRow("list of the installed apps") << true;
    QTest::newRow("buttons of the selected app") << false;
}

// Fault: once the transmitter was back the manager kept showing what it had
// held before: an app uninstalled meanwhile stayed listed as installed, with
// Uninstall for it.
void TestAppManager::installedStateReadAgainWhenBack()
{
    QFETCH(bool, installedOnly);
    QVERIFY(openManager());
    // Its preview has come: nothing but the transmitter's coming back has the list read again.
    const QModelIndex gauges = view()->model()->index(shownApps().indexOf(QStringLiteral("Gauges")), 0);
    QTRY_VERIFY(!gauges.data(Qt::DecorationRole).value<QIcon>().isNull());
    if (installedOnly)
        box(QStringLiteral("Show only installed"))->setChecked(true);
    select(QStringLiteral("Gauges"));
    QVERIFY(button(QStringLiteral("Uninstall"))->isEnabled());
    fixture::DiskChange mountPath(f->disk, QStringLiteral("emptied"));
    QVERIFY(mountPath.apply());
    QTRY_VERIFY_WITH_TIMEOUT(f->looksDisconnected(), 20000);
    // Uninstalled on the transmitter itself while it was away.
    QVERIFY(QFile::remove(mountPath.where() + QStringLiteral("/Apps/gauges.lua")));
    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->looksDisconnected(), 20000);
    if (installedOnly) {
        QCOMPARE(shownApps(), QStringList());
    } else {
        QVERIFY(button(QStringLiteral("Install"))->isEnabled());
        QVERIFY(!button(QStringLiteral("Uninstall"))->isEnabled());
    }
}

void TestAppManager::catalogueFailureDisablesTheManager()
{
    LocalHttpServer::Response missing;
    missing.status = 404;
    server.set("/files/update-corvex/apps.json", missing);
    f->prompts.queue(true);
    f->open();
    f->openTask(5);
    QTRY_VERIFY(!manager()->isEnabled());
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    QVERIFY(f->prompts.asked.first().text.startsWith(QStringLiteral(
        "An error occurred while downloading Lua-apps list. Try again later.\nError message:\n  ")));
    QVERIFY(f->prompts.asked.first().text.endsWith(
        QStringLiteral("\nUpdate server: %1 (the \"Update-Server\" setting in config.jsn)")
            .arg(QString::fromLatin1(server.url("/")))));
    // Coming back enables it and asks for the catalogue again.
    serveCatalogue();
    f->button(QWizard::BackButton)->click();
    f->openTask(5);
    QVERIFY(manager()->isEnabled());
    QTRY_COMPARE(shownApps(), QStringList({ "Weather", "Gauges" }));
}

void TestAppManager::delegatePaintsTheEntry()
{
    QVERIFY(openManager());
    auto* delegate = static_cast<AppsListDelegate*>(view()->itemDelegate());
    const QModelIndex gauges = view()->model()->index(1, 0);
    const auto paint = [&](bool selected) {
        QStyleOptionViewItem option;
        option.initFrom(view());
        option.widget = view();
        option.font = view()->font();
        option.state |= QStyle::State_Enabled | QStyle::State_Active;
        if (selected)
            option.state |= QStyle::State_Selected;
        const QSize size = delegate->sizeHint(option, gauges);
        option.rect = QRect(QPoint(0, 0), size);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate->paint(&painter, option, gauges);
        painter.end();
        return image;
    };
    // The preview image arrives after the entry was first painted.
    paint(false);
    QTRY_VERIFY(!gauges.data(Qt::DecorationRole).value<QIcon>().isNull());
    const QImage plain = paint(false);
    const QImage selected = paint(true);
    QVERIFY(plain.height() >= 32 && plain.height() < 64);
    QVERIFY(selected.height() >= 64);
    QVERIFY(selected.height() > plain.height());
    // The preview stands in the icon box, centred (a selected entry's is tinted).
    const QRect icon = delegate->iconRect(QStyleOptionViewItem());
    QCOMPARE(QColor(plain.pixel(icon.center().x(), plain.height() / 2)), QColor(Qt::darkGreen));
    // The installed mark at the bottom left: current and outdated differ, none without the app.
    const auto mark = [](const QImage& image) {
        const int side = image.height() / 3;
        return image.copy(0, image.height() - side - 4, side + 6, side + 4);
    };
    const QImage current = mark(paint(true));
    QVERIFY(fixture::write(f->disk.file(QStringLiteral("Apps/gauges.lua")), "gauges 1"));
    const QImage outdated = mark(paint(true));
    QVERIFY(current != outdated);
    QVERIFY(QFile::remove(f->disk.file(QStringLiteral("Apps/gauges.lua"))));
    const QImage none = mark(paint(true));
    QVERIFY(none != current && none != outdated);
}

void TestAppManager::entryIsAsWideAsItsLines_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("plain") << false;
    // "  ZARN Corvex Lumo/ZARN Corvex Pravo" is far wider than "Gauges": the
    // view cut it at the entry's right edge.
    QTest::newRow("selected") << true;
}

// Painted into a rectangle wider than the entry asks for, nothing lands
// beyond the width it asked for.
void TestAppManager::entryIsAsWideAsItsLines()
{
    QFETCH(bool, selected);
    QVERIFY(openManager());
    auto* delegate = static_cast<AppsListDelegate*>(view()->itemDelegate());
    const QModelIndex gauges = view()->model()->index(1, 0);
    QStyleOptionViewItem option;
    option.initFrom(view());
    option.widget = view();
    option.font = view()->font();
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected)
        option.state |= QStyle::State_Selected;
    const QSize size = delegate->sizeHint(option, gauges);
    option.rect = QRect(0, 0, size.width() + 400, size.height());
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    // Neither the text's colour nor the selection's.
    image.fill(Qt::gray);
    QPainter painter(&image);
    delegate->paint(&painter, option, gauges);
    painter.end();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb background = image.pixel(image.width() - 1, y);
        for (int x = size.width(); x < image.width(); ++x)
            drawn += image.pixel(x, y) != background ? 1 : 0;
    }
    QCOMPARE(drawn, 0);
}

void TestAppManager::supportedTransmitters_data()
{
    QTest::addColumn<QVector<int>>("hw");
    QTest::addColumn<QString>("text");
    QTest::newRow("two models, one twice, one unknown")
        << QVector<int>({ 678, 674, 678, 700 }) << QStringLiteral("ZARN Corvex Nivo/ZARN Corvex Pravo");
    QTest::newRow("none named: every model")
        << QVector<int>()
        << QStringLiteral("ZARN Corvex Lumo/ZARN Corvex Nivo/ZARN Corvex Ostra/ZARN Corvex "
                          "Pravo/ZARN Corvex Quenta/ZARN Corvex Sundo");
    QTest::newRow("only unknown") << QVector<int>({ 700 }) << QString();
}

void TestAppManager::supportedTransmitters()
{
    QFETCH(QVector<int>, hw);
    QFETCH(QString, text);
    QCOMPARE(AppsListDelegate::supportedTransmittersText(hw), text);
}

QTEST_MAIN(TestAppManager)
// Fault: an app's name went into the progress dialog's label as rich text: a
// name of an <img> made the dialog 30,000 px wide, read a file of the user's
// disk, or ended the program; long names and clusters of marks held the
// window for seconds. Every line of the catalogue that the manager shows,
// and the reason phrase of a failed download, in each hostile shape, through
// the list, the install with its progress dialog, and the boxes and status
// lines after it. The name also where it comes first in a box's text, which
// a box that guesses the format reads as markup: the Uninstall question and
// the box of a failed install.
void TestAppManager::hostileCatalogueLinesStayText_data()
{
    hostile::addLineRows({ "name", "version", "author", "destination", "reason phrase",
        "name in a failed install", "name to uninstall" });
}

void TestAppManager::hostileCatalogueLinesStayText()
{
    QFETCH(QString, field);
    QFETCH(int, shape);
    hostile::Sweep sweep(f->prompts, shape);
    QVERIFY(sweep.isWatching());
    const QString hostileText = sweep.text;

    QJsonObject weather = app(QStringLiteral("Weather"), { 677 }, { file("Apps/weather.lua", "main 2") });
    if (field == QLatin1String("destination")) {
        weather.insert(QStringLiteral("files"),
            QJsonArray { file("Apps/weather.lua", "main 2"), file("Apps/" + hostileText, "x") });
    } else if (field == QLatin1String("reason phrase")) {
        LocalHttpServer::Response refused;
        refused.status = 500;
        refused.reasonPhrase = hostileText.toUtf8();
        server.set("/files/Apps/weather.lua", refused);
    } else if (field.startsWith(QLatin1String("name"))) {
        weather.insert(QStringLiteral("name"), QJsonObject { { "en", hostileText } });
        if (field == QLatin1String("name in a failed install")) {
            LocalHttpServer::Response refused;
            refused.status = 500;
            server.set("/files/Apps/weather.lua", refused);
        }
    } else {
        weather.insert(field, hostileText);
    }
    server.set("/files/update-corvex/apps.json",
        QJsonDocument(QJsonObject { { "applications", QJsonArray { weather } } }).toJson());

    const bool uninstall = field == QLatin1String("name to uninstall");
    if (uninstall)
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("Apps/weather.lua")), "main 2"));

    f->open();
    const ProgramWatch watch;
    QVERIFY(openManager());
    view()->setCurrentIndex(view()->model()->index(0, 0));
    manager()->repaint();
    if (uninstall)
        f->prompts.queue(true);
    button(uninstall ? QStringLiteral("Uninstall") : QStringLiteral("Install"))->click();
    sweep.look();
    QTRY_VERIFY_WITH_TIMEOUT(statusBar()->currentMessage().contains(QLatin1String("install")), 60000);
    manager()->repaint();
    sweep.look();

    QVERIFY2(!sweep.fileOpened(), "a window read the file a server's line names");
    QVERIFY2(sweep.past.isEmpty(), qPrintable(sweep.past.join(QLatin1String(", "))));
    QVERIFY2(watch.longestPauseMs() < ProgramWatch::MaxPauseMs, qPrintable(watch.describe()));
    if (uninstall)
        QCOMPARE(f->prompts.asked.first().kind, Kind::Question);
    // What went wrong is said, and every line of it short.
    if (field == QLatin1String("destination") || field == QLatin1String("reason phrase")
        || field == QLatin1String("name in a failed install")) {
        QVERIFY(!f->prompts.asked.isEmpty());
        QVERIFY(f->prompts.asked.last().text.size() < 4000);
    }
    QVERIFY(statusBar()->currentMessage().size() < 1000);
}

void TestAppManager::namesTheDiskCannotHoldRefused_data()
{
    hostile::addLineRows({ "folder of a file" }, hostile::diskNames);
}

// Fault: a destination whose names the transmitter's disk cannot hold was
// taken from the catalogue and failed on the disk, or was written on the
// Linux disk standing in for the transmitter's. The app is refused as it is
// read, with the reason, and nothing of it is fetched or written.
void TestAppManager::namesTheDiskCannotHoldRefused()
{
    QFETCH(int, shape);
    hostile::Sweep sweep(f->prompts, shape, hostile::diskNames);
    QVERIFY(sweep.isWatching());
    const QJsonArray apps { app("Weather", { 677 },
        { file("Apps/weather.lua", "main 2"), file("Apps/" + sweep.text + "/new.lua", "new") }) };
    server.set(
        "/files/update-corvex/apps.json", QJsonDocument(QJsonObject { { "applications", apps } }).toJson());
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());
    QVERIFY(openManager());
    select(QStringLiteral("Weather"));
    manager()->repaint();
    server.requests.clear();
    f->prompts.queue(true);
    button(QStringLiteral("Install"))->click();
    QTRY_COMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    const QString told = f->prompts.asked.first().shown();
    const QString reason = shape == 0
        ? QStringLiteral(
            "a destination that the transmitter's disk cannot hold: a name in it holds one of the "
            "characters < > \" : \\ | ? *, which the disk does not take")
        : shape == 1
        ? QStringLiteral("no usable destination on the transmitter's disk for its file \"new.lua\"")
        : QStringLiteral("a destination that the transmitter's disk cannot hold: a name in it is longer than "
                         "255 bytes in UTF-8");
    QVERIFY2(told.startsWith(
                 QStringLiteral("Failed to install Weather.\nThe app \"Weather\" cannot be installed: ")),
        qPrintable(told));
    QVERIFY2(told.contains(reason), qPrintable(told));
    QVERIFY(told.size() < 1000);
    // None of the app's files; its page is shown again as the list learns the outcome.
    QList<QByteArray> fetched = server.requests;
    fetched.removeAll("/files/update-corvex/apps/weather.html");
    QCOMPARE(fetched, QList<QByteArray>());
    QCOMPARE(fixture::tree(f->disk.root()), before);
    manager()->repaint();
    sweep.look();
    QVERIFY2(!sweep.fileOpened(), "a window read the file a server's line names");
    QVERIFY2(sweep.past.isEmpty(), qPrintable(sweep.past.join(QLatin1String(", "))));
}

#include "tst_appmanager.moc"
