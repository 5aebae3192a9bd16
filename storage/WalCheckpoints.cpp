#include "storage/WalCheckpoints.h"

#include "storage/LibraryFailure.h"

#include <QAtomicInt>
#include <QFile>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QAtomicInt threadCount;
const QString statement = QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)");
// A reader that still reads an older state keeps the frames after it from
// being copied; they are tried again after this pause.
constexpr unsigned long retryMs = 50;

} // namespace

WalCheckpoints::WalCheckpoints(const QString& path, const QString& connectOptions)
    : logPath(path + QStringLiteral("-wal"))
    , name(QStringLiteral("voltrim-checkpoints-%1").arg(threadCount.fetchAndAddRelaxed(1)))
{
    thread.reset(QThread::create([this, path, connectOptions] { run(path, connectOptions); }));
    thread->setObjectName(QStringLiteral("Library checkpoints"));
    thread->start();
}

WalCheckpoints::~WalCheckpoints()
{
    {
        const QMutexLocker lock(&mutex);
        stopping = true;
        wake.wakeAll();
    }
    thread->wait();
    if (logFile >= 0)
        ::close(logFile);
}

void WalCheckpoints::wrote()
{
    const QMutexLocker lock(&mutex);
    pending = true;
    wake.wakeAll();
}

bool WalCheckpoints::syncLog()
{
    int file = -1;
    {
        const QMutexLocker lock(&mutex);
        // Held open: the log stays while the copies' connection is open.
        if (logFile < 0)
            logFile = ::open(QFile::encodeName(logPath).constData(), O_RDONLY | O_CLOEXEC);
        file = logFile;
    }
    // The log's frames and header are all SQLite needs to bring a commit
    // back after a power cut.
    if (file >= 0 && ::fsync(file) == 0) {
        syncs.fetchAndAddRelaxed(1);
        return true;
    }
    logLibraryFailure(QStringLiteral("sync %1").arg(logPath), qt_error_string(errno));
    return false;
}

void WalCheckpoints::run(const QString& path, const QString& connectOptions)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(connectOptions);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (!db.open())
            logLibraryFailure(statement, db.lastError().text());
        QMutexLocker lock(&mutex);
        bool incomplete = false;
        while (db.isOpen() && !stopping) {
            if (incomplete)
                wake.wait(&mutex, retryMs);
            while (!pending && !incomplete && !stopping)
                wake.wait(&mutex);
            if (stopping)
                break;
            pending = false;
            lock.unlock();
            // Columns: blocked, frames in the log, frames copied.
            const bool ran = query.exec(statement) && query.next();
            incomplete
                = ran && (query.value(0).toInt() != 0 || query.value(2).toInt() < query.value(1).toInt());
            if (!ran)
                logLibraryFailure(statement, query.lastError().text());
            query.finish();
            lock.relock();
        }
    }
    QSqlDatabase::removeDatabase(name);
}
