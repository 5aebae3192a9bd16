#pragma once

#include <QEventLoop>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QThread>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <memory>

class DiskGuard;
class HeldFolder;
class QIODevice;
struct stat;

// The base of the transmitter wizard's long tasks (backup, restore, log sync,
// firmware update). Each worker runs its job once on a thread of its own and
// reports to the page that owns it by queued signals. After a recoverable
// error the job waits for the page's answer (Abort, Retry or Continue) in an
// event loop of its thread, so that objects of that thread keep working.
//
// An answer that comes while the job is not waiting is kept and ends its next
// wait at once; Abort also makes every later wait return at once. Retry lowers
// the item index in the job's own thread when the job takes the answer, so
// that the job's loop repeats the item.
//
// A concrete worker calls stop() first in its destructor, so that the job has
// ended before any of the worker's data goes away.
class AbstractFileWorker : public QObject
{
    Q_OBJECT

public:
    enum ErrorType : qint32
    {
        Fatal = 0, // the job has given up and returned
        Recoverable = 1 // the job waits for an answer
    };
    Q_ENUM(ErrorType)

    static constexpr int FinishTimeoutMs = 10000;

    AbstractFileWorker();
    ~AbstractFileWorker() override;

    QThread* workerThread() { return &thread; }
    // Waits up to 10 s for the thread to end; false on time-out.
    bool waitForFinished();
    // Continue with data for the job (the archive a restore asked for).
    void continueWith(const QVariant& data);
    // Aborted: the job ends at its next look, and waits for no answer any more.
    bool isAborted() const { return aborted.load(); }

    // What the job had done when its transmitter went away, as the user
    // reads it: what reached the transmitter and what did not. Read once the
    // job has ended.
    virtual QString interruptionReport() const;
    // The words a step ends with once its transmitter went: how it went, as
    // the job found it when it lost the disk, then done (what the step did
    // on the transmitter it began on), then what became of a disk put in
    // its place. Read once the job has lost its disk.
    QString lastWords(const QString& done) const;
    // The job did all it was asked on the transmitter it began on, and lost
    // it only after: its end is no failure. Read once the job has ended.
    bool isDone() const { return doneWhole; }

    // Aborts the worker, cuts it off from everything it was connected to,
    // and deletes it once its thread has ended, without waiting for that: a
    // thread stuck on a dead disk is never destroyed while it runs, and the
    // window that let it go never waits on it. When the program ends, its
    // services wait for the workers still ending (finishReleased).
    static void release(AbstractFileWorker* worker);
    // Waits for the released workers still ending, all of them within one
    // bound, and deletes those that have ended; a thread stuck on a dead
    // disk is left, to a later call or to the end of its job.
    static void finishReleased(int timeoutMs = FinishTimeoutMs);

signals:
    void processedFile(QString file);
    void progressChanged(int progress);
    void finished();
    // The job found its transmitter gone (the reason says how) and has ended without finishing.
    void disconnected(QString reason);

public slots:
    // Runs the job on the worker's thread; a worker runs once.
    void start();
    void Abort();
    void Retry();
    void Continue();

protected:
    enum class Answer
    {
        None,
        Continue,
        Retry,
        Abort
    };

    // The job, on the worker's thread.
    virtual void work() = 0;
    // A file of the disk or a restore's archive, open for reading; null when
    // it cannot be opened. Tests put devices that fail or stall here.
    virtual std::unique_ptr<QIODevice> openFile(const QString& path);
    // What is at a name below the folder a step's check held, opened for
    // reading through that folder and through no link, so that what is read
    // comes from the disk checked whatever is put at its path meanwhile: what
    // fstat says of it in info, and for a plain file a device that reads it
    // (null, errno EISDIR, for a folder). Null with info zeroed and errno
    // set when it cannot be opened. Tests put devices that fail or stall here.
    virtual std::unique_ptr<QIODevice> openOnDisk(
        const HeldFolder& folder, const QString& relative, struct stat& info);

    // Waits for the page's answer and returns it.
    Answer waitForAnswer();
    // The data that came with the last Continue; empty when none.
    QVariant takeAnswerData();
    // Aborts and waits without limit for the thread: for concrete destructors.
    void stop();
    // The job ends because its transmitter went away; it returns right after.
    void loseDisk(const QString& reason);
    // The same, for the disk the guard checked: the guard says how it went,
    // which lastWords tells.
    void loseDisk(const DiskGuard& guard);
    // The job's work has gone to the disk the guard checked, all it was asked
    // when whole: it finishes, or, when another is at the disk's folder now
    // or none, it loses the disk, and the user learns which holds the work.
    // A job stopped meanwhile only keeps whether it was whole.
    void finishOn(DiskGuard& guard, bool whole);
    // Before the job's first access: the disk is the transmitter the step was
    // opened for (else the job loses its disk), and what earlier steps left
    // on it goes first. False when the job must return.
    bool beginOn(DiskGuard& guard);
    // The same for a job that only reads: nothing earlier steps left is taken away.
    bool readFrom(DiskGuard& guard);

    // The item the job works on; Retry lowers it by one.
    int currentIndex = 0;

private slots:
    void doWork();

private:
    void answer(Answer given, const QVariant& data = QVariant());
    // Loses the disk for that reason, keeping how the guard finds it went.
    void loseDisk(const DiskGuard& guard, const QString& reason);
    // Released workers whose threads have not ended yet; the application's thread only.
    static QSet<AbstractFileWorker*>& ending();
    static void deleteReleased(AbstractFileWorker* worker);

    // The guards this run checked. The run, not the worker, holds their
    // folders: the worker may live on until its page goes, and a folder
    // held keeps the disk from being unmounted.
    QVector<DiskGuard*> heldByRun; // the job's thread only

    QThread thread;
    std::atomic_bool aborted { false };
    QEventLoop waitLoop;
    QMutex mutex;
    Answer pending = Answer::None;
    bool waiting = false;
    QVariant answerData;
    // How the job's disk went and where it was, set on the job's thread
    // before it tells that it lost it.
    int departure = 1; // a DiskGuard::Departure
    QString lostRoot;
    bool doneWhole = false;
    bool jobEnded = false; // the job has returned; its thread ends now
    bool released = false; // let go while the job ran
};
