#pragma once

#include "storage/ModelData.h"
#include "telemetry/TelemetryDataPackage.h"
#include "transmitter/SyncWorker.h"
#include "wizard/CancelQuestion.h"
#include "wizard/TransmitterLogsModel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <QWizard>
#include <QWizardPage>

class QProgressBar;
class WorkerRun;
class TransmitterLogsFilterModel;
class TransmitterLogsView;

// The transmitter's logs as a checkable tree with the model of each log;
// Synchronize imports the checked logs into the library, each under its
// model in a top-level folder named by its day ("yyyy/MM/dd"). Folders not
// read yet are read first; a SyncWorker then reads and parses the logs on
// its own thread, and this page answers its requests and stores each log.
// Cancel works while the logs are collected and while they are imported; an
// unplugged transmitter ends both, and the tree is read again when it is back.
class SyncLogsSyncPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SyncLogsSyncPage(QWidget* parent);
    ~SyncLogsSyncPage() override;

    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;

    TransmitterLogsModel* model() const { return logsModel; }
    TransmitterLogsView* treeView() const { return view; }
    // Collecting the checked logs or importing them.
    bool isBusy() const;
    // What an import brought into the library, of the collected logs: the
    // file names of those it stored.
    static QString importedText(int collected, const QStringList& imported);
    // The same, and that the import wrote nothing to the transmitter.
    static QString doneText(int collected, const QStringList& imported);
    // The closing words of an import that ran to its end: how many logs it
    // stored and which (rich text).
    static QString finishedText(int collected, const QStringList& imported);

signals:
    // The import ran to its end; the text says what it brought.
    void synchronized(const QString& text);
    // The import is about to start in this worker: whoever follows it (a
    // test that must hold it at a log) connects to it now, before the page.
    void workerStarting(AbstractFileWorker* worker);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void syncLogs();
    void onDirectoryLoaded(const QString& path);
    void startWorker();
    void abortLogsSync();
    void onSyncError(SyncWorker::ErrorType error, const QString& message);
    void onSyncComplete();
    void onSyncSuccessful();
    void initializeModel();
    // The disk went away: the job stops, and the tree is read again.
    void stopForLostDisk();
    // The same transmitter is back: the tree is read again.
    void onDiskBack();
    void onTransmitterRemoved(bool wasBusy);
    void onLogCreated(int modelId, const TelemetryDataPackage& log);
    // Stores a model that the worker proposed, aside, and answers the worker.
    void storeNewModel(const ModelData& model);
    void getLogsModelData(QVariant& data, int log, int role);
    void setLogsModelData(bool& result, int log, const QVariant& data, int role);
    void getLogsModelFileInfo(QFileInfo& info, int log);
    void getLogsModelDateTime(QDateTime& dateTime, int log);
    void showDeleteMenu(const QPoint& point);

private:
    // Collects the checked logs below a folder; a folder not read yet is read
    // first and walked when it has been.
    void walkFolder(const QModelIndex& folder);
    void finishCollecting();
    // Buttons and tree while a synchronisation runs, or idle again.
    void setRunning(bool running);
    // The Commit button synchronises on this page and goes on everywhere else.
    void setCommitSynchronizes(bool synchronizes);
    // Sends a button of the wizard to a slot of this page instead of the wizard's own, or back.
    void redirect(
        QWizard::WizardButton which, const char* wizardSlot, void (SyncLogsSyncPage::*own)(), bool toPage);
    // A collected log's row; invalid when it has gone.
    QModelIndex collectedLog(int log) const;
    // Deletes the entry off the window's thread, once the user agrees.
    void deleteEntry(const QPersistentModelIndex& index);
    // Says why a deletion failed or stopped.
    void reportDeletion(bool folder, const QString& reason);
    AbstractFileWorker* worker() const;
    // Lets the running job go: it ends in the background, and nothing it
    // still sends is taken.
    void stopRun();
    // Ends the collection or the import, without a word.
    void endSync();

    QPointer<WorkerRun> run;
    QPointer<TransmitterLogsModel> logsModel;
    TransmitterLogsFilterModel* filter = nullptr;
    bool ready = false;
    bool stopping = false;
    bool importLostDisk = false; // the running import found its transmitter gone, and tells how
    CancelQuestion cancelQuestion;
    QStringList imported; // file names of the logs stored by the running import
    bool collecting = false;
    bool logFolderExpanded = false;
    QSet<QString> loadedFolders; // folders whose content the model has read
    QSet<QString> pendingFolders; // folders the collection waits for
    TransmitterLogsView* view;
    QProgressBar* progressBar;
    QVector<QPersistentModelIndex> collectedLogs; // column 2 of each checked log
    QStringList ticks; // the user's, relative to the disk's root, kept while the list is read again
};
