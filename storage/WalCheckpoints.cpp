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

namespace {

QAtomicInt threadCount;
const QString statement = QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)");
// A reader that still reads an older state keeps the frames after it from
// being copied; they are tried again after this pause.
constexpr int retryMs = 20;

} // namespace

WalCheckpoints::WalCheckpoints(const QString& path, const QString& connectOptions)
    : name(QStringLiteral("voltrim-checkpoints-%1").arg(threadCount.fetchAndAddRelaxed(1)))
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
}

quint64 WalCheckpoints::wrote()
{
    const QMutexLocker lock(&mutex);
    wake.wakeAll();
    return ++asked;
}

bool WalCheckpoints::waitFor(quint64 copy, int timeoutMs)
{
    QMutexLocker lock(&mutex);
    const QDeadlineTimer deadline(timeoutMs);
    while (done < copy && abandoned < copy && !stopping) {
        if (!copied.wait(&mutex, deadline))
            break;
    }
    return done >= copy;
}

void WalCheckpoints::run(const QString& path, const QString& connectOptions)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(connectOptions);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        const bool opened = db.open();
        if (!opened)
            DatabaseManager::logFailure(statement, db.lastError().text());
        QMutexLocker lock(&mutex);
        bool incomplete = false;
        while (opened) {
            if (incomplete && !stopping)
                wake.wait(&mutex, retryMs);
            while (std::max(done, abandoned) == asked && !stopping)
                wake.wait(&mutex);
            if (stopping)
                break;
            // Every commit of a copy asked for by now is in the log.
            const quint64 covered = asked;
            lock.unlock();
            // Columns: blocked, frames in the log, frames copied.
            const bool ran = query.exec(statement) && query.next();
            incomplete = ran && (query.value(0).toInt() != 0 || query.value(2).toInt() < query.value(1).toInt());
            if (!ran)
                DatabaseManager::logFailure(statement, query.lastError().text());
            query.finish();
            lock.relock();
            if (!ran)
                abandoned = covered;
            else if (!incomplete)
                done = covered;
            copied.wakeAll();
        }
        stopping = true;
        copied.wakeAll();
    }
    QSqlDatabase::removeDatabase(name);
}
