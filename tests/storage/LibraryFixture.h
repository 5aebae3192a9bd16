#pragma once

// A library database of the test's own, installed as the program's database.

#include "core/AppConfig.h"
#include "storage/DatabaseManager.h"
#include "storage/ModelTableModel.h"
#include "storage/TreeModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

class Library
{
public:
    // Without shared memory its folder cannot hold the write-ahead log, as
    // on some network file systems, and the library keeps its rollback journal.
    explicit Library(bool sharedMemory = true)
    {
        AppConfig& config = AppConfig::instance();
        // The settings object opened a database of its own in the data folder.
        delete config.database;
        config.database = nullptr;
        db = std::make_unique<DatabaseManager>();
        const QString empty = emptyLibrary();
        // A folder where the shared memory's file would be.
        opened = dir.isValid() && !empty.isEmpty() && QFile::copy(empty, path())
            && (sharedMemory || QDir().mkdir(path() + QStringLiteral("-shm"))) && db->open(path())
            && db->initDatabase() && db->usesWriteAheadLog() == sharedMemory;
        config.database = db.get();
        config.databaseOk = opened;
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), checkName);
        check.setDatabaseName(path());
        check.open();
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    ~Library()
    {
        QSqlDatabase::database(checkName).close();
        QSqlDatabase::removeDatabase(checkName);
        AppConfig::instance().database = nullptr;
        AppConfig::instance().databaseOk = false;
        db.reset();
    }

    QString path() const { return dir.filePath(QStringLiteral("data.sqlite")); }
    DatabaseManager* database() const { return db.get(); }
    // Once every write handed aside before it has run: they run in the order handed over.
    static bool settled(DatabaseManager* database)
    {
        QObject listener;
        bool heard = false;
        database->writeAside(
            &listener, QStringLiteral("Nothing"), [] { return true; },
            [&heard](const LibraryOutcome&) { heard = true; });
        QElapsedTimer clock;
        clock.start();
        while (!heard && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return heard;
    }
    TreeModel* tree() const { return db->treeModel(); }
    ModelTableModel* table() const { return db->modelTableModel(); }

    // Statements on a connection of the test's own, which sees only what was committed.
    bool exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query = run(sql, values);
        if (query.lastError().isValid())
            qWarning() << sql << query.lastError().text();
        return !query.lastError().isValid();
    }
    QVariantList column(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query = run(sql, values);
        QVariantList result;
        // NULL as the empty value, whatever type the driver gives it.
        while (query.next())
            result.append(query.isNull(0) ? QVariant() : query.value(0));
        return result;
    }
    QVariant value(const QString& sql, const QVariantList& values = {})
    {
        return column(sql, values).value(0);
    }
    int count(const QString& table) { return value(QStringLiteral("select count(*) from ") + table).toInt(); }

    // Models 1 "Alpha" and 2 "beta". Folders of Alpha: Flights (1) with 2018
    // (2) holding March (3), and 2019 (4); empty (9) at the top. Folder Other
    // (5) of beta. Logs: deep (1) in March; l2 to l6 in Flights; "top log" (7)
    // at Alpha's top, with a two-line comment; "b log" (8) in Other.
    bool seed()
    {
        bool ok = exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description) values "
                                      "(1,'','Alpha',0,0,'first'),(2,'','beta',0,0,'second')"));
        ok = ok
            && exec(
                QStringLiteral("insert into folders (id,parentId,modelId,name) values (1,null,1,'Flights'),"
                               "(2,1,1,'2018'),(3,2,1,'March'),(4,1,1,'2019'),(5,null,2,'Other'),"
                               "(9,null,1,'empty')"));
        ok = ok
            && exec(QStringLiteral(
                "insert into logs (id,modelId,folderId,filename,dateCreated,lengthms,comment) values "
                "(1,1,3,'deep','2018-03-05T14:07:00',10,'c1'),(2,1,1,'l2',null,0,''),(3,1,1,'l3',null,0,''),"
                "(4,1,1,'l4',null,0,''),(5,1,1,'l5',null,0,''),(6,1,1,'l6',null,0,''),"
                "(7,1,null,'top log',null,0,'line one\nline two'),(8,2,5,'b log',null,0,'')"));
        ok = ok
            && exec(
                QStringLiteral("insert into comments (logId,timems,type,code,comment) values (1,0,0,0,'x')"));
        table()->select();
        tree()->reload();
        return ok;
    }

    // Runs change on this thread while another thread of the program holds
    // the library's write turn; whether change waited for that turn. The
    // result of change goes to succeeded.
    bool waitedForAnotherWriter(const std::function<bool()>& change, bool& succeeded)
    {
        DatabaseManager* manager = db.get();
        QSemaphore holding;
        std::atomic<bool> changed { false };
        std::atomic<bool> waited { false };
        std::unique_ptr<QThread> writer(QThread::create([&] {
            manager->inTurn(StatementTurns::Writing, QStringLiteral("another thread's write"), [&] {
                holding.release();
                QElapsedTimer clock;
                clock.start();
                while (!changed && !waited && clock.elapsed() < 30000) {
                    waited = manager->turns().waiting() > 0;
                    QThread::msleep(1);
                }
                return true;
            });
        }));
        writer->start();
        succeeded = false;
        if (!holding.tryAcquire(1, 30000))
            return false;
        succeeded = change();
        changed = true;
        writer->wait();
        return waited;
    }

    // The row reached by the names of column 0 from the top.
    QModelIndex at(const QStringList& names) const
    {
        QModelIndex index;
        for (const QString& name : names) {
            const QModelIndex parent = index;
            index = QModelIndex();
            for (int row = 0; row < tree()->rowCount(parent); ++row) {
                const QModelIndex candidate = tree()->index(row, 0, parent);
                if (candidate.data().toString() == name)
                    index = candidate;
            }
            if (!index.isValid())
                return index;
        }
        return index;
    }

    // Names of the rows below parent, in tree order.
    QStringList names(const QModelIndex& parent = QModelIndex()) const
    {
        QStringList result;
        for (int row = 0; row < tree()->rowCount(parent); ++row)
            result.append(tree()->index(row, 0, parent).data().toString());
        return result;
    }

    bool opened = false;

private:
    // A library as the program makes it on a first start, made once for the
    // process: each table's creation waits for the disk, which on a busy
    // machine cost more than the rest of a wizard test's start.
    static QString emptyLibrary()
    {
        static QTemporaryDir folder;
        static const QString made = [] {
            const QString file = folder.filePath(QStringLiteral("empty.sqlite"));
            DatabaseManager maker;
            return folder.isValid() && maker.open(file) && maker.initDatabase() ? file : QString();
        }();
        return made;
    }

    QSqlQuery run(const QString& sql, const QVariantList& values)
    {
        QSqlQuery query(QSqlDatabase::database(checkName));
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        query.exec();
        return query;
    }

    QTemporaryDir dir;
    std::unique_ptr<DatabaseManager> db;
    const QString checkName = QStringLiteral("library-check");
};
