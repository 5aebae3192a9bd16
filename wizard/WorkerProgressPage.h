#pragma once

#include "transmitter/AbstractFileWorker.h"

#include <QPointer>
#include <QString>
#include <QWizardPage>

class QMessageBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// What the progress pages of the wizard's tasks share: a progress bar, a
// log of processed items (behind "Show details", or always shown), the
// worker's errors as message boxes (a fatal one closes the wizard; a
// recoverable one asks Abort, Retry or Ignore), a closing line such as
// "Finished." or "Canceled." at the end, and a close that asks before it
// cancels a running task. A task whose disk goes away stops at once and
// says what it had written; Back then leads to the page that starts it
// again. A task that waits for the answer to its error waits on: Retry and
// Ignore are refused while the disk is away, and go on once it is back.
class WorkerProgressPage : public QWizardPage
{
    Q_OBJECT

public:
    ~WorkerProgressPage() override;

    bool isComplete() const override { return complete; }
    bool validatePage() override;
    void cleanupPage() override;
    bool isRunning() const;
    AbstractFileWorker* currentWorker() const { return worker; }

    // Asks Abort, Retry or Ignore about a worker's recoverable error and
    // answers Retry and Ignore to the worker, if it is still there; while the
    // page's disk is away they are refused and the question comes again.
    // True when the user chose Abort, which the caller answers.
    static bool askAboutError(
        QWizardPage* page, const QPointer<AbstractFileWorker>& worker, const QString& message);

signals:
    void rejectRequest();
    // The page's step is about to start in this worker: whoever follows the
    // step (a test that must hold it at an item) connects to it now.
    void workerStarting(AbstractFileWorker* worker);

public slots:
    void deleteWorker();

protected:
    // cancelQuestion asks whether to cancel the running task. The log hides
    // behind "Show details"; with the log hidden, the end of the task moves
    // the wizard on by itself.
    WorkerProgressPage(const QString& cancelQuestion, QWidget* parent);
    // The log is always shown, the page stays at the end of the task, and
    // the log closes with finishedText or canceledText.
    WorkerProgressPage(const QString& cancelQuestion, const QString& finishedText,
        const QString& canceledText, QWidget* parent);

    // Shows and starts the worker, which the page owns from now on; the
    // worker's own error signal is connected by the caller to onWorkerError.
    void runWorker(AbstractFileWorker* worker);
    void onWorkerError(AbstractFileWorker::ErrorType error, const QString& message);
    void onWorkerFinished();
    void closeEvent(QCloseEvent* event) override;
    // The task ended well; each page tells it under its own name.
    virtual void announceSuccess() = 0;

private:
    // Cancels the running task and waits for its end.
    void abortWorker();
    // The disk went away: the task ends without asking, and says so (and why, when the worker knows).
    void stopForLostDisk(const QString& reason = QString());
    // The page before this one starts the task again: it is no commit page
    // until this page is left.
    void reopenPreviousPage();
    void markComplete();
    void setCancelEnabled(bool enabled);

    QString question;
    QString finishedLine;
    QString canceledLine;
    QPointer<AbstractFileWorker> worker;
    bool complete = false;
    // Stopped for its disk: what the worker still reports is no longer news.
    bool stopped = false;
    // An error of the worker is being asked about.
    bool asking = false;
    QPointer<QWizardPage> reopened;
    QProgressBar* progress;
    QPushButton* details = nullptr;
    QPlainTextEdit* log;
    QMessageBox* confirmation = nullptr;
};
