#pragma once

#include "storage/LayoutRecord.h"
#include "storage/ModelData.h"
#include "storage/SensorDefaults.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QRecursiveMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QVersionNumber>
#include <cstdint>

class QModelIndex;
class QSqlQuery;
class QThread;
class ModelFolderTree;
class ModelTableModel;
class TreeModel;

// The library database "data.sqlite": sensor defaults, layouts, models,
// folders, logs, comments and transmitter backups.
//
// The thread that opens it uses Qt's default connection. Any other thread that
// calls an operation gets a connection of its own to the same file, because a
// connection must not be shared between threads; it is removed when that
// thread ends.
class DatabaseManager : public QObject
{
    Q_OBJECT

public:
    explicit DatabaseManager(QObject* parent = nullptr);
    ~DatabaseManager() override;

    // Opens the given file, by default "data.sqlite" in the data folder.
    bool open(const QString& path = QString());
    // Checks the table set, switches foreign keys on and adds missing tables.
    bool initDatabase();
    // Brings files written by settings older than 0.5.4 up to date, where
    // they need it: a file this program made has every column already. False,
    // with the reason in failure, when the file could not be changed.
    bool updateDatabase(const QVersionNumber& configVersion, QString* failure = nullptr);
    QSqlError lastError() const;
    // The connection of the thread that opened the file.
    QSqlDatabase database() const { return db; }

    ModelTableModel* modelTableModel() const { return tableModel; }
    TreeModel* treeModel() const { return tree; }

    // Sensor defaults; getSensor and insertSensor may be called from any thread.
    bool insertSensor(const SensorDefaults& sensor);
    bool getSensor(uint32_t id, uint8_t param, SensorDefaults& out);
    bool updateSensor(const SensorDefaults& sensor);
    // Empties the sensors table; false when the database refused.
    bool deleteSensors();

    // Stored logs; their text is kept compressed.
    bool updateLog(int id, const QString& comment, const QDateTime& dateCreated, const QByteArray& text,
        qint64 lengthms);
    QByteArray getLogData(int id, QDateTime* dateCreated = nullptr, int* modelId = nullptr);
    bool logExists(int id);
    int getLogModelId(int id);
    QVector<int> getLogIdsByDate(const QDateTime& dateCreated);
    // Stores a log of the model at the end of folder in the library tree, its
    // row and its text in one transaction: after a failure neither the
    // database nor the tree holds any of it. The tree's item, or null.
    ModelFolderTree* storeLog(const QModelIndex& folder, int modelId, const QString& name,
        const QString& description, const QDateTime& dateCreated, const QByteArray& text, qint64 lengthms);
    bool exportLogData(int id, const QString& fileName);

    // Models.
    ModelData getModel(int id);
    QVector<ModelData> getModels();
    bool updateModel(const ModelData& model);

    // Saved layouts; one whose picture does not decode is listed with a null picture.
    bool insertLayout(
        const QPixmap& screenshot, const QByteArray& data, const QString& name, const QString& description);
    QVector<LayoutRecord> getLayouts();
    bool deleteLayout(int id);

    // Transmitter backups.
    bool insertBackup(int hwid, const QString& name, const QString& description, const QStringList& fileList,
        const QByteArray& data);
    QByteArray getBackupData(int id);
    QStringList getBackupFileList(int id);
    bool deleteBackup(int id);

private:
    // The connection of the calling thread.
    QSqlDatabase connection() const;
    // Runs a prepared statement with its values bound by position, in its
    // turn among the statements of this manager's connections.
    bool run(QSqlQuery& query, const QString& statement, const QVariantList& values = {}) const;

    QSqlDatabase db;
    QString path;
    QThread* ownerThread = nullptr;
    int serial; // tells the thread connections of this manager apart
    // One statement at a time on the file, whichever thread runs it. SQLite
    // makes a connection that finds the file locked sleep and try again, and
    // while other threads' commits waited on a slow disk one connection kept
    // missing its turn until the busy timeout failed its statement. Turns
    // taken here are waited for without a limit; the busy timeout is left for
    // other programs. Recursive, so that a transaction keeps its turn over its
    // statements.
    mutable QRecursiveMutex statementLock;
    ModelTableModel* tableModel = nullptr;
    TreeModel* tree = nullptr;
};
