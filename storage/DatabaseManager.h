#pragma once

#include "storage/LayoutRecord.h"
#include "storage/LibraryOutcome.h"
#include "storage/ModelData.h"
#include "storage/SensorDefaults.h"
#include "storage/StatementTurns.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QVersionNumber>
#include <cstdint>
#include <functional>
#include <memory>

class QModelIndex;
class QSqlQuery;
class QThread;
class LibraryErrands;
class ModelFolderTree;
class ModelTableModel;
class TreeModel;
class WalCheckpoints;

// The library database "data.sqlite": sensor defaults, layouts, models,
// folders, logs, comments and transmitter backups.
//
// The thread that opens it uses Qt's default connection. Any other thread that
// calls an operation gets a connection of its own to the same file, because a
// connection must not be shared between threads; it is removed when that
// thread ends.
//
// While the program runs the file keeps SQLite's write-ahead log, so that a
// thread that reads (the window looking up a sensor) reads the last commit
// while another thread writes, and never waits for it. The program's writers
// take turns (StatementTurns); SQLite's busy timeout is left for other
// programs. A writer's turn holds no wait for the disk: WalCheckpoints syncs
// the log right after, and copies it into the file, and the window's writes
// return once they are on the disk. A write that another program's lock may
// hold up goes aside (writeAside), so that the window waits for no program.
// Where the file's folder cannot hold the log's shared memory, the file
// keeps its rollback journal, and readers take turns too. The program gives
// the file back with its rollback journal when it closes it, so that a
// closed library is one file, which can be copied or read from a folder that
// cannot be written; a file that other programs still hold stays in the log.
//
// Every statement runs through write(), read() or inTurn() (the pragmas of
// the start and the close aside); one that fails is written to the
// application log with the driver's reason, and so is a close that left the
// file in the log.
class DatabaseManager : public QObject
{
    Q_OBJECT

public:
    explicit DatabaseManager(QObject* parent = nullptr);
    ~DatabaseManager() override;

    // Opens the given file, by default "data.sqlite" in the data folder.
    bool open(const QString& path = QString());
    // Chooses the journal, checks the table set, switches foreign keys on and
    // adds missing tables.
    bool initDatabase();
    // Brings files written by settings older than 0.5.4 up to date, where
    // they need it: a file this program made has every column already. False,
    // with the reason in failure, when the file could not be changed.
    bool updateDatabase(const QVersionNumber& configVersion, QString* failure = nullptr);
    QSqlError lastError() const;
    // Why a statement failed, in the user's words and language: what SQLite's
    // result code means for the library, never SQLite's English text.
    static QString reasonForUser(const QSqlError& error);
    // The connection of the thread that opened the file.
    QSqlDatabase database() const { return db; }
    // The connection of the calling thread.
    QSqlDatabase connection() const;
    // Whether the file keeps the write-ahead log, where readers wait for nobody.
    bool usesWriteAheadLog() const { return checkpoints != nullptr; }
    // How often the write-ahead log was put on the disk for writes the user
    // hears of (the window's, and those it handed aside); 0 without the log.
    int logSyncs() const;

    // Runs a prepared statement that writes, on query's connection with its
    // values bound by position, in the calling thread's turn; false, with the
    // reason in the application log, when it did not run.
    bool write(QSqlQuery& query, const QString& statement, const QVariantList& values = {});
    // Runs a statement that reads, on the calling thread's connection, and
    // hands the query to take for its rows; false, with the reason in the
    // application log, when it did not run.
    bool read(
        const QString& statement, const QVariantList& values, const std::function<void(QSqlQuery&)>& take);
    // Runs work, which reads or writes as access says, in one turn of the
    // calling thread. False when the turn did not come (said in the
    // application log with what, which names the work) or work returned false.
    bool inTurn(StatementTurns::Access access, const QString& what, const std::function<bool()>& work);
    StatementTurns& turns() { return statementTurns; }
    // Runs work, which writes through this manager, on a thread where a wait
    // for another program's lock on the file holds up no window, and hands
    // what became of it to done, on the thread that opened the file (the
    // window's), unless receiver is gone by then. Called on that thread;
    // done hears only once the writes are on the disk. unstored says, in the
    // user's words, what is lost when the work fails ("The layout "Held
    // four" was not stored in the library."): the application log gets it
    // with the reason whenever the work fails, and unstoredAside() when
    // receiver is gone by then, so that whoever waits for the close says it.
    void writeAside(QObject* receiver, const QString& unstored, std::function<bool()> work,
        std::function<void(const LibraryOutcome&)> done);
    // What each write handed aside and not answered yet would lose (its
    // unstored text), in the order they were handed over.
    QStringList writesAside() const { return pendingAside.values(); }
    // The writes handed aside that have not begun are not run: each is
    // written to the application log as not stored. The one under way ends
    // as it would, within SQLite's wait for another program's lock.
    void giveUpWritesAside();
    // Whether a statement of another thread than the window's waits now, for
    // longer than a moment, for another program's lock on the file.
    bool waitsForAnotherProgram() const { return waitsOnOthers.loadAcquire() > 0; }

    ModelTableModel* modelTableModel() const { return tableModel; }

signals:
    // Every write handed aside has been answered.
    void writesAsideAnswered();
    // A write handed aside failed while nobody who asked for it was left to
    // say so; unstored is its text given to writeAside, why the reason.
    void unstoredAside(const QString& unstored, const QString& why);
    // waitsForAnotherProgram() may have changed; sent from the thread that
    // waits, so that the window reads the state when it hears.
    void anotherProgramWaitChanged();

public:
    TreeModel* treeModel() const { return tree; }

    // Sensor defaults; getSensor and insertSensor may be called from any thread.
    bool insertSensor(const SensorDefaults& sensor);
    // Stores the rows that reading a log or a device found missing, for
    // later look-ups: from the window's thread aside (writeAside), since no
    // one waits for them and another program's lock must not hold the
    // window; from any other thread at once. Rows handed aside are found by
    // getSensor, on any thread, until they are stored: a recording read
    // meanwhile knows its sensors. A row that is not stored is only found
    // missing again, and its failure is in the application log.
    void keepSensors(const QVector<SensorDefaults>& rows);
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
    // Stores a log as storeLog does, aside (see writeAside), in a folder of
    // the name newFolder made below folder in the same transaction unless
    // newFolder is empty, and hands done what became of it with the tree's
    // item, which the tree shows only once the log is stored, and shows also
    // when receiver is gone by then; null when it was not stored, or when its
    // folder went meanwhile.
    void storeLogAside(QObject* receiver, const QModelIndex& folder, const QString& newFolder, int modelId,
        const QString& name, const QString& description, const QDateTime& dateCreated, const QByteArray& text,
        qint64 lengthms, std::function<void(const LibraryOutcome&, ModelFolderTree*)> done);
    bool exportLogData(int id, const QString& fileName);

    // Models.
    ModelData getModel(int id);
    QVector<ModelData> getModels();
    bool updateModel(const ModelData& model);
    // A new model with the name, file name, receivers, description and
    // layout of model (its id aside), whose id goes to newId.
    bool insertModel(const ModelData& model, int* newId);
    // Changes a text of the model that its list lets the user edit, its
    // "name" or its "description"; false for any other field.
    bool updateModelText(int id, const QString& field, const QString& text);
    // Deletes the model with its folders and logs.
    bool deleteModel(int id);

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
    // Switches the file to the write-ahead log where its folder allows it;
    // otherwise it keeps, or gets back, its rollback journal.
    void chooseJournal();
    // Gives the file back with its rollback journal at the close; when other
    // programs still hold it after a while it stays in the log, which the
    // application log says.
    void backToRollbackJournal();
    // SQLite's busy handler of the connections of other threads than the
    // window's: it waits for another program's lock as the busy timeout
    // would, and tells the window when the wait grows longer than a moment.
    static int waitForAnotherProgram(void* manager, int tries);
    // The calling thread's statements no longer wait for another program.
    void anotherProgramWaitEnded();
    // Puts back the rollback journal of a file whose log cannot be used here.
    void leaveWriteAheadLog();
    // The first column of every row; empty also when the statement failed.
    QVariantList firstValues(const QString& statement, const QVariantList& values);
    // Stores a log's row and its packed text in one transaction on the
    // calling thread's connection, in the folder of that id (0: at the
    // model's top), or in a new folder of the name newFolder below it, whose
    // id goes to madeFolder; the log's id, or 0 with nothing stored.
    int storeLogRow(int folderId, const QString& newFolder, int* madeFolder, int modelId, const QString& name,
        const QString& description, const QDateTime& dateCreated, const QByteArray& packed, qint64 lengthms);
    // Shows a stored log at the end of folder in the tree, in the folder
    // newFolderId made for it unless that is 0; its item, or null.
    ModelFolderTree* placeLog(const QModelIndex& folder, int newFolderId, const QString& newFolder, int id,
        int modelId, const QString& name, const QString& description, const QDateTime& dateCreated);
    bool writeLog(int id, const QString& comment, const QDateTime& dateCreated, const QByteArray& packed,
        qint64 lengthms);

    QSqlDatabase db;
    QString path;
    QThread* ownerThread = nullptr;
    int serial; // tells the thread connections of this manager apart
    StatementTurns statementTurns;
    std::unique_ptr<WalCheckpoints> checkpoints;
    std::unique_ptr<LibraryErrands> errands;
    // The writes handed aside and not answered yet, by their number.
    QMap<quint64, QString> pendingAside;
    quint64 asideHanded = 0;
    // Set on the window's thread, read by the errands.
    QAtomicInt asideGivenUp;
    // The threads whose statements wait for another program's lock.
    QAtomicInt waitsOnOthers;
    ModelTableModel* tableModel = nullptr;
    TreeModel* tree = nullptr;
    // The rows that keepSensors handed aside and that are not stored yet,
    // each with the number of its keeps in flight.
    QMutex keptSensorsLock;
    QHash<quint64, QPair<int, SensorDefaults>> keptSensors;
};
