/*
 * Takes the wizard's update task from the check page to the finish page against a local HTTP
 * server that plays the update server. Before each test or data row, init() builds a fresh
 * fixture, points the configuration at the server, publishes default catalogues and writes two old
 * files to the disk. A test that needs other catalogues replaces them before it opens the task.
 * The helpers build on each other: chooseUpdate() reaches a chosen update, skipToOverview() goes
 * on past the backup, and refusedOn() presses on from either page and expects one refusal. Results
 * are read from widgets, recorded prompts and the disk.
 */
#include "core/AppConfig.h"
#include "tests/framework/HostileLines.h"
#include "tests/online/DamagedFileEntries.h"
#include "tests/online/InstalledTextReader.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/online/ProgramWatch.h"
#include "tests/wizard/WizardFixture.h"
#include "wizard/WorkerProgressPage.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

using Kind = UserPrompt::Kind;

namespace {

// These must equal the ids under which the wizard registers its pages: QWizard::page() gives null
// for an unknown id, and the helpers below use its result unchecked. QCOMPARE wants both sides of
// one type, which is why the tests compare currentId() with int(Progress) and the like.
enum PageId
{
    Intro = 50,
    Check = 51,
    Prompt = 52,
    BackupSelection = 53,
    BackupInformation = 54,
    BackupProgress = 55,
    Overview = 56,
    Progress = 57,
    Finish = 58
};

} // namespace

class TestUpdatePages : public QObject
{
    Q_OBJECT

    // The readers of the pages and texts, as the program's services have one.
    InstalledTextReader reader;
    // One server runs for all tests, while the fixture is replaced for each row. What a test sets
    // on a path stays until something sets that path again, and serveCatalogues() does so for the
    // default paths before every row.
    LocalHttpServer server;
    // Made in init() and dropped in cleanup(), so a disk that one row changed or a wizard it left
    // open does not reach the next row.
    std::unique_ptr<WizardFixture> f;

    // A catalogue File object whose content the server serves.
    QJsonObject file(const QString& destination, const QByteArray& content, const QString& flags,
        const QString& description = QString())
    {
        // The path follows from the destination alone, so a second call for the same destination
        // replaces the content served before. After "radio 2" and then "radio 3" for
        // Config/radio.bin the server holds "radio 3", while the first object keeps the hash of
        // "radio 2".
        const QByteArray path = "/files/" + destination.toUtf8();
        server.set(path, content);
        // Hash and size are computed from the content, so the entry is consistent until a test
        // alters it. There is no idUpdate here: callers add it to the files of a firmware update,
        // while the files listed inside an app go without it.
        return { { "url", QString::fromLatin1(server.url(path)) }, { "hash", fixture::sha1(content) },
            { "size", content.size() }, { "destination", destination }, { "flags", flags },
            { "description", description } };
    }
    void serve(const QByteArray& name, const QJsonObject& document)
    {
        // The name is relative to the catalogue folder, the same folder against which an update's
        // description page is resolved.
        server.set("/files/update-corvex/" + name, QJsonDocument(document).toJson());
    }
    // Update 7 for the Lumo: one file of each kind; the installed app Tool
    // and an app that is not installed.
    void serveCatalogues()
    {
        // The flags decide what the overview offers. With the fixture's disk, forceRewrite is
        // checked and locked, standard is checked, optional is offered only where the disk already
        // has the file, and downloadOnly is offered unchecked. The two absent files are there to
        // be left out.
        QJsonArray files;
        for (QJsonObject entry : { file("Config/radio.bin", "radio 2", "forceRewrite"),
                 file("Model/new.bin", "new model", "standard", "A new model"),
                 file("Model/glider.bin", "glider 2", "optional"),
                 file("Img/absent.png", "absent", "optional"),
                 file("Export/readme.txt", "read me", "downloadOnly"),
                 file("Config/absent.bin", "absent", "optionalUnchecked") }) {
            // The loop takes each entry by value because the elements of an initializer list are
            // const and could not be given the id. The 7 ties the file to the update whose id is 7
            // below.
            entry.insert(QStringLiteral("idUpdate"), 7);
            files.append(entry);
        }
        // The hw field may be a list, as here, or a single number, as in other tests. 677 alone is
        // enough for the fixture's transmitter to be offered the update.
        const QJsonObject lumo { { "hw", QJsonArray { 676, 677 } }, { "id", 7 }, { "update", "4.30" },
            { "releaseDate", "2024-02-03T04:05:06" }, { "name", QJsonObject { { "en", "Firmware 4.30" } } },
            { "description", QJsonObject { { "en", "pages/u7.html" } } } };
        // Meant for another model, so the check page has something to filter out: two updates are
        // served and one may be listed.
        const QJsonObject nivo { { "hw", 674 }, { "id", 8 }, { "update", "1.0" },
            { "releaseDate", "2024-02-03T04:05:06" }, { "name", QJsonObject { { "en", "Nivo only" } } } };
        serve("update.json", { { "general", QJsonArray { lumo, nivo } }, { "files", files } });

        // Builds an app with a single file. The file entry sits inside the app object, which is
        // what ties the two together.
        const auto app = [this](const QString& name, const QString& destination, const QByteArray& content) {
            return QJsonObject { { "name", QJsonObject { { "en", name } } }, { "version", "2" },
                { "author", "A" }, { "releaseDate", "2024-01-01T00:00:00" },
                { "files", QJsonArray { file(destination, content, "standard") } } };
        };
        // Of the two apps only Tool has its file on the disk, written by init(), so only Tool may
        // show up in the overview.
        serve("apps.json",
            { { "applications",
                QJsonArray {
                    app("Tool", "Apps/tool.lua", "tool 2"), app("Other", "Apps/other.lua", "other") } } });
        // The update's description field says "pages/u7.html", so the page has to lie under the
        // catalogue folder at that relative path, with an HTML type for the viewer.
        LocalHttpServer::Response page;
        page.body = "<html><body><h1>Firmware 4.30</h1></body></html>";
        page.contentType = "text/html";
        server.set("/files/update-corvex/pages/u7.html", page);
    }

    // These accessors search the page again on each call and return the first child of the type.
    // They can be used only while the wizard is open.
    QListWidget* updatesList() const { return f->wizard->page(Check)->findChild<QListWidget*>(); }
    QTreeWidget* tree() const { return f->wizard->page(Overview)->findChild<QTreeWidget*>(); }
    QComboBox* typeBox() const { return f->wizard->page(Overview)->findChild<QComboBox*>(); }
    // The wizard has a single CustomButton1 for all its pages, so its visibility tells whether the
    // current page offers to skip the backup.
    QAbstractButton* skipButton() const { return f->wizard->button(QWizard::CustomButton1); }
    // The item at a path of texts, such as "Model/new.bin".
    QTreeWidgetItem* item(const QString& path) const
    {
        // Walks down one level for each part of the path: "Model/new.bin" finds Model under the
        // invisible root, then new.bin under Model. A part that is not found gives null, which
        // some tests expect; the others dereference the result, so their path must exist.
        QTreeWidgetItem* current = tree()->invisibleRootItem();
        for (const QString& name : path.split(QLatin1Char('/'))) {
            QTreeWidgetItem* next = nullptr;
            // Stops at the first child with the text, so of two siblings with the same name the
            // upper one is returned.
            for (int i = 0; i < current->childCount() && !next; ++i) {
                if (current->child(i)->text(0) == name)
                    next = current->child(i);
            }
            if (!next)
                return nullptr;
            current = next;
        }
        return current;
    }
    QStringList checked() const
    {
        QStringList paths;
        // The paths are turned back into items by item(), which splits at each slash, so no name
        // in the tree may hold a slash itself.
        for (const QString& path : WizardFixture::treeTexts(tree()->invisibleRootItem())) {
            QTreeWidgetItem* found = item(path);
            // Folders are left out by their child count, though they carry a check state too. An
            // app is a leaf, so it is listed as "Apps/Tool" and not by its files.
            if (found->childCount() == 0 && found->checkState(0) == Qt::Checked)
                paths.append(path);
        }
        return paths;
    }

    // Opens the task and chooses the update on the check page.
    bool chooseUpdate()
    {
        // A test may have called open() already, as the one on hostile lines does, and still use
        // this helper.
        f->openOnce();
        f->openTask(4);
        f->wizard->next();
        // The list becomes visible once the catalogue has arrived and holds an update for this
        // transmitter, hence the wait. With no such update it stays hidden and the helper returns
        // false after ten seconds.
        if (f->wizard->currentId() != Check
            || !QTest::qWaitFor([this] { return updatesList()->isVisible(); }, 10000))
            return false;
        // Next depends on a selected row, so the result also tells whether the page took the
        // choice.
        updatesList()->setCurrentRow(0);
        return f->usable(QWizard::NextButton);
    }
    bool skipToOverview()
    {
        if (!chooseUpdate())
            return false;
        // From the check page the wizard goes to the backup prompt. The skip button there jumps
        // over the three backup pages straight to the overview, within the click itself, so the
        // page id can be read at once.
        f->wizard->next();
        if (f->wizard->currentId() != Prompt || !skipButton()->isVisible())
            return false;
        skipButton()->click();
        return f->wizard->currentId() == Overview;
    }

    // Goes to the page and on from it, where the refusal is told and the
    // wizard stays.
    void refusedOn(int refusingPage, const QString& refusal)
    {
        // A QVERIFY that fails in here leaves only this function. Callers therefore have to ask
        // QTest::currentTestFailed() before they go on, or they would work with a wizard that is
        // not on the expected page.
        if (refusingPage == Check)
            QVERIFY(chooseUpdate());
        else
            QVERIFY(skipToOverview());
        // The answer is queued before next(), because the refusal is asked while next() is still
        // running.
        f->prompts.queue(true);
        f->wizard->next();
        QCOMPARE(f->wizard->currentId(), refusingPage);
        // Exactly one box: the same refusal must not be told twice or be followed by a second
        // message.
        QCOMPARE(f->prompts.asked.size(), 1);
        QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
        QCOMPARE(f->prompts.asked.first().shown(), refusal);
    }

private slots:
    // Runs once, before the first init(), which already needs the server's address for the
    // configuration and for the urls in the catalogues.
    void initTestCase() { QVERIFY(server.listen()); }
    void init()
    {
        f = std::make_unique<WizardFixture>();
        QVERIFY(f->library.opened);
        // AppConfig is one object for the whole process, so it is set again for each row, and
        // before the wizard is opened.
        AppConfig::instance().updateServer = QString::fromLatin1(server.url("/"));
        serveCatalogues();
        // This file is what makes the app Tool count as installed. Its old content, like that of
        // radio.bin, lets a test tell an updated file from an untouched one.
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("Apps/tool.lua")), "tool 1"));
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("Config/radio.bin")), "radio 1"));
    }
    // Qt Test calls this after a failed row as well, so the wizard is gone before the next init()
    // changes the catalogues.
    void cleanup() { f.reset(); }

    void checkPageListsTheTransmittersUpdates();
    void fullUpdate();
    void overviewTree();
    void updateTypes();
    void backReturnsToThePrompt_data();
    void backReturnsToThePrompt();
    void promptBreaksOnlyBetweenParagraphs();
    void nothingSelected();
    void damagedFileEntryRefusesTheWhole_data();
    void damagedFileEntryRefusesTheWhole();
    void catalogueFormsRefuseTheWhole_data();
    void catalogueFormsRefuseTheWhole();
    void catalogueFailureClosesTheWizard();
    void noUpdatesForThisTransmitter();
    void diskGoneDuringUpdate_data();
    void diskGoneDuringUpdate();
    void diskGoneAfterTheLastFile_data();
    void diskGoneAfterTheLastFile();
    void overviewReadAgainWhenBack();
    void hostileCatalogueLinesStayText_data();
    void hostileCatalogueLinesStayText();
    void namesTheDiskCannotHoldRefused_data();
    void namesTheDiskCannotHoldRefused();
};

void TestUpdatePages::checkPageListsTheTransmittersUpdates()
{
    QVERIFY(chooseUpdate());
    // The model and version are those of the fixture's transmitter; its 4.23 is lower than the
    // 4.30 on offer.
    QVERIFY(WizardFixture::shows(f->wizard->page(Check),
        QStringLiteral("<h3>Detected device</h3><div style=\"margin-left:1em;\"><b>Model</b>: ZARN Corvex "
                       "Lumo<br><b>Version</b>: 4.23</div>")));
    QVERIFY(WizardFixture::shows(f->wizard->page(Check), QStringLiteral("Updates found:")));
    QCOMPARE(updatesList()->count(), 1);
    // The English text of the name object is what the list shows.
    QCOMPARE(updatesList()->item(0)->text(), QStringLiteral("Firmware 4.30"));
    auto* viewer = f->wizard->page(Check)->findChild<QTextBrowser*>();
    // The relative "pages/u7.html" from the catalogue has become a full address below the
    // catalogue folder.
    QCOMPARE(viewer->source(), QUrl(QString::fromLatin1(server.url("/files/update-corvex/pages/u7.html"))));
    // The page is fetched over HTTP after the row is chosen, so its text may come later than its
    // address.
    QTRY_VERIFY(viewer->toPlainText().contains(QLatin1String("Firmware 4.30")));
    // Taking the selection away must disable Next again, or the user could go on without an
    // update.
    updatesList()->clearSelection();
    QVERIFY(!f->usable(QWizard::NextButton));
}

void TestUpdatePages::fullUpdate()
{
    QVERIFY(skipToOverview());
    // The overview is a commit page, so the wizard shows its Commit button there in place of Next,
    // with a text of its own.
    QCOMPARE(f->button(QWizard::CommitButton)->text(), QStringLiteral("Update"));
    const QByteArray glider = "glider 2";
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Progress));
    auto* log = f->wizard->page(Progress)->findChild<QPlainTextEdit*>();
    // The update runs in a worker, and its last log line is the sign that it is done.
    QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().endsWith(QLatin1String("Update finished.")), 20000);
    // The page stays for the user to read the log.
    QCOMPARE(f->wizard->currentId(), int(Progress));
    // Once everything is installed there is nothing left to cancel.
    QVERIFY(!f->button(QWizard::CancelButton)->isEnabled());
    QCOMPARE(f->prompts.asked.size(), 0);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Config/radio.bin"))), QByteArray("radio 2"));
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Model/new.bin"))), QByteArray("new model"));
    // An optional file that was on the disk already is replaced like the standard ones.
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Model/glider.bin"))), glider);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Apps/tool.lua"))), QByteArray("tool 2"));
    // Neither the unchecked file nor the absent optional ones, nor the app that was not installed.
    for (const char* absent :
        { "Export/readme.txt", "Img/absent.png", "Config/absent.bin", "Apps/other.lua" })
        QVERIFY2(!QFileInfo::exists(f->disk.file(QLatin1String(absent))), absent);
    // Only now, at the user's own step, does the wizard leave the log.
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Finish));
    QVERIFY(WizardFixture::shows(f->wizard->currentPage(),
        QStringLiteral(
            "The update files have been successfully installed to the transmitter. Please disconnect it "
            "from your PC and reboot.")));
}

void TestUpdatePages::overviewTree()
{
    QVERIFY(skipToOverview());
    // Folders first; absent optional files and their folders are not offered.
    QCOMPARE(WizardFixture::treeTexts(tree()->invisibleRootItem()),
        QStringList({ "Apps", "Apps/Tool", "Config", "Config/radio.bin", "Export", "Export/readme.txt",
            "Model", "Model/glider.bin", "Model/new.bin" }));
    // The readme is offered but not checked, as its flag is downloadOnly.
    QCOMPARE(
        checked(), QStringList({ "Apps/Tool", "Config/radio.bin", "Model/glider.bin", "Model/new.bin" }));
    // A forced file can't be unchecked. Its item is disabled against clicks, but setCheckState()
    // from code ignores that flag, so the page itself has to put the check back.
    QTreeWidgetItem* radio = item(QStringLiteral("Config/radio.bin"));
    QVERIFY(!radio->flags().testFlag(Qt::ItemIsEnabled));
    radio->setCheckState(0, Qt::Unchecked);
    QCOMPARE(radio->checkState(0), Qt::Checked);
    // A folder's state follows its children: both files in Model are checked, and the single one
    // in Export is not.
    QCOMPARE(item(QStringLiteral("Model"))->checkState(0), Qt::Checked);
    QCOMPARE(item(QStringLiteral("Export"))->checkState(0), Qt::Unchecked);
    // An app's row shows the size of its files; Tool has one, and "tool 2" is six bytes long.
    QCOMPARE(item(QStringLiteral("Apps/Tool"))->text(1), QStringLiteral("6 B"));
    // Making a row the current one is what shows the file's description beside the tree.
    tree()->setCurrentItem(item(QStringLiteral("Model/new.bin")));
    QCOMPARE(
        f->wizard->page(Overview)->findChild<QTextEdit*>()->toPlainText(), QStringLiteral("A new model"));
}

void TestUpdatePages::updateTypes()
{
    QVERIFY(skipToOverview());
    QCOMPARE(typeBox()->currentText(), QStringLiteral("Standard"));
    typeBox()->setCurrentText(QStringLiteral("Restore default"));
    // Compared with Standard, this type adds Export/readme.txt, the one offered file that Standard
    // leaves out.
    QCOMPARE(checked(),
        QStringList(
            { "Apps/Tool", "Config/radio.bin", "Export/readme.txt", "Model/glider.bin", "Model/new.bin" }));
    // The page has just changed check states itself. Had it taken those changes for the user's,
    // the box would now read Custom.
    QCOMPARE(typeBox()->currentText(), QStringLiteral("Restore default"));
    typeBox()->setCurrentText(QStringLiteral("Standard"));
    QCOMPARE(
        checked(), QStringList({ "Apps/Tool", "Config/radio.bin", "Model/glider.bin", "Model/new.bin" }));
    // The user's own change makes it Custom; Custom changes nothing.
    item(QStringLiteral("Model"))->setCheckState(0, Qt::Unchecked);
    QCOMPARE(typeBox()->currentText(), QStringLiteral("Custom"));
    // Unchecking the folder unchecks both files in it, and the switch to Custom leaves the
    // remaining choices as they were.
    QCOMPARE(checked(), QStringList({ "Apps/Tool", "Config/radio.bin" }));
}

void TestUpdatePages::backReturnsToThePrompt_data()
{
    // Back has to lead to the same page whether the backup was skipped or made, since the pages
    // visited in between differ.
    QTest::addColumn<bool>("backUp");
    QTest::newRow("backup skipped") << false;
    QTest::newRow("after a backup") << true;
}

void TestUpdatePages::backReturnsToThePrompt()
{
    QFETCH(bool, backUp);
    // The long way: the first next() opens the prompt, the second accepts the backup and opens the
    // selection page.
    if (backUp) {
        QVERIFY(chooseUpdate());
        f->wizard->next();
        f->wizard->next();
        QCOMPARE(f->wizard->currentId(), int(BackupSelection));
        QVERIFY(!skipButton()->isVisible());
        // The selection page becomes complete only after a while, and next() does nothing on an
        // incomplete page.
        QVERIFY(QTest::qWaitFor([this] { return f->wizard->currentPage()->isComplete(); }, 10000));
        f->wizard->next();
        QCOMPARE(f->wizard->currentId(), int(BackupInformation));
        f->wizard->next();
        // No step is taken here from the backup's progress page: when the backup is done, the
        // wizard moves on to the overview by itself.
        QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Overview), 20000);
        // Shows that a backup was really stored and that the wizard did not just pass the pages.
        QCOMPARE(f->library.count(QStringLiteral("backups")), 1);
    } else {
        QVERIFY(skipToOverview());
    }
    QVERIFY(f->usable(QWizard::BackButton));
    // After a backup, the plain order of visited pages would lead back into the backup pages. Both
    // rows must end at the prompt.
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(Prompt));
    // The button was hidden on the pages in between, so it has to be shown and labelled anew when
    // the prompt is entered from behind.
    QVERIFY(skipButton()->isVisible());
    QCOMPARE(skipButton()->text(), QStringLiteral("Skip the backup"));
    // Back again leaves the prompt: the button goes with it.
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(Check));
    QVERIFY(!skipButton()->isVisible());
}

// The prompt once broke its second sentence after "your settings", whatever
// the width of the wizard.
void TestUpdatePages::promptBreaksOnlyBetweenParagraphs()
{
    QVERIFY(chooseUpdate());
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Prompt));
    // The only line breaks in the expected text are the two between the paragraphs; all other
    // wrapping is left to the label's width.
    QVERIFY(WizardFixture::shows(f->wizard->currentPage(),
        QStringLiteral(
            "Your transmitter settings will be backed up in the next step.\n\nWe strongly recommend "
            "you to perform this step. However, if you have already backed up your settings or just "
            "don't want to do the backup you can skip directly to the updater.")));
}

void TestUpdatePages::nothingSelected()
{
    // Possible only for an update without forced files.
    QJsonObject only = file("Model/new.bin", "new model", "standard");
    only.insert(QStringLiteral("idUpdate"), 7);
    const QJsonObject lumo { { "hw", 677 }, { "id", 7 }, { "update", "4.30" },
        { "releaseDate", "2024-02-03T04:05:06" }, { "name", QJsonObject { { "en", "Firmware 4.30" } } } };
    // Replaces the default update.json only. The app catalogue from init() is still served, so
    // Tool is listed and must be unchecked too.
    serve("update.json", { { "general", QJsonArray { lumo } }, { "files", QJsonArray { only } } });
    QVERIFY(skipToOverview());
    // Unchecking the two top folders clears every leaf. With a forced file in the tree this could
    // not be reached, as its check would come back.
    for (const char* name : { "Apps", "Model" })
        item(QLatin1String(name))->setCheckState(0, Qt::Unchecked);
    f->prompts.queue(true);
    f->wizard->next();
    // The refusal comes before the commit, so the wizard is still on the overview and both its
    // buttons work.
    QCOMPARE(f->wizard->currentId(), int(Overview));
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().title, QStringLiteral("Nothing selected"));
    QCOMPARE(f->prompts.asked.first().text,
        QStringLiteral("Nothing was selected for the update. Please select at least one item."));
    QVERIFY(f->usable(QWizard::BackButton) && f->usable(QWizard::CommitButton));
}

void TestUpdatePages::damagedFileEntryRefusesTheWhole_data()
{
    QTest::addColumn<QString>("destination"); // of the damaged entry
    QTest::addColumn<QVariantMap>("damage");
    QTest::addColumn<int>("refusingPage");
    QTest::addColumn<QString>("refusal");

    // The %1 takes the reason from each row, so the expected box is compared as a whole sentence.
    const QString update = QStringLiteral("The update \"Firmware 4.30\" cannot be installed: %1.");
    // Regression: the update "finished" without its firmware file.
    for (const DamagedFileEntry& entry : DamagedFileEntry::of("Config/radio.bin", "radio.bin", 1)) {
        QTest::addRow("firmware file, %s", entry.tag)
            << "Config/radio.bin" << entry.damage << int(Check) << update.arg(entry.reason);
    }
    // A SHA-1 digest has 40 hexadecimal digits and this one has 39. The file is optional, yet the
    // update is refused as a whole, and already on the check page.
    QTest::newRow("optional file, digest short")
        << "Model/glider.bin" << QVariantMap { { "hash", QString(39, QLatin1Char('a')) } } << int(Check)
        << update.arg(
               QStringLiteral("the update server gives no checksum for its file \"Model/glider.bin\", so "
                              "the file could not be verified"));
    // The installed app's second file: the app is updated whole or not at all.
    const QString app = QStringLiteral("The app \"Tool\" cannot be installed: %1.");
    // Damage in an app shows on the overview and not on the check page, because it concerns the
    // app and not the chosen firmware.
    for (const DamagedFileEntry& entry : DamagedFileEntry::of("Apps/Tool/icon.png", "icon.png", 2)) {
        // As a QByteArray the tag is compared by content; comparing plain char pointers with ==
        // would compare addresses.
        const QByteArray tag = entry.tag;
        // The tags must match those of DamagedFileEntry letter for letter. One that is renamed
        // there drops its row here without any failure.
        if (tag == "ftp url" || tag == "climbing destination" || tag == "size of 4 GiB"
            || tag == "neither destination nor url" || tag == "digest not hexadecimal")
            QTest::addRow("app file, %s", entry.tag)
                << "Apps/Tool/icon.png" << entry.damage << int(Overview) << app.arg(entry.reason);
    }
}

void TestUpdatePages::damagedFileEntryRefusesTheWhole()
{
    QFETCH(QString, destination);
    QFETCH(QVariantMap, damage);
    QFETCH(int, refusingPage);
    QFETCH(QString, refusal);

    // Changes only the entry with the row's destination and passes the others through. The
    // firmware and app lists can both go through it, and just one file in the two catalogues ends
    // up damaged.
    const auto damaged = [&](const QJsonObject& entry) {
        if (entry.value(QStringLiteral("destination")).toString() != destination)
            return entry;
        return DamagedFileEntry::apply(entry, damage);
    };
    QJsonArray files;
    for (const QJsonObject& entry :
        { file("Config/radio.bin", "radio 2", "forceRewrite"), file("Model/new.bin", "new model", "standard"),
            file("Model/glider.bin", "glider 2", "optional") }) {
        // The id is added after the damage, so the entry still belongs to update 7 and is refused
        // for the damage alone.
        QJsonObject numbered = damaged(entry);
        numbered.insert(QStringLiteral("idUpdate"), 7);
        files.append(numbered);
    }
    const QJsonObject lumo { { "hw", 677 }, { "id", 7 }, { "update", "4.30" },
        { "releaseDate", "2024-02-03T04:05:06" }, { "name", QJsonObject { { "en", "Firmware 4.30" } } } };
    serve("update.json", { { "general", QJsonArray { lumo } }, { "files", files } });
    const QJsonObject tool { { "name", QJsonObject { { "en", "Tool" } } }, { "version", "2" },
        { "author", "A" }, { "releaseDate", "2024-01-01T00:00:00" },
        { "files",
            QJsonArray { file("Apps/tool.lua", "tool 2", "standard"),
                damaged(file("Apps/Tool/icon.png", "icon 2", "standard")) } } };
    serve("apps.json", { { "applications", QJsonArray { tool } } });
    // Gives the optional file an old copy with known content, which the comparison of the disk
    // then covers.
    QVERIFY(fixture::write(f->disk.file(QStringLiteral("Model/glider.bin")), "glider 1"));
    // Taken after the last write of the test itself, so any difference later comes from the
    // wizard.
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());

    refusedOn(refusingPage, refusal);
    // refusedOn() can fail and still return here, and the steps below need the wizard on the
    // refusing page.
    if (QTest::currentTestFailed())
        return;
    // Not even the sound files listed before the damaged one may have been written.
    QCOMPARE(fixture::tree(f->disk.root()), before);
    // A damaged firmware entry leaves no way on, whereas a damaged app can be unchecked on the
    // overview.
    if (refusingPage == Check)
        return;
    // Without the app the firmware's files go on.
    item(QStringLiteral("Apps"))->setCheckState(0, Qt::Unchecked);
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Progress));
    auto* log = f->wizard->page(Progress)->findChild<QPlainTextEdit*>();
    QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().endsWith(QLatin1String("Update finished.")), 20000);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Config/radio.bin"))), QByteArray("radio 2"));
    // The app's first file was in order, yet it stays at "tool 1": without its second file the app
    // is not touched at all.
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Apps/tool.lua"))), QByteArray("tool 1"));
    QVERIFY(!QFileInfo::exists(f->disk.file(QStringLiteral("Apps/Tool/icon.png"))));
}

// Regression: a firmware entry whose update ids were a text or missing was
// left out and the update "finished" without it; of two entries for one
// destination one was installed; an update without files was offered and
// ended with "Nothing was selected for the update."
void TestUpdatePages::catalogueFormsRefuseTheWhole_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("refusingPage");
    QTest::addColumn<QString>("refusal");
    const QString update = QStringLiteral("The update \"Firmware 4.30\" cannot be installed: %1.");
    const QString noOwner = update.arg(QStringLiteral(
        "the update server does not say which update its file \"Config/radio.bin\" belongs to"));
    // Both forms leave the file without a readable owner, the text "7" as much as no id at all,
    // and so share one refusal.
    QTest::newRow("firmware's update ids a text") << "ids a text" << int(Check) << noOwner;
    QTest::newRow("firmware's update ids missing") << "ids missing" << int(Check) << noOwner;
    QTest::newRow("two entries for the firmware's destination")
        << "destination twice" << int(Check)
        << update.arg(QStringLiteral(
               "the update server gives more than one entry for its file \"Config/radio.bin\""));
    // An object in place of the list, an empty list and no list all come to the same: there is
    // nothing to install.
    const QString none = update.arg(QStringLiteral("the update server gives no file for it"));
    QTest::newRow("files an object") << "files an object" << int(Check) << none;
    QTest::newRow("files empty") << "files empty" << int(Check) << none;
    QTest::newRow("files missing") << "files missing" << int(Check) << none;
    // Two entries for one file inside an app are refused like those of the firmware, but only on
    // the overview, where the app is named.
    QTest::newRow("two entries for one destination of an app")
        << "app destination twice" << int(Overview)
        << QStringLiteral(
               "The app \"Tool\" cannot be installed: the update server gives more than one entry for "
               "its file \"Apps/tool.lua\".");
}

void TestUpdatePages::catalogueFormsRefuseTheWhole()
{
    QFETCH(QString, form);
    QFETCH(int, refusingPage);
    QFETCH(QString, refusal);

    QJsonObject radio = file("Config/radio.bin", "radio 2", "forceRewrite");
    // The text form gets "7", the missing form gets nothing, and every other form the number 7, so
    // that those are refused for their own reason.
    if (form == QLatin1String("ids a text"))
        radio.insert(QStringLiteral("idUpdate"), QStringLiteral("7"));
    else if (form != QLatin1String("ids missing"))
        radio.insert(QStringLiteral("idUpdate"), 7);
    QJsonObject model = file("Model/new.bin", "new model", "standard");
    model.insert(QStringLiteral("idUpdate"), 7);
    QJsonArray entries { radio, model };
    // The second entry has valid ids and its own content. The wizard has no ground to prefer
    // either one, so it has to refuse both.
    if (form == QLatin1String("destination twice")) {
        QJsonObject again = file("Config/radio.bin", "radio 3", "standard");
        again.insert(QStringLiteral("idUpdate"), 7);
        entries.append(again);
    }
    const QJsonObject lumo { { "hw", 677 }, { "id", 7 }, { "update", "4.30" },
        { "releaseDate", "2024-02-03T04:05:06" }, { "name", QJsonObject { { "en", "Firmware 4.30" } } } };
    QJsonObject catalogue { { "general", QJsonArray { lumo } } };
    // Three forms replace or omit the list, and each other form gets the entries built above. For
    // "files missing" no branch applies and the key stays out.
    if (form == QLatin1String("files an object"))
        catalogue.insert(QStringLiteral("files"), radio);
    else if (form == QLatin1String("files empty"))
        catalogue.insert(QStringLiteral("files"), QJsonArray());
    else if (form != QLatin1String("files missing"))
        catalogue.insert(QStringLiteral("files"), entries);
    serve("update.json", catalogue);
    QJsonArray toolFiles { file("Apps/tool.lua", "tool 2", "standard") };
    if (form == QLatin1String("app destination twice"))
        toolFiles.append(file("Apps/tool.lua", "tool 3", "standard"));
    const QJsonObject tool { { "name", QJsonObject { { "en", "Tool" } } }, { "version", "2" },
        { "author", "A" }, { "releaseDate", "2024-01-01T00:00:00" }, { "files", toolFiles } };
    serve("apps.json", { { "applications", QJsonArray { tool } } });
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());

    refusedOn(refusingPage, refusal);
    if (QTest::currentTestFailed())
        return;
    // The refusal comes before any write, so the disk is the same file for file.
    QCOMPARE(fixture::tree(f->disk.root()), before);
}

void TestUpdatePages::catalogueFailureClosesTheWizard()
{
    // Replaces the update list with a 404 answer; init() publishes the normal list again for the
    // next test.
    LocalHttpServer::Response missing;
    missing.status = 404;
    server.set("/files/update-corvex/update.json", missing);
    f->open();
    f->openTask(4);
    // chooseUpdate() is no use here, as the list never appears. The error box is answered from the
    // queue, which must be filled before the page starts its download.
    f->prompts.queue(true);
    f->wizard->next();
    // The guarded pointer turns null when the wizard is deleted, which happens after the box is
    // closed and not within next().
    QTRY_VERIFY(f->wizard.isNull());
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    // Only the start and the end of the text are compared. Between them stands the network error's
    // own wording, which is not fixed here.
    QVERIFY(f->prompts.asked.first().text.startsWith(QStringLiteral(
        "There was an error during downloading the updates list. Try again later.\nError message:\n  ")));
    QVERIFY(f->prompts.asked.first().text.endsWith(
        QStringLiteral("\nUpdate server: %1 (the \"Update-Server\" setting in config.jsn)")
            .arg(QString::fromLatin1(server.url("/")))));
}

void TestUpdatePages::noUpdatesForThisTransmitter()
{
    // Valid but empty lists: this is not a failed download, so the wizard stays open and says so
    // on the page.
    serve("update.json", { { "general", QJsonArray() }, { "files", QJsonArray() } });
    f->open();
    f->openTask(4);
    f->wizard->next();
    QTRY_VERIFY(
        WizardFixture::shows(f->wizard->page(Check), QStringLiteral("No updates found for your device.")));
    // The hidden list, together with the unusable Next, leaves the user no way on from this page.
    QVERIFY(!updatesList()->isVisible());
    QVERIFY(!f->usable(QWizard::NextButton));
}

void TestUpdatePages::diskGoneDuringUpdate_data()
{
    // Adds the rows and the "change" column that the test fetches, one row for each way in which
    // the disk can go.
    fixture::DiskChange::rows({ "removed", "emptied", "another transmitter" });
}

// Fault: an update stopped by the disk's going stayed at its percentage with
// "Update canceled." in its log and only Cancel left, and its download's
// file stayed on the disk ("Config/radio.bin.vtdownload") once it was back.
void TestUpdatePages::diskGoneDuringUpdate()
{
    QFETCH(QString, change);
    // The second file's download waits: the disk goes meanwhile.
    LocalHttpServer::Response stall;
    // The server takes the request but holds back the answer, so the worker is still in this
    // download when the disk goes.
    stall.stall = true;
    server.set("/files/Config/radio.bin", stall);
    // The server outlives the tests, and an earlier one may have asked for the same path. Without
    // the clearing, the wait below could end before this update has requested the file.
    server.requests.clear();
    QVERIFY(skipToOverview());
    // The files are installed in the order of the tree, so the app is done and radio.bin is under
    // way when the disk goes. That is where the "one was installed" in the message comes from.
    QCOMPARE(checked().first(), QStringLiteral("Apps/Tool"));
    QCOMPARE(checked().at(1), QStringLiteral("Config/radio.bin"));
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Progress));
    QTRY_VERIFY_WITH_TIMEOUT(server.requests.contains("/files/Config/radio.bin"), 20000);
    // A download goes into a file of its own beside the destination, which is why the old copy of
    // radio.bin survives an interrupted one.
    QVERIFY(QFileInfo::exists(f->disk.file(QStringLiteral("Config/radio.bin.vtdownload"))));
    fixture::DiskChange mountPath(f->disk, change);
    QVERIFY(mountPath.apply());
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 1, 20000);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    // With the default catalogues four entries are checked, so the message speaks of the update's
    // 4 files, one installed. More text follows after the line break and is not compared.
    QVERIFY2(
        f->prompts.asked.first().text.startsWith(fixture::lastWords(change, f->disk.root(),
            QStringLiteral("Of the update's %1 files, one was installed and the others were not; a file that "
                           "was being downloaded keeps its old copy.")
                .arg(checked().size()))
            + QLatin1Char('\n')),
        qPrintable(f->prompts.asked.first().text));
    // Read where the disk's content now lies, since the fixture's usual path no longer leads to
    // it.
    QCOMPARE(
        fixture::readFile(mountPath.where() + QStringLiteral("/Config/radio.bin")), QByteArray("radio 1"));
    // With another transmitter in its place, the choices made for the first one no longer hold, so
    // the wizard returns to its first page. The partial file is removed only when the right
    // transmitter is back.
    if (change == QLatin1String("another transmitter")) {
        QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(TransmitterWizard::IntroPageId), 20000);
        QVERIFY(mountPath.restore());
        QTRY_VERIFY_WITH_TIMEOUT(
            !QFileInfo::exists(f->disk.file(QStringLiteral("Config/radio.bin.vtdownload"))), 20000);
        return;
    }
    auto* log = f->wizard->page(Progress)->findChild<QPlainTextEdit*>();
    QVERIFY(!log->toPlainText().contains(QStringLiteral("Update canceled.")));
    // The overview was a commit page, after which QWizard normally offers no way back. The
    // progress page has to allow it after a stopped update, so the user can try again.
    QVERIFY(f->usable(QWizard::BackButton));
    // Fault: the page named the download's own file, "Config/radio.bin.vtdownload".
    const QString left = QStringLiteral(
        "Until that transmitter is connected again, what the task left on it for these files stays there: "
        "Config/radio.bin");
    // The partial download was taken back where the disk went, through the folder the step held.
    QVERIFY2(!log->toPlainText().contains(left), qPrintable(log->toPlainText()));
    QVERIFY(!QFileInfo::exists(mountPath.where() + QStringLiteral("/Config/radio.bin.vtdownload")));

    // From here on the same transmitter is back at its old path, and the wizard has to notice this
    // by itself.
    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->saysDisconnected(), 20000);
    // Taken away in the background once the wizard found the transmitter.
    QTRY_VERIFY_WITH_TIMEOUT(
        !QFileInfo::exists(f->disk.file(QStringLiteral("Config/radio.bin.vtdownload"))), 20000);
    QVERIFY(!log->toPlainText().contains(left));
    // Once it is back, the update goes again.
    server.set("/files/Config/radio.bin", "radio 2");
    // The retry starts from the overview, with the server now giving the whole file in place of
    // the stalled answer.
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(Overview));
    QCOMPARE(f->button(QWizard::CommitButton)->text(), QStringLiteral("Update"));
    f->wizard->next();
    QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().endsWith(QLatin1String("Update finished.")), 20000);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Config/radio.bin"))), QByteArray("radio 2"));
    // Still the one box from the interruption: the second run had nothing to tell.
    QCOMPARE(f->prompts.asked.size(), 1);
    // Back from the overview still leads to the backup prompt.
    f->wizard->back();
    // A finished update can be left backwards as well, and the overview must not have lost its way
    // to the prompt.
    QCOMPARE(f->wizard->currentId(), int(Overview));
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(Prompt));
}

void TestUpdatePages::diskGoneAfterTheLastFile_data()
{
    QTest::addColumn<QString>("change");
    // Each of the three changes runs twice, which makes six rows: the disk's going may be noticed
    // first by the worker or first by the wizard.
    QTest::addColumn<bool>("wizardFirst"); // the wizard stops the worker before its last look
    for (const char* change : { "removed", "emptied", "another transmitter" }) {
        QTest::addRow("%s, the worker sees it", change) << change << false;
        QTest::addRow("%s, the wizard sees it first", change) << change << true;
    }
}

// Fault: an update whose every file was installed before the disk went was
// told in an error box titled "Error", as if it had failed; so was one that
// the wizard stopped, as it saw the disk go, after its last file.
void TestUpdatePages::diskGoneAfterTheLastFile()
{
    QFETCH(QString, change);
    QFETCH(bool, wizardFirst);
    QVERIFY(skipToOverview());
    // The handlers below run in the worker's thread and may still be in use when a failed check
    // ends this function early. They hold shared pointers by value, so the objects live as long as
    // either side needs them.
    const auto changing = std::make_shared<fixture::DiskChange>(f->disk, change);
    fixture::DiskChange& mountPath = *changing;
    // Written in the worker's thread and read in the test's, hence atomic.
    const auto applied = std::make_shared<std::atomic_bool>(false);
    const auto stoppedFirst = std::make_shared<std::atomic_bool>(false);
    // The disk goes once the last file is in place, in the worker's thread,
    // before its last look at the disk; the worker waits there for the
    // wizard's stop when the wizard is to see it first.
    connect(qobject_cast<WorkerProgressPage*>(f->wizard->page(Progress)), &WorkerProgressPage::workerStarting,
        this, [this, changing, applied, stoppedFirst, wizardFirst](AbstractFileWorker* worker) {
            // Connected when the page announces the worker, before it starts, so that no progress
            // is missed. The direct connection runs the handler in the worker's thread and holds
            // the worker there. A queued one would run in the window's thread and, by waiting,
            // block the very wizard whose stop it waits for.
            connect(
                worker, &AbstractFileWorker::progressChanged, this,
                [changing, applied, stoppedFirst, wizardFirst, worker](int percent) {
                    // 100 may be reported more than once, and the disk must be taken away only the
                    // first time.
                    if (percent != 100 || *applied)
                        return;
                    *applied = changing->apply();
                    // Should the wizard never stop the worker, the wait ends after 20 seconds and
                    // the test fails at its check of stoppedFirst instead of hanging.
                    const QDeadlineTimer bound(20000);
                    // When the worker is to see the change itself, wizardFirst is false and the
                    // loop is passed at once.
                    while (wizardFirst && !worker->isAborted() && !bound.hasExpired())
                        QThread::msleep(10);
                    *stoppedFirst = worker->isAborted();
                },
                Qt::DirectConnection);
        });
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 1, 20000);
    // The results are checked here because a QVERIFY inside the handler would only return from the
    // handler.
    QVERIFY(*applied);
    // Without this, the row could pass although the wizard's stop never came before the worker's
    // last look.
    if (wizardFirst)
        QVERIFY(*stoppedFirst);
    const Prompts::Asked& told = f->prompts.asked.first();
    // A warning and not an error, as nothing of the update is missing.
    QCOMPARE(told.kind, Kind::Warning);
    QCOMPARE(told.title, QStringLiteral("Transmitter"));
    QVERIFY2(told.text.startsWith(fixture::lastWords(change, f->disk.root(),
                 QStringLiteral("All the update's files were installed on it before that."))),
        qPrintable(told.text));
    QVERIFY(!told.text.contains(QStringLiteral("fail"), Qt::CaseInsensitive));
    QCOMPARE(fixture::readFile(mountPath.where() + QStringLiteral("/Config/radio.bin")), QByteArray("radio 2"));
    QVERIFY(mountPath.restore());
}

// Fault: the overview kept listing what it had read before the disk went,
// though the transmitter came back without it.
void TestUpdatePages::overviewReadAgainWhenBack()
{
    QVERIFY(skipToOverview());
    // Both rows must be there first; otherwise their absence at the end would prove nothing.
    QVERIFY(item(QStringLiteral("Model/glider.bin")));
    QVERIFY(item(QStringLiteral("Apps/Tool")));
    fixture::DiskChange mountPath(f->disk, QStringLiteral("emptied"));
    QVERIFY(mountPath.apply());
    // The files are changed only after the wizard has noticed the loss, so it cannot have read the
    // new state before.
    QTRY_VERIFY_WITH_TIMEOUT(f->looksDisconnected(), 20000);
    // Changed while it was away.
    QVERIFY(QFile::remove(mountPath.where() + QStringLiteral("/Model/glider.bin")));
    QVERIFY(QFile::remove(mountPath.where() + QStringLiteral("/Apps/tool.lua")));
    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->looksDisconnected(), 20000);
    // glider.bin is optional and Tool counts as installed only through its file, so with both
    // files gone neither may be offered any more.
    QVERIFY(!item(QStringLiteral("Model/glider.bin")));
    QVERIFY(!item(QStringLiteral("Apps/Tool")));
    QCOMPARE(typeBox()->currentText(), QStringLiteral("Standard"));
    // The tree read anew starts with the Standard choice: the forced file and the standard one,
    // without the two removed.
    QCOMPARE(checked(), QStringList({ "Config/radio.bin", "Model/new.bin" }));
}

// Creates the application object that the widgets need and runs each private slot as a test. The
// .moc file is included at the end because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestUpdatePages)
void TestUpdatePages::hostileCatalogueLinesStayText_data()
{
    // Combines each field with each hostile shape. The test reads the pair back as "field" and
    // "shape", and the field names must match those it compares with.
    hostile::addLineRows({ "update name", "file name", "file description", "app name", "reason phrase" });
}

// Fault: a file's description and name and an update's name from the
// catalogue were laid out whole by the update's overview and its boxes (6 to
// 77 s for a long one). Every line of the update catalogue, in each hostile
// shape, from the list of updates through the overview to the update's end.
void TestUpdatePages::hostileCatalogueLinesStayText()
{
    QFETCH(QString, field);
    QFETCH(int, shape);
    // Set up before the wizard opens, so that it watches from the first window on.
    hostile::Sweep sweep(f->prompts, shape);
    QVERIFY(sweep.isWatching());
    const QString hostileText = sweep.text;

    QJsonObject update { { "hw", 677 }, { "id", 7 }, { "update", "4.30" },
        { "releaseDate", "2024-02-03T04:05:06" }, { "name", QJsonObject { { "en", "Firmware 4.30" } } } };
    QJsonObject described = file("Model/new.bin", "new model", "standard", "A new model");
    QString appName = QStringLiteral("Tool");
    // Each field puts the text into one place and leaves the rest ordinary, so a failure points to
    // that place. "reason phrase" matches no branch here; it belongs to the server's answer
    // further down.
    if (field == QLatin1String("update name"))
        update.insert(QStringLiteral("name"), QJsonObject { { "en", hostileText } });
    else if (field == QLatin1String("file name"))
        described = file("Model/" + hostileText, "new model", "standard", "A new model");
    else if (field == QLatin1String("file description"))
        described.insert(QStringLiteral("description"), hostileText);
    else if (field == QLatin1String("app name"))
        appName = hostileText;
    QJsonArray files;
    for (QJsonObject entry : { file("Config/radio.bin", "radio 2", "forceRewrite"), described }) {
        entry.insert(QStringLiteral("idUpdate"), 7);
        files.append(entry);
    }
    serve("update.json", { { "general", QJsonArray { update } }, { "files", files } });
    serve("apps.json",
        { { "applications",
            QJsonArray { QJsonObject { { "name", QJsonObject { { "en", appName } } }, { "version", "2" },
                { "author", "A" }, { "releaseDate", "2024-01-01T00:00:00" },
                { "files", QJsonArray { file("Apps/tool.lua", "tool 2", "standard") } } } } } });
    // Must come after the file() calls, which publish the normal content on this same path. The
    // overview then looks ordinary, and the text arrives only when the download is refused with
    // status 500.
    if (field == QLatin1String("reason phrase")) {
        LocalHttpServer::Response refused;
        refused.status = 500;
        refused.reasonPhrase = hostileText.toUtf8();
        server.set("/files/Model/new.bin", refused);
    }

    f->open();
    // Started after the window is open, so the time that opening takes does not count as a pause.
    const ProgramWatch watch;
    if (field == QLatin1String("file name")) {
        // Refused where it is read: no file on a FAT disk has such a name.
        f->prompts.queue(true);
        QVERIFY(chooseUpdate());
        f->wizard->next();
        QCOMPARE(f->wizard->currentId(), int(Check));
        QCOMPARE(f->prompts.asked.size(), 1);
        // The box may name the file only in a shortened form, whatever the length of the name in
        // the catalogue.
        QVERIFY(f->prompts.asked.first().text.size() < 4000);
    } else {
        QVERIFY(skipToOverview());
        // Makes each row current in turn, because a description is laid out only when its row is
        // chosen.
        for (QTreeWidgetItem* leaf : f->wizard->page(Overview)->findChildren<QTreeWidget*>().first()->findItems(
                 QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            tree()->setCurrentItem(leaf);
        // repaint() draws at once and not at some later event, so the cost of the layout falls
        // within the watched time.
        f->wizard->repaint();
        sweep.look();
        f->wizard->next();
        QCOMPARE(f->wizard->currentId(), int(Progress));
        auto* log = f->wizard->page(Progress)->findChild<QPlainTextEdit*>();
        // Either end will do: most fields let the update finish, while a refused download ends in
        // a box.
        QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().contains(QLatin1String("Update finished."))
                || !f->prompts.asked.isEmpty(),
            60000);
        f->wizard->repaint();
        // The log too must hold the server's text in a bounded form.
        QVERIFY(log->toPlainText().size() < 10000);
    }
    sweep.look();
    QVERIFY2(!sweep.fileOpened(), "a window read the file a server's line names");
    QVERIFY2(sweep.past.isEmpty(), qPrintable(sweep.past.join(QLatin1String(", "))));
    // The whole run is judged by its longest pause, so a single slow layout fails the row even if
    // the rest was quick.
    QVERIFY2(watch.longestPauseMs() < ProgramWatch::MaxPauseMs, qPrintable(watch.describe()));
}

void TestUpdatePages::namesTheDiskCannotHoldRefused_data()
{
    hostile::addLineRows({ "firmware file", "app file" }, hostile::diskNames);
}

// Fault: a destination whose names the transmitter's disk cannot hold was
// taken from the catalogue and failed on the disk, or was written on the
// Linux disk standing in for the transmitter's; its box named it whole. It
// is refused where the catalogue is read, with the reason, for the update
// as a whole.
void TestUpdatePages::namesTheDiskCannotHoldRefused()
{
    QFETCH(QString, field);
    QFETCH(int, shape);
    hostile::Sweep sweep(f->prompts, shape, hostile::diskNames);
    QVERIFY(sweep.isWatching());
    const bool firmware = field == QLatin1String("firmware file");

    QJsonArray files;
    // The bad name is a folder in the middle, as in "Model/<name>/new.bin", so checking only the
    // last part of the destination would not be enough.
    for (QJsonObject entry : { file("Config/radio.bin", "radio 2", "forceRewrite"),
             file(firmware ? "Model/" + sweep.text + "/new.bin" : QStringLiteral("Model/new.bin"),
                 "new model", "standard") }) {
        entry.insert(QStringLiteral("idUpdate"), 7);
        files.append(entry);
    }
    const QJsonObject lumo { { "hw", 677 }, { "id", 7 }, { "update", "4.30" },
        { "releaseDate", "2024-02-03T04:05:06" }, { "name", QJsonObject { { "en", "Firmware 4.30" } } } };
    serve("update.json", { { "general", QJsonArray { lumo } }, { "files", files } });
    QJsonArray toolFiles { file("Apps/tool.lua", "tool 2", "standard") };
    // In the app rows the firmware's files stay ordinary, so the wizard gets past the check page
    // and refuses on the overview.
    if (!firmware)
        toolFiles.append(file("Apps/" + sweep.text + "/new.lua", "new", "standard"));
    const QJsonObject tool { { "name", QJsonObject { { "en", "Tool" } } }, { "version", "2" },
        { "author", "A" }, { "releaseDate", "2024-01-01T00:00:00" }, { "files", toolFiles } };
    serve("apps.json", { { "applications", QJsonArray { tool } } });
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());

    if (firmware)
        QVERIFY(chooseUpdate());
    else
        QVERIFY(skipToOverview());
    f->prompts.queue(true);
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(firmware ? Check : Overview));
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    const QString told = f->prompts.asked.first().shown();
    // The order of the cases follows hostile::diskNames: shape 0 holds a forbidden character,
    // shape 1 gives no usable destination, and the remaining one is too long. A change of order
    // there has to be repeated here.
    const QString reason = shape == 0
        ? QStringLiteral("a destination that the transmitter's disk cannot hold: a name in it holds one of "
                         "the characters < > \" : \\ | ? *, which the disk does not take")
        : shape == 1
        ? QStringLiteral("no usable destination on the transmitter's disk for its file \"new.%1\"")
              .arg(QLatin1String(firmware ? "bin" : "lua"))
        : QStringLiteral("a destination that the transmitter's disk cannot hold: a name in it is "
                         "longer than 255 bytes in UTF-8");
    QVERIFY2(told.startsWith(firmware ? QStringLiteral("The update \"Firmware 4.30\" cannot be installed: ")
                                      : QStringLiteral("The app \"Tool\" cannot be installed: ")),
        qPrintable(told));
    QVERIFY2(told.contains(reason), qPrintable(told));
    // The name itself can be far longer than the 255 bytes a disk takes, so the box must give the
    // reason without quoting it whole.
    QVERIFY(told.size() < 1000);
    QCOMPARE(fixture::tree(f->disk.root()), before);
    sweep.look();
    QVERIFY2(!sweep.fileOpened(), "a window read the file a server's line names");
    QVERIFY2(sweep.past.isEmpty(), qPrintable(sweep.past.join(QLatin1String(", "))));
}

#include "tst_updatepages.moc"
