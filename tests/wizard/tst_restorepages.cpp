#include "tests/wizard/WizardFixture.h"
#include "transmitter/BackupsModel.h"
#include "transmitter/FileOperation.h"
#include "wizard/RestoreSelectionPage.h"
#include "wizard/WorkerProgressPage.h"

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>
#include <memory>

using fixture::ZipItem;
using Kind = UserPrompt::Kind;

namespace {

enum PageId
{
    Intro = 30,
    Selection = 31,
    Progress = 32,
    Finish = 33
};

const QByteArray MarkerDone = R"({"restore-successful":1})";
const QByteArray MarkerRunning = R"({"restore-successful":0})";

// Files of ours beside the disk's own.
QStringList sideCopies(const QString& root)
{
    QStringList found;
    for (const QString& name : fixture::tree(root).keys()) {
        if (name.endsWith(QLatin1String(".vtnew")) || name.endsWith(QLatin1String(".vtold")))
            found.append(name);
    }
    return found;
}

QList<ZipItem> lumoBackup(const QByteArray& configName = "Config/Config.jsn")
{
    return { { "Config/", {} }, { configName, fixture::LumoConfig }, { "Model/", {} },
        { "Model/restored.bin", "restored" } };
}

} // namespace

class TestRestorePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<WizardFixture> f;

    RestoreSelectionPage* selection() const
    {
        return qobject_cast<RestoreSelectionPage*>(f->wizard->page(Selection));
    }
    WorkerProgressPage* progress() const
    {
        return qobject_cast<WorkerProgressPage*>(f->wizard->page(Progress));
    }
    QTreeView* list() const { return selection()->findChild<QTreeView*>(); }
    QString zip() const { return f->disk.outside(QStringLiteral("backup.zip")); }

    bool storeBackup(
        int hwid, const QString& name, const QString& created, const QList<ZipItem>& items = lumoBackup())
    {
        QBuffer archive;
        if (!fixture::writeZip(&archive, items))
            return false;
        return f->library.exec(
            QStringLiteral("insert into backups (hwid,name,description,dateCreated,size,fileList,"
                           "data) values (?,?,?,?,?,?,?)"),
            { hwid, name, QStringLiteral("about ") + name, created, archive.data().size(),
                qCompress(QByteArray("Config\nConfig/Config.jsn\nModel\nModel/restored.bin")),
                archive.data() });
    }
    bool openSelection()
    {
        f->open();
        f->openTask(2);
        f->wizard->next();
        return f->wizard->currentId() == Selection;
    }
    void selectRow(int row)
    {
        list()->selectionModel()->setCurrentIndex(
            list()->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void useFile(const QString& path)
    {
        selection()->findChild<QTabWidget*>()->setCurrentIndex(1);
        f->prompts.queue(true, path);
        WizardFixture::click(selection(), QStringLiteral("Browse..."));
    }
    QStringList askedTitles() const
    {
        QStringList titles;
        for (const Prompts::Asked& asked : f->prompts.asked)
            titles.append(asked.title);
        return titles;
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        QVERIFY(f->library.opened);
    }
    void cleanup()
    {
        f.reset();
    }

    void databaseTabShowsDetails();
    void noRowSelected();
    void restoreFromDatabase();
    void anotherModelsBackup_data();
    void anotherModelsBackup();
    void fileChoices_data();
    void fileChoices();
    void typedPath_data();
    void typedPath();
    void firmwarePackageLeavesMarker();
    void finishingWhileCancelQuestionIsOpen();
    void diskGoneDuringRestore_data();
    void diskGoneDuringRestore();
    void retryOnceTheDiskIsBack();
    void errorAnsweredAfterAnotherTransmitterCame();
    void fileDialogAnsweredWhileAway();
};

void TestRestorePages::databaseTabShowsDetails()
{
    QVERIFY(storeBackup(677, QStringLiteral("older"), QStringLiteral("2020-01-01 10:00:00")));
    QVERIFY(storeBackup(677, QStringLiteral("newer"), QStringLiteral("2021-01-01 10:00:00")));
    QVERIFY(openSelection());
    QCOMPARE(f->button(QWizard::CommitButton)->text(), QStringLiteral("Recover"));
    QCOMPARE(list()->model()->rowCount(), 2);
    // Newest first; id and description hidden.
    QCOMPARE(list()->model()->index(0, BackupsModel::Name).data().toString(), QStringLiteral("newer"));
    QVERIFY(list()->isColumnHidden(BackupsModel::Id) && list()->isColumnHidden(BackupsModel::Description));
    selectRow(1);
    QCOMPARE(selection()->findChild<QTextEdit*>()->toPlainText(), QStringLiteral("about older"));
    QCOMPARE(WizardFixture::treeTexts(selection()->findChild<QTreeWidget*>()->invisibleRootItem()),
        QStringList({ "Config", "Config/Config.jsn", "Model", "Model/restored.bin" }));
}

void TestRestorePages::noRowSelected()
{
    QVERIFY(storeBackup(677, QStringLiteral("b"), QStringLiteral("2020-01-01 10:00:00")));
    QVERIFY(openSelection());
    f->prompts.queue(true);
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Selection));
    QCOMPARE(askedTitles(), QStringList({ "No backup selected" }));
    QCOMPARE(f->prompts.asked.first().text, QStringLiteral("Please select backup."));
}

void TestRestorePages::restoreFromDatabase()
{
    QVERIFY(storeBackup(677, QStringLiteral("b"), QStringLiteral("2020-01-01 10:00:00")));
    QVERIFY(openSelection());
    selectRow(0);
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Model/restored.bin"))), QByteArray("restored"));
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Config/Backup.jsn"))), MarkerDone);
    QCOMPARE(f->prompts.asked.size(), 0);
    QVERIFY(!f->usable(QWizard::BackButton));
}

void TestRestorePages::anotherModelsBackup_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("answer");
    QTest::newRow("database, no") << false << false;
    QTest::newRow("database, yes") << false << true;
    QTest::newRow("file, no") << true << false;
    QTest::newRow("file, yes") << true << true;
}

void TestRestorePages::anotherModelsBackup()
{
    QFETCH(bool, fromFile);
    QFETCH(bool, answer);

    // A Nivo's backup offered to a Lumo.
    QVERIFY(storeBackup(674, QStringLiteral("nivo"), QStringLiteral("2020-01-01 10:00:00")));
    QVERIFY(fixture::writeZip(zip(),
        { { "Config/", {} }, { "Config/Config.jsn", R"({"hw":674,"version":"1.2"})" },
            { "Model/x.bin", "x" } }));
    QVERIFY(openSelection());
    if (fromFile)
        useFile(zip());
    else
        selectRow(0);
    f->prompts.asked.clear();
    f->prompts.queue(answer);
    f->wizard->next();
    QCOMPARE(askedTitles(), QStringList({ "Confirmation" }));
    QVERIFY(f->prompts.asked.first().text.contains(QStringLiteral("ZARN Corvex Nivo")));
    QVERIFY(f->prompts.asked.first().text.contains(QStringLiteral("ZARN Corvex Lumo")));
    if (!answer) {
        QCOMPARE(f->wizard->currentId(), int(Selection));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
}

void TestRestorePages::fileChoices_data()
{
    QTest::addColumn<QList<ZipItem>>("items"); // empty: no zip at all
    QTest::addColumn<QByteArray>("content"); // written instead of a zip when not empty
    QTest::addColumn<QString>("refusal"); // title of the box; empty: accepted

    QTest::newRow("settings backup") << lumoBackup() << QByteArray() << "";
    QTest::newRow("marker in capitals") << lumoBackup("CONFIG/CONFIG.JSN") << QByteArray() << "";
    QTest::newRow("firmware of this model")
        << QList<ZipItem> { { "update/", {} }, { "update/OSTRA.BIN", "fw" } } << QByteArray() << "";
    QTest::newRow("firmware of another model")
        << QList<ZipItem> { { "update/", {} }, { "update/NIVO.BIN", "fw" } } << QByteArray()
        << "Invalid file";
    QTest::newRow("neither") << QList<ZipItem> { { "Model/x.bin", "x" } } << QByteArray() << "Invalid file";
    QTest::newRow("not a zip") << QList<ZipItem>() << QByteArray("plain text") << "Invalid file";
    QTest::newRow("no file") << QList<ZipItem>() << QByteArray() << "No file selected";
}

void TestRestorePages::fileChoices()
{
    QFETCH(QList<ZipItem>, items);
    QFETCH(QByteArray, content);
    QFETCH(QString, refusal);

    if (!items.isEmpty())
        QVERIFY(fixture::writeZip(zip(), items));
    else if (!content.isEmpty())
        QVERIFY(fixture::write(zip(), content));
    QVERIFY(openSelection());
    useFile(zip());
    QCOMPARE(selection()->findChild<QLineEdit*>()->text(), zip());
    f->prompts.asked.clear();
    f->prompts.queue(true);
    f->wizard->next();
    if (refusal.isEmpty()) {
        QVERIFY(f->wizard->currentId() != Selection);
        QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
        QCOMPARE(f->prompts.asked.size(), 0);
    } else {
        QCOMPARE(f->wizard->currentId(), int(Selection));
        QCOMPARE(askedTitles(), QStringList({ refusal }));
    }
}

void TestRestorePages::typedPath_data()
{
    QTest::addColumn<QString>("typed"); // "ZIP": the path of the backup written by the test
    QTest::addColumn<bool>("recover");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("the backup") << "ZIP" << true;
}

// The path box once took no typing, and Recover was on while it was empty.
void TestRestorePages::typedPath()
{
    QFETCH(QString, typed);
    QFETCH(bool, recover);

    QVERIFY(fixture::writeZip(zip(), lumoBackup()));
    QVERIFY(openSelection());
    QVERIFY(f->usable(QWizard::CommitButton));
    selection()->findChild<QTabWidget*>()->setCurrentIndex(1);
    QVERIFY(!f->usable(QWizard::CommitButton));
    auto* path = selection()->findChild<QLineEdit*>();
    QTest::keyClicks(path, typed == QLatin1String("ZIP") ? zip() : typed);
    QCOMPARE(f->usable(QWizard::CommitButton), recover);
    if (!recover)
        return;
    f->button(QWizard::CommitButton)->click();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Model/restored.bin"))), QByteArray("restored"));
    QCOMPARE(f->prompts.asked.size(), 0);
}

void TestRestorePages::firmwarePackageLeavesMarker()
{
    QVERIFY(fixture::writeZip(zip(), { { "update/", {} }, { "update/OSTRA.BIN", "fw" } }));
    QVERIFY(openSelection());
    useFile(zip());
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("update/OSTRA.BIN"))), QByteArray("fw"));
    QVERIFY(!QFileInfo::exists(f->disk.file(QStringLiteral("Config/Backup.jsn"))));
}

void TestRestorePages::finishingWhileCancelQuestionIsOpen()
{
    // The worker waits on a refused entry; meanwhile the user closes the
    // window, and the run completes while the question is open: the
    // question goes as No and the wizard stays.
    QVERIFY(fixture::writeZip(zip(), { { "../escape.txt", "x" }, { "Model/after.bin", "after" } }));
    QVERIFY(openSelection());
    useFile(zip());
    // A zip without config/config.jsn is no backup: make it one.
    QVERIFY(fixture::writeZip(zip(),
        { { "../escape.txt", "x" }, { "Config/Config.jsn", fixture::LumoConfig },
            { "Model/after.bin", "after" } }));
    QStringList seen;
    bool closed = true;
    bool finishedMeanwhile = false;
    UserPrompt::setHandler([&](const UserPrompt::Request& request) {
        seen.append(request.title);
        UserPrompt::Reply reply;
        if (request.title == QLatin1String("Confirmation")) {
            progress()->currentWorker()->Continue();
            finishedMeanwhile = QTest::qWaitFor([this] { return progress()->isComplete(); }, 20000);
            reply.button = QMessageBox::Yes; // too late: the box is answered already
            return reply;
        }
        closed = f->wizard->close();
        reply.button = QMessageBox::Ignore;
        return reply;
    });
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QVERIFY(finishedMeanwhile);
    QVERIFY(!closed);
    QVERIFY(!f->wizard.isNull());
    QCOMPARE(seen, QStringList({ "Error", "Confirmation" }));
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Model/after.bin"))), QByteArray("after"));
    QVERIFY(!QFileInfo::exists(f->disk.outside(QStringLiteral("escape.txt"))));
}

void TestRestorePages::diskGoneDuringRestore_data()
{
    fixture::DiskChange::rows({ "removed", "emptied", "another transmitter" });
}

// Fault: a restore stopped by the disk's going stayed at its percentage with
// only Cancel, which closes the wizard, and "Canceled." in its details.
void TestRestorePages::diskGoneDuringRestore()
{
    QFETCH(QString, change);
    const QByteArray big = fixture::noise(8 << 20, 8);
    QVERIFY(storeBackup(677, QStringLiteral("big"), QStringLiteral("2021-01-01 10:00:00"),
        { { "Config/", {} }, { "Config/Config.jsn", fixture::LumoConfig }, { "Model/", {} },
            { "Model/restored.bin", "restored" }, { "Img/", {} }, { "Img/big.bin", big } }));
    QVERIFY(openSelection());
    selectRow(0);
    const auto changing = std::make_shared<fixture::DiskChange>(f->disk, change);
    fixture::DiskChange& mountPath = *changing;
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), int(Progress));
    // The disk goes as the large file, written whole beside its old one, is
    // to take its place: its new copy goes with the disk, for the wizard to
    // take away once the same transmitter is back. What the worker's thread
    // touches is its own, as it may outlive the test.
    const auto applied = std::make_shared<std::atomic_bool>(false);
    auto gone = std::make_unique<fixture::OperationHook>([changing, applied](const FileOperation& operation) {
        if (*applied || operation.kind != FileOperation::Rename
            || (operation.name != QLatin1String("Img/big.bin") && operation.to != QLatin1String("Img/big.bin")))
            return FileOperation::Made;
        *applied = changing->apply();
        return EIO;
    });
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 1, 20000);
    gone.reset();
    QVERIFY(*applied);
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    // Fault: it said "Of the backup's 6 entries, 5 were written", counting folders.
    // The box says how the disk went and, with another transmitter at the folder, which of them holds what.
    QVERIFY2(f->prompts.asked.first().text.startsWith(
                 fixture::lastWords(change, f->disk.root(),
                     QStringLiteral("Files written to the transmitter: 2 of the backup's 3; the others were not, "
                                    "and a file that was being written keeps its old content."))
                 + QLatin1Char('\n')),
        qPrintable(f->prompts.asked.first().text));
    // It was not written where the disk went, and its new copy beside it
    // was taken back there through the folder the step held: nothing is
    // said to stay.
    QVERIFY(!QFileInfo::exists(mountPath.where() + QStringLiteral("/Img/big.bin")));
    QCOMPARE(sideCopies(mountPath.where()), QStringList());
    const QString stopped = progress()->findChild<QPlainTextEdit*>()->toPlainText();
    QVERIFY2(!stopped.contains(QStringLiteral("what the task left on it")), qPrintable(stopped));
    if (change == QLatin1String("another transmitter")) {
        // The other one is read from the start.
        QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(TransmitterWizard::IntroPageId), 20000);
        QVERIFY(mountPath.restore());
        return;
    }
    const QString log = progress()->findChild<QPlainTextEdit*>()->toPlainText();
    QVERIFY(!log.contains(QStringLiteral("Canceled.")));
    QVERIFY(f->usable(QWizard::BackButton));

    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->saysDisconnected(), 20000);
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(Selection));
    QCOMPARE(f->button(QWizard::CommitButton)->text(), QStringLiteral("Recover"));
    selectRow(0);
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 60000);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Img/big.bin"))), big);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Model/restored.bin"))), QByteArray("restored"));
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Config/Backup.jsn"))), MarkerDone);
    QCOMPARE(sideCopies(f->disk.root()), QStringList());
    QCOMPARE(f->prompts.asked.size(), 1);
}

// Fault: Retry in the restore's error box did nothing once the disk had gone
// and come back: the restore had been stopped under the open box.
void TestRestorePages::retryOnceTheDiskIsBack()
{
    // A folder stands where the backup has a file.
    QVERIFY(QDir().mkpath(f->disk.file(QStringLiteral("Model/blocked.bin/inside"))));
    QVERIFY(fixture::writeZip(zip(),
        { { "Config/", {} }, { "Config/Config.jsn", fixture::LumoConfig }, { "Model/", {} },
            { "Model/blocked.bin", "restored" }, { "Model/after.bin", "after" } }));
    QVERIFY(openSelection());
    useFile(zip());
    fixture::DiskChange mountPath(f->disk, QStringLiteral("emptied"));
    QStringList seen;
    bool wentAway = false;
    bool cameBack = false;
    UserPrompt::setHandler([&](const UserPrompt::Request& request) {
        seen.append(request.title + QStringLiteral(": ") + request.text);
        UserPrompt::Reply reply;
        reply.accepted = true;
        reply.button = QMessageBox::Retry;
        if (request.kind != UserPrompt::MessageBox)
            return reply;
        if (!wentAway) {
            // The disk goes while the error is shown; Retry is not taken then.
            wentAway = mountPath.apply() && QTest::qWaitFor([this] { return f->saysDisconnected(); }, 20000);
            return reply;
        }
        // Asked again: the disk is back, without the folder in the way.
        cameBack = mountPath.restore() && QTest::qWaitFor([this] { return !f->saysDisconnected(); }, 20000)
            && QDir(f->disk.file(QStringLiteral("Model/blocked.bin"))).removeRecursively();
        return reply;
    });
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 40000);
    QVERIFY(wentAway);
    QVERIFY(cameBack);
    QCOMPARE(seen.size(), 3);
    QVERIFY2(seen.at(0).startsWith(QStringLiteral("Error: Unable to recover:\nModel/blocked.bin: ")),
        qPrintable(seen.at(0)));
    QCOMPARE(seen.at(1), QStringLiteral("Error: ") + TransmitterWizard::disconnectedText());
    QCOMPARE(seen.at(2), seen.at(0));
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Model/blocked.bin"))), QByteArray("restored"));
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Model/after.bin"))), QByteArray("after"));
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Config/Backup.jsn"))), MarkerDone);
}

// Fault: with the restore's error box open, another transmitter of the same
// model took the first one's place; the wizard went back to its start under
// the box, and Retry then closed it without a word, leaving the first
// transmitter half restored.
void TestRestorePages::errorAnsweredAfterAnotherTransmitterCame()
{
    QVERIFY(QDir().mkpath(f->disk.file(QStringLiteral("Model/blocked.bin/inside"))));
    QVERIFY(fixture::writeZip(zip(),
        { { "Config/", {} }, { "Config/Config.jsn", fixture::LumoConfig }, { "Model/", {} },
            { "Model/blocked.bin", "restored" }, { "Model/after.bin", "after" } }));
    QVERIFY(openSelection());
    useFile(zip());
    const TargetDisk first = f->wizard->transmitter();
    fixture::DiskChange mountPath(f->disk, QStringLiteral("another transmitter"));
    QMap<QString, QByteArray> other;
    bool swapped = false;
    QStringList seen;
    UserPrompt::setHandler([&](const UserPrompt::Request& request) {
        seen.append(request.title + QStringLiteral(": ") + request.text);
        UserPrompt::Reply reply;
        reply.accepted = true;
        reply.button = QMessageBox::Retry;
        if (request.kind == UserPrompt::MessageBox && !swapped) {
            // While the error is shown the wizard takes in the other transmitter.
            swapped = mountPath.apply() && f->followsAnother(first);
            other = fixture::tree(f->disk.root());
        }
        return reply;
    });
    f->wizard->next();
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 20000);
    QVERIFY(swapped);
    QVERIFY2(seen.at(0).startsWith(QStringLiteral("Error: Unable to recover:\nModel/blocked.bin: ")),
        qPrintable(seen.at(0)));
    // Retry is answered with what the restore did on the first transmitter, and why it stopped.
    QVERIFY2(
        seen.at(1).startsWith(QStringLiteral("Error: ")
            + fixture::departedLine(QStringLiteral("another transmitter"), f->disk.root())
            + QStringLiteral("\nFiles written to the transmitter: 1 of the backup's 3;")),
        qPrintable(seen.at(1)));
    QVERIFY2(
        seen.at(1).contains(QStringLiteral("Another transmitter is connected at %1").arg(f->disk.root())),
        qPrintable(seen.at(1)));
    QVERIFY2(
        seen.at(1).endsWith(QStringLiteral("The wizard starts again with the transmitter connected now.")),
        qPrintable(seen.at(1)));
    // Then the wizard starts again, and says why.
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(TransmitterWizard::IntroPageId), 20000);
    QVERIFY(f->wizard->findChildren<QLabel*>().size() > 0);
    bool told = false;
    for (QLabel* label : f->wizard->findChildren<QLabel*>())
        told = told || (label->isVisible() && label->text() == f->wizard->replacedText());
    QVERIFY(told);
    // The other transmitter kept everything; the first one is as far as the restore got.
    QCOMPARE(fixture::tree(f->disk.root()), other);
    QCOMPARE(fixture::readFile(mountPath.where() + QStringLiteral("/Config/Backup.jsn")), MarkerRunning);
    QVERIFY(!QFileInfo::exists(mountPath.where() + QStringLiteral("/Model/after.bin")));
    QVERIFY(mountPath.restore());
}

// Fault: the file dialog of the restore turned grey when the disk went, and
// neither its Cancel nor Escape could close it.
void TestRestorePages::fileDialogAnsweredWhileAway()
{
    QVERIFY(openSelection());
    selection()->findChild<QTabWidget*>()->setCurrentIndex(1);
    fixture::DiskChange mountPath(f->disk, QStringLiteral("emptied"));
    // The real dialog, as the user gets it.
    UserPrompt::setHandler({});
    QString kind;
    bool away = false;
    bool enabled = false;
    QTimer::singleShot(0, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        kind = dialog ? QString::fromLatin1(dialog->metaObject()->className()) : QString();
        away = mountPath.apply() && QTest::qWaitFor([this] { return f->saysDisconnected(); }, 20000);
        enabled = dialog && dialog->isEnabled();
        if (dialog)
            QTest::keyClick(dialog, Qt::Key_Escape);
        // One that took no key is closed for the test to go on.
        if (dialog && dialog->isVisible())
            static_cast<QDialog*>(dialog)->reject();
    });
    WizardFixture::click(selection(), QStringLiteral("Browse..."));
    QCOMPARE(kind, QStringLiteral("QFileDialog"));
    QVERIFY(away);
    QVERIFY(enabled);
    QCOMPARE(selection()->findChild<QLineEdit*>()->text(), QString());
    QVERIFY(mountPath.restore());
}

QTEST_MAIN(TestRestorePages)
#include "tst_restorepages.moc"
