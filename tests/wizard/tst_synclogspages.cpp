#include "core/DateFormats.h"
#include "devices/base/ProgressPercent.h"
#include "telemetry/TelemetryData.h"
#include "tests/online/ProgramWatch.h"
#include "tests/telemetry/TelemetryTestTools.h"
#include "tests/wizard/WizardFixture.h"
#include "transmitter/DiskTask.h"
#include "transmitter/FileOperation.h"
#include "wizard/ComboBoxItemDelegate.h"
#include "wizard/SyncLogsSyncPage.h"
#include "wizard/TransmitterLogsModel.h"
#include "wizard/TransmitterLogsView.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QTextDocument>
#include <QThread>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

using Kind = UserPrompt::Kind;

namespace {

enum PageId
{
    Sync = 40,
    Finish = 41
};

// A new model; its name sorts before the stored ones.
const QString NewModel = QStringLiteral("Aero");

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The file time of the log in a day folder that is no date.
const QDateTime Modified = at(2016, 2, 29, 23, 59, 58);

} // namespace

// The fixture disk: logs of a new model (Aero, named twice with other
// blanks), of the library's models Alpha and beta, one already in the
// library, an empty one, a malformed one, a day folder that is no date, a
// time that is no time of day, and things that are no logs of the
// transmitter: a stray day folder and a log at the root, a folder and a
// file of other names inside Log.
class TestSyncLogsPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<WizardFixture> f;

    SyncLogsSyncPage* page() const { return qobject_cast<SyncLogsSyncPage*>(f->wizard->page(Sync)); }
    TransmitterLogsModel* model() const { return page()->model(); }
    QAbstractItemModel* shown() const { return page()->treeView()->model(); }
    QModelIndex source(const QString& relative, int column = 0) const
    {
        return model()->index(f->disk.file(relative)).siblingAtColumn(column);
    }
    QModelIndex visible(const QString& relative, int column = 0) const
    {
        const auto* proxy = qobject_cast<QSortFilterProxyModel*>(shown());
        return proxy ? proxy->mapFromSource(source(relative, column)) : QModelIndex();
    }
    void writeLog(const QString& relative, const QByteArray& content)
    {
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("Log/") + relative), content));
    }
    // Opens the log sync page and waits until the day folders are listed.
    bool openSync(int days = 4)
    {
        f->open();
        f->openTask(3);
        if (f->wizard->currentId() != Sync)
            return false;
        return QTest::qWaitFor(
            [this, days] {
                const QModelIndex logs = visible(QStringLiteral("Log"));
                return logs.isValid() && shown()->rowCount(logs) == days;
            },
            10000);
    }
    // Reads a day folder and waits for its rows.
    bool load(const QString& relative)
    {
        const QModelIndex folder = source(relative);
        QSignalSpy loaded(model(), &QFileSystemModel::directoryLoaded);
        if (model()->canFetchMore(folder))
            model()->fetchMore(folder);
        return QTest::qWaitFor([&] { return model()->rowCount(folder) > 0; }, 10000);
    }
    void check(const QString& relative, Qt::CheckState state)
    {
        QVERIFY(model()->setData(source(relative), state, Qt::CheckStateRole));
    }
    bool checkable(const QString& relative) const
    {
        return source(relative).flags() & Qt::ItemIsUserCheckable;
    }
    void synchronize() { f->button(QWizard::CommitButton)->click(); }
    // The sync page with one log ticked, whose worker will wait once it has
    // parsed the log, until the test lets it go; null when the page is not
    // there. What the worker's thread touches is its own, as the thread may
    // outlive the test.
    std::shared_ptr<WorkerHold> holdAtOneLog()
    {
        if (!openSync() || !load(QStringLiteral("Log/20170521")))
            return nullptr;
        check(QStringLiteral("Log"), Qt::Unchecked);
        check(QStringLiteral("Log/20170521/12-30-05.log"), Qt::Checked);
        const auto hold = std::make_shared<WorkerHold>();
        connect(page(), &SyncLogsSyncPage::workerStarting, this, [this, hold](AbstractFileWorker* worker) {
            connect(
                static_cast<SyncWorker*>(worker), &SyncWorker::logCreated, this, [hold] { hold->stop(); },
                Qt::DirectConnection);
        });
        return hold;
    }
    bool waitForIdle()
    {
        const bool idle = QTest::qWaitFor([this] { return !page()->isBusy(); }, 20000);
        // The end of the worker's thread is handled queued.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return idle;
    }
    // Deletes the entry as the page does, off the window's thread: false
    // with the reason when it is refused or fails.
    bool removeEntry(const TargetDisk& disk, const QModelIndex& entry, QString* reason)
    {
        std::unique_ptr<DiskTask> task(model()->removeLogEntry(disk, entry, reason));
        if (!task)
            return false;
        bool ended = false;
        bool removed = false;
        connect(task.get(), &DiskTask::done, this, [&](bool succeeded, const QString& why) {
            ended = true;
            removed = succeeded;
            *reason = why;
        });
        task->start();
        return QTest::qWaitFor([&] { return ended; }, 10000) && removed;
    }
    QStringList askedTitles() const
    {
        QStringList titles;
        for (const Prompts::Asked& asked : f->prompts.asked)
            titles.append(asked.title);
        return titles;
    }
    int modelId(const QString& name)
    {
        return f->library.value("select id from models where name = ?", { name }).toInt();
    }
    // Name and date of every log of the model in the folder of that name, by name.
    QStringList logsIn(const QString& model, const QString& folder)
    {
        QStringList logs;
        const QVariantList names = f->library.column(
            QStringLiteral(
                "select l.filename || ' ' || l.dateCreated from logs l join folders d on l.folderId "
                "= d.id where d.name = ? and d.modelId = ? and d.parentId is null order by "
                "l.filename"),
            { folder, modelId(model) });
        for (const QVariant& name : names)
            logs.append(name.toString());
        return logs;
    }
    static QString stamp(const QDateTime& time) { return time.toString(Qt::ISODateWithMs); }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        QVERIFY(f->library.opened);
        QVERIFY(QDir(f->disk.file(QStringLiteral("Log"))).removeRecursively());
        QVERIFY(
            f->library.exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description) values "
                                           "(1,'','Alpha',0,0,''),(2,'','beta',0,0,'')")));
        // Alpha has a folder of 21 May already; a log of 22 May 09:15 is in the library.
        QVERIFY(f->library.exec(
            QStringLiteral("insert into folders (id,parentId,modelId,name) values (1,NULL,1,'2017/05/21')")));
        QVERIFY(f->library.exec(QStringLiteral("insert into logs (modelId,folderId,filename,comment,lengthms,"
                                               "dateCreated,data) values (1,NULL,'old','',0,?,NULL)"),
            { at(2017, 5, 22, 9, 15, 0) }));
        f->library.tree()->reload();
        f->library.table()->select();

        writeLog(QStringLiteral("20170521/12-30-05.log"), nativeLog("Aero", 3));
        writeLog(QStringLiteral("20170521/13-00-00.log"), nativeLog(" Aero ", 4));
        writeLog(QStringLiteral("20170521/14-00-00.log"), nativeLog("Alpha", 5));
        writeLog(QStringLiteral("20170521/notes.log"), nativeLog("Alpha", 5));
        writeLog(QStringLiteral("20170522/09-15-00.log"), nativeLog("Alpha", 5));
        writeLog(QStringLiteral("20170522/10-00-00.log"), QByteArray());
        writeLog(QStringLiteral("20170522/11-00-00.log"), "# Alpha\n# only a header\n");
        writeLog(QStringLiteral("20170523/25-61-00.log"), nativeLog("beta", 2));
        writeLog(QStringLiteral("20171399/08-00-00.log"), nativeLog("Alpha", 2));
        writeLog(QStringLiteral("abc/07-00-00.log"), nativeLog("Alpha", 2));
        writeLog(QStringLiteral("readme.txt"), "read me");
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("20170525/10-00-00.log")), nativeLog("Alpha", 2)));
        QVERIFY(fixture::write(f->disk.file(QStringLiteral("10-00-00.log")), nativeLog("Alpha", 2)));
        QFile stamped(f->disk.file(QStringLiteral("Log/20171399/08-00-00.log")));
        QVERIFY(stamped.open(QIODevice::ReadWrite));
        QVERIFY(stamped.setFileTime(Modified, QFileDevice::FileModificationTime));
    }
    void cleanup() { f.reset(); }

    void treeShowsTheLogLayout();
    void checkableLogs();
    void modelProposals();
    void comboBoxes();
    void syncEndToEnd();
    void secondSyncAddsNothing();
    void nothingChecked();
    void noLogFolder();
    void deleteFromTheTree();
    void deletionOffTheWindowsThread_data();
    void deletionOffTheWindowsThread();
    void deleteRefusedOnAnotherDisk_data();
    void deleteRefusedOnAnotherDisk();
    void deletionConfinedToLog();
    void deleteAnsweredAfterAnotherTransmitterCame();
    void cancelWhileCollecting();
    void cancelWhileImporting();
    void finishPageSaysWhatCame_data();
    void finishPageSaysWhatCame();
    void importedTextNamesWhatCame_data();
    void importedTextNamesWhatCame();
    void nothingNewIsSaid();
    void cancelledLogIsNotStored();
    void pulledAfterTheLastLogWasStored();
    void closingWhileImportingAsks();
    void cancelQuestionGoesWithTheImport();
    void unplugWhileImporting();
    void unplugWhenIdle();
    void readAgainWhenBack_data();
    void readAgainWhenBack();
    void ticksOutliveTheDisksAbsence();
    void failedStoreRetriedOnce();
    void importLooksAtItsTransmitter();
    void storeWhileAnotherProgramWrites_data();
    void storeWhileAnotherProgramWrites();
};

void TestSyncLogsPages::treeShowsTheLogLayout()
{
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/20170521")));
    QTRY_COMPARE(shown()->rowCount(visible(QStringLiteral("Log/20170521"))), 3);
    const QModelIndex root = page()->treeView()->rootIndex();
    // Only the log folder at the root: no stray day folder, no log file.
    QCOMPARE(shown()->rowCount(root), 1);
    QCOMPARE(visible(QStringLiteral("Log")).data().toString(), QStringLiteral("Log files"));
    QVERIFY(!visible(QStringLiteral("20170525")).isValid());
    QVERIFY(!visible(QStringLiteral("Log/abc")).isValid());
    QVERIFY(!visible(QStringLiteral("Log/20170521/notes.log")).isValid());
    // Days newest first, in the locale's date with four-digit years; raw names that are no date.
    const QModelIndex logs = visible(QStringLiteral("Log"));
    QStringList days;
    for (int row = 0; row < shown()->rowCount(logs); ++row)
        days.append(shown()->index(row, 0, logs).data().toString());
    const QString format = longYearDateFormat(QLocale());
    QCOMPARE(days,
        QStringList({ "20171399", QDate(2017, 5, 23).toString(format), QDate(2017, 5, 22).toString(format),
            QDate(2017, 5, 21).toString(format) }));
    QCOMPARE(
        visible(QStringLiteral("Log/20170521/12-30-05.log")).data().toString(), QStringLiteral("12:30:05"));
    QCOMPARE(
        source(QStringLiteral("Log/20170521/12-30-05.log")).data(TransmitterLogsModel::NameRole).toString(),
        QStringLiteral("12-30-05.log"));
    QVERIFY(!source(QStringLiteral("Log/20170521/12-30-05.log"))
                 .data(Qt::DecorationRole)
                 .value<QIcon>()
                 .isNull());
    QCOMPARE(visible(QStringLiteral("Log/20170521/12-30-05.log"), 2).data().toString(), NewModel);
    QVERIFY(!visible(QStringLiteral("Log/20170521"), 2).data().isValid());
    // Columns Date, Model, Size.
    const QHeaderView* header = page()->treeView()->header();
    QCOMPARE(shown()->headerData(header->logicalIndex(0), Qt::Horizontal).toString(), QStringLiteral("Date"));
    QCOMPARE(
        shown()->headerData(header->logicalIndex(1), Qt::Horizontal).toString(), QStringLiteral("Model"));
    QCOMPARE(shown()->headerData(header->logicalIndex(2), Qt::Horizontal).toString(), QStringLiteral("Size"));
    QCOMPARE(f->button(QWizard::CommitButton)->text(), QStringLiteral("Synchronize"));
    QCOMPARE(f->button(QWizard::CancelButton)->text(), QStringLiteral("Close"));
    QVERIFY(f->usable(QWizard::CommitButton));
}

void TestSyncLogsPages::checkableLogs()
{
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/20170522")));
    QVERIFY(load(QStringLiteral("Log/20170523")));
    QVERIFY(load(QStringLiteral("Log/20171399")));
    QVERIFY(checkable(QStringLiteral("Log/20170522/11-00-00.log")));
    QVERIFY(!checkable(QStringLiteral("Log/20170522/09-15-00.log"))); // in the library
    QVERIFY(!checkable(QStringLiteral("Log/20170522/10-00-00.log"))); // empty
    QVERIFY(!source(QStringLiteral("Log/20170522/10-00-00.log")).data(Qt::CheckStateRole).isValid());
    QVERIFY(checkable(QStringLiteral("Log/20171399/08-00-00.log")));
    // A day that is no date: the file's time; a time that is no time: midnight.
    QCOMPARE(model()->startTime(source(QStringLiteral("Log/20171399/08-00-00.log"))), QDateTime());
    QCOMPARE(
        model()->startTime(source(QStringLiteral("Log/20170523/25-61-00.log"))), at(2017, 5, 23, 0, 0, 0));
    QCOMPARE(visible(QStringLiteral("Log/20170523/25-61-00.log")).data().toString(),
        QStringLiteral("25-61-00.log"));
    // Checking the day checks only the logs that can be imported.
    check(QStringLiteral("Log/20170522"), Qt::Checked);
    QCOMPARE(source(QStringLiteral("Log/20170522/11-00-00.log")).data(Qt::CheckStateRole).toInt(),
        int(Qt::Checked));
    QCOMPARE(source(QStringLiteral("Log")).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
}

void TestSyncLogsPages::modelProposals()
{
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/20170521")));
    const QModelIndex first = source(QStringLiteral("Log/20170521/12-30-05.log"), 2);
    const QModelIndex second = source(QStringLiteral("Log/20170521/13-00-00.log"), 2);
    const QModelIndex alpha = source(QStringLiteral("Log/20170521/14-00-00.log"), 2);
    // Blanks around the name do not make another model; a proposal has no id yet.
    const ModelData proposal = first.data(TransmitterLogsModel::ModelDataRole).value<ModelData>();
    QCOMPARE(proposal.name, NewModel);
    QCOMPARE(proposal.id, 0);
    QVERIFY(!proposal.layout.isEmpty());
    QCOMPARE(first.data(Qt::EditRole), second.data(Qt::EditRole));
    QCOMPARE(alpha.data(TransmitterLogsModel::ModelDataRole).value<ModelData>().id, 1);
    const auto models = alpha.data(TransmitterLogsModel::ModelsRole).value<QVector<ModelData>>();
    QCOMPARE(models.size(), 3);
    QCOMPARE(models.at(first.data(Qt::EditRole).toInt()).name, NewModel);
    // Moving a log to another model touches only that log.
    QVERIFY(model()->setData(second, 1, Qt::EditRole));
    QCOMPARE(second.data().toString(), QStringLiteral("beta"));
    QCOMPARE(first.data().toString(), NewModel);
    QVERIFY(!model()->setData(second, 3, Qt::EditRole));
    QVERIFY(!model()->setData(second, QStringLiteral("x"), Qt::EditRole));
    QVERIFY(!model()->setData(source(QStringLiteral("Log/20170521")), QVariant::fromValue(proposal),
        TransmitterLogsModel::ModelDataRole));
    QCOMPARE(TransmitterLogsModel::readLogModelName(f->disk.file(QStringLiteral("missing.log"))), QString());
}

void TestSyncLogsPages::comboBoxes()
{
    QVERIFY(openSync());
    TransmitterLogsView* view = page()->treeView();
    view->expand(visible(QStringLiteral("Log/20170521")));
    view->expand(visible(QStringLiteral("Log/20170522")));
    QVERIFY(load(QStringLiteral("Log/20170521")));
    QVERIFY(load(QStringLiteral("Log/20170522")));
    const auto comboOf = [&](const QString& relative) {
        view->grab();
        QWidget* editor = view->indexWidget(visible(relative, 2));
        return editor ? editor->findChild<QComboBox*>() : nullptr;
    };
    QTRY_VERIFY(comboOf(QStringLiteral("Log/20170521/12-30-05.log")));
    // A log in the library shows its model as text.
    QVERIFY(!comboOf(QStringLiteral("Log/20170522/09-15-00.log")));
    QComboBox* proposed = comboOf(QStringLiteral("Log/20170521/12-30-05.log"));
    QStringList items;
    for (int i = 0; i < proposed->count(); ++i)
        items.append(proposed->itemText(i));
    // The proposal first, then the stored models only.
    QCOMPARE(items, QStringList({ "Aero", "Alpha", "beta" }));
    QCOMPARE(proposed->currentText(), NewModel);

    // The wheel is left to the tree.
    QWheelEvent wheel(QPointF(5, 5), proposed->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QVERIFY(!static_cast<QObject*>(proposed)->event(&wheel));
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(proposed->currentText(), NewModel);

    // A choice moves the log at once.
    proposed->setCurrentIndex(proposed->findText(QStringLiteral("beta")));
    QCOMPARE(
        source(QStringLiteral("Log/20170521/12-30-05.log"), 2).data().toString(), QStringLiteral("beta"));
}

void TestSyncLogsPages::syncEndToEnd()
{
    QVERIFY(openSync());
    check(QStringLiteral("Log"), Qt::Checked);
    f->prompts.queue(true, QStringLiteral("Ignore")); // the malformed log
    synchronize();
    QVERIFY(page()->isBusy());
    QVERIFY(!f->button(QWizard::BackButton)->isEnabled());
    QVERIFY(!page()->treeView()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QCOMPARE(f->prompts.asked.size(), 1);
    QStringList buttons = f->prompts.asked.first().entries;
    buttons.sort();
    QCOMPARE(buttons, QStringList({ "Abort", "Ignore", "Retry" }));
    QVERIFY(f->prompts.asked.first().text.startsWith(QStringLiteral("Unable to load the log file: ")
        + f->disk.file(QStringLiteral("Log/20170522/11-00-00.log")) + QStringLiteral("\n\n")));

    // The new model once, with the default layout.
    QCOMPARE(f->library.value("select count(*) from models where name = 'Aero'").toInt(), 1);
    QVERIFY(!f->library.value("select layout from models where name = 'Aero'").toByteArray().isEmpty());
    QCOMPARE(f->library.value("select filename || description from models where name = 'Aero'").toString(),
        QString());
    // One folder per model and day: Alpha's folder of that day takes Alpha's log, the new model gets its own.
    QCOMPARE(logsIn(NewModel, QStringLiteral("2017/05/21")),
        QStringList({ "12-30-05 " + stamp(at(2017, 5, 21, 12, 30, 5)),
            "13-00-00 " + stamp(at(2017, 5, 21, 13, 0, 0)) }));
    QCOMPARE(logsIn(QStringLiteral("Alpha"), QStringLiteral("2017/05/21")),
        QStringList({ "14-00-00 " + stamp(at(2017, 5, 21, 14, 0, 0)) }));
    QCOMPARE(logsIn(QStringLiteral("beta"), QStringLiteral("2017/05/23")),
        QStringList({ "25-61-00 " + stamp(at(2017, 5, 23, 0, 0, 0)) }));
    QCOMPARE(logsIn(QStringLiteral("Alpha"), QStringLiteral("2016/02/29")),
        QStringList({ "08-00-00 " + stamp(Modified) }));
    QCOMPARE(f->library.count(QStringLiteral("folders")), 4);
    QCOMPARE(f->library.count(QStringLiteral("logs")), 6);
    // Nothing of the root's own logs, the empty one or the one in the library before.
    QCOMPARE(f->library
                 .value("select count(*) from logs where filename in ('10-00-00', '09-15-00', "
                        "'11-00-00', '07-00-00')")
                 .toInt(),
        0);

    // A stored log: its comment, length and text.
    const int id = f->library.value("select id from logs where filename = '13-00-00'").toInt();
    QCOMPARE(f->library.value("select comment from logs where id = ?", { id }).toString(),
        QLocale().toString(at(2017, 5, 21, 13, 0, 0), QLocale::LongFormat));
    QCOMPARE(f->library.value("select lengthms from logs where id = ?", { id }).toInt(), 300);
    TelemetryData stored;
    QVERIFY(stored.loadLogData(f->library.database()->getLogData(id), QDateTime(), id));
    QCOMPARE(stored.package().sensors().first().vars().first().values().size(), 4);

    // The library's tree shows them.
    TreeModel* tree = f->library.tree();
    QStringList topFolders;
    for (int row = 0; row < tree->rowCount(); ++row)
        topFolders.append(tree->index(row, 0).data().toString());
    QCOMPARE(topFolders.count(QStringLiteral("2017/05/21")), 2);
    QVERIFY(topFolders.contains(QStringLiteral("2016/02/29")));
    QCOMPARE(progressPercent(), 100);
}

void TestSyncLogsPages::secondSyncAddsNothing()
{
    QVERIFY(openSync());
    check(QStringLiteral("Log"), Qt::Checked);
    f->prompts.queue(true, QStringLiteral("Ignore"));
    synchronize();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    const int logs = f->library.count(QStringLiteral("logs"));
    f->close();

    // Only the malformed log can still be chosen.
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/20170521")));
    QVERIFY(!checkable(QStringLiteral("Log/20170521/12-30-05.log")));
    check(QStringLiteral("Log"), Qt::Checked);
    f->prompts.queue(true, QStringLiteral("Ignore"));
    synchronize();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QCOMPARE(f->prompts.asked.size(), 2);
    QCOMPARE(f->library.count(QStringLiteral("logs")), logs);
    QCOMPARE(f->library.value("select count(*) from models where name = 'Aero'").toInt(), 1);
}

void TestSyncLogsPages::nothingChecked()
{
    QVERIFY(openSync());
    f->prompts.queue(true);
    synchronize();
    QCOMPARE(askedTitles(), QStringList({ "No log file selected." }));
    QCOMPARE(f->prompts.asked.first().text, QStringLiteral("Select at least one log file."));
    QVERIFY(!page()->isBusy());
    QCOMPARE(f->wizard->currentId(), int(Sync));
}

void TestSyncLogsPages::noLogFolder()
{
    QVERIFY(QDir(f->disk.file(QStringLiteral("Log"))).removeRecursively());
    f->open();
    f->openTask(3);
    QTRY_VERIFY(model()->rowCount(model()->index(model()->rootPath())) > 0);
    synchronize();
    QVERIFY(f->prompts.asked.isEmpty());
    QVERIFY(!page()->isBusy());
}

void TestSyncLogsPages::deleteFromTheTree()
{
    QVERIFY(openSync());
    TransmitterLogsView* view = page()->treeView();
    view->expand(visible(QStringLiteral("Log/20170521")));
    QVERIFY(load(QStringLiteral("Log/20170521")));
    const auto menuAt = [&](const QString& relative) {
        view->scrollTo(visible(relative));
        emit view->customContextMenuRequested(view->visualRect(visible(relative)).center());
    };
    // A log file.
    f->prompts.queue(true, QStringLiteral("Delete"));
    f->prompts.queue(true);
    menuAt(QStringLiteral("Log/20170521/12-30-05.log"));
    QCOMPARE(askedTitles(), QStringList({ QString(), "Delete log file" }));
    QCOMPARE(f->prompts.asked.at(0).entries, QStringList { "Delete" });
    QCOMPARE(f->prompts.asked.at(1).text,
        QStringLiteral("Do you really want to delete Log/20170521/12-30-05.log from the transmitter? It "
                       "cannot be brought back."));
    QTRY_VERIFY(!QFileInfo::exists(f->disk.file(QStringLiteral("Log/20170521/12-30-05.log"))));
    // The tree follows.
    QTRY_VERIFY(!visible(QStringLiteral("Log/20170521/12-30-05.log")).isValid());
    // A day folder, answered No and then Yes.
    f->prompts.queue(true, QStringLiteral("Delete"));
    f->prompts.queue(false);
    menuAt(QStringLiteral("Log/20170522"));
    QVERIFY(QFileInfo::exists(f->disk.file(QStringLiteral("Log/20170522"))));
    f->prompts.queue(true, QStringLiteral("Delete"));
    f->prompts.queue(true);
    menuAt(QStringLiteral("Log/20170522"));
    QCOMPARE(f->prompts.asked.last().title, QStringLiteral("Delete folder"));
    QCOMPARE(f->prompts.asked.last().text,
        QStringLiteral("Do you really want to delete the folder Log/20170522 and the logs in it from the "
                       "transmitter? They cannot be brought back."));
    QTRY_VERIFY(!QFileInfo::exists(f->disk.file(QStringLiteral("Log/20170522"))));
    QTRY_VERIFY(!visible(QStringLiteral("Log/20170522")).isValid());
    // The log folder itself offers nothing.
    const int asked = f->prompts.asked.size();
    menuAt(QStringLiteral("Log"));
    QCOMPARE(f->prompts.asked.size(), asked);
    QVERIFY(QFileInfo::exists(f->disk.file(QStringLiteral("Log/20170521/13-00-00.log"))));
    QCOMPARE(f->prompts.unexpected, 0);
}

void TestSyncLogsPages::deletionOffTheWindowsThread_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a log") << "Log/20170521/12-30-05.log";
    QTest::newRow("a day folder") << "Log/20170522";
}

// Fault: a log's or a day folder's deletion was made on the window's thread:
// a disk that stopped answering held the window as long. Every file
// operation made through the transmitter's folder is counted by the thread
// it runs on.
void TestSyncLogsPages::deletionOffTheWindowsThread()
{
    QFETCH(QString, entry);
    QVERIFY(openSync());
    TransmitterLogsView* view = page()->treeView();
    view->expand(visible(QStringLiteral("Log/20170521")));
    QVERIFY(load(QStringLiteral("Log/20170521")));
    view->scrollTo(visible(entry));
    QThread* window = QThread::currentThread();
    std::atomic_int onWindow { 0 };
    std::atomic_int elsewhere { 0 };
    auto hook = std::make_unique<fixture::OperationHook>([&](const FileOperation& operation) {
        if (operation.held)
            ++(QThread::currentThread() == window ? onWindow : elsewhere);
        return FileOperation::Made;
    });
    f->prompts.queue(true, QStringLiteral("Delete"));
    f->prompts.queue(true);
    emit view->customContextMenuRequested(view->visualRect(visible(entry)).center());
    QTRY_VERIFY(!QFileInfo::exists(f->disk.file(entry)));
    hook.reset();
    QVERIFY(elsewhere > 0);
    QCOMPARE(onWindow.load(), 0);
    QCOMPARE(f->prompts.unexpected, 0);
}

void TestSyncLogsPages::deleteRefusedOnAnotherDisk_data()
{
    QTest::addColumn<QByteArray>("config"); // the new Config/Config.jsn; empty: none at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("another model") << QByteArray(R"({"hw":674,"version":"1.0"})")
                                   << "its Config/Config.jsn does not name the same model.";
    // Regression: the delete menu deleted without looking at the disk.
    QTest::newRow("no configuration") << QByteArray()
                                      << "it has no Config/Config.jsn. The transmitter may no longer be "
                                         "mounted there.";
}

void TestSyncLogsPages::deleteRefusedOnAnotherDisk()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, reason);

    QVERIFY(openSync());
    TransmitterLogsView* view = page()->treeView();
    view->expand(visible(QStringLiteral("Log/20170521")));
    QVERIFY(load(QStringLiteral("Log/20170521")));
    // Another disk takes the mount path while the page is shown.
    const QString configFile = f->disk.file(QStringLiteral("Config/Config.jsn"));
    QVERIFY(config.isEmpty() ? QFile::remove(configFile) : fixture::write(configFile, config));
    const QString relative = QStringLiteral("Log/20170521/12-30-05.log");
    view->scrollTo(visible(relative));
    f->prompts.queue(true, QStringLiteral("Delete"));
    f->prompts.queue(true);
    f->prompts.queue(true, QStringLiteral("Ok"));
    emit view->customContextMenuRequested(view->visualRect(visible(relative)).center());
    QTRY_COMPARE(askedTitles(), QStringList({ QString(), "Delete log file", "Error" }));
    QVERIFY(QFileInfo::exists(f->disk.file(relative)));
    const QString text = f->prompts.asked.last().text;
    QVERIFY2(text.startsWith(QStringLiteral("<b>There was an error during removing the log file.</b>")),
        qPrintable(text));
    QVERIFY2(text.contains(f->disk.root()) && text.endsWith(reason), qPrintable(text));
    // The refusal and its reason, each on a line of its own.
    QVERIFY2(text.contains(QStringLiteral("<br><br>The transmitter was disconnected or replaced.<br>The disk at ")),
        qPrintable(text));
    QCOMPARE(f->prompts.unexpected, 0);
}

// "Delete log file" answered after another transmitter of the same model
// came in the first one's place deletes nothing on either of them. The
// answer comes before the wizard has looked at the disk again, so that the
// check before the deletion is what refuses it.
void TestSyncLogsPages::deleteAnsweredAfterAnotherTransmitterCame()
{
    QVERIFY(openSync());
    TransmitterLogsView* view = page()->treeView();
    view->expand(visible(QStringLiteral("Log/20170521")));
    QVERIFY(load(QStringLiteral("Log/20170521")));
    const QString relative = QStringLiteral("Log/20170521/12-30-05.log");
    view->scrollTo(visible(relative));
    const TargetDisk first = f->wizard->transmitter();
    const QMap<QString, QByteArray> before = fixture::tree(f->disk.root());
    fixture::DiskChange mountPath(f->disk, QStringLiteral("another transmitter"));
    bool swapped = false;
    f->prompts.queue(true, QStringLiteral("Delete"));
    f->prompts.queue(true);
    f->prompts.whileAsked = [&](const Prompts::Asked& asked) {
        if (asked.title == QLatin1String("Delete log file") && !swapped)
            swapped = mountPath.apply();
    };
    emit view->customContextMenuRequested(view->visualRect(visible(relative)).center());
    f->prompts.whileAsked = nullptr;
    QVERIFY(swapped);
    QTRY_COMPARE(askedTitles(), QStringList({ QString(), "Delete log file", "Error" }));
    QCOMPARE(fixture::tree(f->disk.root()), before);
    QCOMPARE(fixture::tree(mountPath.where()), before);
    const QString refused = f->prompts.asked.last().text;
    QVERIFY2(refused.contains(QStringLiteral("Another transmitter is connected at %1").arg(f->disk.root())),
        qPrintable(refused));
    QVERIFY(f->followsAnother(first));
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(TransmitterWizard::IntroPageId), 20000);
    QVERIFY(mountPath.restore());
}

void TestSyncLogsPages::deletionConfinedToLog()
{
    // Regression: the tree showed day folders and logs at the disk's root
    // too, and deleted them with all they held.
    const QString outside = f->disk.outside(QStringLiteral("elsewhere"));
    QVERIFY(fixture::write(outside + QStringLiteral("/keep.log"), "keep"));
    QVERIFY(QFile::link(outside, f->disk.file(QStringLiteral("Log/20170530"))));
    QVERIFY(openSync(5));
    QTRY_VERIFY(source(QStringLiteral("Log/20170530")).isValid());
    const TargetDisk transmitter = f->wizard->transmitter();
    QString reason;
    for (const QString& refused : { QStringLiteral("20170525"), QStringLiteral("10-00-00.log"),
             QStringLiteral("Log"), QStringLiteral("Config"), QStringLiteral("Log/20170530") }) {
        QVERIFY2(source(refused).isValid(), qPrintable(refused));
        reason.clear();
        QVERIFY2(!removeEntry(transmitter, source(refused), &reason), qPrintable(refused));
        QVERIFY(!reason.isEmpty());
    }
    QCOMPARE(reason, QStringLiteral("the path passes through a symbolic link"));
    QVERIFY(QFileInfo::exists(f->disk.file(QStringLiteral("20170525/10-00-00.log"))));
    QVERIFY(QFileInfo::exists(f->disk.file(QStringLiteral("10-00-00.log"))));
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.log")));
    QVERIFY(removeEntry(transmitter, source(QStringLiteral("Log/20170523")), &reason));
    QVERIFY(!QFileInfo::exists(f->disk.file(QStringLiteral("Log/20170523"))));
}

void TestSyncLogsPages::cancelWhileCollecting()
{
    QVERIFY(openSync());
    check(QStringLiteral("Log"), Qt::Checked);
    // The day folders were never read: the collection waits for them.
    synchronize();
    QVERIFY(page()->isBusy());
    QCOMPARE(f->button(QWizard::CancelButton)->text(), QStringLiteral("Cancel"));
    f->button(QWizard::CancelButton)->click();
    QVERIFY(!page()->isBusy());
    QVERIFY(f->wizard->isVisible());
    QCOMPARE(f->button(QWizard::CancelButton)->text(), QStringLiteral("Close"));
    QVERIFY(f->usable(QWizard::CommitButton));
    QVERIFY(page()->treeView()->isEnabled());
    // The folders arrive later and start nothing: the page hears of a folder with the signal that it
    // has been read, so whatever it would start has started once the signal is here.
    QSignalSpy loaded(model(), &QFileSystemModel::directoryLoaded);
    const QString day = QDir::cleanPath(model()->filePath(source(QStringLiteral("Log/20170521"))));
    QVERIFY(load(QStringLiteral("Log/20170521")));
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(loaded.begin(), loaded.end(),
                                 [&day](const QList<QVariant>& folder) {
                                     return QDir::cleanPath(folder.value(0).toString()) == day;
                                 }),
        10000);
    QVERIFY(!page()->isBusy());
    QCOMPARE(f->library.count(QStringLiteral("logs")), 1);
    QCOMPARE(f->wizard->currentId(), int(Sync));
}

void TestSyncLogsPages::cancelWhileImporting()
{
    QVERIFY(openSync());
    check(QStringLiteral("Log"), Qt::Checked);
    // At the malformed log the user cancels while the error is shown.
    f->prompts.queue(true, QStringLiteral("Ignore"));
    f->prompts.whileAsked = [this](const Prompts::Asked& asked) {
        if (asked.kind == Kind::MessageBox)
            f->button(QWizard::CancelButton)->click();
    };
    synchronize();
    QTRY_VERIFY_WITH_TIMEOUT(!f->prompts.asked.isEmpty(), 20000);
    QVERIFY(waitForIdle());
    QCOMPARE(f->wizard->currentId(), int(Sync));
    QVERIFY(f->wizard->isVisible());
    QCOMPARE(f->button(QWizard::CancelButton)->text(), QStringLiteral("Close"));
    QVERIFY(page()->treeView()->isEnabled());
    QVERIFY(!page()->findChild<QProgressBar*>()->isVisible());
    // The logs before it are stored, the ones after it are not.
    QCOMPARE(f->library.count(QStringLiteral("logs")), 4);
    QCOMPARE(
        f->library.value("select count(*) from logs where filename in ('25-61-00', '08-00-00')").toInt(), 0);
    // What the import had brought in is told.
    QCOMPARE(askedTitles(), QStringList({ "Error", "Synchronization canceled" }));
    QCOMPARE(f->prompts.asked.last().text,
        QStringLiteral("Of the 6 logs, 3 were imported into the library and the others were not."));
}

void TestSyncLogsPages::finishPageSaysWhatCame_data()
{
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QStringList>("lines");
    // Fault: one log and four ended in the same words, naming neither.
    QTest::newRow("one log") << "Log/20170521/12-30-05.log"
                             << QStringList {
                                    "Your log file 12-30-05.log has been successfully synchronized with "
                                    "Voltrim."
                                };
    QTest::newRow("a day's logs") << "Log/20170521"
                                  << QStringList {
                                         "Your 3 log files have been successfully synchronized with "
                                         "Voltrim:",
                                         "12-30-05.log", "13-00-00.log", "14-00-00.log"
                                     };
    // The malformed log is ignored: the words say so.
    QTest::newRow("all, one ignored")
        << "Log"
        << QStringList { "Of the 6 logs, 5 were imported into the library and the others were not.",
               "08-00-00.log", "12-30-05.log", "13-00-00.log", "14-00-00.log", "25-61-00.log" };
}

void TestSyncLogsPages::finishPageSaysWhatCame()
{
    QFETCH(QString, checked);
    QFETCH(QStringList, lines);
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/20170521")));
    check(QStringLiteral("Log"), Qt::Unchecked);
    check(checked, Qt::Checked);
    f->prompts.queue(true, QStringLiteral("Ignore")); // the malformed log, when it is chosen
    synchronize();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    auto* label = f->wizard->currentPage()->findChild<QLabel*>();
    QVERIFY(label);
    QTextDocument shown;
    shown.setHtml(label->text());
    QStringList texts = shown.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The imported logs in the order they came, the malformed one not among them.
    QCOMPARE(texts.mid(0, 1), lines.mid(0, 1));
    texts = texts.mid(1);
    texts.sort();
    QCOMPARE(texts, lines.mid(1));
}

void TestSyncLogsPages::importedTextNamesWhatCame_data()
{
    QTest::addColumn<int>("collected");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QString>("text");
    const QStringList one { QStringLiteral("12-30-05.log") };
    QTest::newRow("the one log") << 1 << one << "The log 12-30-05.log was imported into the library.";
    QTest::newRow("not the one log") << 1 << QStringList() << "The log was not imported into the library.";
    QTest::newRow("one of four")
        << 4 << one
        << "Of the 4 logs, only 12-30-05.log was imported into the library; the others "
           "were not.";
    QTest::newRow("two of four")
        << 4 << (one + QStringList { QStringLiteral("13-00-00.log") })
        << "Of the 4 logs, 2 were imported into the library and the others were not.";
    QTest::newRow("none of four") << 4 << QStringList()
                                  << "None of the 4 logs was imported into the library.";
    QTest::newRow("all of two") << 2 << (one + QStringList { QStringLiteral("13-00-00.log") })
                                << "All 2 logs were imported into the library.";
}

void TestSyncLogsPages::importedTextNamesWhatCame()
{
    QFETCH(int, collected);
    QFETCH(QStringList, imported);
    QFETCH(QString, text);
    QCOMPARE(SyncLogsSyncPage::importedText(collected, imported), text);
}

// Fault: a day whose every log was in the library already ended in "Your 0
// log files have been successfully synchronized with Voltrim:" and an empty
// list, and the tree showed such a log with no word why it had no box.
void TestSyncLogsPages::nothingNewIsSaid()
{
    QCOMPARE(SyncLogsSyncPage::finishedText(0, {}),
        QStringLiteral("<p>There was nothing new to synchronize: the library holds these logs already.</p>"));
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/20170522")));
    QCOMPARE(visible(QStringLiteral("Log/20170522/09-15-00.log")).data().toString(),
        QStringLiteral("09:15:00 (in the library)"));
    QCOMPARE(visible(QStringLiteral("Log/20170522/11-00-00.log")).data().toString(), QStringLiteral("11:00:00"));
    // The words are whole on the screen, not cut to "09:15:00 (i…".
    QTreeView* view = page()->treeView();
    view->expandAll();
    const QAbstractItemView* items = view;
    QTRY_VERIFY(view->columnWidth(TransmitterLogsModel::DateColumn)
        >= items->sizeHintForColumn(TransmitterLogsModel::DateColumn));
    const QModelIndex held = visible(QStringLiteral("Log/20170522/09-15-00.log"));
    QVERIFY(view->visualRect(held).width()
        >= view->fontMetrics().horizontalAdvance(held.data().toString()));
}

// Fault: one large log ticked, Synchronize, Cancel at 0 %: the page went back
// to its list without a word, and the log was in the library. The worker had
// sent the parsed log before the cancel, and the page stored it after.
void TestSyncLogsPages::cancelledLogIsNotStored()
{
    // The worker hands the parsed log on only once the user has cancelled.
    const std::shared_ptr<WorkerHold> hold = holdAtOneLog();
    QVERIFY(hold);
    const int before = f->library.count(QStringLiteral("logs"));
    synchronize();
    QTRY_VERIFY_WITH_TIMEOUT(hold->reached, 20000);
    f->button(QWizard::CancelButton)->click();
    hold->release.release();
    QVERIFY(waitForIdle());
    QTRY_VERIFY(hold->passed);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(f->library.count(QStringLiteral("logs")), before);
    QCOMPARE(f->prompts.asked.size(), 0);
    QCOMPARE(f->wizard->currentId(), int(Sync));
}

// Fault: with every log stored and the disk pulled before the import ended,
// the box said "Of the 2 logs, 2 were imported into the library and the
// others were not."
void TestSyncLogsPages::pulledAfterTheLastLogWasStored()
{
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/20170521")));
    check(QStringLiteral("Log"), Qt::Unchecked);
    check(QStringLiteral("Log/20170521/12-30-05.log"), Qt::Checked);
    check(QStringLiteral("Log/20170521/13-00-00.log"), Qt::Checked);
    // The disk goes once the last log was stored, and the worker goes on only once the page took that in.
    const auto hold = std::make_shared<WorkerHold>();
    const QString root = f->disk.root();
    connect(page(), &SyncLogsSyncPage::workerStarting, this, [this, hold, root](AbstractFileWorker* worker) {
        connect(
            worker, &AbstractFileWorker::progressChanged, this,
            [hold, root](int progress) {
                if (progress == 100 && !hold->reached && QDir(root).removeRecursively())
                    hold->stop();
            },
            Qt::DirectConnection);
    });
    f->prompts.queue(true);
    synchronize();
    QTRY_VERIFY_WITH_TIMEOUT(f->prompts.asked.size() == 1, 20000);
    hold->release.release();
    QVERIFY(waitForIdle());
    QTRY_VERIFY(hold->passed);
    QCOMPARE(f->prompts.asked.first().text,
        QStringLiteral(
            "Transmitter disconnected. Aborting synchronization.\nAll 2 logs were imported into the "
            "library. Nothing was written to the transmitter."));
    QCOMPARE(
        f->library.value("select count(*) from logs where filename in ('12-30-05', '13-00-00')").toInt(), 2);
}

void TestSyncLogsPages::closingWhileImportingAsks()
{
    QVERIFY(openSync());
    check(QStringLiteral("Log"), Qt::Checked);
    synchronize();
    QVERIFY(page()->isBusy());
    f->prompts.queue(false);
    QVERIFY(!f->wizard->close());
    QCOMPARE(askedTitles(), QStringList({ "Confirmation" }));
    QCOMPARE(f->prompts.asked.first().text, QStringLiteral("Do you want to abort the synchronization?"));
    QVERIFY(f->wizard->isVisible());
    f->button(QWizard::CancelButton)->click();
    QVERIFY(!page()->isBusy());
    f->prompts.queue(true);
    f->wizard->reject();
    QTRY_VERIFY(!f->wizard);
}

// Fault: "Do you want to abort the synchronization?" stayed open after the
// import had ended; Yes then closed the whole wizard.
void TestSyncLogsPages::cancelQuestionGoesWithTheImport()
{
    // The worker waits at its log until the question is open.
    const std::shared_ptr<WorkerHold> hold = holdAtOneLog();
    QVERIFY(hold);
    const int before = f->library.count(QStringLiteral("logs"));
    QStringList seen;
    bool questionGone = false;
    UserPrompt::setHandler([&](const UserPrompt::Request& request) {
        seen.append(request.title + QLatin1String(": ") + request.text);
        UserPrompt::Reply reply;
        reply.accepted = true;
        reply.button = QMessageBox::Yes;
        // The import ends while the question is open; the user answers Yes after that.
        hold->release.release();
        questionGone = request.box && WizardFixture::closedByTheWindow(request.box);
        return reply;
    });
    synchronize();
    QTRY_VERIFY_WITH_TIMEOUT(hold->reached, 20000);
    QVERIFY(!f->wizard->close());
    QVERIFY(questionGone);
    QCOMPARE(seen, QStringList({ "Confirmation: Do you want to abort the synchronization?" }));
    QVERIFY(waitForIdle());
    QTRY_VERIFY(hold->passed);
    QVERIFY(f->wizard && f->wizard->isVisible());
    QCOMPARE(f->library.count(QStringLiteral("logs")), before + 1);
}

void TestSyncLogsPages::unplugWhileImporting()
{
    QVERIFY(openSync());
    check(QStringLiteral("Log"), Qt::Checked);
    f->prompts.queue(true, QStringLiteral("Ignore")); // the malformed log
    f->prompts.queue(true); // the disconnection
    bool unplugged = false;
    f->prompts.whileAsked = [&](const Prompts::Asked& asked) {
        if (unplugged || asked.kind != Kind::MessageBox)
            return;
        unplugged = true;
        QVERIFY(QDir(f->disk.root()).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(!page()->isBusy(), 20000);
    };
    synchronize();
    QTRY_VERIFY_WITH_TIMEOUT(f->prompts.asked.size() == 2, 30000);
    QVERIFY(waitForIdle());
    QCOMPARE(f->prompts.asked.at(1).title, QStringLiteral("Error"));
    QVERIFY2(f->prompts.asked.at(1).text.startsWith(QStringLiteral("Transmitter disconnected. Aborting "
                                                                   "synchronization.\nOf the ")),
        qPrintable(f->prompts.asked.at(1).text));
    QVERIFY(f->prompts.asked.at(1).text.endsWith(QStringLiteral(
        " were imported into the library and the others were not. Nothing was written to the transmitter.")));
    QCOMPARE(f->wizard->currentId(), int(Sync));
    QVERIFY(!page()->isComplete());
    QVERIFY(!f->button(QWizard::CommitButton)->isEnabled());
    QVERIFY(!page()->treeView()->isEnabled());
    QCOMPARE(
        f->library.value("select count(*) from logs where filename in ('25-61-00', '08-00-00')").toInt(), 0);
}

void TestSyncLogsPages::unplugWhenIdle()
{
    QVERIFY(openSync());
    QVERIFY(QDir(f->disk.root()).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(!page()->isComplete(), 20000);
    QVERIFY(!page()->treeView()->isEnabled());
    QVERIFY(f->prompts.asked.isEmpty());
}

void TestSyncLogsPages::failedStoreRetriedOnce()
{
    // Regression: a log whose data could not be stored stayed in the library
    // as an empty log, and Retry added it a second time.
    QVERIFY(f->library.exec(QStringLiteral("create table refuse (x integer)")));
    QVERIFY(f->library.exec(QStringLiteral("insert into refuse values (1)")));
    QVERIFY(
        f->library.exec(QStringLiteral("create trigger refusing before update on logs when exists (select "
                                       "1 from refuse) begin select raise(abort, 'disk full'); end")));
    QVERIFY(openSync());
    check(QStringLiteral("Log/20170521"), Qt::Checked);
    f->prompts.queue(true, QStringLiteral("Retry"));
    f->prompts.whileAsked = [this](const Prompts::Asked&) {
        // While the first failure is shown, the tree holds no trace of the log.
        QCOMPARE(f->library.count(QStringLiteral("logs")), 1);
        f->library.exec(QStringLiteral("delete from refuse"));
    };
    synchronize();
    QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(Finish), 20000);
    QCOMPARE(askedTitles(), QStringList { "Error" });
    QCOMPARE(f->prompts.asked.first().text,
        QStringLiteral("Unable to save the log file to the library: 12-30-05.log\n\nThe change does not fit what the library holds."));
    QCOMPARE(f->library.value("select count(*) from logs where filename = '12-30-05'").toInt(), 1);
    QCOMPARE(f->library.count(QStringLiteral("logs")), 4);
    TreeModel* tree = f->library.tree();
    int items = 0;
    for (int row = 0; row < tree->rowCount(); ++row) {
        const QModelIndex folder = tree->index(row, 0);
        for (int log = 0; log < tree->rowCount(folder); ++log)
            items += tree->index(log, 0, folder).data().toString() == QLatin1String("12-30-05") ? 1 : 0;
    }
    QCOMPARE(items, 1);
}

void TestSyncLogsPages::storeWhileAnotherProgramWrites_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("newFolders");
    QTest::addColumn<QString>("refused"); // what the user reads first
    const QString log = QStringLiteral("Unable to save the log file to the library: %1.log");
    QTest::newRow("the day's folder is there") << "20170521"
                                               << "14-00-00"
                                               << "Alpha"
                                               << "2017/05/21" << at(2017, 5, 21, 14, 0, 0) << 0
                                               << log.arg("14-00-00");
    QTest::newRow("the day's folder comes with the log") << "20170523"
                                                         << "25-61-00"
                                                         << "beta"
                                                         << "2017/05/23" << at(2017, 5, 23, 0, 0, 0) << 1
                                                         << log.arg("25-61-00");
    QTest::newRow("the log's model is new") << "20170521"
                                            << "13-00-00" << NewModel << "2017/05/21"
                                            << at(2017, 5, 21, 13, 0, 0) << 1
                                            << "The model could not be created in the library.";
}

// Fault: with another program in the middle of a write on the library, each
// log's store, the day's folder made for it and a new model that a log names
// held the window for SQLite's busy timeout, 5 s, and the error did not say
// why.
void TestSyncLogsPages::storeWhileAnotherProgramWrites()
{
    QFETCH(QString, day);
    QFETCH(QString, file);
    QFETCH(QString, model);
    QFETCH(QString, folder);
    QFETCH(QDateTime, start);
    QFETCH(int, newFolders);
    QFETCH(QString, refused);
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/") + day));
    check(QStringLiteral("Log"), Qt::Unchecked);
    check(QStringLiteral("Log/%1/%2.log").arg(day, file), Qt::Checked);
    const int folders = f->library.count(QStringLiteral("folders"));
    const int logs = f->library.count(QStringLiteral("logs"));
    const int models = f->library.count(QStringLiteral("models"));
    // The test's own connection to the file stands for the other program.
    QVERIFY(f->library.exec(QStringLiteral("BEGIN IMMEDIATE")));
    f->prompts.queue(true, QStringLiteral("Retry"));
    f->prompts.whileAsked = [&](const Prompts::Asked&) {
        // Nothing half-stored: neither the day's folder nor the log.
        QCOMPARE(f->library.count(QStringLiteral("folders")), folders);
        QCOMPARE(f->library.count(QStringLiteral("logs")), logs);
        QCOMPARE(f->library.count(QStringLiteral("models")), models);
        // The other program is done before the user answers Retry.
        QVERIFY(f->library.exec(QStringLiteral("ROLLBACK")));
    };
    ProgramWatch window;
    synchronize();
    // A refusal that ends the step closes the wizard.
    QTRY_VERIFY_WITH_TIMEOUT(!f->wizard || f->wizard->currentId() == int(Finish), 30000);
    QVERIFY2(f->wizard, qPrintable(f->prompts.asked.isEmpty() ? QString() : f->prompts.asked.first().text));
    QVERIFY2(window.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(window.describe()));
    QCOMPARE(askedTitles(), QStringList { "Error" });
    QCOMPARE(f->prompts.asked.first().text,
        refused
            + QStringLiteral("\n\nAnother program is writing the library: this program waited 5 s for it to "
                             "finish, in vain. Close the other program and try again."));
    QCOMPARE(f->library.count(QStringLiteral("models")), models + (model == NewModel ? 1 : 0));
    QCOMPARE(logsIn(model, folder), QStringList({ file + QLatin1Char(' ') + stamp(start) }));
    QCOMPARE(f->library.count(QStringLiteral("folders")), folders + newFolders);
    QCOMPARE(f->library.count(QStringLiteral("logs")), logs + 1);
    // The library's tree shows the log in the day's folder, once.
    TreeModel* tree = f->library.tree();
    QStringList shown;
    for (int row = 0; row < tree->rowCount(); ++row) {
        const QModelIndex top = tree->index(row, 0);
        for (int log = 0; log < tree->rowCount(top); ++log) {
            if (tree->index(log, 0, top).data().toString() == file)
                shown.append(top.data().toString());
        }
    }
    QCOMPARE(shown, QStringList({ folder }));
}

void TestSyncLogsPages::readAgainWhenBack_data()
{
    fixture::DiskChange::rows({ "removed", "emptied" });
}

// Fault: once the disk was back, the list stayed empty and grey until the
// user went Back and in again.
void TestSyncLogsPages::readAgainWhenBack()
{
    QFETCH(QString, change);
    QVERIFY(openSync());
    const TransmitterLogsModel* before = model();
    fixture::DiskChange mountPath(f->disk, change);
    QVERIFY(mountPath.apply());
    QTRY_VERIFY_WITH_TIMEOUT(f->looksDisconnected(), 20000);
    // The page has read the disk again while it was away, before it is back:
    // only the disk's return can bring the list back.
    QTRY_VERIFY_WITH_TIMEOUT(model() != before, 20000);
    QVERIFY(!visible(QStringLiteral("Log")).isValid());
    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->looksDisconnected(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        visible(QStringLiteral("Log")).isValid() && shown()->rowCount(visible(QStringLiteral("Log"))) == 4,
        20000);
    QVERIFY(page()->treeView()->isEnabled());
    QVERIFY(page()->isComplete());
    QVERIFY(f->usable(QWizard::CommitButton));
    QVERIFY(f->prompts.asked.isEmpty());
}

// Fault: the list read again once the disk was back had lost the user's ticks.
void TestSyncLogsPages::ticksOutliveTheDisksAbsence()
{
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/20170521")));
    check(QStringLiteral("Log"), Qt::Unchecked);
    check(QStringLiteral("Log/20170521/13-00-00.log"), Qt::Checked);
    check(QStringLiteral("Log/20170523"), Qt::Checked);
    const TransmitterLogsModel* before = model();
    fixture::DiskChange mountPath(f->disk, QStringLiteral("removed"));
    QVERIFY(mountPath.apply());
    QTRY_VERIFY_WITH_TIMEOUT(f->looksDisconnected() && model() != before, 20000);
    QVERIFY(mountPath.restore());
    QTRY_VERIFY_WITH_TIMEOUT(!f->looksDisconnected(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(source(QStringLiteral("Log/20170521")).isValid(), 20000);
    QVERIFY(load(QStringLiteral("Log/20170521")));
    QTRY_COMPARE(source(QStringLiteral("Log/20170521/13-00-00.log")).data(Qt::CheckStateRole).toInt(),
        int(Qt::Checked));
    QCOMPARE(source(QStringLiteral("Log/20170521/12-30-05.log")).data(Qt::CheckStateRole).toInt(),
        int(Qt::Unchecked));
    QCOMPARE(
        source(QStringLiteral("Log/20170521")).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    QCOMPARE(source(QStringLiteral("Log/20170523")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(source(QStringLiteral("Log/20170522")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

// Fault: the import read the logs of whatever disk was at the transmitter's
// folder, never looking at it: another model's disk gave its logs to the
// library, and the page said they were the transmitter's. The wizard's own
// look at the disk is held back, so that the import is the one to find it.
void TestSyncLogsPages::importLooksAtItsTransmitter()
{
    QVERIFY(openSync());
    QVERIFY(load(QStringLiteral("Log/20170521")));
    check(QStringLiteral("Log"), Qt::Unchecked);
    check(QStringLiteral("Log/20170521/12-30-05.log"), Qt::Checked);
    const int before = f->library.count(QStringLiteral("logs"));
    auto* watch = f->wizard->findChild<DiskWatch*>();
    QVERIFY(watch);
    watch->blockSignals(true);
    const auto unblock = qScopeGuard([watch] { watch->blockSignals(false); });
    fixture::DiskChange change(f->disk, QStringLiteral("another model"));
    QVERIFY(change.apply());
    f->prompts.queue(true);
    synchronize();
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 1, 20000);
    QVERIFY(waitForIdle());
    QCOMPARE(f->prompts.asked.first().kind, Kind::Critical);
    QCOMPARE(f->prompts.asked.first().text,
        // Fault: it said "disconnected" of a disk another had been put in place of.
        QStringLiteral("The transmitter was replaced: another transmitter's disk is at %1 now.\nThe log was "
                       "not imported into the library. Nothing was written to the transmitter.\nThe disk that "
                       "is at %1 now was not written to.")
            .arg(f->disk.root()));
    QCOMPARE(f->library.count(QStringLiteral("logs")), before);
    QCOMPARE(f->wizard->currentId(), int(Sync));
    QVERIFY(change.restore());

    // The wizard never saw the disk go: the next import is stopped by its
    // disk's going all the same, and says so.
    QVERIFY(load(QStringLiteral("Log/20170521")));
    check(QStringLiteral("Log"), Qt::Unchecked);
    check(QStringLiteral("Log/20170521/12-30-05.log"), Qt::Checked);
    f->prompts.asked.clear();
    const QString root = f->disk.root();
    const fixture::OperationHook gone([root](const FileOperation& operation) {
        if (operation.held)
            QDir(root).removeRecursively();
        return FileOperation::Made;
    });
    f->prompts.queue(true);
    synchronize();
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 1, 20000);
    QVERIFY(waitForIdle());
    QVERIFY2(f->prompts.asked.first().text.endsWith(QStringLiteral(
                 "The log was not imported into the library. Nothing was written to the transmitter.")),
        qPrintable(f->prompts.asked.first().text));
}

QTEST_MAIN(TestSyncLogsPages)
#include "tst_synclogspages.moc"
