#pragma once

#include "transmitter/AbstractFileWorker.h"
#include "transmitter/TargetDisk.h"
#include "wizard/CancelQuestion.h"

#include <QPointer>
#include <QString>
#include <QWizardPage>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class WorkerRun;

// What the progress pages of the wizard's tasks share: a progress bar, a log
// of processed items (behind "Show details", or always shown), the worker's
// errors as message boxes (a fatal one closes the wizard; a recoverable one
// asks Abort, Retry or Ignore), a closing line such as "Finished." or
// "Canceled." at the end, and a close that asks before it cancels a running
// task (a task that ends meanwhile takes the question with it, and the window
// stays). A task whose disk goes away stops: the page shows that it is
// stopping and, once the worker has ended, says what it had written and what
// it left on the transmitter (until that is taken away); Back then leads to
// the page that starts it again. A task that waits for the answer to its
// error waits on: Retry and Ignore are refused while the disk is away, and go
// on once it is back. The window never waits on a worker: a cancelled or
// stopped one ends in the background, and nothing of it reaches the page
// again once the page has let it go.
class WorkerProgressPage : public QWizardPage
{
    Q_OBJECT

public:
    bool isComplete() const override { return complete; }
    bool validatePage() override;
    void cleanupPage() override;
    // A task runs, or is stopping and has not ended yet.
    bool isRunning() const;
    AbstractFileWorker* currentWorker() const;

    // Asks Abort, Retry or Ignore about a worker's recoverable error and
    // answers Retry and Ignore to the worker, if it still waits for an
    // answer; while the page's disk is away they are refused and the question
    // comes again. True when the user chose Abort, which the caller answers.
    static bool askAboutError(
        QWizardPage* page, const QPointer<AbstractFileWorker>& worker, const QString& message);

signals:
    void rejectRequest();
    // The page's task is about to start in this worker: whoever follows the
    // task (a test that must hold it at an item) connects to it now.
    void workerStarting(AbstractFileWorker* worker);

protected:
    // cancelQuestion asks whether to cancel the running task. The log hides
    // behind "Show details"; with the log hidden, the end of the task moves
    // the wizard on by itself.
    WorkerProgressPage(const QString& cancelQuestion, QWidget* parent);
    // The log is always shown, the page stays at the end of the task, and
    // the log closes with finishedText or canceledText.
    WorkerProgressPage(const QString& cancelQuestion, const QString& finishedText,
        const QString& canceledText, QWidget* parent);

    // The transmitter a task started now is for: the one the wizard follows.
    TargetDisk transmitter() const;
    // Makes the worker the page's task from now on (an earlier one is let
    // go) and shows it. The caller connects the worker's own signals with the
    // run as their context (its error signal to onWorkerError), then starts the run.
    WorkerRun* newRun(AbstractFileWorker* worker, const TargetDisk& disk);
    void onWorkerError(AbstractFileWorker::ErrorType error, const QString& message);
    void onWorkerFinished();
    void closeEvent(QCloseEvent* event) override;
    // The task ended well; each page tells it under its own name.
    virtual void announceSuccess() = 0;

private:
    // Cancels the running task, which ends in the background.
    void abortWorker();
    // The disk went away: the task ends without asking, and says so (and
    // why, when the worker knows) once its worker has ended.
    void stopForLostDisk(const QString& reason = QString());
    void onRunEnded();
    void reportStop();
    // What the stopped task left on its transmitter, as the log's last line; empty when nothing.
    QString leftLine() const;
    // The wizard took away what steps left on its transmitter: the log's
    // last line says what is there now.
    void onLeftoversTakenAway();
    void releaseRun();
    // The page before this one starts the task again: it is no commit page
    // until this page is left.
    void reopenPreviousPage();
    void markComplete();
    void setCancelEnabled(bool enabled);

    QString question;
    QString finishedLine;
    QString canceledLine;
    QPointer<WorkerRun> run;
    TargetDisk runDisk; // the transmitter of the task
    bool complete = false;
    // Stopped for its disk: what the worker still reports is no longer news.
    bool stopped = false;
    QString stopReason;
    // The log up to the stopped task's report; empty unless the task stopped.
    QString stopLog;
    // An error of the worker is being asked about.
    bool asking = false;
    QPointer<QWizardPage> reopened;
    QProgressBar* progress;
    QPushButton* details = nullptr;
    QPlainTextEdit* log;
    CancelQuestion confirmation;
};
