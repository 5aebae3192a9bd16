/*
 * Shows the logs of a mounted transmitter as a tree to tick and imports the ticked ones into the
 * library: walk the tree, sort what was found, run a worker, go to the next page. Folders that the
 * model has read resume the walk through a signal. The worker's signals arrive through the current
 * WorkerRun, so letting that run go cuts them off. Each parsed log or proposed model is stored
 * aside, and a stored one lets the worker go on. A lost disk, a cancel and a fatal error all end
 * in endSync(), which puts the buttons and the tree back to idle.
 */
#include "wizard/SyncLogsSyncPage.h"

#include "core/AppConfig.h"
#include "devices/base/ProgressPercent.h"
#include "framework/UserPrompt.h"
#include "storage/DatabaseManager.h"
#include "storage/ModelTableModel.h"
#include "storage/TreeModel.h"
#include "transmitter/DiskTask.h"
#include "wizard/TransmitterLogsFilterModel.h"
#include "wizard/TransmitterLogsModel.h"
#include "wizard/TransmitterLogsView.h"
#include "wizard/TransmitterWizard.h"
#include "wizard/WizardLog.h"
#include "wizard/WorkerProgressPage.h"
#include "wizard/WorkerRun.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The closing page names at most this many logs: more would not fit the wizard.
constexpr int FinishedNamesShown = 10;

// The library's top-level folder of the model with that name; -1 when none.
int findDateFolder(TreeModel* tree, int modelId, const QString& name)
{
    // Column 2 carries the model's id and column 0 the folder's name. Both must match, because two
    // models may each have a folder "2024/05/01". Only top-level rows are looked at.
    for (int row = 0; row < tree->rowCount(); ++row) {
        const QModelIndex folder = tree->index(row, 0);
        if (tree->index(row, 2).data(Qt::UserRole).toInt() == modelId && tree->isFolder(folder)
            && folder.data(Qt::DisplayRole).toString() == name)
            return row;
    }
    return -1;
}

} // namespace

SyncLogsSyncPage::SyncLogsSyncPage(QWidget* parent)
    : QWizardPage(parent)
    , view(new TransmitterLogsView(this))
    , progressBar(new QProgressBar(this))
{
    setTitle(tr("Corvex Log Sync"));
    // On a commit page the wizard shows the Commit button in place of Next;
    // setCommitSynchronizes() then decides what a click on it does.
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("Synchronize"));
    setButtonText(QWizard::CancelButton, tr("Close"));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &SyncLogsSyncPage::showDeleteMenu);
    progressBar->hide();
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progressBar, 1);
    progressRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addLayout(progressRow);
}

SyncLogsSyncPage::~SyncLogsSyncPage() = default;

AbstractFileWorker* SyncLogsSyncPage::worker() const
{
    // Null while no run is held, as after stopRun().
    return run ? run->worker() : nullptr;
}

void SyncLogsSyncPage::stopRun()
{
    // What the job sent and the page has not taken yet goes with the run: a
    // log parsed before the stop is not stored after it.
    if (run)
        run->release();
    // From here isBusy() and worker() see no run, even if the released job has not ended yet.
    run.clear();
}

// A button must have one receiver at a time: with both connected, one click would start the import
// and turn the page as well.
void SyncLogsSyncPage::redirect(
    QWizard::WizardButton which, const char* wizardSlot, void (SyncLogsSyncPage::*own)(), bool toPage)
{
    QWizard* frame = wizard();
    if (!frame)
        return;
    QAbstractButton* button = frame->button(which);
    // The wizard wires its buttons by name.
    if (toPage) {
        disconnect(button, SIGNAL(clicked()), frame, wizardSlot);
        connect(button, &QAbstractButton::clicked, this, own, Qt::UniqueConnection);
    } else {
        disconnect(button, &QAbstractButton::clicked, this, own);
        // The unique connection makes a repeated call in the same direction harmless; a second
        // connection to next() would skip a page.
        connect(button, SIGNAL(clicked()), frame, wizardSlot, Qt::UniqueConnection);
    }
}

void SyncLogsSyncPage::setCommitSynchronizes(bool synchronizes)
{
    redirect(QWizard::CommitButton, SLOT(next()), &SyncLogsSyncPage::syncLogs, synchronizes);
}

void SyncLogsSyncPage::initializePage()
{
    // The wizard notices a disk that was emptied or replaced as well.
    if (TransmitterWizard* frame = TransmitterWizard::of(this)) {
        // The page may be entered more than once, and the wizard outlives each visit, so the
        // connections must not pile up.
        connect(frame, &TransmitterWizard::diskLost, this, &SyncLogsSyncPage::stopForLostDisk,
            Qt::UniqueConnection);
        connect(
            frame, &TransmitterWizard::diskBack, this, &SyncLogsSyncPage::onDiskBack, Qt::UniqueConnection);
    }
    stopping = false;
    ticks.clear();
    setCommitSynchronizes(true);
    initializeModel();
}

void SyncLogsSyncPage::cleanupPage()
{
    // The buttons serve the wizard's other pages too, so Commit gets its next() back below. The
    // diskLost connection may stay, since stopForLostDisk() ignores it unless this page is the
    // current one.
    if (TransmitterWizard* frame = TransmitterWizard::of(this))
        disconnect(frame, &TransmitterWizard::diskBack, this, &SyncLogsSyncPage::onDiskBack);
    setCommitSynchronizes(false);
    QWizardPage::cleanupPage();
}

void SyncLogsSyncPage::onDiskBack()
{
    stopping = false;
    // A busy page keeps its model: the collected indexes belong to it, and with a new one
    // collectedLog() would find none of them.
    if (!isBusy())
        initializeModel();
}

bool SyncLogsSyncPage::isBusy() const
{
    // A run that has ended is still held until the next stopRun(), but no longer counts as busy.
    return collecting || (run && !run->hasEnded());
}

bool SyncLogsSyncPage::isComplete() const
{
    // The wizard asks again on completeChanged(), so code that changes ready or the busy state has
    // to emit it, as initializeModel() and setRunning() do.
    return ready && !isBusy();
}

void SyncLogsSyncPage::closeEvent(QCloseEvent* event)
{
    if (isBusy()
        && !cancelQuestion.ask(this, tr("Confirmation"), tr("Do you want to abort the synchronization?"))) {
        event->ignore();
        return;
    }
    // On an idle page this at most lets go of a run that has already ended.
    endSync();
    QWizardPage::closeEvent(event);
}

void SyncLogsSyncPage::initializeModel()
{
    const TransmitterWizard* frame = TransmitterWizard::of(this);
    if (!frame)
        return;
    view->setModel(nullptr);
    // The user's ticks outlive the list: a disk that went keeps them for its return.
    if (logsModel && ready)
        ticks = logsModel->checkedPaths();
    // The filter is a child of the old model and is deleted with it, so its pointer is dropped
    // too. Until this point ready still describes the old list, which is why the ticks are taken
    // only from a list that showed a disk.
    if (logsModel)
        logsModel->deleteLater();
    filter = nullptr;
    logsModel = new TransmitterLogsModel(this);
    // What was read belongs to one model. A folder remembered from the old one would be walked
    // before the new model has its rows, and its logs would be missed.
    loadedFolders.clear();
    logFolderExpanded = false;
    // Connected before setRootPath() starts the reading, so that no loaded folder goes unrecorded.
    connect(logsModel, &QFileSystemModel::directoryLoaded, this, &SyncLogsSyncPage::onDirectoryLoaded);
    const QString mountPath = frame->mountPath();
    // The empty path is tested on its own, because QDir takes it for the current directory, which
    // exists.
    ready = !mountPath.isEmpty() && QDir(mountPath).exists();
    if (ready) {
        const QString root = QDir(mountPath).absolutePath();
        logsModel->setRootPath(root);
        // The rows come in later, as the folders are read, so the ticks are handed over as paths
        // and not set on indexes.
        logsModel->checkWhenRead(ticks);
        filter = new TransmitterLogsFilterModel(logsModel);
        filter->setSourceModel(logsModel);
        filter->setFilterKeyColumn(TransmitterLogsModel::DateColumn);
        filter->setSortRole(TransmitterLogsModel::NameRole);
        filter->sort(TransmitterLogsModel::DateColumn, Qt::DescendingOrder);
        view->setModel(filter);
        // The root index is set after the model, since setModel() resets it, and it must be an
        // index of the filter and not of the source model.
        view->setRootIndex(filter->mapFromSource(logsModel->index(root)));
        // Before the model itself hears of the disk's removal, the job stops.
        connect(
            logsModel, &CheckableFileSystemModel::rootPathRemoved, this, &SyncLogsSyncPage::stopForLostDisk);
    } else {
        // An empty list: no disk to show.
        logsModel->setRootPath(QStringLiteral("."));
        logsModel->setFilter(QDir::NoDotAndDotDot);
        view->setModel(logsModel);
        view->setRootIndex(logsModel->index(QStringLiteral(".")));
    }
    view->setEnabled(ready);
    view->setWordWrap(false);
    QHeaderView* header = view->header();
    // The column's present place is looked up first, so the move also works on later calls, when
    // it already stands second.
    header->moveSection(header->visualIndex(TransmitterLogsModel::ModelColumn), 1);
    // A log's time says too whether the library holds it, and the day
    // folders sit deep in the tree: the column is as wide as what it shows.
    header->setSectionResizeMode(TransmitterLogsModel::DateColumn, QHeaderView::ResizeToContents);
    view->setColumnWidth(TransmitterLogsModel::ModelColumn, 150);
    // ready may have changed in either direction, and the Commit button follows it.
    emit completeChanged();
}

void SyncLogsSyncPage::stopForLostDisk()
{
    // The model and the wizard may both tell, the one while the page still
    // handles the other; the first one counts, until the disk is back.
    if (stopping || wizard()->currentPage() != this)
        return;
    stopping = true;
    // An open question about aborting would otherwise still wait for an answer to a job that is
    // being stopped.
    cancelQuestion.withdraw();
    qCDebug(lcWizard) << "Transmitter removed!";
    // Read before Abort(), because the run may have ended by the time the queued call is handled.
    const bool wasBusy = isBusy();
    if (worker())
        worker()->Abort();
    // Queued, because the signal may come from the very model that onTransmitterRemoved()
    // replaces. The run and the collected logs are left alone until then, as the message is made
    // from them.
    QMetaObject::invokeMethod(
        this, [this, wasBusy] { onTransmitterRemoved(wasBusy); }, Qt::QueuedConnection);
}

void SyncLogsSyncPage::onTransmitterRemoved(bool wasBusy)
{
    // The count and the text are taken before endSync(), which empties the collected logs during a
    // collection and lets go of the worker whose last words may be used.
    const int collected = collectedLogs.size();
    // The import itself may have found its disk replaced or unmounted: its words say how.
    const AbstractFileWorker* lost = importLostDisk ? worker() : nullptr;
    const QString text = lost
        ? lost->lastWords(doneText(collected, imported))
        : tr("Transmitter disconnected. Aborting synchronization.") + QLatin1Char('\n') + doneText(collected, imported);
    endSync();
    initializeModel();
    importLostDisk = false;
    // The message comes last, so the page is already idle and shows the new list while the box is
    // open. A disk that goes while nothing runs only changes the list.
    if (wasBusy)
        UserPrompt::critical(this, tr("Error"), text);
}

QString SyncLogsSyncPage::doneText(int collected, const QStringList& imported)
{
    return importedText(collected, imported) + QLatin1Char(' ') + tr("Nothing was written to the transmitter.");
}

QString SyncLogsSyncPage::importedText(int collected, const QStringList& imported)
{
    // The special cases come first. With 3 logs collected, no stored log gives "None of the 3",
    // three give "All 3", a single one is named, and two give "Of the 3 logs, 2".
    if (collected == 1)
        return imported.isEmpty() ? tr("The log was not imported into the library.")
                                  : tr("The log %1 was imported into the library.").arg(imported.first());
    if (imported.isEmpty())
        return tr("None of the %1 logs was imported into the library.").arg(collected);
    if (imported.size() >= collected)
        return tr("All %1 logs were imported into the library.").arg(collected);
    if (imported.size() == 1)
        return tr("Of the %1 logs, only %2 was imported into the library; the others were not.")
            .arg(collected)
            .arg(imported.first());
    return tr("Of the %1 logs, %2 were imported into the library and the others were not.")
        .arg(collected)
        .arg(imported.size());
}

QString SyncLogsSyncPage::finishedText(int collected, const QStringList& imported)
{
    QString lead;
    // Every chosen log was in the library already: no box was checked.
    if (collected == 0)
        lead = tr("There was nothing new to synchronize: the library holds these logs already.");
    else if (imported.size() < collected)
        lead = importedText(collected, imported);
    else if (collected == 1)
        lead = tr("Your log file %1 has been successfully synchronized with Voltrim.").arg(imported.first());
    else
        lead = tr("Your %n log files have been successfully synchronized with Voltrim:", nullptr, collected);
    // The lead is plain text and may hold a file name, so it is escaped before it goes into the
    // markup, as is each name in the list.
    QString text = QStringLiteral("<p>%1</p>").arg(lead.toHtmlEscaped());
    // One name is in the sentence already; a long list is cut short.
    if (imported.size() < 2)
        return text;
    text += QStringLiteral("<ul>");
    for (const QString& name : imported.mid(0, FinishedNamesShown))
        text += QStringLiteral("<li>%1</li>").arg(name.toHtmlEscaped());
    text += QStringLiteral("</ul>");
    // With 12 stored logs the list names 10 and this is 2; with 11 it is 1, which has its own
    // wording; with 10 or fewer it is not positive and no line is added.
    const int more = imported.size() - FinishedNamesShown;
    if (more > 0)
        text += QStringLiteral("<p>%1</p>")
                    .arg(more == 1 ? tr("and one more.") : tr("and %n more.", nullptr, more));
    return text;
}

void SyncLogsSyncPage::onDirectoryLoaded(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    // Recorded whether or not a collection runs, since a later walk relies on it. Paths are
    // cleaned here and in walkFolder(), so that the same folder compares equal.
    loadedFolders.insert(folder);
    // The log folder is opened once for each model; when the root is read again, a folder that the
    // user has closed stays closed.
    if (filter && !logFolderExpanded && folder == QDir::cleanPath(logsModel->rootPath())) {
        const QModelIndex logs = logsModel->logFolder();
        if (logs.isValid()) {
            logFolderExpanded = true;
            view->expand(filter->mapFromSource(logs));
        }
    }
    // Folders load for other reasons too, such as the user opening one. Only a folder that the
    // collection waits for resumes the walk.
    if (!collecting || !pendingFolders.remove(folder))
        return;
    // A folder that vanished in the meantime has no index and is passed over; it is no longer
    // pending, so the collection can still end.
    const QModelIndex index = logsModel->index(folder);
    if (index.isValid())
        walkFolder(index);
    // Tested after the walk, which may have added day folders that have yet to be read.
    if (pendingFolders.isEmpty())
        finishCollecting();
}

void SyncLogsSyncPage::syncLogs()
{
    if (!logsModel || !ready || isBusy())
        return;
    // The log folder's own check state stands for the whole tree: Unchecked ends here with a hint,
    // while Checked and PartiallyChecked both go on.
    const QVariant state = logsModel->logFolder().data(Qt::CheckStateRole);
    if (!state.isValid())
        return;
    if (state.toInt() == Qt::Unchecked) {
        UserPrompt::information(this, tr("No log file selected."), tr("Select at least one log file."));
        return;
    }
    // Set before setRunning(), which emits completeChanged() and so makes the wizard ask
    // isComplete().
    collecting = true;
    // A new import: what stopped an earlier one, which the wizard may never have seen, is over.
    stopping = false;
    importLostDisk = false;
    imported.clear();
    collectedLogs.clear();
    pendingFolders.clear();
    setRunning(true);
    walkFolder(logsModel->logFolder());
    // When every folder had been read already, no signal is due that would finish the collection,
    // so it is done here. Testing collecting again keeps it from being finished twice.
    if (collecting && pendingFolders.isEmpty())
        finishCollecting();
}

void SyncLogsSyncPage::walkFolder(const QModelIndex& folder)
{
    const QString path = QDir::cleanPath(logsModel->filePath(folder));
    if (!loadedFolders.contains(path)) {
        // Noted before the fetch, so that the folder is already awaited when its signal comes. If
        // there is nothing to fetch, the walk just waits for that signal.
        pendingFolders.insert(path);
        if (logsModel->canFetchMore(folder))
            logsModel->fetchMore(folder);
        return;
    }
    for (int row = 0; row < logsModel->rowCount(folder); ++row) {
        const QModelIndex child = logsModel->index(row, 0, folder);
        const QVariant state = child.data(Qt::CheckStateRole);
        // Only an unticked row is left out with all that is in it; a partly ticked day folder must
        // be entered to find its ticked logs.
        if (!state.isValid() || state.toInt() == Qt::Unchecked)
            continue;
        const TransmitterLogsModel::Kind kind = logsModel->kind(child);
        // A day folder not read yet makes this call return at once and is walked later from
        // onDirectoryLoaded(). Logs are kept as persistent indexes, which follow their rows while
        // other folders are still being read.
        if (kind == TransmitterLogsModel::DayFolder)
            walkFolder(child);
        else if (kind == TransmitterLogsModel::LogFile)
            collectedLogs.append(child.siblingAtColumn(TransmitterLogsModel::ModelColumn));
    }
}

void SyncLogsSyncPage::finishCollecting()
{
    collecting = false;
    // In the order they were recorded, whatever order the folders were read in.
    std::sort(collectedLogs.begin(), collectedLogs.end(),
        [this](const QPersistentModelIndex& a, const QPersistentModelIndex& b) {
            return logsModel->filePath(a) < logsModel->filePath(b);
        });
    // The worker asks for a log by its position in the sorted list, so the list must keep its
    // order from here until the run is over.
    startWorker();
}

void SyncLogsSyncPage::setRunning(bool running)
{
    // Callers change collecting or the run first, because the wizard answers this signal by asking
    // isComplete().
    emit completeChanged();
    // The tree is locked during a run, so the ticks and files that the collection relies on are
    // not changed from the page.
    view->setEnabled(ready && !running);
    progressBar->setValue(0);
    progressBar->setVisible(running);
    setButtonText(QWizard::CancelButton, running ? tr("Cancel") : tr("Close"));
    // After completeChanged, which lets the wizard enable Back again.
    if (QWizard* frame = wizard())
        frame->button(QWizard::BackButton)->setEnabled(!running);
    // While running, Cancel stops the job and leaves the wizard open; when idle, it closes the
    // wizard again.
    redirect(QWizard::CancelButton, SLOT(reject()), &SyncLogsSyncPage::abortLogsSync, running);
}

void SyncLogsSyncPage::startWorker()
{
    const TransmitterWizard* frame = TransmitterWizard::of(this);
    auto* started = new SyncWorker(frame ? frame->transmitter() : TargetDisk(), collectedLogs.size());
    // An earlier run is let go before the new one takes its place, so nothing it still sends mixes
    // with this import.
    stopRun();
    emit workerStarting(started);
    run = new WorkerRun(started, this);
    // Through the run: once it is stopped, nothing of its worker reaches the page.
    connect(run, &WorkerRun::ended, this, &SyncLogsSyncPage::onSyncComplete);
    connect(started, &SyncWorker::error, run,
        [this](SyncWorker::ErrorType error, const QString& message) { onSyncError(error, message); });
    connect(started, &AbstractFileWorker::progressChanged, run,
        [this](int value) { progressBar->setValue(value); });
    connect(started, &AbstractFileWorker::finished, run, [this] { onSyncSuccessful(); });
    connect(started, &AbstractFileWorker::disconnected, run, [this] {
        // The loss was reported already, by the model or the wizard, and the first report decides
        // the message.
        if (stopping)
            return;
        // Makes onTransmitterRemoved() use the worker's own last words in place of the general
        // text.
        importLostDisk = true;
        stopForLostDisk();
    });
    // A plain connection is enough for a log or a model: the worker waits afterwards for
    // Continue() or continueWith(), which come once the library has answered.
    connect(started, &SyncWorker::logCreated, run,
        [this](int modelId, const TelemetryDataPackage& log) { onLogCreated(modelId, log); });
    connect(
        started, &SyncWorker::modelProposed, run, [this](const ModelData& model) { storeNewModel(model); });
    // This request and the ones below fill in a variable of the worker through a reference. The
    // blocking connection holds the worker's thread until the page has written it; emitted on the
    // page's own thread, it would deadlock.
    connect(
        started, &SyncWorker::requestGetLogsModelData, run,
        [this](QVariant& data, int log, int role) { getLogsModelData(data, log, role); },
        Qt::BlockingQueuedConnection);
    connect(
        started, &SyncWorker::requestSetLogsModelData, run,
        [this](bool& result, int log, const QVariant& data, int role) {
            setLogsModelData(result, log, data, role);
        },
        Qt::BlockingQueuedConnection);
    connect(
        started, &SyncWorker::requestGetLogsModelFileInfo, run,
        [this](QFileInfo& info, int log) { getLogsModelFileInfo(info, log); }, Qt::BlockingQueuedConnection);
    connect(
        started, &SyncWorker::requestGetLogsModelDateTime, run,
        [this](QDateTime& dateTime, int log) { getLogsModelDateTime(dateTime, log); },
        Qt::BlockingQueuedConnection);
    // Started last, when every connection is in place, so no early signal is lost.
    run->start();
}

void SyncLogsSyncPage::endSync()
{
    // During a collection no worker has started yet. Emptying the pending folders keeps one that
    // loads late from resuming the walk.
    if (collecting) {
        collecting = false;
        pendingFolders.clear();
        collectedLogs.clear();
        setRunning(false);
        return;
    }
    if (!run)
        return;
    // Read before stopRun() clears the pointer. The buttons are set back after it, when isBusy()
    // is already false; for a run that had ended, onSyncComplete() has done that.
    const bool running = !run->hasEnded();
    stopRun();
    if (running)
        setRunning(false);
}

void SyncLogsSyncPage::abortLogsSync()
{
    // Both values are read before endSync(), which empties the collected logs during a collection
    // and drops the run. A cancel during the collection gives no message, as nothing was stored.
    const int collected = collectedLogs.size();
    const bool importing = run && !run->hasEnded();
    endSync();
    // What was stored before the cancel stays in the library: the user is told.
    if (importing && !imported.isEmpty())
        UserPrompt::information(this, tr("Synchronization canceled"), importedText(collected, imported));
}

void SyncLogsSyncPage::onSyncError(SyncWorker::ErrorType error, const QString& message)
{
    if (error == SyncWorker::Fatal) {
        UserPrompt::critical(this, tr("Error"), message);
        // The import is ended before the wizard is rejected, so nothing of it reaches the page
        // while the wizard closes.
        endSync();
        if (wizard())
            wizard()->reject();
        return;
    }
    // Yes from askAboutError() ends the import and closes the wizard. Otherwise nothing more
    // happens here, and the run is kept.
    if (error == SyncWorker::Recoverable && WorkerProgressPage::askAboutError(this, worker(), message)) {
        endSync();
        if (wizard())
            wizard()->reject();
    }
}

void SyncLogsSyncPage::onSyncComplete()
{
    // An open question about aborting has nothing left to abort.
    cancelQuestion.withdraw();
    setRunning(false);
    setProgressPercent(100);
}

void SyncLogsSyncPage::onSyncSuccessful()
{
    QWizard* frame = wizard();
    // The page must still be the current one, or next() would turn a page the user is on now.
    if (!frame || frame->currentPage() != this)
        return;
    cancelQuestion.withdraw();
    // Commit is handed back before the page is left, because the pages after this one share the
    // button.
    setCommitSynchronizes(false);
    // Emitted before next(), so the closing page has its text when it appears.
    emit synchronized(finishedText(collectedLogs.size(), imported));
    frame->next();
}

void SyncLogsSyncPage::onLogCreated(int modelId, const TelemetryDataPackage& log)
{
    DatabaseManager* database = AppConfig::instance().database;
    TreeModel* tree = database ? database->treeModel() : nullptr;
    const QString fileName = log.name() + QStringLiteral(".log");
    // Takes the library's answer for one log. A stored log is noted by name for the closing text,
    // then the worker goes on; a failure becomes a recoverable error, which asks the user.
    const auto stored = [this, fileName](const LibraryOutcome& outcome) {
        if (outcome.done) {
            imported.append(fileName);
            // The tree marks the logs that the library holds, so it has to learn of the new one.
            if (logsModel)
                logsModel->libraryChanged();
            if (worker())
                worker()->Continue();
            return;
        }
        qCWarning(lcWizard).noquote() << "Unable to save log to database: " + fileName;
        onSyncError(SyncWorker::Recoverable,
            outcome.message(
                QStringLiteral("%1: %2").arg(tr("Unable to save the log file to the library"), fileName)));
    };
    if (!tree) {
        stored(LibraryOutcome());
        return;
    }
    // The day's folder is made with the first log of the day, where the log
    // is stored: the worker waits for the answer, the window for nothing.
    const QString folderName = log.date().toString(QStringLiteral("yyyy/MM/dd"));
    // A log of 1 May 2024 looks for "2024/05/01". If row 4 is that folder, its index is passed
    // with an empty name; if the result is -1, an invalid index is passed with the name of the
    // folder to make.
    const int row = findDateFolder(tree, modelId, folderName);
    database->storeLogAside(run.data(), row < 0 ? QModelIndex() : tree->index(row, 0),
        row < 0 ? folderName : QString(), modelId, log.name(), log.description(), log.date(), log.toCSVLog(),
        qint64(log.duration()),
        [stored](const LibraryOutcome& outcome, ModelFolderTree*) { stored(outcome); });
}

void SyncLogsSyncPage::storeNewModel(const ModelData& model)
{
    DatabaseManager* database = AppConfig::instance().database;
    const auto stored = [this, database](const LibraryOutcome& outcome, const ModelData& model) {
        if (outcome.done) {
            // The model table is read again before the worker goes on with the new model.
            database->modelTableModel()->select();
            if (worker())
                worker()->continueWith(QVariant::fromValue(model));
            return;
        }
        qCWarning(lcWizard).noquote() << "Unable to create model in database: " + model.name;
        onSyncError(SyncWorker::Recoverable,
            outcome.message(SyncWorker::tr("The model could not be created in the library.")));
    };
    if (!database) {
        stored(LibraryOutcome(), model);
        return;
    }
    // The worker waits for the answer, the window for nothing.
    auto proposed = std::make_shared<ModelData>(model);
    // The model is shared by both functions, which run after this one has returned: insertModel()
    // writes the new id into it, and the answer then passes the worker the model with that id.
    database->writeAside(
        run.data(), tr("The model \"%1\" was not stored in the library.").arg(model.name),
        [database, proposed] { return database->insertModel(*proposed, &proposed->id); },
        [stored, proposed](const LibraryOutcome& outcome) { stored(outcome, *proposed); });
}

QModelIndex SyncLogsSyncPage::collectedLog(int log) const
{
    if (!logsModel || log < 0 || log >= collectedLogs.size())
        return QModelIndex();
    const QModelIndex index = collectedLogs.at(log);
    // An index whose row was removed has no model, and one collected from a list that was since
    // replaced has another. Both come back as invalid, as does a number outside the list.
    return index.model() == logsModel ? index : QModelIndex();
}

void SyncLogsSyncPage::getLogsModelData(QVariant& data, int log, int role)
{
    const QModelIndex index = collectedLog(log);
    // A log that has gone gives an invalid QVariant, so the worker does not read an old value.
    data = index.isValid() ? logsModel->data(index, role) : QVariant();
}

void SyncLogsSyncPage::setLogsModelData(bool& result, int log, const QVariant& data, int role)
{
    const QModelIndex index = collectedLog(log);
    // The result is written in either case, as the worker reads it once the call returns; it is
    // false for a log that has gone.
    result = index.isValid() && logsModel->setData(index, data, role);
}

void SyncLogsSyncPage::getLogsModelFileInfo(QFileInfo& info, int log)
{
    const QModelIndex index = collectedLog(log);
    // An empty QFileInfo, and an invalid QDateTime in the next method, stand for a log that has
    // gone.
    info = index.isValid() ? logsModel->fileInfo(index) : QFileInfo();
}

void SyncLogsSyncPage::getLogsModelDateTime(QDateTime& dateTime, int log)
{
    const QModelIndex index = collectedLog(log);
    dateTime = index.isValid() ? logsModel->startTime(index) : QDateTime();
}

void SyncLogsSyncPage::showDeleteMenu(const QPoint& point)
{
    // Without a disk the view shows the bare model and no filter, so there is nothing to delete.
    if (!logsModel || !filter || view->model() != filter)
        return;
    // The view's index belongs to the filter and must be mapped before the model is asked about
    // it. A click beside the rows gives an invalid index and no menu, and the log folder itself
    // cannot be deleted.
    const QModelIndex source = filter->mapToSource(view->indexAt(point));
    if (!source.isValid() || logsModel->kind(source) == TransmitterLogsModel::LogFolder)
        return;
    QMenu menu(this);
    // Persistent, because the tree may change while the menu or the question is open;
    // deleteEntry() can then tell that the row has gone.
    const QPersistentModelIndex entry(source.siblingAtColumn(0));
    connect(menu.addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Delete")), &QAction::triggered,
        this, [this, entry] { deleteEntry(entry); });
    UserPrompt::execMenu(&menu, view->viewport()->mapToGlobal(point));
}

void SyncLogsSyncPage::deleteEntry(const QPersistentModelIndex& entry)
{
    if (!logsModel || !entry.isValid())
        return;
    // Taken now for the later messages, when the row may no longer exist.
    const bool folder = logsModel->isDir(entry);
    const TransmitterWizard* frame = TransmitterWizard::of(this);
    if (!frame)
        return;
    // The answer may come after another transmitter was put in place of this one.
    const TargetDisk asked = frame->transmitter();
    // The tree shows times and dates; the disk holds the path.
    const QString name = QDir(logsModel->rootPath()).relativeFilePath(logsModel->filePath(entry));
    if (!UserPrompt::question(this, folder ? tr("Delete folder") : tr("Delete log file"),
            folder ? tr("Do you really want to delete the folder %1 and the logs in it from the transmitter? "
                        "They cannot be brought back.")
                         .arg(name)
                   : tr("Do you really want to delete %1 from the transmitter? It cannot be brought back.")
                         .arg(name)))
        return;
    // Gone while the question was open: nothing left to delete.
    if (!entry.isValid())
        return;
    // Only the transmitter it was asked for: another one mounted in its
    // place, or the bare mount folder, loses nothing.
    QString reason;
    // Written on the task's thread, read once its end has been heard here.
    const auto done = std::make_shared<bool>(false);
    DiskTask* task = logsModel->removeLogEntry(asked, entry, &reason, done);
    // Without a task nothing was started, and the reason is already filled in. When a task runs,
    // the reason comes to the function below instead.
    if (!task) {
        reportDeletion(folder, reason);
        return;
    }
    // Off the window's thread, behind a dialog that can stop it before its next deletion.
    auto* progress = new QProgressDialog(tr("Deleting %1.").arg(name), tr("Cancel"), 0, 0, this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    // The shared flag is looked at before the result, since a deletion that was completed gets a
    // warning and not an error, even if the disk went at its end. The dialog deletes itself on
    // closing, hence the QPointer.
    WorkerRun* deletion = WorkerRun::start(task, this,
        [this, folder, done, progress = QPointer<QProgressDialog>(progress)](bool removed, const QString& why) {
            if (progress)
                progress->close();
            // Deleted whole from the transmitter it began on, which went at the end: no error.
            if (*done)
                UserPrompt::warning(this, tr("Transmitter"), why);
            else if (!removed)
                reportDeletion(folder, why);
        });
    connect(progress, &QProgressDialog::canceled, deletion, &WorkerRun::abort);
}

void SyncLogsSyncPage::reportDeletion(bool folder, const QString& reason)
{
    const QString headline = folder ? tr("There was an error during removing the folder.")
                                    : tr("There was an error during removing the log file.");
    // The reason is plain text, so it is converted before it joins the bold headline in one rich
    // text.
    UserPrompt::critical(this, tr("Error"),
        RichText(QStringLiteral("<b>%1</b><br><br>%2")).arg(headline, RichText::fromPlainLines(reason)));
}
