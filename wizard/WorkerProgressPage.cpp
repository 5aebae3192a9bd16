/*
 * Carries one worker at a time from newRun() to one of its ends: finished, failed, cancelled by
 * the user, or stopped because its disk went. The flags complete, stopped and asking decide which
 * later signals still count, so they are set before a box opens or a signal goes out. A lost disk
 * is handled in two steps, first the abort and then, once the worker's thread has ended, the
 * report, for which the run is kept. Going back from the page lets the run go and undoes what was
 * changed on the page before.
 */
#include "wizard/WorkerProgressPage.h"

#include "framework/MessageBox.h"
#include "framework/UserPrompt.h"
#include "transmitter/TemporaryFiles.h"
#include "wizard/TransmitterWizard.h"
#include "wizard/WorkerRun.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizard>

WorkerProgressPage::WorkerProgressPage(const QString& cancelQuestion, QWidget* parent)
    : WorkerProgressPage(cancelQuestion, tr("Finished."), tr("Canceled."), parent)
{
    details = new QPushButton(tr("Show details"), this);
    log->hide();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(details);
    buttonRow->addStretch();
    // The constructor delegated to has put the bar at index 0 and the log at index 1 of a
    // QVBoxLayout, so the cast holds and index 1 places the button row between them. The stretch
    // keeps bar and button at the top while the log is hidden.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertLayout(1, buttonRow);
    column->addStretch();
    // isHidden() tells whether the log itself was hidden, whatever the state of the page around
    // it. onWorkerFinished() relies on the same answer to decide whether to move on.
    connect(details, &QPushButton::clicked, this, [this] {
        log->setHidden(!log->isHidden());
        details->setText(log->isHidden() ? tr("Show details") : tr("Hide details"));
    });
}

WorkerProgressPage::WorkerProgressPage(
    const QString& cancelQuestion, const QString& finishedText, const QString& canceledText, QWidget* parent)
    : QWizardPage(parent)
    , question(cancelQuestion)
    , finishedLine(finishedText)
    , canceledLine(canceledText)
    , progress(new QProgressBar(this))
    , log(new QPlainTextEdit(this))
{
    log->setReadOnly(true);
    // A task that fails or is aborted while the cancel question is open answers it Yes.
    connect(this, &WorkerProgressPage::rejectRequest, this, [this] { confirmation.answerYes(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progress);
    layout->addWidget(log, 1);
}

bool WorkerProgressPage::isRunning() const
{
    return run && !run->hasEnded();
}

AbstractFileWorker* WorkerProgressPage::currentWorker() const
{
    return run ? run->worker() : nullptr;
}

void WorkerProgressPage::setCancelEnabled(bool enabled)
{
    if (QWizard* frame = wizard())
        frame->button(QWizard::CancelButton)->setEnabled(enabled);
}

TargetDisk WorkerProgressPage::transmitter() const
{
    const TransmitterWizard* frame = TransmitterWizard::of(this);
    return frame ? frame->transmitter() : TargetDisk();
}

WorkerRun* WorkerProgressPage::newRun(AbstractFileWorker* worker, const TargetDisk& disk)
{
    if (QWizard* frame = wizard())
        connect(this, &WorkerProgressPage::rejectRequest, frame, &QWizard::reject, Qt::UniqueConnection);
    if (TransmitterWizard* frame = TransmitterWizard::of(this)) {
        // A lambda cannot use Qt::UniqueConnection, so the connection of an earlier run is removed
        // first; otherwise each restarted task would add one more call.
        disconnect(frame, &TransmitterWizard::diskLost, this, nullptr);
        connect(frame, &TransmitterWizard::diskLost, this, [this] { stopForLostDisk(); });
        connect(frame, &TransmitterWizard::leftoversTakenAway, this,
            &WorkerProgressPage::onLeftoversTakenAway, Qt::UniqueConnection);
    }
    // The old run goes before the state is reset, so that nothing it had already sent lands in the
    // cleared log or changes the new task's flags.
    releaseRun();
    complete = false;
    stopped = false;
    stopReason.clear();
    stopLog.clear();
    progress->setValue(0);
    progress->resetFormat();
    log->clear();
    runDisk = disk;
    run = new WorkerRun(worker, this);
    connect(run, &WorkerRun::ended, this, &WorkerProgressPage::onRunEnded);
    connect(
        worker, &AbstractFileWorker::progressChanged, run, [this](int value) { progress->setValue(value); });
    connect(worker, &AbstractFileWorker::processedFile, run,
        [this](const QString& file) { log->appendPlainText(file); });
    connect(worker, &AbstractFileWorker::finished, run, [this] { onWorkerFinished(); });
    connect(worker, &AbstractFileWorker::disconnected, run,
        [this](const QString& reason) { stopForLostDisk(reason); });
    emit workerStarting(worker);
    return run;
}

void WorkerProgressPage::releaseRun()
{
    if (run)
        run->release();
    // release() only schedules the deletion, so the pointer is cleared by hand; until then
    // isRunning() and currentWorker() would still answer for the old run.
    run.clear();
}

void WorkerProgressPage::markComplete()
{
    complete = true;
    emit completeChanged();
}

void WorkerProgressPage::onWorkerError(AbstractFileWorker::ErrorType error, const QString& message)
{
    if (stopped)
        return;
    if (error == AbstractFileWorker::Fatal) {
        // Set before the box opens: from here on a lost disk or a late finished signal is ignored,
        // and closeEvent() asks no cancel question.
        markComplete();
        UserPrompt::critical(this, tr("Error"), message);
        emit rejectRequest();
        return;
    }
    // The worker may be let go and deleted while the box is open, hence the guarded pointer.
    // During that time asking makes stopForLostDisk() return without aborting the worker.
    const QPointer<AbstractFileWorker> worker = currentWorker();
    asking = true;
    const bool abort = askAboutError(this, worker, message);
    asking = false;
    if (abort && worker && !stopped) {
        worker->Abort();
        markComplete();
        emit rejectRequest();
    }
}

bool WorkerProgressPage::askAboutError(
    QWizardPage* page, const QPointer<AbstractFileWorker>& worker, const QString& message)
{
    for (;;) {
        MessageBox box(QMessageBox::Critical, tr("Error"), message,
            QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, page);
        const int answer = UserPrompt::exec(box);
        // A task stopped meanwhile (its disk went) waits for no answer.
        if (!worker || worker->isAborted())
            return false;
        const bool goesOn = answer == QMessageBox::Retry || answer == QMessageBox::Ignore;
        const TransmitterWizard* frame = TransmitterWizard::of(page);
        // With the disk away, Retry leads to the warning and then to the same question again,
        // while the worker goes on waiting. Abort needs no disk, so it passes even then.
        if (goesOn && frame && frame->isDiskAway()) {
            UserPrompt::warning(page, tr("Error"), TransmitterWizard::disconnectedText());
            continue;
        }
        if (answer == QMessageBox::Retry)
            worker->Retry();
        else if (answer == QMessageBox::Ignore)
            worker->Continue();
        return answer == QMessageBox::Abort;
    }
}

void WorkerProgressPage::onWorkerFinished()
{
    if (!wizard() || complete)
        return;
    complete = true;
    log->appendPlainText(QStringLiteral("\n") + finishedLine);
    // Nothing is left to cancel. validatePage() enables the button again for the page that
    // follows, and next() below goes through it too.
    setCancelEnabled(false);
    // A Yes to a cancel question still open would close the wizard although the task has ended.
    confirmation.withdraw();
    emit completeChanged();
    announceSuccess();
    if (log->isHidden())
        wizard()->next();
}

bool WorkerProgressPage::validatePage()
{
    setCancelEnabled(true);
    return true;
}

void WorkerProgressPage::cleanupPage()
{
    // Set only if reopenPreviousPage() took the commit mark off that page; with the mark back,
    // starting the task from there commits again.
    if (reopened)
        reopened->setCommitPage(true);
    reopened = nullptr;
    releaseRun();
    QWizardPage::cleanupPage();
}

void WorkerProgressPage::closeEvent(QCloseEvent* event)
{
    // A task stopped for its disk has nothing left to cancel.
    if (!complete && !stopped && !confirmation.ask(this, tr("Confirmation"), question)) {
        event->ignore();
        return;
    }
    // Looked up only now, as the run may have ended while the question was open. A stopped task
    // that is still ending comes here without a question and is let go as well.
    if (isRunning()) {
        setCancelEnabled(false);
        abortWorker();
    }
    event->accept();
}

void WorkerProgressPage::abortWorker()
{
    // A task stopped for its disk was not cancelled by the user, so it gets no such line.
    if (!stopped)
        log->appendPlainText(QStringLiteral("\n") + canceledLine);
    releaseRun();
}

void WorkerProgressPage::stopForLostDisk(const QString& reason)
{
    // A worker that waits for the answer to its error is answered once the disk is back.
    if (!run || stopped || complete || asking)
        return;
    // The wizard's diskLost and the worker's disconnected can both tell of one loss. The first to
    // arrive sets the flag and its reason is kept; the second returns above.
    stopped = true;
    stopReason = reason;
    confirmation.withdraw();
    // A run that has ended sends no second ended(), so the report comes at once. Otherwise Abort()
    // only asks, and onRunEnded() reports when the thread is done.
    if (run->hasEnded()) {
        reportStop();
        return;
    }
    run->worker()->Abort();
    progress->setFormat(tr("Stopping..."));
}

void WorkerProgressPage::onRunEnded()
{
    if (stopped)
        reportStop();
}

void WorkerProgressPage::reportStop()
{
    progress->resetFormat();
    QString report = run->worker()->interruptionReport();
    log->appendPlainText(QStringLiteral("\n") + report);
    // Taken before the line about leftovers is added, so that onLeftoversTakenAway() can later
    // write this text again with a new last line.
    stopLog = log->toPlainText();
    const QString left = leftLine();
    if (!left.isEmpty()) {
        report += QLatin1Char('\n') + left;
        log->appendPlainText(left);
    }
    // Comes before the box, so that Back can already be used when the box closes.
    reopenPreviousPage();
    TransmitterWizard* frame = TransmitterWizard::of(this);
    // The step may have found its disk gone before the wizard's own look: what
    // the box advises follows the disk there now, another one included.
    if (frame)
        frame->lookAtDisk();
    const bool present = frame && !frame->isDiskAway();
    // With a different transmitter connected, present and another are both true, so another is
    // tested first below; the other way round, the text would advise going back.
    const bool another = present && !frame->transmitter().isSameTransmitter(runDisk);
    const QString text = report + (stopReason.isEmpty() ? QString() : QStringLiteral("\n") + stopReason)
        + QStringLiteral("\n\n")
        + (another        ? tr("The wizard starts again with the transmitter connected now.")
                : present ? tr("The transmitter is connected again: go back to start again.")
                          : tr("Connect the transmitter again, then go back to start again."));
    // A step done whole before its disk went has not failed.
    if (run->worker()->isDone())
        UserPrompt::warning(this, tr("Transmitter"), text);
    else
        UserPrompt::critical(this, tr("Error"), text);
}

QString WorkerProgressPage::leftLine() const
{
    const QStringList left = TemporaryFiles::program().leftOn(runDisk);
    if (left.isEmpty())
        return QString();
    return (runDisk.identity.isDistinct()
            ? tr("Until that transmitter is connected again, what the task left on it for these files "
                 "stays there: %1")
            : tr("What the task left on that transmitter for these files stays there: %1. Nothing tells "
                 "it from another transmitter, so it is not taken away when it is connected again."))
        .arg(left.join(QStringLiteral(", ")));
}

void WorkerProgressPage::onLeftoversTakenAway()
{
    // Only a stop that told of files left: its last line follows the disk.
    if (stopLog.isEmpty() || log->toPlainText() == stopLog)
        return;
    const QString left = leftLine();
    // Rebuilt from stopLog, not appended to, so a repeated signal replaces the last line. A log
    // equal to stopLog never had such a line and was left alone above.
    log->setPlainText(stopLog + QLatin1Char('\n')
        + (left.isEmpty() ? tr("That transmitter was connected again, and what the task had left on it was "
                               "taken away.")
                          : left));
}

void WorkerProgressPage::reopenPreviousPage()
{
    QWizard* frame = wizard();
    if (!frame)
        return;
    const QList<int> visited = frame->visitedIds();
    // The visited pages end with the one shown now: for 0, 1, 2, 3 the size is 4, and index 2
    // gives page 2. A single visited page has none before it.
    QWizardPage* previous = visited.size() >= 2 ? frame->page(visited.at(visited.size() - 2)) : nullptr;
    // QWizard offers no Back behind a commit page, so the mark is taken off. Only a page that had
    // it is remembered, so cleanupPage() marks no other.
    if (previous && previous->isCommitPage()) {
        previous->setCommitPage(false);
        reopened = previous;
    }
    // The wizard sets its buttons again: Back is there now.
    emit completeChanged();
}
