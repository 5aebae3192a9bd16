#include "devices/firmware/UpdatesDatabase.h"

#include "core/AppConfig.h"
#include "core/ServerLine.h"
#include "devices/firmware/UpdaterLog.h"
#include "telemetry/VersionText.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QThreadStorage>
#include <QVariant>

#include <sqlite3.h>

#include <utility>

namespace {

// SQLite's own result codes for a file that is not a database, or a damaged one.
const QString notADatabase = QStringLiteral("26");
const QString corrupt = QStringLiteral("11");

// A statement on the catalogue asks after every so many of SQLite's steps
// whether the reading may go on.
constexpr int stepsPerCheck = 1000;
// The checks that the statements of one reading take together at the most,
// some 20 million steps: many times what a catalogue of thousands of
// versions takes, and a fraction of a second of work.
constexpr int mostChecks = 20000;
// Bytes of the longest text or image read, of which SQLite holds the whole
// while a statement cuts it: many times a firmware image or the notes that
// any version needs.
constexpr int mostValueBytes = 64 * 1024 * 1024;

// This thread's connection: its name, and what the reading under way on it
// may still take. Removes the connection when the thread ends.
class ThreadConnection
{
public:
    explicit ThreadConnection(const QString& name)
        : name(name)
    {
    }
    ~ThreadConnection()
    {
        if (!QSqlDatabase::contains(name))
            return;
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    const QString name;
    int checksLeft = 0;
};

QThreadStorage<ThreadConnection*> threadConnections;
QAtomicInt connectionCount;

// Named "Updater" for the program's main thread, numbered for any other.
ThreadConnection& threadConnection()
{
    if (!threadConnections.hasLocalData()) {
        const QCoreApplication* application = QCoreApplication::instance();
        QString name = QStringLiteral("Updater");
        if (!application || application->thread() != QThread::currentThread())
            name += QStringLiteral("-%1").arg(connectionCount.fetchAndAddRelaxed(1) + 1);
        threadConnections.setLocalData(new ThreadConnection(name));
    }
    return *threadConnections.localData();
}

// SQLite's progress handler: a nonzero answer ends the statement.
int spendCheck(void* checksLeft)
{
    int& left = *static_cast<int*>(checksLeft);
    return --left < 0 ? 1 : 0;
}

// Sets the open connection db to read a file from elsewhere as SQLite's
// makers advise: nothing that the file declares runs (views, triggers,
// functions named in its schema), no value grows past mostValueBytes, no
// other file is attached, and the statements may take mostChecks checks
// from now on, counted down in checksLeft. False when it cannot be set, and
// then nothing may be read.
bool guard(const QSqlDatabase& db, int* checksLeft)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        return false;
    const std::pair<int, int> settings[] = { { SQLITE_DBCONFIG_DEFENSIVE, 1 },
        { SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0 }, { SQLITE_DBCONFIG_ENABLE_VIEW, 0 },
        { SQLITE_DBCONFIG_ENABLE_TRIGGER, 0 } };
    for (const auto& [option, value] : settings) {
        if (sqlite3_db_config(connection, option, value, nullptr) != SQLITE_OK)
            return false;
    }
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, mostValueBytes);
    sqlite3_limit(connection, SQLITE_LIMIT_ATTACHED, 0);
    *checksLeft = mostChecks;
    sqlite3_progress_handler(connection, stepsPerCheck, spendCheck, checksLeft);
    // A damaged page is told as such before its cells are read.
    return sqlite3_exec(connection, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A name from the file as a message shows it.
QString shown(const QString& name)
{
    return ServerLine(name).text();
}

// The text of the user's language, or the English one when that is blank.
QString localText(const QSqlQuery& query, int local, int english)
{
    const QString text = query.value(local).toString();
    return text.isEmpty() ? query.value(english).toString() : text;
}

bool isDefiniteFormatFault(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == notADatabase || code == corrupt;
}

} // namespace

QString UpdatesDatabase::databasePath()
{
    return QDir::toNativeSeparators(AppConfig::firmwareCataloguePath());
}

bool UpdatesDatabase::exists()
{
    return QFileInfo(databasePath()).isFile();
}

QSqlDatabase UpdatesDatabase::open(QString* refusal)
{
    QSqlDatabase db;
    QString reason;
    const Verdict verdict = openChecked(&db, &reason);
    if (verdict == Verdict::Readable)
        return db;
    if (verdict == Verdict::Computed && refusal)
        *refusal = reason;
    return QSqlDatabase();
}

UpdatesDatabase::Verdict UpdatesDatabase::openChecked(QSqlDatabase* db, QString* reason)
{
    if (!exists())
        return Verdict::Missing;
    ThreadConnection& connection = threadConnection();
    if (QSqlDatabase::contains(connection.name)) {
        *db = QSqlDatabase::database(connection.name, false);
        // A closed connection may have been made for a file since replaced or moved.
        if (!db->isOpen())
            db->setDatabaseName(databasePath());
    } else {
        *db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection.name);
        db->setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db->setDatabaseName(databasePath());
    }
    if (!db->isOpen() && !db->open()) {
        *reason = db->lastError().text();
        return Verdict::Unreadable;
    }
    Verdict verdict = Verdict::Unreadable;
    if (guard(*db, &connection.checksLeft))
        verdict = checkSchema(*db, reason);
    else
        *reason = QStringLiteral("SQLite could not be set to read a file from elsewhere");
    // Only a file that passed stays open.
    if (verdict != Verdict::Readable)
        db->close();
    return verdict;
}

UpdatesDatabase::Verdict UpdatesDatabase::checkSchema(const QSqlDatabase& db, QString* reason)
{
    QSqlQuery query(db);
    // What SQLite made itself begins with these words of its own; SQLite
    // reads the statement, not the type beside it.
    if (!query.exec(QStringLiteral("select type, name, sql from sqlite_schema"))) {
        *reason = query.lastError().text();
        return isDefiniteFormatFault(query.lastError()) ? Verdict::NotACatalogue : Verdict::Unreadable;
    }
    while (query.next()) {
        const QString type = query.value(0).toString();
        const QString name = query.value(1).toString();
        const QString sql = query.value(2).toString();
        const bool plain = type == QLatin1String("table")
            ? sql.startsWith(QLatin1String("CREATE TABLE "))
            : type == QLatin1String("index")
                && (query.isNull(2) || sql.startsWith(QLatin1String("CREATE INDEX "))
                    || sql.startsWith(QLatin1String("CREATE UNIQUE INDEX ")));
        if (plain)
            continue;
        if (name.compare(QLatin1String("files"), Qt::CaseInsensitive) == 0)
            *reason = tr("its table \"files\" is computed by the file");
        else if (type == QLatin1String("trigger"))
            *reason = tr("it holds the trigger \"%1\", which runs statements of the file's own").arg(shown(name));
        else
            *reason = tr("\"%1\" in it is computed by the file").arg(shown(name));
        return Verdict::Computed;
    }

    bool found = false;
    if (!query.exec(QStringLiteral("select name, hidden from pragma_table_xinfo('files')"))) {
        *reason = query.lastError().text();
        return Verdict::Unreadable;
    }
    while (query.next()) {
        found = true;
        // Generated columns, stored or not, and the hidden ones of a table a module makes.
        if (query.value(1).toInt() != 0) {
            *reason = tr("the column \"%1\" of its table \"files\" is computed by the file")
                          .arg(shown(query.value(0).toString()));
            return Verdict::Computed;
        }
    }
    if (!found) {
        *reason = QStringLiteral("no table \"files\"");
        return Verdict::NotACatalogue;
    }

    // An index on an expression, or on the rows a condition picks.
    if (!query.exec(QStringLiteral("select list.name from pragma_index_list('files') as list "
                                   "join pragma_index_xinfo(list.name) as keys "
                                   "where list.partial != 0 or keys.cid = -2 limit 1"))) {
        *reason = query.lastError().text();
        return Verdict::Unreadable;
    }
    if (query.next()) {
        *reason = tr("its index \"%1\" is computed by the file").arg(shown(query.value(0).toString()));
        return Verdict::Computed;
    }
    return Verdict::Readable;
}

void UpdatesDatabase::close()
{
    const QString name = threadConnection().name;
    if (QSqlDatabase::contains(name))
        QSqlDatabase::database(name, false).close();
}

bool UpdatesDatabase::remove(QString* error)
{
    close();
    QFile catalogue(databasePath());
    if (catalogue.remove())
        return true;
    if (error)
        *error = catalogue.errorString();
    return false;
}

QString UpdatesDatabase::descriptionColumn(const QString& languageCode)
{
    // The code becomes part of a statement: only these four columns exist.
    static const char* const languages[] = { "en", "cz", "de", "fr" };
    for (const char* language : languages) {
        if (languageCode == QLatin1String(language))
            return QStringLiteral("desc_") + QLatin1String(language);
    }
    return QStringLiteral("desc_en");
}

QString UpdatesDatabase::languageColumn()
{
    return descriptionColumn(AppConfig::updatesLanguageCode(QLocale()));
}

bool UpdatesDatabase::load(quint16 hardwareId)
{
    if (hardwareId == hwId)
        return true;
    entries.clear();
    hwId = 0;
    QSqlDatabase db;
    QString reason;
    switch (openChecked(&db, &reason)) {
    case Verdict::Readable:
        break;
    case Verdict::Missing:
        return false;
    case Verdict::Unreadable:
        // Perhaps only unreadable for now: the file stays.
        qCWarning(lcUpdater).noquote() << "Unable to read" << databasePath() << ":" << reason;
        return false;
    case Verdict::NotACatalogue:
        qCWarning(lcUpdater).noquote() << "Not a firmware catalogue, deleted:" << databasePath() << reason;
        remove();
        return false;
    case Verdict::Computed:
        // The user reads why in the update dialog; the file stays as it came.
        qCWarning(lcUpdater).noquote() << "The firmware catalogue" << databasePath() << "is refused:" << reason;
        return false;
    }

    QSqlQuery query(db);
    // A name is read only as far as the line that shows it reads it, and a
    // character more, by which the line knows that there was more. The notes
    // are read when they are shown; a catalogue without their columns is none.
    query.prepare(QStringLiteral("select sw_id, variant, substr(name, 1, %1), typeof(desc_en), typeof(%2) "
                                 "from files where hw_id = ? order by variant asc, sw_id desc")
                      .arg(QString::number(ServerLine::mostRead(ServerLine::Characters) + 1), languageColumn()));
    query.addBindValue(hardwareId);
    hwId = hardwareId;
    if (!query.exec()) {
        // Not read again for this device: the same statement would fail again.
        qCWarning(lcUpdater).noquote() << "Unable to list the firmware:" << query.lastError().text();
        return false;
    }
    while (query.next()) {
        FirmwareEntry entry;
        entry.hw_id = hardwareId;
        entry.sw_id = quint16(query.value(0).toUInt());
        entry.variant = query.value(1).toInt();
        entry.name = ServerLine(query.value(2).toString());
        entries.append(entry);
    }
    return true;
}

void UpdatesDatabase::unload()
{
    entries.clear();
    hwId = 0;
}

std::optional<FirmwareEntry> UpdatesDatabase::entry(int index) const
{
    if (index < 0 || index >= entries.size())
        return std::nullopt;
    return entries.at(index);
}

QStringList UpdatesDatabase::firmwareList() const
{
    QStringList list;
    for (int i = 0; i < entries.size(); ++i) {
        const FirmwareEntry& entry = entries.at(i);
        list << tr("%1. %2 Version %3").arg(i + 1).arg(entry.name.text(), versionInText(entry.sw_id));
    }
    return list;
}

QStringList UpdatesDatabase::descriptions(quint16 hw_id, quint16 sw_id, int variant) const
{
    QStringList list;
    QSqlDatabase db = open();
    if (!db.isValid())
        return list;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select substr(desc_en, 1, %2) as desc_default, substr(%1, 1, %2) as desc_locale "
                                 "from files where hw_id = ? and variant = ? and sw_id <= ? order by sw_id desc")
                      .arg(languageColumn(), QString::number(MostNotesRead + 1)));
    query.addBindValue(hw_id);
    query.addBindValue(variant);
    query.addBindValue(sw_id);
    if (!query.exec())
        return list;
    int read = 0;
    while (read < MostNotesRead && query.next()) {
        list << localText(query, 1, 0);
        read += list.last().size();
    }
    return list;
}

std::optional<QByteArray> UpdatesDatabase::firmwareData(int index)
{
    if (index < 0 || index >= entries.size())
        return std::nullopt;
    FirmwareEntry& entry = entries[index];
    if (entry.data.isEmpty()) {
        QSqlDatabase db = open();
        if (!db.isValid())
            return std::nullopt;
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select data from files where hw_id = ? and variant = ? and sw_id = ?"));
        query.addBindValue(entry.hw_id);
        query.addBindValue(entry.variant);
        query.addBindValue(entry.sw_id);
        if (!query.exec() || !query.next())
            return std::nullopt;
        entry.data = query.value(0).toByteArray();
    }
    return entry.data;
}
