#include "storage/WalCheckpoints.h"

#include "storage/DatabaseManager.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <unistd.h>

namespace {

QAtomicInt threadCount;
const QString statement = QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)");
// A reader that still reads an older state keeps the frames after it from
// being copied; they are tried again after this pause.
constexpr int retryMs = 50;

} // namespace

WalCheckpoints::WalCheckpoints(const QString& path, const QString& connectOptions)
    : path(path)
    , name(QStringLiteral("voltrim-checkpoints-%1").arg(threadCount.fetchAndAddRelaxed(1)))
    , log(path + QStringLiteral("-wal"))
{
    thread.reset(QThread::create([this, connectOptions] { run(connectOptions); }));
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
}

quint64 WalCheckpoints::wrote()
{
    const QMutexLocker lock(&mutex);
    wake.wakeAll();
    return ++asked;
}

bool WalCheckpoints::waitFor(quint64 sync, int timeoutMs)
{
    QMutexLocker lock(&mutex);
    const QDeadlineTimer deadline(timeoutMs);
    while (done < sync && abandoned < sync && !stopping) {
        if (!synced.wait(&mutex, deadline))
            break;
    }
    return done >= sync;
}

bool WalCheckpoints::syncLog()
{
    // The log's frames and header are all SQLite needs to bring a commit
    // back after a power cut.
    if (!log.isOpen() && !log.open(QIODevice::ReadOnly)) {
        DatabaseManager::logFailure(QStringLiteral("sync %1").arg(log.fileName()), log.errorString());
        return false;
    }
    if (::fsync(log.handle()) == 0)
        return true;
    DatabaseManager::logFailure(QStringLiteral("sync %1").arg(log.fileName()), qt_error_string(errno));
    return false;
}

void WalCheckpoints::run(const QString& connectOptions)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(connectOptions);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (!db.open())
            DatabaseManager::logFailure(statement, db.lastError().text());
        QMutexLocker lock(&mutex);
        bool incomplete = false;
        while (!stopping) {
            if (incomplete)
                wake.wait(&mutex, retryMs);
            while (std::max(done, abandoned) == asked && !incomplete && !stopping)
                wake.wait(&mutex);
            if (stopping)
                break;
            if (std::max(done, abandoned) < asked) {
                // Every commit of a sync asked for by now is in the log.
                const quint64 covered = asked;
                lock.unlock();
                const bool ok = syncLog();
                lock.relock();
                (ok ? done : abandoned) = covered;
                synced.wakeAll();
            }
            lock.unlock();
            // Columns: blocked, frames in the log, frames copied.
            const bool ran = db.isOpen() && query.exec(statement) && query.next();
            incomplete = ran && (query.value(0).toInt() != 0 || query.value(2).toInt() < query.value(1).toInt());
            if (db.isOpen() && !ran)
                DatabaseManager::logFailure(statement, query.lastError().text());
            query.finish();
            lock.relock();
        }
        synced.wakeAll();
    }
    log.close();
    QSqlDatabase::removeDatabase(name);
}
