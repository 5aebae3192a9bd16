/*
 * Drives the wizard's backup task end to end: it picks folders on the selection page, sets a name
 * or target on the information page, runs the worker on the progress page and checks what reached
 * the library or the zip file. A new fixture for each test supplies the disk, the library and
 * queued answers to prompts, and openSelection() or openInformation() walks to the page under
 * test. Paths leave the selection page through pathsSelected, and an accepted target is announced
 * through saveLocationChanged. The worker has its own thread, so outcomes are polled with
 * timeouts, and hooks that run in that thread hold their state through shared pointers.
 */
#include "core/Checksum.h"
#include "tests/online/ProgramWatch.h"
#include "tests/wizard/WizardFixture.h"
#include "transmitter/BackupWorker.h"
#include "transmitter/BackupsModel.h"
#include "wizard/BackupInformationPage.h"
#include "wizard/BackupSelectionPage.h"
#include "wizard/CheckableFileSystemModel.h"
#include "wizard/WorkerProgressPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>
#include <memory>

using Kind = UserPrompt::Kind;

namespace {

// Page ids of the backup steps as the wizard registers them. The page lookups and the currentId()
// checks below depend on these values, so they have to change together with the wizard's own ids.
enum PageId
{
    Intro = 10,
    Selection = 11,
    Information = 12,
    Progress = 13,
    Finish = 14
};

} // namespace

// Qt Test calls init() and cleanup() around each test function and around each data row, so no
// wizard, disk or library state passes from one row to the next. Files written to the home folder
// are outside that cycle, which is why the tests remove those themselves.
class TestBackupPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<WizardFixture> f;

    // Looks the page up anew on every call, because f is replaced for each test and a kept pointer
    // would dangle. The cast gives null when the id belongs to another page type. The wizard has
    // to exist, so these helpers are of no use once it has closed.
    BackupSelectionPage* selection() const
    {
        return qobject_cast<BackupSelectionPage*>(f->wizard->page(Selection));
    }
    BackupInformationPage* information() const
    {
        return qobject_cast<BackupInformationPage*>(f->wizard->page(Information));
    }
    WorkerProgressPage* progress() const
    {
        return qobject_cast<WorkerProgressPage*>(f->wizard->page(Progress));
    }
    // Finds the box by type, without an object name, so it relies on the selection page's first
    // combo box being the backup type.
    QComboBox* scope() const { return selection()->findChild<QComboBox*>(); }
    CheckableFileSystemModel* model() const { return selection()->fileModel(); }
    // Despite its name it takes nested paths too, such as "Model/glider.bin": the index is looked
    // up by file path.
    QModelIndex top(const QString& name) const { return model()->index(f->disk.file(name)); }
    // An invalid index yields an empty variant, which converts to 0, the value of Qt::Unchecked.
    // An entry the model does not know therefore reads as unchecked.
    int state(const QString& name) const { return top(name).data(Qt::CheckStateRole).toInt(); }
    // A failing QVERIFY in a helper marks the test as failed but returns from the helper alone;
    // the calling test runs on.
    void setState(const QString& name, Qt::CheckState value)
    {
        QVERIFY(model()->setData(top(name), value, Qt::CheckStateRole));
    }

    // Opens the wizard on the selection page and waits for the preset.
    bool openSelection()
    {
        f->open();
        f->openTask(0);
        // Checked before next(), so that a task that did not open gives false here and not a
        // confusing state one page later.
        if (f->wizard->currentId() != Intro)
            return false;
        f->wizard->next();
        // The preset appears once the event loop has let the file model read the disk. The id is
        // tested first, so the wait of up to 10 s is not spent on a wrong page.
        return f->wizard->currentId() == Selection
            && QTest::qWaitFor([this] { return scope()->currentText() == QLatin1String("Standard"); }, 10000);
    }
    // Leaves the selection page with the Standard preset in place, so the information page starts
    // with Config, Export, Model, Apps and Img.
    bool openInformation()
    {
        if (!openSelection())
            return false;
        f->wizard->next();
        return f->wizard->currentId() == Information;
    }
    // The check state of each top-level entry of the disk, by name.
    QMap<QString, int> topStates() const
    {
        QMap<QString, int> states;
        const QModelIndex root = model()->index(f->disk.root());
        // rowCount() covers the rows loaded so far, so a folder still being read gives a shorter
        // map. Callers need a loaded model, or have to poll as readAgainWhenBack() does.
        for (int row = 0; row < model()->rowCount(root); ++row) {
            const QModelIndex entry = model()->index(row, 0, root);
            states.insert(entry.data().toString(), entry.data(Qt::CheckStateRole).toInt());
        }
        return states;
    }
    // Takes the paths of the latest signal and makes them relative to the disk, so
    // <root>/Config/Config.jsn becomes "Config/Config.jsn". The spy must have recorded at least
    // one signal, as last() on an empty list is not allowed.
    QStringList selected(const QSignalSpy& spy) const
    {
        QStringList relative;
        for (const QString& path : spy.last().first().toStringList())
            relative.append(QDir(f->disk.root()).relativeFilePath(path));
        return relative;
    }
    // Switches the target to a zip file and enters the path by way of the file dialog. Tests that
    // count later prompts clear prompts.asked afterwards, so that this dialog is not among them.
    void chooseFile(const QString& path)
    {
        // The second radio button selects the file target; the first stands for the library.
        information()->findChildren<QRadioButton*>().at(1)->setChecked(true);
        // The answer has to be queued before the click, because the dialog asks for it while the
        // click is being handled.
        f->prompts.queue(true, path);
        WizardFixture::click(information(), QStringLiteral("Browse..."));
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        QVERIFY(f->library.opened);
        // A file that only Full would take.
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("readme.txt")), "r"));
        // Gives Apps a second child beside Tool. Unchecking Tool then leaves Apps partially
        // checked, which several tests depend on.
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("Apps/extra.lua")), "e"));
    }
    // Runs after a failed test as well, so the old wizard is gone before init() builds the next
    // fixture.
    void cleanup() { f.reset(); }

    void standardPresetAndGreyedFolders();
    void recognisesPresets();
    void minimalBeforeStandard();
    void customChangesNothing();
    void noDisk();
    void selectionInTreeOrder();
    void informationDefaults();
    void summaryCountsFilesOnly_data();
    void summaryCountsFilesOnly();
    void selectionSizesInTheWizardsUnits();
    void databaseLimits_data();
    void databaseLimits();
    void fileTargets_data();
    void fileTargets();
    void backupIntoDatabase();
    void backupWhileAnotherProgramWrites_data();
    void backupWhileAnotherProgramWrites();
    void backupIntoFile();
    void detailsKeepTheProgressPage();
    void fatalErrorClosesTheWizard();
    void recoverableErrorIgnored();
    void closingWhileRunningAsks();
    void readAgainWhenBack_data();
    void readAgainWhenBack();
    void selectionWithoutFileRefused();
    void diskGoneDuringBackup_data();
    void diskGoneDuringBackup();
    void summaryReadAgainWhenBack();
    void questionAnsweredAfterAnotherTransmitterCame_data();
    void questionAnsweredAfterAnotherTransmitterCame();
    void cancelQuestionGoesWithItsStep_data();
    void cancelQuestionGoesWithItsStep();
};

// Checks the state the page opens in: which entries Standard ticks, which of them the user cannot
// change, and which columns the view shows.
void TestBackupPages::standardPresetAndGreyedFolders()
{
    QVERIFY(openSelection());
    // Three entries, with the first and last named here. The "Standard" text that openSelection()
    // waited for must therefore be the entry at index 1.
    QCOMPARE(scope()->count(), 3);
    QCOMPARE(scope()->itemText(0), QStringLiteral("Minimal"));
    QCOMPARE(scope()->itemText(2), QStringLiteral("Custom"));
    for (const char* name : { "Config", "Export", "Model", "Apps", "Img" })
        QCOMPARE(state(name), int(Qt::Checked));
    QCOMPARE(state(QStringLiteral("Log")), int(Qt::Unchecked));
    QCOMPARE(state(QStringLiteral("readme.txt")), int(Qt::Unchecked));
    // Config, Export and Model belong to the backup in any case, so they are disabled. They keep
    // the checkable flag, because without it the view would draw no check box at all.
    for (const char* name : { "Config", "Export", "Model" }) {
        QVERIFY(!model()->flags(top(name)).testFlag(Qt::ItemIsEnabled));
        QVERIFY(model()->flags(top(name)).testFlag(Qt::ItemIsUserCheckable));
    }
    QVERIFY(model()->flags(top(QStringLiteral("Apps"))).testFlag(Qt::ItemIsEnabled));
    QVERIFY(f->usable(QWizard::NextButton));
    // Columns: name and size.
    auto* view = selection()->findChild<QTreeView*>();
    QVERIFY(view->isColumnHidden(2) && view->isColumnHidden(3));
    QVERIFY(!view->isColumnHidden(0) && !view->isColumnHidden(1));
}

// The type box follows the checks in both directions: an edit that leaves a preset shows Custom,
// and an edit that restores one shows its name again.
void TestBackupPages::recognisesPresets()
{
    QVERIFY(openSelection());
    setState(QStringLiteral("Apps"), Qt::Unchecked);
    QCOMPARE(scope()->currentText(), QStringLiteral("Custom"));
    setState(QStringLiteral("Apps"), Qt::Checked);
    QCOMPARE(scope()->currentText(), QStringLiteral("Standard"));
    // A partially checked folder is never a preset.
    model()->fetchMore(top(QStringLiteral("Apps")));
    // fetchMore() reads the folder in the background. The two rows awaited are Tool and extra.lua;
    // unchecking Tool before both are known would not show a partial state reliably.
    QVERIFY(QTest::qWaitFor([&] { return model()->rowCount(top(QStringLiteral("Apps"))) == 2; }, 5000));
    QVERIFY(model()->setData(
        model()->index(f->disk.file(QStringLiteral("Apps/Tool"))), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(state(QStringLiteral("Apps")), int(Qt::PartiallyChecked));
    QCOMPARE(scope()->currentText(), QStringLiteral("Custom"));
    // Choosing a preset again applies it.
    scope()->setCurrentIndex(0);
    // Going from Custom to Minimal clears the partial check on Apps completely, while Config,
    // which belongs to both presets, stays checked.
    QCOMPARE(state(QStringLiteral("Apps")), int(Qt::Unchecked));
    QCOMPARE(state(QStringLiteral("Config")), int(Qt::Checked));
}

// Without Apps and Img on the disk, Minimal and Standard tick the same entries, so the checks
// alone cannot tell them apart. The test fixes which name wins in that tie.
void TestBackupPages::minimalBeforeStandard()
{
    // Removed before the wizard opens, so the model meets a disk that has no such folders from the
    // start.
    for (const char* name : { "Apps", "Img" })
        QVERIFY(QDir(f->disk.file(name)).removeRecursively());
    QVERIFY(openSelection());
    // Right after loading the preset is shown as applied, not recognised.
    QCOMPARE(scope()->currentText(), QStringLiteral("Standard"));
    // Checking and unchecking Log brings back the very same checks, but now the type is worked out
    // from them. Minimal is tried first and matches, so the box changes from Standard to Minimal.
    setState(QStringLiteral("Log"), Qt::Checked);
    QCOMPARE(scope()->currentText(), QStringLiteral("Custom"));
    setState(QStringLiteral("Log"), Qt::Unchecked);
    QCOMPARE(scope()->currentText(), QStringLiteral("Minimal"));
}

// Custom stands for no set of its own. Choosing it keeps what is there: Apps from Standard and the
// Log folder added by hand.
void TestBackupPages::customChangesNothing()
{
    QVERIFY(openSelection());
    setState(QStringLiteral("Log"), Qt::Checked);
    scope()->setCurrentIndex(2);
    QCOMPARE(state(QStringLiteral("Log")), int(Qt::Checked));
    QCOMPARE(state(QStringLiteral("Apps")), int(Qt::Checked));
}

// Walks to the selection page by hand, because openSelection() succeeds only when the Standard
// preset shows. A missing disk does not bar the way to the page, but the page offers no type and
// stays incomplete, so Next is off.
void TestBackupPages::noDisk()
{
    QVERIFY(QDir(f->disk.root()).removeRecursively());
    f->open();
    f->openTask(0);
    QCOMPARE(f->wizard->currentId(), int(Intro));
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Selection));
    QVERIFY(!scope()->isEnabled());
    QVERIFY(!f->usable(QWizard::NextButton));
    QVERIFY(!selection()->isComplete());
}

// Follows the paths from the selection page to the contents tree of the information page and
// expects the same order in both.
void TestBackupPages::selectionInTreeOrder()
{
    QVERIFY(openSelection());
    // Minimal leaves Apps and Img out, which keeps the expected list short enough to compare in
    // full.
    scope()->setCurrentIndex(0);
    // Has to be in place before next(), since the paths are sent while the page is being left.
    QSignalSpy selected(selection(), &BackupSelectionPage::pathsSelected);
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Information));
    QCOMPARE(selected.count(), 1);
    QStringList relative;
    // A folder precedes its contents, and folders precede files on the same level: Model/Sub and
    // its plane.bin come before Model/glider.bin, although "glider" sorts before "Sub". The empty
    // folder Export is listed as well.
    for (const QString& path : selected.first().first().toStringList())
        relative.append(QDir(f->disk.root()).relativeFilePath(path));
    // Folders not opened in the view are read for the selection.
    QCOMPARE(relative,
        QStringList({ "Config", "Config/Config.jsn", "Config/radio.bin", "Export", "Model", "Model/Sub",
            "Model/Sub/plane.bin", "Model/glider.bin" }));
    // The tree is built from the same paths, so its texts, read from top to bottom, have to equal
    // the list sent by the selection page.
    auto* contents = information()->findChild<QTreeWidget*>();
    QCOMPARE(WizardFixture::treeTexts(contents->invisibleRootItem()), relative);
}

// Checks what the information page proposes before the user types anything. The backup name keeps
// the blanks of the transmitter's name, while the file name joins the words with hyphens and adds
// the version.
void TestBackupPages::informationDefaults()
{
    // The home folder holds the first two candidates already.
    const QString home = QDir::homePath();
    QVERIFY(fixture::write(home + QStringLiteral("/ZARN-Corvex-Lumo_V4.23.zip"), "a"));
    QVERIFY(fixture::write(home + QStringLiteral("/ZARN-Corvex-Lumo_V4.23_1.zip"), "b"));
    // The proposal skips names that are taken: the plain name and "_1" exist, so "_2" is the first
    // free one. The files have to be there before the page is opened.
    QVERIFY(openInformation());
    // Removed as soon as the page has made its choice. A failing check further down returns from
    // the test at once and would otherwise leave them behind for later tests.
    QFile::remove(home + QStringLiteral("/ZARN-Corvex-Lumo_V4.23.zip"));
    QFile::remove(home + QStringLiteral("/ZARN-Corvex-Lumo_V4.23_1.zip"));
    const QList<QLineEdit*> edits = information()->findChildren<QLineEdit*>();
    QStringList texts;
    for (QLineEdit* edit : edits)
        texts.append(edit->text());
    QVERIFY(texts.contains(QStringLiteral("ZARN Corvex Lumo")));
    QVERIFY(texts.contains(home + QStringLiteral("/ZARN-Corvex-Lumo_V4.23_2.zip")));
    // The page's first label is the summary: the transmitter's name, then further details, with
    // the size at the end.
    const QString summary = information()->findChildren<QLabel*>().first()->text();
    QVERIFY2(summary.startsWith(QStringLiteral("ZARN Corvex Lumo, ")), qPrintable(summary));
    QVERIFY2(summary.endsWith(QStringLiteral(" kB")), qPrintable(summary));
    QVERIFY(!information()->findChild<QPlainTextEdit*>()->toPlainText().isEmpty());
    // The information page is a commit page, so its forward button is the Commit button and
    // carries the action's name.
    QCOMPARE(f->button(QWizard::CommitButton)->text(), QStringLiteral("Back up"));
    QVERIFY(f->usable(QWizard::CommitButton));
}

void TestBackupPages::summaryCountsFilesOnly_data()
{
    QTest::addColumn<QStringList>("selected"); // relative to the disk
    QTest::addColumn<QString>("size");
    // Regression: the folders' own sizes were added, "18 kB" for 1.3 kB of files.
    QTest::newRow("files in folders")
        << QStringList { "Sizes", "Sizes/a.bin", "Sizes/Sub", "Sizes/Sub/b.bin" } << "1 kB";
    QTest::newRow("folders only") << QStringList { "Sizes", "Sizes/Sub" } << "0 B";
    QTest::newRow("one file") << QStringList { "Sizes/c.bin" } << "999 B";
}

// Feeds a list of paths straight to the information page and checks the size at the end of the
// summary.
void TestBackupPages::summaryCountsFilesOnly()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, size);

    // The three files exist in every row, and the row decides which of them count. In the first
    // row 600 + 700 = 1300 bytes show as "1 kB"; Sizes/c.bin lies in the same folder but is not in
    // the list, so its 999 bytes stay out.
    for (const auto& [name, bytes] : { std::pair<const char*, int> { "Sizes/a.bin", 600 },
             { "Sizes/Sub/b.bin", 700 }, { "Sizes/c.bin", 999 } })
        QVERIFY(fixture::write(f->disk.file(QLatin1String(name)), QByteArray(bytes, 's')));
    QVERIFY(openInformation());
    information()->setBackupPaths(f->disk.paths(selected));
    // The page was initialised when it was entered, with the Standard selection. Calling this
    // again makes it read the paths just set.
    information()->initializePage();
    const QString summary = information()->findChildren<QLabel*>().first()->text();
    // The comma and blank belong to the check: without them a summary ending in "10 B" would pass
    // for "0 B".
    QVERIFY2(summary.endsWith(QStringLiteral(", ") + size), qPrintable(summary));
}

// Reads the size column of the selection tree, which should agree with the summary in its units,
// give bytes for tiny files and stay blank for folders.
void TestBackupPages::selectionSizesInTheWizardsUnits()
{
    QVERIFY(openSelection());
    // Regression: the selection showed "19.53 KiB" where the other pages write "20 kB".
    QTRY_VERIFY(top(QStringLiteral("Model/glider.bin")).isValid());
    const auto sizeText
        = [this](const QString& name) { return top(name).siblingAtColumn(1).data().toString(); };
    // Polled, because the file system model can know an entry before it has read the entry's size.
    QTRY_COMPARE(sizeText(QStringLiteral("Model/glider.bin")), QStringLiteral("20 kB"));
    // Radio.bin and readme.txt are compared without a wait, after the size of glider.bin has
    // arrived.
    QCOMPARE(sizeText(QStringLiteral("Config/radio.bin")), QStringLiteral("5 kB"));
    QCOMPARE(sizeText(QStringLiteral("readme.txt")), QStringLiteral("1 B"));
    QCOMPARE(sizeText(QStringLiteral("Model")), QString());
}

// The sizes sit next to the two limits: 8388609 is 8 x 1024 x 1024 + 1, just above the advice, and
// 33554432 is exactly 32 x 1024 x 1024, the largest size still taken after a question.
void TestBackupPages::databaseLimits_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("answer"); // to the "Large backup." question
    QTest::addColumn<QStringList>("asked"); // titles of the boxes shown
    QTest::addColumn<bool>("accepted");

    QTest::newRow("small") << qint64(1000) << "B" << false << QStringList() << true;
    // An empty name stops the page with a notice, whatever the size.
    QTest::newRow("no name") << qint64(1000) << "" << false << QStringList { "Information" } << false;
    QTest::newRow("above 8 MiB, yes")
        << qint64(8388609) << "B" << true << QStringList { "Large backup." } << true;
    QTest::newRow("above 8 MiB, no") << qint64(8388609) << "B" << false << QStringList { "Large backup." }
                                     << false;
    QTest::newRow("exactly 32 MiB") << qint64(33554432) << "B" << true << QStringList { "Large backup." }
                                    << true;
    // One byte over 32 MiB is refused outright. The queued Yes makes no difference, as this box
    // informs and does not ask.
    QTest::newRow("one byte more") << qint64(33554433) << "B" << true << QStringList { "Backup too large." }
                                   << false;
}

// Checks which boxes the database target raises for a given size and name, and whether the page
// then lets the wizard go on.
void TestBackupPages::databaseLimits()
{
    QFETCH(qint64, size);
    QFETCH(QString, name);
    QFETCH(bool, answer);
    QFETCH(QStringList, asked);
    QFETCH(bool, accepted);

    QVERIFY(openInformation());
    // A sparse file of exactly that size.
    QFile big(f->disk.file(QStringLiteral("Model/big.bin")));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(size));
    big.close();
    // Replaces the Standard selection, so the total is the size of this one file and no other file
    // shifts it across a limit.
    information()->setBackupPaths({ big.fileName() });
    information()->findChildren<QLineEdit*>().first()->setText(name);
    QSignalSpy location(information(), &BackupInformationPage::saveLocationChanged);
    f->prompts.queue(answer, QStringLiteral("Yes"));
    // Called directly and not through next(), so an accepted page does not move the wizard on or
    // start a backup.
    QCOMPARE(information()->validatePage(), accepted);
    QStringList titles;
    for (const Prompts::Asked& prompt : qAsConst(f->prompts.asked))
        titles.append(prompt.title);
    QCOMPARE(titles, asked);
    // Fault: it read "It's recommended to keep the backup size in database under 8 MB but size of
    // selected files is actually 8 MB."
    if (asked == QStringList { "Large backup." })
        QCOMPARE(f->prompts.asked.first().text,
            QStringLiteral(
                "The selected files take %1; backups kept in the library should stay under 8 MB. Do "
                "you want to continue?")
                .arg(byteSizeText(size)));
    // The target is announced once when the page is accepted and not at all when it is refused, so
    // nothing downstream sees a target the user turned down.
    QCOMPARE(location.count(), accepted ? 1 : 0);
    if (accepted) {
        const auto info = location.first().first().value<BackupInfo>();
        QCOMPARE(info.location, qint32(BackupInfo::Database));
        QCOMPARE(info.hwId, fixture::LumoHw);
        QCOMPARE(info.name, name);
    }
}

// The extension is accepted in capitals, but its dot is required. Blanks and further dots are
// allowed in the name, an umlaut is not. A path without a folder, or with a folder that does not
// exist, is refused for its location and not for its name.
void TestBackupPages::fileTargets_data()
{
    QTest::addColumn<QString>("target"); // "~" stands for the test's home folder
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("capitals") << "~/BACKUP.ZIP"
                              << "";
    QTest::newRow("blanks and dots") << "~/my backup.v1.zip"
                                     << "";
    QTest::newRow("no dot before zip") << "~/backupzip"
                                       << "Invalid file name entered.";
    QTest::newRow("umlaut") << QString::fromUtf8("~/bäckup.zip") << "Invalid file name entered.";
    QTest::newRow("relative folder") << "backup.zip"
                                     << "Invalid file location entered.";
    QTest::newRow("missing folder") << "~/missing/backup.zip"
                                    << "Invalid file location entered.";
}

// Passes each target through the page's own check and expects either one box with the given text
// or an announced zip target.
void TestBackupPages::fileTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, refusal);

    // Filled in at run time, so the rows stay independent of where the test's home folder is.
    target.replace(QLatin1Char('~'), QDir::homePath());
    QVERIFY(openInformation());
    chooseFile(target);
    // The file dialog adds ".zip" to a name without an extension; the page
    // checks the name it holds all the same.
    information()->findChildren<QLineEdit*>().at(1)->setText(target);
    // Drops the file dialog from the record, so the counts below cover the prompts of
    // validatePage() alone.
    f->prompts.asked.clear();
    QSignalSpy location(information(), &BackupInformationPage::saveLocationChanged);
    QCOMPARE(information()->validatePage(), refusal.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(f->prompts.asked.size(), 0);
        const auto info = location.first().first().value<BackupInfo>();
        QCOMPARE(info.location, qint32(BackupInfo::ZipFile));
        // The path is handed on as typed: "BACKUP.ZIP" keeps its capitals.
        QCOMPARE(info.filePath, target);
    } else {
        QCOMPARE(f->prompts.asked.size(), 1);
        QCOMPARE(f->prompts.asked.first().text, refusal);
    }
}

// Runs a whole backup into the library and reads it back, first by query and then through the
// viewer task.
void TestBackupPages::backupIntoDatabase()
{
    QVERIFY(openInformation());
    information()->findChildren<QLineEdit*>().first()->setText(QStringLiteral("Before flight"));
    f->wizard->next();
    // With its details closed, the progress page moves on to Finish by itself, so the test just
    // waits. Compare detailsKeepTheProgressPage().
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QCOMPARE(f->library.count(QStringLiteral("backups")), 1);
    QCOMPARE(f->library.value(QStringLiteral("select name from backups")).toString(),
        QStringLiteral("Before flight"));
    QCOMPARE(f->library.value(QStringLiteral("select hwid from backups")).toInt(), fixture::LumoHw);
    // The library started empty and the count above is 1, so the new backup has id 1.
    const QStringList files = f->library.database()->getBackupFileList(1);
    QVERIFY(files.contains(QStringLiteral("Apps/Tool/main.lua")));
    // Log is unchecked in Standard, so it must not appear even as an empty folder.
    QVERIFY(!files.contains(QStringLiteral("Log")));
    // Going back after the backup is stored would offer a finished step again.
    QVERIFY(!f->usable(QWizard::BackButton));
    QCOMPARE(f->prompts.asked.size(), 0);
    // The viewer lists it.
    f->wizard->restart();
    f->openTask(1);
    auto* list = f->wizard->currentPage()->findChild<QTreeView*>();
    QCOMPARE(list->model()->rowCount(), 1);
}

void TestBackupPages::backupWhileAnotherProgramWrites_data()
{
    QTest::addColumn<bool>("letGo"); // the other program ends its write while the backup waits
    QTest::newRow("held") << false;
    QTest::newRow("let go") << true;
}

// Fault: with another program in the middle of a write on the library, the
// backup's store held the window for SQLite's busy timeout, 5 s, and then
// did not say why it failed.
void TestBackupPages::backupWhileAnotherProgramWrites()
{
    QFETCH(bool, letGo);
    // The progress page and its worker signals are used below, but the run itself starts with
    // next(), after the library has been locked.
    QVERIFY(openInformation());
    information()->findChildren<QLineEdit*>().first()->setText(QStringLiteral("Before flight"));
    // The test's own connection to the file stands for the other program.
    QVERIFY(f->library.exec(QStringLiteral("BEGIN IMMEDIATE")));
    // Context object for the connections and the timer below. When it goes out of scope at the end
    // of the test they are cut off, so no lambda is called with references to variables that are
    // gone.
    QObject handed;
    connect(progress(), &WorkerProgressPage::workerStarting, &handed, [&](AbstractFileWorker* worker) {
        // The request marks the moment the backup is about to be stored. BEGIN IMMEDIATE took
        // SQLite's write lock earlier, so the store meets it. In the "let go" row the lock is
        // released 200 ms later, well inside the 5 s the program is ready to wait.
        connect(qobject_cast<BackupWorker*>(worker), &BackupWorker::insertBackupDbRequest, &handed, [&] {
            if (letGo)
                QTimer::singleShot(
                    200, &handed, [&] { QVERIFY(f->library.exec(QStringLiteral("ROLLBACK"))); });
        });
    });
    f->prompts.queue(true);
    // Measures from here how long the window stops responding.
    ProgramWatch window;
    // Up to the refusal: the wizard closes after it.
    qint64 pauseMs = -1;
    QString pauses;
    // Runs while the refusal box is open and takes the reading at that moment, so the closing of
    // the wizard afterwards does not count as a pause.
    f->prompts.whileAsked = [&](const Prompts::Asked&) {
        pauseMs = window.longestPauseMs();
        pauses = window.describe();
    };
    f->wizard->next();
    // Either outcome ends the wait. The wizard pointer is tested first, because it becomes null
    // when the wizard closes after the refusal.
    QTRY_VERIFY_WITH_TIMEOUT(
        !f->prompts.asked.isEmpty() || (f->wizard && f->wizard->currentId() == Finish), 30000);
    // Still -1 means that no box was shown, so the reading is taken now, with the wizard at
    // Finish.
    if (pauseMs < 0) {
        pauseMs = window.longestPauseMs();
        pauses = window.describe();
    }
    QVERIFY2(pauseMs < ProgramWatch::MaxLibraryPauseMs, qPrintable(pauses));
    if (letGo) {
        QCOMPARE(f->prompts.asked.size(), 0);
        QCOMPARE(f->library.count(QStringLiteral("backups")), 1);
        return;
    }
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.at(0).kind, Kind::Critical);
    QCOMPARE(f->prompts.asked.at(0).text,
        QStringLiteral("The backup could not be stored in the library.\n\nAnother program is writing the "
                       "library: this program waited 5 s for it to finish, in vain. Close the other program "
                       "and try again."));
    // Gives the write lock back. The count then confirms that the refused backup left no row
    // behind.
    QVERIFY(f->library.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(f->library.count(QStringLiteral("backups")), 0);
}

void TestBackupPages::backupIntoFile()
{
    QVERIFY(openInformation());
    const QString target = QDir::home().filePath(QStringLiteral("transmitter.zip"));
    // A file already at the target is a fatal error, as fatalErrorClosesTheWizard() shows, so
    // remains of an earlier run have to go first.
    QFile::remove(target);
    chooseFile(target);
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QStringList names;
    for (const auto& entry : fixture::readZip(target))
        names.append(entry.first);
    QVERIFY(names.contains(QStringLiteral("Config/Config.jsn")));
    QVERIFY(names.contains(QStringLiteral("Img/logo.png")));
    // A zip target leaves the library untouched.
    QCOMPARE(f->library.count(QStringLiteral("backups")), 0);
    QFile::remove(target);
}

// Opened details mean that the user wants to read them, so the page stays when the worker is done
// and Next has to be pressed by hand.
void TestBackupPages::detailsKeepTheProgressPage()
{
    QVERIFY(openInformation());
    QPushButton* details = progress()->findChild<QPushButton*>();
    // Clicked before the run starts. Opened during the run, the details might come too late to
    // hold the page.
    details->click();
    QCOMPARE(details->text(), QStringLiteral("Hide details"));
    f->wizard->next();
    // Waits for completion and not for a page change, since no page change is expected.
    QTRY_VERIFY_WITH_TIMEOUT(progress()->isComplete(), 20000);
    QCOMPARE(f->wizard->currentId(), int(Progress));
    const QString log = progress()->findChild<QPlainTextEdit*>()->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("Config/Config.jsn")), qPrintable(log));
    QVERIFY(log.endsWith(QStringLiteral("\n\nFinished.")));
    // There is nothing left to cancel once the run is complete.
    QVERIFY(!f->button(QWizard::CancelButton)->isEnabled());
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Finish));
}

// A target that exists already is never overwritten: the run reports it in one critical box and
// the wizard closes.
void TestBackupPages::fatalErrorClosesTheWizard()
{
    QVERIFY(openInformation());
    const QString target = QDir::home().filePath(QStringLiteral("taken.zip"));
    // The known content lets the test prove later that the file was left alone.
    QVERIFY(fixture::write(target, "mine"));
    chooseFile(target);
    f->prompts.asked.clear();
    f->prompts.queue(true);
    f->wizard->next();
    // The guarded wizard pointer turns null once the closed wizard has been deleted. From here on
    // no page helper may be called.
    QTRY_VERIFY_WITH_TIMEOUT(f->wizard.isNull(), 20000);
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    QCOMPARE(f->prompts.asked.first().title, QStringLiteral("Error"));
    QCOMPARE(f->prompts.asked.first().text,
        "There was an error during creating backup file: " + target + ": a file of that name exists already");
    QCOMPARE(fixture::readFile(target), QByteArray("mine"));
    QFile::remove(target);
}

// One missing file need not spoil a backup: the user is offered Retry, Ignore and Abort, and
// Ignore stores the rest.
void TestBackupPages::recoverableErrorIgnored()
{
    // The selection is taken before the file goes; the run misses it.
    const QString gone = f->disk.file(QStringLiteral("Model/gone.bin"));
    QVERIFY(fixture::write(gone, "g"));
    QVERIFY(openInformation());
    QVERIFY(QFile::remove(gone));
    f->prompts.queue(true, QStringLiteral("Ignore"));
    information()->findChildren<QLineEdit*>().first()->setText(QStringLiteral("B"));
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, Kind::MessageBox);
    QCOMPARE(f->prompts.asked.first().text,
        "Unable to open the file:\n" + gone + ": it or its folder does not exist");
    QStringList buttons = f->prompts.asked.first().entries;
    // The order of buttons in a message box depends on the platform, so the names are compared
    // sorted.
    buttons.sort();
    QCOMPARE(buttons, QStringList({ "Abort", "Ignore", "Retry" }));
    // The ignored file must not be listed in the stored backup either.
    QVERIFY(!f->library.database()->getBackupFileList(1).contains(QStringLiteral("Model/gone.bin")));
}

// Uses a missing file to hold the worker at its error box, and closes the window from inside that
// box, when a run is certain to be in progress.
void TestBackupPages::closingWhileRunningAsks()
{
    const QString gone = f->disk.file(QStringLiteral("Model/gone.bin"));
    QVERIFY(fixture::write(gone, "g"));
    QVERIFY(openInformation());
    QVERIFY(QFile::remove(gone));
    information()->findChildren<QLineEdit*>().first()->setText(QStringLiteral("B"));
    // While the worker waits on its error, the user closes the window twice:
    // No keeps the run, Yes cancels it.
    QStringList seen;
    int closeAttempts = 0;
    bool firstCloseRefused = false;
    int pageAfterRefusal = 0;
    // Replaces the fixture's queued answers, because this test has to act on the wizard while a
    // prompt is open. The handler is entered again from within itself: the error box leads to
    // close(), and close() asks for confirmation.
    UserPrompt::setHandler([&](const UserPrompt::Request& request) {
        seen.append(request.title + QLatin1String(": ") + request.text);
        UserPrompt::Reply reply;
        if (request.title == QLatin1String("Confirmation")) {
            // The counter is 1 during the call of close() and 2 during the click on Cancel, so the
            // first confirmation gets No and the second gets Yes.
            reply.button = closeAttempts == 1 ? QMessageBox::No : QMessageBox::Yes;
            return reply;
        }
        ++closeAttempts;
        firstCloseRefused = !f->wizard->close();
        pageAfterRefusal = f->wizard->currentId();
        ++closeAttempts;
        f->wizard->button(QWizard::CancelButton)->click();
        // Given after the run was cancelled, so this Ignore must not bring it back: the checks
        // below expect a closed wizard and an empty library.
        reply.button = QMessageBox::Ignore;
        return reply;
    });
    f->wizard->next();
    QTRY_VERIFY_WITH_TIMEOUT(f->wizard.isNull(), 20000);
    QVERIFY(firstCloseRefused);
    QCOMPARE(pageAfterRefusal, int(Progress));
    QCOMPARE(seen,
        QStringList({ "Error: Unable to open the file:\n" + gone + ": it or its folder does not exist",
            "Confirmation: Do you really want to cancel the backup process?",
            "Confirmation: Do you really want to cancel the backup process?" }));
    QCOMPARE(f->library.count(QStringLiteral("backups")), 0);
}

// Pairs the ways a disk can vanish with the kinds of selection that have to survive it: two
// presets and a set of checks made by hand.
void TestBackupPages::readAgainWhenBack_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("choice"); // "Standard", "Minimal" or "own checks"
    QTest::newRow("emptied, Standard") << "emptied"
                                       << "Standard";
    QTest::newRow("cleared, Standard") << "cleared"
                                       << "Standard";
    QTest::newRow("removed, Minimal") << "removed"
                                      << "Minimal";
    QTest::newRow("emptied, own checks") << "emptied"
                                         << "own checks";
}

// Fault: the mount folder emptied and filled again left every entry
// unchecked while the type still said "Standard", so the backup held no file.
void TestBackupPages::readAgainWhenBack()
{
    QFETCH(QString, change);
    QFETCH(QString, choice);
    QVERIFY(openSelection());
    if (choice == QLatin1String("Minimal")) {
        scope()->setCurrentIndex(0);
    } else if (choice == QLatin1String("own checks")) {
        // The hand-made selection adds Log and takes Apps/Tool out of Apps. It so covers a full
        // check, a partial one and a file inside a folder that is otherwise kept.
        setState(QStringLiteral("Log"), Qt::Checked);
        model()->fetchMore(top(QStringLiteral("Apps")));
        QTRY_COMPARE(model()->rowCount(top(QStringLiteral("Apps"))), 2);
        QVERIFY(model()->setData(
            model()->index(f->disk.file(QStringLiteral("Apps/Tool"))), Qt::Unchecked, Qt::CheckStateRole));
    }
    // Taken before the disk goes. The same map and the same type have to be back once it returns.
    const QMap<QString, int> chosen = topStates();
    const QString shown = scope()->currentText();
    QCOMPARE(shown, choice == QLatin1String("own checks") ? QStringLiteral("Custom") : choice);

    fixture::DiskChange mountPath(f->disk, change);
    QVERIFY(mountPath.apply());
    // The wizard has to notice the loss before the disk is restored; otherwise the change could
    // pass unseen and the test would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(f->looksDisconnected(), 20000);
    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->looksDisconnected(), 20000);
    // Polled, because the model reads the folders again step by step and the checks return along
    // with them.
    QTRY_COMPARE_WITH_TIMEOUT(topStates(), chosen, 20000);
    QCOMPARE(scope()->currentText(), shown);

    QSignalSpy paths(selection(), &BackupSelectionPage::pathsSelected);
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Information));
    const QStringList held = selected(paths);
    QVERIFY(held.contains(QStringLiteral("Config/Config.jsn")));
    // Minimal holds neither Img nor Apps. The hand-made selection keeps extra.lua but not
    // Tool/main.lua, and it is the one choice that holds the log file.
    QCOMPARE(held.contains(QStringLiteral("Img/logo.png")), choice != QLatin1String("Minimal"));
    QCOMPARE(held.contains(QStringLiteral("Apps/extra.lua")), choice != QLatin1String("Minimal"));
    QCOMPARE(held.contains(QStringLiteral("Apps/Tool/main.lua")), choice == QLatin1String("Standard"));
    QCOMPARE(
        held.contains(QStringLiteral("Log/20240501/10-00-00.log")), choice == QLatin1String("own checks"));
    QVERIFY(f->prompts.asked.isEmpty());
}

// Fault: a selection of folders without a file was backed up as an archive
// that held nothing, and the backup was said to have been made.
void TestBackupPages::selectionWithoutFileRefused()
{
    QVERIFY(openSelection());
    // A copy of the states, so the loop does not walk over a model whose checks it is changing.
    const QMap<QString, int> states = topStates();
    // Export is a folder without files, so the selection is not blank but still holds nothing to
    // back up. Setting checks through the model also reaches Config and Model, which are disabled
    // in the view.
    for (auto it = states.begin(); it != states.end(); ++it)
        setState(it.key(), it.key() == QLatin1String("Export") ? Qt::Checked : Qt::Unchecked);
    f->wizard->next();
    // The page stays and says why, so the user can correct the selection at once.
    QCOMPARE(f->wizard->currentId(), int(Selection));
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Information);
    QCOMPARE(f->prompts.asked.first().text,
        QStringLiteral("<b>The selection holds no file.</b><br><br>A backup of it would be empty. Select a "
                       "file, or a folder that holds files."));
}

void TestBackupPages::diskGoneDuringBackup_data()
{
    fixture::DiskChange::rows({ "removed", "emptied", "another transmitter" });
}

// Fault: a backup stopped by the disk's going stayed at its percentage with
// Back and Next off and "Canceled." in its details, although the user had
// cancelled nothing; only Cancel, which closes the wizard, was left.
void TestBackupPages::diskGoneDuringBackup()
{
    QFETCH(QString, change);
    // With another transmitter the wizard starts over; in the other rows it stays on the step and
    // lets the user go back. The checks below split on this.
    const bool another = change == QLatin1String("another transmitter");
    QVERIFY(fixture::write(f->disk.file(QStringLiteral("Model/big.bin")), fixture::noise(1 << 20, 3)));
    QVERIFY(openInformation());
    const QString target = QDir::home().filePath(QStringLiteral("stopped.zip"));
    QFile::remove(target);
    chooseFile(target);
    f->prompts.asked.clear();
    // The disk goes while the large file is being read: the worker is held
    // there, in its own thread, while the disk changes. What the thread
    // touches is its own, as it may outlive the test.
    const auto changing = std::make_shared<fixture::DiskChange>(f->disk, change);
    fixture::DiskChange& mountPath = *changing;
    // Atomic, because it is set in the worker's thread and read in the test's.
    const auto applied = std::make_shared<std::atomic_bool>(false);
    connect(progress(), &WorkerProgressPage::workerStarting, this,
        [this, changing, applied](AbstractFileWorker* worker) {
            // The direct connection runs the lambda in the thread that emits the signal. The
            // worker is thus held until the disk has changed; a queued call would let it read on
            // and perhaps finish first.
            connect(
                worker, &AbstractFileWorker::processedFile, this,
                [changing, applied](const QString& name) {
                    // The flag limits the change to the first run. The second run further down
                    // handles the same file again and must find the disk left in place.
                    if (!*applied && name == QLatin1String("Model/big.bin"))
                        *applied = changing->apply();
                },
                Qt::DirectConnection);
        });
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Progress));
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 1, 20000);
    QVERIFY(*applied);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    // The same words are expected in the box and at the end of the details, so they are built
    // once.
    const QString report = fixture::lastWords(change, f->disk.root(),
        QStringLiteral("No backup was stored, and nothing was written to the transmitter."));
    QVERIFY2(f->prompts.asked.first().text.startsWith(report + QLatin1Char('\n')),
        qPrintable(f->prompts.asked.first().text));
    // Fault: the box told the user to connect the transmitter again while
    // another one was connected already, and the wizard started again with it.
    const QString advice = another
        ? QStringLiteral("The wizard starts again with the transmitter connected now.")
        : QStringLiteral("Connect the transmitter again, then go back to start again.");
    QVERIFY2(f->prompts.asked.first().text.endsWith(QStringLiteral("\n\n") + advice),
        qPrintable(f->prompts.asked.first().text));
    // The unfinished archive is removed, so no file that looks like a backup stays behind.
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(f->library.count(QStringLiteral("backups")), 0);
    if (another) {
        // The pages read another transmitter's disk from the start.
        QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(TransmitterWizard::IntroPageId), 20000);
        QVERIFY(mountPath.restore());
        return;
    }
    const QString log = progress()->findChild<QPlainTextEdit*>()->toPlainText();
    QVERIFY2(log.endsWith(QLatin1Char('\n') + report), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("Canceled.")));
    QVERIFY(f->usable(QWizard::BackButton));
    // Incomplete means that Next stays off: the stopped run cannot be taken for a finished one.
    QVERIFY(!progress()->isComplete());

    // Once it is back, the step can be started again.
    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->saysDisconnected(), 20000);
    // Back leads to the information page with the target still entered, so the backup can be
    // started again without choosing anything anew.
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(Information));
    QCOMPARE(f->button(QWizard::CommitButton)->text(), QStringLiteral("Back up"));
    QVERIFY(f->usable(QWizard::CommitButton));
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 60000);
    QStringList names;
    for (const auto& entry : fixture::readZip(target))
        names.append(entry.first);
    QVERIFY(names.contains(QStringLiteral("Model/big.bin")));
    // Still the one box from the first run: the second went through without a prompt.
    QCOMPARE(f->prompts.asked.size(), 1);
    QFile::remove(target);
}

// Fault: emptied and filled again without Img/big.bin, the summary read its
// size again ("2 kB") but not its list: "Back up" asked about the old file
// with Retry, Ignore and Abort, and a file new in a checked folder was missing.
void TestBackupPages::summaryReadAgainWhenBack()
{
    // At 300000 bytes the file is large enough for its removal to change the size shown in the
    // summary, which the test waits for below.
    QVERIFY(fixture::write(f->disk.file(QStringLiteral("Img/big.bin")), fixture::noise(300000, 5)));
    QVERIFY(openInformation());
    // A lambda, so that each poll reads the label afresh; the same holds for contents.
    const auto summary = [this] { return information()->findChild<QLabel*>()->text(); };
    const auto contents = [this] {
        return WizardFixture::treeTexts(information()->findChild<QTreeWidget*>()->invisibleRootItem());
    };
    QVERIFY(contents().contains(QStringLiteral("Img/big.bin")));
    const QString before = summary();
    fixture::DiskChange mountPath(f->disk, QStringLiteral("emptied"));
    QVERIFY(mountPath.apply());
    QTRY_VERIFY_WITH_TIMEOUT(f->looksDisconnected(), 20000);
    // Changed elsewhere while it was away.
    QVERIFY(QFile::remove(mountPath.where() + QStringLiteral("/Img/big.bin")));
    // Model belongs to the Standard selection, so a file that appears in it has to join the list
    // without any action by the user.
    QVERIFY(fixture::write(mountPath.where() + QStringLiteral("/Model/new.bin"), "new"));
    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->looksDisconnected(), 20000);
    // Size and list are awaited separately, so an update of one alone does not pass.
    QTRY_VERIFY_WITH_TIMEOUT(summary() != before, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(contents().contains(QStringLiteral("Model/new.bin")), 20000);
    QVERIFY(!contents().contains(QStringLiteral("Img/big.bin")));

    const QString target = QDir::home().filePath(QStringLiteral("again.zip"));
    QFile::remove(target);
    chooseFile(target);
    f->prompts.asked.clear();
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    // A question here would mean that the run still looked for the deleted Img/big.bin.
    QCOMPARE(f->prompts.asked.size(), 0);
    QStringList names;
    for (const auto& entry : fixture::readZip(target))
        names.append(entry.first);
    QVERIFY(names.contains(QStringLiteral("Model/new.bin")));
    QVERIFY(!names.contains(QStringLiteral("Img/big.bin")));
    QFile::remove(target);
}

// Fault: "Large backup." answered Yes after another transmitter of the same
// model had come in the first one's place backed the other one up, under the
// first one's name, from the files chosen on the first.
void TestBackupPages::questionAnsweredAfterAnotherTransmitterCame_data()
{
    // The wizard had followed the other transmitter before the answer, or
    // the answer came before its next look at the disk.
    QTest::addColumn<bool>("followed");
    QTest::newRow("followed before the answer") << true;
    QTest::newRow("answered at once") << false;
}

void TestBackupPages::questionAnsweredAfterAnotherTransmitterCame()
{
    QFETCH(bool, followed);
    QFile big(f->disk.file(QStringLiteral("Model/big.bin")));
    // One byte above the advice is enough to raise the question. The file is written before the
    // wizard opens, so the Standard selection includes it through Model.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(BackupInformationPage::DatabaseAdvice + 1));
    big.close();
    QVERIFY(openInformation());
    // Kept from before the swap, so that followsAnother() has the first transmitter to compare
    // with.
    const TargetDisk first = f->wizard->transmitter();
    // Both disks are compared with this snapshot at the end: the one now in place and the first
    // one, moved aside. Neither may have been written to.
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());
    fixture::DiskChange mountPath(f->disk, QStringLiteral("another transmitter"));
    bool swapped = false;
    f->prompts.queue(true, QStringLiteral("Yes"));
    // Swaps the disks while the question is open, and does so once. In the "followed" row it also
    // waits until the wizard has noticed; in the other row the Yes comes back straight away.
    f->prompts.whileAsked = [&](const Prompts::Asked& asked) {
        if (asked.title == QLatin1String("Large backup.") && !swapped)
            swapped = mountPath.apply() && (!followed || f->followsAnother(first));
    };
    f->wizard->next();
    // The hook refers to local variables, so it is dropped as soon as the question has been
    // answered.
    f->prompts.whileAsked = nullptr;
    // next() returns after the question was answered, so the swap must have happened by now.
    // Without this check a question that never came would go unnoticed.
    QVERIFY(swapped);
    // No step was taken: the wizard starts again with the other transmitter.
    QVERIFY(f->wizard->currentId() != int(Progress));
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(TransmitterWizard::IntroPageId), 20000);
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().title, QStringLiteral("Large backup."));
    QCOMPARE(f->library.count(QStringLiteral("backups")), 0);
    QCOMPARE(fixture::tree(f->disk.root()), before);
    QCOMPARE(fixture::tree(mountPath.where()), before);
    QVERIFY(mountPath.restore());
}

void TestBackupPages::cancelQuestionGoesWithItsStep_data()
{
    QTest::addColumn<QString>("end"); // how the backup ends while the question is open
    QTest::newRow("stopped by another transmitter") << "another transmitter";
    QTest::newRow("finished") << "finished";
}

// Fault: "Do you really want to cancel the backup process?" stayed open after
// the backup had been stopped by another transmitter put in the first one's
// place; Yes then closed the whole wizard.
void TestBackupPages::cancelQuestionGoesWithItsStep()
{
    QFETCH(QString, end);
    // In the "finished" row the disk stays in place and the backup simply runs to its end behind
    // the open question.
    const bool swap = end == QLatin1String("another transmitter");
    QVERIFY(openInformation());
    information()->findChildren<QLineEdit*>().first()->setText(QStringLiteral("B"));
    const TargetDisk first = f->wizard->transmitter();
    // The worker waits at its first file until the question is open. What its
    // thread touches is its own, as the thread may outlive the test.
    const auto hold = std::make_shared<WorkerHold>();
    const auto changing
        = std::make_shared<fixture::DiskChange>(f->disk, QStringLiteral("another transmitter"));
    connect(progress(), &WorkerProgressPage::workerStarting, this, [this, hold](AbstractFileWorker* worker) {
        connect(
            worker, &AbstractFileWorker::processedFile, this,
            [hold] {
                // Stops at the first file and lets the later ones through, as nothing would
                // release the worker a second time.
                if (!hold->reached)
                    hold->stop();
            },
            Qt::DirectConnection);
    });
    QStringList seen;
    bool questionGone = false;
    // Answers the prompts in place of the fixture's queue, because the step has to end while the
    // question is still open.
    UserPrompt::setHandler([&](const UserPrompt::Request& request) {
        seen.append(request.title + QLatin1String(": ") + request.text);
        UserPrompt::Reply reply;
        reply.accepted = true;
        if (request.title != QLatin1String("Confirmation"))
            return reply;
        // While the question is open the step ends; the user answers Yes after that.
        if (swap && !(changing->apply() && f->followsAnother(first)))
            return reply;
        // The worker goes on from here: it either finds another transmitter or completes the
        // backup. Released any earlier, it could end before the question was on the screen.
        hold->release.release();
        // Records whether the window took the question away by itself. The Yes that follows comes
        // too late and must have no effect.
        questionGone = WizardFixture::closedByTheWindow(request.box);
        reply.button = QMessageBox::Yes;
        return reply;
    });
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Progress));
    // Cancel is clicked after the worker has stopped at a file, so a backup is sure to be running
    // when the question is asked.
    QTRY_VERIFY_WITH_TIMEOUT(hold->reached, 20000);
    f->button(QWizard::CancelButton)->click();
    QTRY_VERIFY(hold->passed);
    QVERIFY(questionGone);
    // A late Yes that was still obeyed would have closed the wizard, and this pointer would be
    // null.
    QVERIFY(f->wizard);
    QVERIFY(!UserPrompt::isPromptOpen());
    QCOMPARE(seen.first(), QStringLiteral("Confirmation: Do you really want to cancel the backup process?"));
    if (swap) {
        // The second message reports the stop. The question itself is not repeated.
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 20000);
        QVERIFY2(seen.at(1).endsWith(
                     QStringLiteral("The wizard starts again with the transmitter connected now.")),
            qPrintable(seen.at(1)));
        QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(TransmitterWizard::IntroPageId), 20000);
        QCOMPARE(f->library.count(QStringLiteral("backups")), 0);
        QVERIFY(changing->restore());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
        // The finished backup needs no message, so the question is the one prompt seen, and the
        // backup is stored despite the Yes.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(f->library.count(QStringLiteral("backups")), 1);
    }
    QVERIFY(f->wizard->isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included
// below, because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBackupPages)
#include "tst_backuppages.moc"
