#include "storage/DatabaseManager.h"

#include "core/AppConfig.h"
#include "core/Logger.h"
#include "storage/LibraryErrands.h"
#include "storage/LibraryFailure.h"
#include "storage/ModelFolderTree.h"
#include "storage/ModelTableModel.h"
#include "storage/TreeModel.h"
#include "storage/WalCheckpoints.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>

namespace {

const QString driverName = QStringLiteral("QSQLITE");
// How long a statement waits for another program's lock on the file, and for
// its turn among the program's own threads.
constexpr int longestWaitMs = 5000;
// How long the close waits for other programs to let go of the file before
// it gives it back with its rollback journal, and how often it tries.
constexpr int closingWaitMs = 2000;
constexpr unsigned long closingRetryMs = 50;
// A wait for another program's lock that the user is told of; shorter ones
// pass unnoticed.
constexpr qint64 noticedWaitMs = 300;
// The longest pause between two looks at the lock.
constexpr int longestLookMs = 50;
const QString busyTimeoutOption = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(longestWaitMs);
const QString systemCategory = QStringLiteral("System");

QAtomicInt managerCount;

// SQLite counts the memory it holds under one lock of the whole program,
// which every allocation of every connection takes: the window's read then
// waits for the writers' allocations, and for as long as the system leaves a
// writer that holds the lock without a processor (over 300 ms on a loaded
// machine). Nothing here reads the counts. SQLite takes the setting only
// before its first connection in the program, so it is made as the program
// loads, before any code of its own runs.
const int memoryUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

const char* const createStatements[] = {
    "create table IF NOT EXISTS sensors (id integer not null, param integer not null, label varchar "
    "(20), unit varchar (8), unitConversion varchar (8),defaultMin real,defaultMax real,defaultColor "
    "int,updated int not null default 0,primary key (id,param));",
    "create table IF NOT EXISTS layouts (id integer not null, name text not null COLLATE NOCASE, "
    "description text not null, screenshot blob,data blob,dateCreated datetime,primary key (id));",
    "create table IF NOT EXISTS models (id integer not null, filename text not null, name text not "
    "null COLLATE NOCASE, rx1 integer not null, rx2 integer not null, description text not null, "
    "screenshot blob,data blob,layout blob,dateCreated datetime,dateModified datetime,primary key "
    "(id));",
    "create table IF NOT EXISTS folders (id integer not null, parentId integer null REFERENCES "
    "folders(id) ON DELETE CASCADE, modelId integer not null REFERENCES models(id) ON DELETE "
    "CASCADE, name text not null COLLATE NOCASE, primary key (id) );",
    "create table IF NOT EXISTS logs (id integer not null, modelId integer null REFERENCES "
    "models(id) ON DELETE CASCADE,folderId integer null REFERENCES folders(id) ON DELETE CASCADE, "
    "filename text not null COLLATE NOCASE, dateCreated datetime,lengthms integer not null, comment "
    "text not null, data blob, primary key (id) );",
    "create table IF NOT EXISTS comments (id integer not null, logId integer not null REFERENCES "
    "logs(id) ON DELETE CASCADE,timems integer not null, type integer not null, code integer not "
    "null, comment text not null, primary key (id) );",
    "create table IF NOT EXISTS backups (id integer not null, hwid integer not null, name text not "
    "null COLLATE NOCASE, description text, dateCreated datetime not null, size integer not null, "
    "fileList blob not null, data blob not null, primary key (id) );",
};

// SQLITE_BUSY and SQLITE_LOCKED: another connection holds the file.
bool isBusy(const QSqlError& error)
{
    return error.nativeErrorCode() == QLatin1String("5") || error.nativeErrorCode() == QLatin1String("6");
}

// Why the calling thread's last statement on the library failed, in words
// for the user, which work handed aside reports.
thread_local QString lastFailure;

// How long the calling thread's statement has waited for another program's
// lock, and the manager that was told of the wait, if it was.
thread_local QElapsedTimer lockWait;
thread_local DatabaseManager* lockWaitTold = nullptr;

void noteFailure(const QSqlError& error)
{
    lastFailure = DatabaseManager::reasonForUser(error);
}

void removeConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// What every connection of the program to the file sets: foreign keys, and
// commits that do not wait for the disk while their writer holds its turn.
// WalCheckpoints copies the log into the file, and syncs both, outside every
// turn, right after each write; the window's own writes return only once
// they are on the disk.
bool setUpConnection(const QSqlDatabase& db, bool writeAheadLog)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    // The rollback journal needs its syncs in every commit, or a power cut
    // could damage the file.
    if (writeAheadLog)
        query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    return query.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// A null text would be bound as NULL, which columns declared "not null" refuse.
QString notNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

bool prepareAndRun(QSqlQuery& query, const QString& statement, const QVariantList& values)
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

// Deflate packs at most 1032 bytes into one.
constexpr qint64 MaxDeflateRatio = 1032;

QByteArray uncompressed(const QByteArray& stored)
{
    // Nothing stored yet: empty text without Qt's warning about broken data.
    if (stored.isEmpty())
        return QByteArray();
    // qUncompress reserves the length that the first four bytes give before it
    // inflates anything: damaged data could claim up to 2 GB.
    if (stored.size() >= 4
        && qFromBigEndian<quint32>(stored.constData()) > (stored.size() - 4) * MaxDeflateRatio)
        return QByteArray();
    return qUncompress(stored);
}

QByteArray encodePng(const QPixmap& picture)
{
    QByteArray bytes;
    if (picture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Dates that the database sets itself are UTC text without a zone.
QDateTime utcDateTime(const QVariant& value)
{
    QDateTime dateTime = value.toDateTime();
    if (dateTime.isValid() && dateTime.timeSpec() == Qt::LocalTime)
        dateTime.setTimeSpec(Qt::UTC);
    return dateTime;
}

bool readModel(const QSqlQuery& query, ModelData& model)
{
    bool ok = false;
    const int id = query.value(QStringLiteral("id")).toInt(&ok);
    if (!ok)
        return false;
    const int rx1 = query.value(QStringLiteral("rx1")).toInt(&ok);
    if (!ok)
        return false;
    const int rx2 = query.value(QStringLiteral("rx2")).toInt(&ok);
    if (!ok)
        return false;
    const QVariant name = query.value(QStringLiteral("name"));
    if (name.isNull())
        return false;
    model.id = id;
    model.rx1 = rx1;
    model.rx2 = rx2;
    model.name = name.toString();
    model.filename = query.value(QStringLiteral("filename")).toString();
    model.description = query.value(QStringLiteral("description")).toString();
    model.data = query.value(QStringLiteral("data")).toByteArray();
    model.layout = query.value(QStringLiteral("layout")).toByteArray();
    if (!model.screenshot.loadFromData(query.value(QStringLiteral("screenshot")).toByteArray()))
        model.screenshot = QPixmap();
    model.dateCreated = utcDateTime(query.value(QStringLiteral("dateCreated")));
    model.dateModified = utcDateTime(query.value(QStringLiteral("dateModified")));
    return true;
}

bool readLayout(const QSqlQuery& query, LayoutRecord& layout)
{
    bool ok = false;
    layout.id = query.value(QStringLiteral("id")).toInt(&ok);
    if (!ok)
        return false;
    const QVariant name = query.value(QStringLiteral("name"));
    if (name.isNull())
        return false;
    layout.name = name.toString();
    layout.description = query.value(QStringLiteral("description")).toString();
    layout.data = query.value(QStringLiteral("data")).toByteArray();
    // Still listed without its picture, so that it can be loaded or deleted.
    if (!layout.screenshot.loadFromData(query.value(QStringLiteral("screenshot")).toByteArray()))
        layout.screenshot = QPixmap();
    layout.dateCreated = utcDateTime(query.value(QStringLiteral("dateCreated")));
    return true;
}

bool hasColumn(const QSqlDatabase& db, const QString& table, const QString& column)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return false;
    while (query.next()) {
        if (query.value(QStringLiteral("name")).toString() == column)
            return true;
    }
    return false;
}

// Every row the reader accepts of a query run, in the order of its statement.
template<typename Record> QVector<Record> readRows(QSqlQuery& query, bool (*read)(const QSqlQuery&, Record&))
{
    QVector<Record> records;
    while (query.next()) {
        Record record;
        if (read(query, record))
            records.append(record);
    }
    return records;
}

} // namespace

DatabaseManager::DatabaseManager(QObject* parent)
    : QObject(parent)
    , serial(managerCount.fetchAndAddRelaxed(1))
    , statementTurns(longestWaitMs)
{
    qRegisterMetaType<ModelData>("ModelData");
    qRegisterMetaType<QVector<ModelData>>("QVector<ModelData>");
}

DatabaseManager::~DatabaseManager()
{
    // Their work uses the manager.
    errands.reset();
    // The models use the connection, so they go before it.
    delete tableModel;
    delete tree;
    if (!db.isValid())
        return;
    const bool writeAheadLog = usesWriteAheadLog();
    checkpoints.reset();
    if (writeAheadLog)
        backToRollbackJournal();
    const QString name = db.connectionName();
    db = QSqlDatabase();
    removeConnection(name);
}

bool DatabaseManager::open(const QString& filePath)
{
    path = QDir::toNativeSeparators(filePath.isEmpty()
            ? AppConfig::dataFolder() + QDir::separator() + QStringLiteral("data.sqlite")
            : filePath);
    ownerThread = QThread::currentThread();
    if (memoryUncounted != SQLITE_OK) {
        logLibraryFailure(QStringLiteral("leave SQLite's memory uncounted"),
            QString::fromUtf8(sqlite3_errstr(memoryUncounted)));
    }
    db = QSqlDatabase::addDatabase(driverName);
    db.setConnectOptions(busyTimeoutOption);
    db.setDatabaseName(path);
    return db.open();
}

bool DatabaseManager::initDatabase()
{
    QSet<QString> expected { QStringLiteral("sensors"), QStringLiteral("layouts"), QStringLiteral("models"),
        QStringLiteral("logs"), QStringLiteral("folders"), QStringLiteral("comments"),
        QStringLiteral("backups") };
    if (!db.isOpen())
        return false;
    // Before any table exists, so that files made here shrink when rows go,
    // and before the journal is chosen, which writes the file's first page.
    // A file left in the write-ahead log where the log cannot be used answers
    // only once it has its rollback journal back.
    const QString autoVacuum = QStringLiteral("PRAGMA auto_vacuum = FULL;");
    const bool vacuumSet = QSqlQuery(db).exec(autoVacuum);
    chooseJournal();
    if (!vacuumSet && !QSqlQuery(db).exec(autoVacuum))
        return false;

    bool mismatch = false;
    {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = \"table\""));
        while (query.next()) {
            if (!expected.remove(query.value(0).toString()))
                mismatch = true;
        }
    }
    if (!expected.isEmpty())
        mismatch = true;

    if (!setUpConnection(db, usesWriteAheadLog()))
        return false;

    if (mismatch) {
        Logger::log(QString(), tr("The library is set up anew"));
        for (const char* statement : createStatements) {
            QSqlQuery query(db);
            if (!inTurn(StatementTurns::Writing, QString::fromLatin1(statement),
                    [&] { return query.exec(QString::fromLatin1(statement)); })) {
                Logger::log(systemCategory, query.lastError().text());
                return false;
            }
        }
    }

    if (!tree) {
        tree = new TreeModel(
            ModelFolderTree::headers(),
            [this](TreeNode* parent) { return ModelFolderTree::loadChildren(this, parent); },
            [this](QObject* receiver, const QString& unstored, TreeItemData::Write write,
                TreeModel::Said said) { writeAside(receiver, unstored, std::move(write), std::move(said)); },
            this);
        tableModel = new ModelTableModel(this, this);
    }
    return true;
}

QString DatabaseManager::reasonForUser(const QSqlError& error)
{
    // SQLite's own words are English and speak of a database: the user reads
    // what its result code means for the library, the application log the rest.
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    if (!known)
        return tr("The library could not carry out the change.");
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return tr("Another program is writing the library: this program waited %n s for it to finish, "
                  "in vain. Close the other program and try again.",
            nullptr, longestWaitMs / 1000);
    case SQLITE_FULL:
        return tr("The disk that holds the library is full.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return tr("The library cannot be written: its file or its folder is read-only.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return tr("The library's file is damaged.");
    case SQLITE_IOERR:
        return tr("The disk that holds the library could not be read or written.");
    case SQLITE_CANTOPEN:
        return tr("The library's file could not be opened.");
    case SQLITE_NOMEM:
        return tr("The computer had not enough memory for the change.");
    case SQLITE_CONSTRAINT:
        return tr("The change does not fit what the library holds.");
    default:
        return tr("The library refused the change (error %1).").arg(code);
    }
}

bool DatabaseManager::updateDatabase(const QVersionNumber& configVersion, QString* failure)
{
    if (QVersionNumber::compare(configVersion, QVersionNumber(0, 5, 4)) >= 0)
        return true;
    // Settings without a version come with every first start that finds a
    // config.jsn but no library, whose tables were just made as they are now.
    if (hasColumn(db, QStringLiteral("sensors"), QStringLiteral("updated")))
        return true;
    Logger::log(systemCategory, QStringLiteral("Database update to 0.5.4"));
    QSqlQuery query(db);
    const QString statement
        = QStringLiteral("alter table sensors add column updated int not null default 0;");
    if (inTurn(StatementTurns::Writing, statement, [&] { return query.exec(statement); }))
        return true;
    logLibraryFailure(statement, query.lastError().text());
    if (failure)
        *failure = reasonForUser(query.lastError());
    return false;
}

int DatabaseManager::logSyncs() const
{
    return checkpoints ? checkpoints->logSyncs() : 0;
}

QSqlError DatabaseManager::lastError() const
{
    return db.lastError();
}

QSqlDatabase DatabaseManager::connection() const
{
    QThread* thread = QThread::currentThread();
    if (thread == ownerThread || path.isEmpty())
        return db;

    const QString name = QStringLiteral("voltrim-data-%1-%2").arg(serial).arg(quintptr(thread), 0, 16);
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase added = QSqlDatabase::addDatabase(driverName, name);
        added.setConnectOptions(busyTimeoutOption);
        added.setDatabaseName(path);
        // Removed inside the ending thread, before anyone waiting for it goes on.
        QObject::connect(
            thread, &QThread::finished, thread, [name] { removeConnection(name); }, Qt::DirectConnection);
    }
    QSqlDatabase threadDb = QSqlDatabase::database(name, false);
    if (!threadDb.isOpen() && threadDb.open()) {
        // The window's thread sees nothing of its own wait, so only the
        // connections of other threads tell it.
        const QVariant handle = threadDb.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            sqlite3_busy_handler(*static_cast<sqlite3* const*>(handle.data()), &waitForAnotherProgram,
                const_cast<DatabaseManager*>(this));
        if (!setUpConnection(threadDb, usesWriteAheadLog()))
            threadDb.close();
    }
    return threadDb;
}

bool DatabaseManager::write(QSqlQuery& query, const QString& statement, const QVariantList& values)
{
    const bool ran
        = inTurn(StatementTurns::Writing, statement, [&] { return prepareAndRun(query, statement, values); });
    if (!ran && query.lastError().isValid()) {
        logLibraryFailure(statement, query.lastError().text());
        noteFailure(query.lastError());
    }
    return ran;
}

bool DatabaseManager::read(
    const QString& statement, const QVariantList& values, const std::function<void(QSqlQuery&)>& take)
{
    QSqlQuery query(connection());
    // The rows are taken in the turn, and the statement ends with it: an
    // unfinished read would hold the rollback journal's lock, or keep an old
    // state of the write-ahead log from being copied into the file.
    const bool ran = inTurn(StatementTurns::Reading, statement, [&] {
        if (!prepareAndRun(query, statement, values))
            return false;
        take(query);
        query.finish();
        return true;
    });
    if (!ran && query.lastError().isValid()) {
        logLibraryFailure(statement, query.lastError().text());
        noteFailure(query.lastError());
    }
    return ran;
}

QVariantList DatabaseManager::firstValues(const QString& statement, const QVariantList& values)
{
    QVariantList firsts;
    read(statement, values, [&](QSqlQuery& query) {
        while (query.next())
            firsts.append(query.value(0));
    });
    return firsts;
}

bool DatabaseManager::inTurn(
    StatementTurns::Access access, const QString& what, const std::function<bool()>& work)
{
    bool done = false;
    {
        const StatementTurns::Turn turn(statementTurns, access);
        if (!turn) {
            lastFailure = tr("Other work of this program kept the library busy.");
            logLibraryFailure(what,
                QStringLiteral("its turn did not come within %1 s while other threads used the library")
                    .arg(statementTurns.longestWaitMs() / 1000));
            return false;
        }
        done = work();
    }
    if (lockWaitTold == this && !statementTurns.heldByCaller())
        anotherProgramWaitEnded();
    // Once the turn, a transaction's included, has ended. The window tells
    // the user only what is on the disk; no other thread waits for that.
    if (access == StatementTurns::Writing && checkpoints && !statementTurns.heldByCaller()) {
        checkpoints->wrote();
        if (QThread::currentThread() == ownerThread)
            checkpoints->syncLog();
    }
    return done;
}

void DatabaseManager::writeAside(QObject* receiver, const QString& unstored, std::function<bool()> work,
    std::function<void(const LibraryOutcome&)> done)
{
    if (!errands)
        errands = std::make_unique<LibraryErrands>();
    const QPointer<QObject> listener(receiver);
    const quint64 number = ++asideHanded;
    pendingAside.insert(number, unstored);
    errands->run([this, listener, number, unstored, work = std::move(work), done = std::move(done)] {
        lastFailure.clear();
        LibraryOutcome outcome;
        if (asideGivenUp.loadAcquire()) {
            outcome.why = tr("The program ended before the change was written.");
        } else {
            outcome.done = work();
            if (!outcome.done)
                outcome.why = lastFailure;
            if (checkpoints)
                checkpoints->syncLog();
        }
        // Said here, for the window's thread may have stopped listening.
        if (!outcome.done)
            Logger::log(systemCategory, outcome.message(unstored).simplified());
        // Posted to this manager, which lives on the window's thread: only
        // there may the listener be asked whether it still lives.
        QMetaObject::invokeMethod(
            this,
            [this, listener, number, unstored, done, outcome] {
                if (listener)
                    done(outcome);
                else if (!outcome.done)
                    emit unstoredAside(unstored, outcome.why);
                pendingAside.remove(number);
                if (pendingAside.isEmpty())
                    emit writesAsideAnswered();
            },
            Qt::QueuedConnection);
    });
}

void DatabaseManager::giveUpWritesAside()
{
    asideGivenUp.storeRelease(1);
}

int DatabaseManager::waitForAnotherProgram(void* manager, int tries)
{
    // Each statement that meets the lock starts at 0; the tell lasts until
    // the turn that ran it ends.
    if (tries == 0)
        lockWait.start();
    const qint64 waited = lockWait.elapsed();
    if (waited >= longestWaitMs)
        return 0;
    if (waited >= noticedWaitMs && !lockWaitTold) {
        auto* told = static_cast<DatabaseManager*>(manager);
        lockWaitTold = told;
        told->waitsOnOthers.ref();
        emit told->anotherProgramWaitChanged();
    }
    sqlite3_sleep(
        int(std::min<qint64>({ qint64(1) << std::min(tries, 6), longestLookMs, longestWaitMs - waited })));
    return 1;
}

void DatabaseManager::anotherProgramWaitEnded()
{
    lockWaitTold = nullptr;
    waitsOnOthers.deref();
    emit anotherProgramWaitChanged();
}

void DatabaseManager::chooseJournal()
{
    QSqlQuery query(db);
    const bool switched = query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && query.next()
        && query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    QSqlError refusal = query.lastError();
    query.finish();
    // The switch succeeds wherever the first page can be written, but the log
    // needs shared memory beside the file: without it the file can no longer
    // be written, or not even read.
    if (switched) {
        const bool writable = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        refusal = query.lastError();
        if (writable)
            query.exec(QStringLiteral("ROLLBACK"));
        // Another program writing uses the log too.
        if (writable || isBusy(refusal)) {
            statementTurns.setReadersWait(false);
            checkpoints = std::make_unique<WalCheckpoints>(path, busyTimeoutOption);
            return;
        }
    }
    query.finish();
    // A file that another program holds, or that cannot be written, stays as
    // it is; any other refusal may come from a file left in the log.
    const bool readOnly = refusal.nativeErrorCode() == QLatin1String("8");
    if (switched || (!isBusy(refusal) && !readOnly))
        leaveWriteAheadLog();
    statementTurns.setReadersWait(true);
    Logger::log(systemCategory,
        QStringLiteral("The library keeps its rollback journal: the write-ahead log cannot be used (%1)")
            .arg(refusal.text()));
}

void DatabaseManager::backToRollbackJournal()
{
    // The switch needs the file alone, and SQLite does not wait for it: a
    // program that still has it open may be closing it too.
    const QString statement = QStringLiteral("PRAGMA journal_mode = DELETE");
    const QDeadlineTimer deadline(closingWaitMs);
    QSqlQuery query(db);
    QString refusal;
    for (;;) {
        if (query.exec(statement) && query.next()) {
            const QString mode = query.value(0).toString();
            if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0)
                return;
            refusal = QStringLiteral("the file kept the journal mode %1").arg(mode);
        } else {
            refusal = query.lastError().text();
        }
        query.finish();
        if (deadline.hasExpired())
            break;
        QThread::msleep(closingRetryMs);
    }
    logLibraryFailure(statement, QStringLiteral("the library stays in the write-ahead log: %1").arg(refusal));
}

void DatabaseManager::leaveWriteAheadLog()
{
    // A connection that holds the file alone keeps the log's index in its own
    // memory, and can empty the log into the file and leave it.
    db.close();
    if (!db.open())
        return;
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    query.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    query.exec(QStringLiteral("PRAGMA locking_mode = NORMAL"));
    // The exclusive lock goes at the end of the next statement.
    query.exec(QStringLiteral("select count(*) from sqlite_master"));
}

bool DatabaseManager::insertSensor(const SensorDefaults& sensor)
{
    if ((sensor.id == 0 && sensor.param == 0) || sensor.label.isEmpty())
        return false;
    QSqlQuery query(connection());
    return write(query, QStringLiteral("insert or ignore into sensors values(?,?,?,?,?,?,?,?,0)"),
        { QVariant(uint(sensor.id)), QVariant(int(sensor.param)), sensor.label, sensor.unit,
            sensor.unitConversion, sensor.defaultMin, sensor.defaultMax,
            QVariant(uint(sensor.defaultColor)) });
}

void DatabaseManager::keepSensors(const QVector<SensorDefaults>& rows)
{
    if (rows.isEmpty())
        return;
    const auto store = [this, rows] {
        bool stored = true;
        for (const SensorDefaults& row : rows)
            stored = insertSensor(row) && stored;
        return stored;
    };
    if (QThread::currentThread() != ownerThread) {
        store();
        return;
    }
    const auto key = [](const SensorDefaults& row) { return quint64(row.id) << 8 | row.param; };
    {
        const QMutexLocker lock(&keptSensorsLock);
        for (const SensorDefaults& row : rows) {
            QPair<int, SensorDefaults>& kept = keptSensors[key(row)];
            kept = { kept.first + 1, row };
        }
    }
    QStringList labels;
    for (const SensorDefaults& row : rows)
        labels.append(QLatin1Char('"') + row.label + QLatin1Char('"'));
    const QString unstored
        = tr("The defaults of %1 were not stored in the library.").arg(labels.join(QStringLiteral(", ")));
    // Nobody else waits to hear of them.
    writeAside(this, unstored, store, [this, rows, key, unstored](const LibraryOutcome& outcome) {
        if (!outcome.done)
            emit unstoredAside(unstored, outcome.why);
        const QMutexLocker lock(&keptSensorsLock);
        for (const SensorDefaults& row : rows) {
            const auto kept = keptSensors.find(key(row));
            if (kept != keptSensors.end() && --kept->first <= 0)
                keptSensors.erase(kept);
        }
    });
}

bool DatabaseManager::getSensor(uint32_t id, uint8_t param, SensorDefaults& out)
{
    bool found = false;
    read(QStringLiteral("select * from sensors where id = ? and param = ?"),
        { QVariant(uint(id)), QVariant(int(param)) }, [&](QSqlQuery& query) {
            if (!query.next())
                return;
            found = true;
            out.id = id;
            out.param = param;
            out.label = query.value(QStringLiteral("label")).toString();
            out.unit = query.value(QStringLiteral("unit")).toString();
            out.unitConversion = query.value(QStringLiteral("unitConversion")).toString();
            out.defaultMin = query.value(QStringLiteral("defaultMin")).toDouble();
            out.defaultMax = query.value(QStringLiteral("defaultMax")).toDouble();
            out.defaultColor = query.value(QStringLiteral("defaultColor")).toUInt();
            out.updated = query.value(QStringLiteral("updated")).toInt() != 0;
        });
    if (!found) {
        const QMutexLocker lock(&keptSensorsLock);
        const auto kept = keptSensors.constFind(quint64(id) << 8 | param);
        if (kept != keptSensors.constEnd()) {
            out = kept->second;
            found = true;
        }
    }
    return found;
}

bool DatabaseManager::updateSensor(const SensorDefaults& sensor)
{
    if (sensor.id == 0 || sensor.label.isEmpty())
        return false;
    QSqlQuery query(connection());
    return write(query,
        QStringLiteral(
            "update sensors set unitConversion=?, defaultMin=?, defaultMax=?, defaultColor=?, updated=1  "
            "where id = ? and param = ?"),
        { sensor.unitConversion, sensor.defaultMin, sensor.defaultMax, QVariant(uint(sensor.defaultColor)),
            QVariant(uint(sensor.id)), QVariant(int(sensor.param)) });
}

bool DatabaseManager::deleteSensors()
{
    QSqlQuery query(connection());
    return write(query, QStringLiteral("delete from sensors"));
}

bool DatabaseManager::updateLog(
    int id, const QString& comment, const QDateTime& dateCreated, const QByteArray& text, qint64 lengthms)
{
    return writeLog(id, comment, dateCreated, qCompress(text), lengthms);
}

bool DatabaseManager::writeLog(
    int id, const QString& comment, const QDateTime& dateCreated, const QByteArray& packed, qint64 lengthms)
{
    QSqlQuery query(connection());
    const bool ok = write(query,
        QStringLiteral("update logs set comment = ?, dateCreated = ?, data = ?, lengthms = ? where id = ?"),
        { notNull(comment), dateCreated, packed, QVariant(lengthms), id });
    return ok;
}

QByteArray DatabaseManager::getLogData(int id, QDateTime* dateCreated, int* modelId)
{
    QByteArray stored;
    read(QStringLiteral("select data, dateCreated, modelId from logs where id = ?"), { id },
        [&](QSqlQuery& query) {
            if (!query.next())
                return;
            if (dateCreated)
                *dateCreated = query.value(QStringLiteral("dateCreated")).toDateTime();
            if (modelId)
                *modelId = query.value(QStringLiteral("modelId")).toInt();
            stored = query.value(QStringLiteral("data")).toByteArray();
        });
    return uncompressed(stored);
}

bool DatabaseManager::logExists(int id)
{
    return !firstValues(QStringLiteral("select id from logs where id = ?"), { id }).isEmpty();
}

int DatabaseManager::getLogModelId(int id)
{
    return firstValues(QStringLiteral("select modelId from logs where id = ?"), { id }).value(0).toInt();
}

QVector<int> DatabaseManager::getLogIdsByDate(const QDateTime& dateCreated)
{
    QVector<int> ids;
    for (const QVariant& id :
        firstValues(QStringLiteral("select id from logs where dateCreated = ?"), { dateCreated }))
        ids.append(id.toInt());
    return ids;
}

ModelFolderTree* DatabaseManager::storeLog(const QModelIndex& folder, int modelId, const QString& name,
    const QString& description, const QDateTime& dateCreated, const QByteArray& text, qint64 lengthms)
{
    if (!tree || (folder.isValid() && !tree->isFolder(folder)))
        return nullptr;
    const int id = storeLogRow(tree->folderId(folder), QString(), nullptr, modelId, name, description,
        dateCreated, qCompress(text), lengthms);
    return id != 0 ? placeLog(folder, 0, QString(), id, modelId, name, description, dateCreated) : nullptr;
}

void DatabaseManager::storeLogAside(QObject* receiver, const QModelIndex& folder, const QString& newFolder,
    int modelId, const QString& name, const QString& description, const QDateTime& dateCreated,
    const QByteArray& text, qint64 lengthms,
    std::function<void(const LibraryOutcome&, ModelFolderTree*)> done)
{
    const QPersistentModelIndex target(folder);
    const bool holdsLogs = tree && (!folder.isValid() || tree->isFolder(folder));
    const int folderId = holdsLogs ? tree->folderId(folder) : 0;
    struct Stored
    {
        int id = 0;
        int folder = 0;
    };
    const auto stored = std::make_shared<Stored>();
    const QPointer<QObject> listener(receiver);
    // The tree shows a stored log also when whoever asked is gone by then.
    const QString unstored = tr("The log \"%1\" was not stored in the library.").arg(name);
    writeAside(
        this, unstored,
        [=] {
            if (!holdsLogs)
                return false;
            // Packed on the errand's thread: the window waits for none of it.
            stored->id = storeLogRow(folderId, newFolder, &stored->folder, modelId, name, description,
                dateCreated, qCompress(text), lengthms);
            return stored->id != 0;
        },
        [=](const LibraryOutcome& outcome) {
            // The folder may have gone while the log was stored.
            const bool shown = outcome.done && (target.isValid() || folderId == 0);
            ModelFolderTree* item = shown ? placeLog(target, stored->folder, newFolder, stored->id, modelId,
                                        name, description, dateCreated)
                                          : nullptr;
            if (listener)
                done(outcome, item);
            else if (!outcome.done)
                emit unstoredAside(unstored, outcome.why);
        });
}

int DatabaseManager::storeLogRow(int folderId, const QString& newFolder, int* madeFolder, int modelId,
    const QString& name, const QString& description, const QDateTime& dateCreated, const QByteArray& packed,
    qint64 lengthms)
{
    if (modelId == 0)
        return 0;
    QSqlDatabase connected = connection();
    int id = 0;
    int parent = folderId;
    // The whole transaction is one turn, so that no other thread of the
    // program writes between its first write and its commit.
    inTurn(StatementTurns::Writing, QStringLiteral("store log"), [&] {
        if (!connected.transaction()) {
            logLibraryFailure(QStringLiteral("BEGIN"), connected.lastError().text());
            noteFailure(connected.lastError());
            return false;
        }
        QSqlQuery query(connected);
        if (!newFolder.isEmpty()) {
            parent = 0;
            if (write(query, QStringLiteral("insert into folders (parentId,modelId,name) values (?,?,?)"),
                    { folderId == 0 ? QVariant(QVariant::Int) : QVariant(folderId), modelId, newFolder }))
                parent = query.lastInsertId().toInt();
            query.finish();
            if (parent == 0) {
                connected.rollback();
                return false;
            }
        }
        if (write(query,
                QStringLiteral("insert into logs (modelId,folderId,filename,comment,lengthms,dateCreated) "
                               "values (?,?,?,?,0,?)"),
                { modelId, parent == 0 ? QVariant(QVariant::Int) : QVariant(parent), notNull(name),
                    notNull(description), dateCreated })) {
            id = query.lastInsertId().toInt();
            query.finish();
        }
        if (id != 0 && writeLog(id, description, dateCreated, packed, lengthms)) {
            if (connected.commit()) {
                if (madeFolder)
                    *madeFolder = newFolder.isEmpty() ? 0 : parent;
                return true;
            }
            logLibraryFailure(QStringLiteral("COMMIT"), connected.lastError().text());
            noteFailure(connected.lastError());
        }
        id = 0;
        connected.rollback();
        return false;
    });
    return id;
}

ModelFolderTree* DatabaseManager::placeLog(const QModelIndex& folder, int newFolderId,
    const QString& newFolder, int id, int modelId, const QString& name, const QString& description,
    const QDateTime& dateCreated)
{
    QModelIndex parent = folder;
    if (newFolderId != 0) {
        auto* made = new ModelFolderTree(newFolderId, true, modelId, newFolder, QString(), QDateTime());
        made->library = this;
        const TreeItemData* shown = tree->placeItem(made, folder);
        parent = QModelIndex();
        for (int row = 0; shown && row < tree->rowCount(folder) && !parent.isValid(); ++row) {
            if (tree->item(tree->index(row, 0, folder)) == shown)
                parent = tree->index(row, 0, folder);
        }
        if (!parent.isValid())
            return nullptr;
    }
    auto* item = new ModelFolderTree(id, false, modelId, name, description, dateCreated);
    item->library = this;
    return static_cast<ModelFolderTree*>(tree->placeItem(item, parent));
}

bool DatabaseManager::exportLogData(int id, const QString& fileName)
{
    QByteArray stored;
    bool found = false;
    read(QStringLiteral("select data from logs where id = ?"), { id }, [&](QSqlQuery& query) {
        found = query.next();
        if (found)
            stored = query.value(0).toByteArray();
    });
    if (!found)
        return false;
    const QByteArray text = uncompressed(stored);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

ModelData DatabaseManager::getModel(int id)
{
    ModelData model;
    bool usable = false;
    read(QStringLiteral("select * from models where id = ?"), { id },
        [&](QSqlQuery& query) { usable = query.next() && readModel(query, model); });
    return usable ? model : ModelData();
}

QVector<ModelData> DatabaseManager::getModels()
{
    QVector<ModelData> models;
    read(QStringLiteral("select * from models order by name COLLATE NOCASE"), {},
        [&](QSqlQuery& query) { models = readRows<ModelData>(query, readModel); });
    return models;
}

bool DatabaseManager::updateModel(const ModelData& model)
{
    if (model.id == 0)
        return false;
    QSqlQuery query(connection());
    return write(query,
        QStringLiteral(
            "update models set rx1=?, rx2=?, data=?, layout=?, screenshot=?,dateModified=datetime('now') "
            "where id=?"),
        { model.rx1, model.rx2, model.data, model.layout, encodePng(model.screenshot), model.id });
}

bool DatabaseManager::insertModel(const ModelData& model, int* newId)
{
    QSqlQuery query(connection());
    if (!write(query,
            QStringLiteral(
                "insert into models (filename,name,rx1,rx2,description,layout) values (?,?,?,?,?,?)"),
            { notNull(model.filename), notNull(model.name), model.rx1, model.rx2, notNull(model.description),
                model.layout }))
        return false;
    *newId = query.lastInsertId().toInt();
    return true;
}

bool DatabaseManager::updateModelText(int id, const QString& field, const QString& text)
{
    // The field names the column in the statement: only those known go there.
    if (field != QLatin1String("name") && field != QLatin1String("description"))
        return false;
    QSqlQuery query(connection());
    return write(
        query, QStringLiteral("update models set %1 = ? where id = ?").arg(field), { notNull(text), id });
}

bool DatabaseManager::deleteModel(int id)
{
    QSqlQuery query(connection());
    return write(query, QStringLiteral("delete from models where id=?"), { id });
}

bool DatabaseManager::insertLayout(
    const QPixmap& screenshot, const QByteArray& data, const QString& name, const QString& description)
{
    if (name.isEmpty())
        return false;
    QSqlQuery query(connection());
    return write(query,
        QStringLiteral("insert into layouts (name,description,data,screenshot,dateCreated) "
                       "values(?,?,?,?,datetime('now'))"),
        { name, notNull(description), data, encodePng(screenshot) });
}

QVector<LayoutRecord> DatabaseManager::getLayouts()
{
    QVector<LayoutRecord> layouts;
    read(QStringLiteral("select * from layouts order by name COLLATE NOCASE"), {},
        [&](QSqlQuery& query) { layouts = readRows<LayoutRecord>(query, readLayout); });
    return layouts;
}

bool DatabaseManager::deleteLayout(int id)
{
    QSqlQuery query(connection());
    return write(query, QStringLiteral("delete from layouts where id=?"), { id });
}

bool DatabaseManager::insertBackup(int hwid, const QString& name, const QString& description,
    const QStringList& fileList, const QByteArray& data)
{
    QSqlQuery query(connection());
    const bool ok = write(query,
        QStringLiteral("insert into backups (hwid,name,description,dateCreated,size,fileList,data) "
                       "values(?,?,?,datetime('now'),?,?,?)"),
        { hwid, name, description, data.size(), qCompress(fileList.join(QLatin1Char('\n')).toUtf8()), data });
    return ok;
}

QByteArray DatabaseManager::getBackupData(int id)
{
    return firstValues(QStringLiteral("select data from backups where id = ?"), { id })
        .value(0)
        .toByteArray();
}

QStringList DatabaseManager::getBackupFileList(int id)
{
    const QVariantList stored
        = firstValues(QStringLiteral("select fileList from backups where id = ?"), { id });
    if (stored.isEmpty())
        return QStringList();
    // The text ends at the first zero byte.
    const QByteArray text = uncompressed(stored.first().toByteArray());
    return QString::fromUtf8(text.constData()).split(QLatin1Char('\n'));
}

bool DatabaseManager::deleteBackup(int id)
{
    QSqlQuery query(connection());
    return write(query, QStringLiteral("delete from backups where id=?"), { id });
}
