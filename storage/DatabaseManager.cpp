#include "storage/DatabaseManager.h"

#include "core/AppConfig.h"
#include "core/Logger.h"
#include "storage/ModelFolderTree.h"
#include "storage/ModelTableModel.h"
#include "storage/TreeModel.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtEndian>

namespace {

const QString driverName = QStringLiteral("QSQLITE");
// Writers on other threads' connections make a statement wait, not fail.
const QString busyTimeoutOption = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
const QString systemCategory = QStringLiteral("System");

QAtomicInt managerCount;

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

void removeConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool enableForeignKeys(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// A null text would be bound as NULL, which columns declared "not null" refuse.
QString notNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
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
template<typename Record>
QVector<Record> readRows(QSqlQuery& query, bool (*read)(const QSqlQuery&, Record&))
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
{
    qRegisterMetaType<ModelData>("ModelData");
    qRegisterMetaType<QVector<ModelData>>("QVector<ModelData>");
}

DatabaseManager::~DatabaseManager()
{
    // The models use the connection, so they go before it.
    delete tableModel;
    delete tree;
    if (!db.isValid())
        return;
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

    if (!enableForeignKeys(db))
        return false;
    // Before any table exists, so that files made here shrink when rows go.
    if (!QSqlQuery(db).exec(QStringLiteral("PRAGMA auto_vacuum = FULL;")))
        return false;

    if (mismatch) {
        Logger::log(QString(), tr("Database reinitialization"));
        for (const char* statement : createStatements) {
            QSqlQuery query(db);
            if (!query.exec(QString::fromLatin1(statement))) {
                Logger::log(systemCategory, query.lastError().text());
                return false;
            }
        }
    }

    if (!tree) {
        tree = new TreeModel(ModelFolderTree::headers(), &ModelFolderTree::loadChildren, this);
        tableModel = new ModelTableModel(this, this);
    }
    return true;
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
    if (query.exec(QStringLiteral("alter table sensors add column updated int not null default 0;")))
        return true;
    const QString reason = query.lastError().text();
    Logger::log(systemCategory, reason);
    if (failure)
        *failure = reason;
    return false;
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
    if (!threadDb.isOpen() && threadDb.open() && !enableForeignKeys(threadDb))
        threadDb.close();
    return threadDb;
}

bool DatabaseManager::run(QSqlQuery& query, const QString& statement, const QVariantList& values) const
{
    const QMutexLocker lock(&statementLock);
    if (!query.prepare(statement))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

bool DatabaseManager::insertSensor(const SensorDefaults& sensor)
{
    if ((sensor.id == 0 && sensor.param == 0) || sensor.label.isEmpty())
        return false;
    QSqlQuery query(connection());
    return run(query, QStringLiteral("insert or ignore into sensors values(?,?,?,?,?,?,?,?,0)"),
        { QVariant(uint(sensor.id)), QVariant(int(sensor.param)), sensor.label, sensor.unit,
            sensor.unitConversion, sensor.defaultMin, sensor.defaultMax,
            QVariant(uint(sensor.defaultColor)) });
}

bool DatabaseManager::getSensor(uint32_t id, uint8_t param, SensorDefaults& out)
{
    QSqlQuery query(connection());
    if (!run(query, QStringLiteral("select * from sensors where id = ? and param = ?"),
            { QVariant(uint(id)), QVariant(int(param)) })
        || !query.next())
        return false;
    out.id = id;
    out.param = param;
    out.label = query.value(QStringLiteral("label")).toString();
    out.unit = query.value(QStringLiteral("unit")).toString();
    out.unitConversion = query.value(QStringLiteral("unitConversion")).toString();
    out.defaultMin = query.value(QStringLiteral("defaultMin")).toDouble();
    out.defaultMax = query.value(QStringLiteral("defaultMax")).toDouble();
    out.defaultColor = query.value(QStringLiteral("defaultColor")).toUInt();
    out.updated = query.value(QStringLiteral("updated")).toInt() != 0;
    return true;
}

bool DatabaseManager::updateSensor(const SensorDefaults& sensor)
{
    if (sensor.id == 0 || sensor.label.isEmpty())
        return false;
    QSqlQuery query(connection());
    return run(query,
        QStringLiteral(
            "update sensors set unitConversion=?, defaultMin=?, defaultMax=?, defaultColor=?, updated=1  "
            "where id = ? and param = ?"),
        { sensor.unitConversion, sensor.defaultMin, sensor.defaultMax, QVariant(uint(sensor.defaultColor)),
            QVariant(uint(sensor.id)), QVariant(int(sensor.param)) });
}

bool DatabaseManager::deleteSensors()
{
    QSqlQuery query(connection());
    return run(query, QStringLiteral("delete from sensors"));
}

bool DatabaseManager::updateLog(
    int id, const QString& comment, const QDateTime& dateCreated, const QByteArray& text, qint64 lengthms)
{
    QSqlQuery query(connection());
    const bool ok = run(query,
        QStringLiteral("update logs set comment = ?, dateCreated = ?, data = ?, lengthms = ? where id = ?"),
        { notNull(comment), dateCreated, qCompress(text), QVariant(lengthms), id });
    if (!ok)
        qDebug() << query.lastError().text();
    return ok;
}

QByteArray DatabaseManager::getLogData(int id, QDateTime* dateCreated, int* modelId)
{
    QSqlQuery query(connection());
    if (!run(query, QStringLiteral("select data, dateCreated, modelId from logs where id = ?"), { id })
        || !query.next())
        return QByteArray();
    if (dateCreated)
        *dateCreated = query.value(QStringLiteral("dateCreated")).toDateTime();
    if (modelId)
        *modelId = query.value(QStringLiteral("modelId")).toInt();
    return uncompressed(query.value(QStringLiteral("data")).toByteArray());
}

bool DatabaseManager::logExists(int id)
{
    QSqlQuery query(connection());
    return run(query, QStringLiteral("select id from logs where id = ?"), { id }) && query.next();
}

int DatabaseManager::getLogModelId(int id)
{
    QSqlQuery query(connection());
    if (!run(query, QStringLiteral("select modelId from logs where id = ?"), { id }) || !query.next())
        return 0;
    return query.value(0).toInt();
}

QVector<int> DatabaseManager::getLogIdsByDate(const QDateTime& dateCreated)
{
    QVector<int> ids;
    QSqlQuery query(connection());
    if (!run(query, QStringLiteral("select id from logs where dateCreated = ?"), { dateCreated }))
        return ids;
    while (query.next())
        ids.append(query.value(0).toInt());
    return ids;
}

ModelFolderTree* DatabaseManager::storeLog(const QModelIndex& folder, int modelId, const QString& name,
    const QString& description, const QDateTime& dateCreated, const QByteArray& text, qint64 lengthms)
{
    // The whole transaction is one turn: a statement of another thread that
    // came between its first write and its commit would wait for the commit
    // while the commit's statements waited for their turn.
    const QMutexLocker lock(&statementLock);
    if (!tree || !db.transaction())
        return nullptr;
    auto* item = new ModelFolderTree(0, false, modelId, name, description, dateCreated);
    // The tree owns the item from here on, also when it refuses it.
    if (!tree->insertItem(-1, item, folder))
        item = nullptr;
    if (item && updateLog(item->id, description, dateCreated, text, lengthms) && db.commit())
        return item;
    db.rollback();
    if (item) {
        // The row is gone with the rollback; only the tree still shows it.
        item->id = 0;
        tree->removeRows(tree->rowCount(folder) - 1, 1, folder);
    }
    return nullptr;
}

bool DatabaseManager::exportLogData(int id, const QString& fileName)
{
    QSqlQuery query(connection());
    if (!run(query, QStringLiteral("select data from logs where id = ?"), { id }) || !query.next())
        return false;
    const QByteArray text = uncompressed(query.value(0).toByteArray());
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
    QSqlQuery query(connection());
    ModelData model;
    if (!run(query, QStringLiteral("select * from models where id = ?"), { id }) || !query.next()
        || !readModel(query, model))
        return ModelData();
    return model;
}

QVector<ModelData> DatabaseManager::getModels()
{
    QSqlQuery query(connection());
    if (!run(query, QStringLiteral("select * from models order by name COLLATE NOCASE")))
        return {};
    return readRows<ModelData>(query, readModel);
}

bool DatabaseManager::updateModel(const ModelData& model)
{
    if (model.id == 0)
        return false;
    QSqlQuery query(connection());
    return run(query,
        QStringLiteral(
            "update models set rx1=?, rx2=?, data=?, layout=?, screenshot=?,dateModified=datetime('now') "
            "where id=?"),
        { model.rx1, model.rx2, model.data, model.layout, encodePng(model.screenshot), model.id });
}

bool DatabaseManager::insertLayout(
    const QPixmap& screenshot, const QByteArray& data, const QString& name, const QString& description)
{
    if (name.isEmpty())
        return false;
    QSqlQuery query(connection());
    return run(query,
        QStringLiteral("insert into layouts (name,description,data,screenshot,dateCreated) "
                       "values(?,?,?,?,datetime('now'))"),
        { name, notNull(description), data, encodePng(screenshot) });
}

QVector<LayoutRecord> DatabaseManager::getLayouts()
{
    QSqlQuery query(connection());
    if (!run(query, QStringLiteral("select * from layouts order by name COLLATE NOCASE")))
        return {};
    return readRows<LayoutRecord>(query, readLayout);
}

bool DatabaseManager::deleteLayout(int id)
{
    QSqlQuery query(connection());
    return run(query, QStringLiteral("delete from layouts where id=?"), { id });
}

bool DatabaseManager::insertBackup(int hwid, const QString& name, const QString& description,
    const QStringList& fileList, const QByteArray& data)
{
    QSqlQuery query(connection());
    const bool ok = run(query,
        QStringLiteral("insert into backups (hwid,name,description,dateCreated,size,fileList,data) "
                       "values(?,?,?,datetime('now'),?,?,?)"),
        { hwid, name, description, data.size(), qCompress(fileList.join(QLatin1Char('\n')).toUtf8()), data });
    if (!ok)
        qDebug() << "SQLite error:" << query.lastError().text()
                 << ", SQLite error code:" << query.lastError().nativeErrorCode();
    return ok;
}

QByteArray DatabaseManager::getBackupData(int id)
{
    QSqlQuery query(connection());
    if (!run(query, QStringLiteral("select data from backups where id = ?"), { id }) || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

QStringList DatabaseManager::getBackupFileList(int id)
{
    QSqlQuery query(connection());
    if (!run(query, QStringLiteral("select fileList from backups where id = ?"), { id }) || !query.next())
        return QStringList();
    // The text ends at the first zero byte.
    const QByteArray text = uncompressed(query.value(0).toByteArray());
    return QString::fromUtf8(text.constData()).split(QLatin1Char('\n'));
}

bool DatabaseManager::deleteBackup(int id)
{
    QSqlQuery query(connection());
    return run(query, QStringLiteral("delete from backups where id=?"), { id });
}
