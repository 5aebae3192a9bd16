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
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QThreadStorage>
#include <QVariant>

namespace {

// SQLite's own result codes for a file that is not a database, or a damaged one.
const QString notADatabase = QStringLiteral("26");
const QString corrupt = QStringLiteral("11");

// Names this thread's connection and removes it when the thread ends.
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
};

QThreadStorage<ThreadConnection*> threadConnections;
QAtomicInt connectionCount;

// "Updater" for the program's main thread, numbered for any other.
QString connectionName()
{
    if (!threadConnections.hasLocalData()) {
        const QCoreApplication* application = QCoreApplication::instance();
        QString name = QStringLiteral("Updater");
        if (!application || application->thread() != QThread::currentThread())
            name += QStringLiteral("-%1").arg(connectionCount.fetchAndAddRelaxed(1) + 1);
        threadConnections.setLocalData(new ThreadConnection(name));
    }
    return threadConnections.localData()->name;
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

QSqlDatabase UpdatesDatabase::open()
{
    if (!exists())
        return QSqlDatabase();
    const QString name = connectionName();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        // A closed connection may have been made for a file since replaced or moved.
        if (!db.isOpen())
            db.setDatabaseName(databasePath());
        db.open();
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.setDatabaseName(databasePath());
    return db;
}

void UpdatesDatabase::close()
{
    const QString name = connectionName();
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

QSqlDatabase UpdatesDatabase::openedConnection()
{
    const QString name = connectionName();
    if (!QSqlDatabase::contains(name))
        return QSqlDatabase();
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen())
        db.open();
    return db;
}

bool UpdatesDatabase::load(quint16 hardwareId)
{
    if (hardwareId == hwId)
        return true;
    entries.clear();
    hwId = 0;
    if (!exists())
        return false;
    QSqlDatabase db = open();
    if (!db.isOpen() && !db.open()) {
        // Perhaps only unreadable for now: the file stays.
        qCWarning(lcUpdater).noquote() << "Unable to open" << databasePath() << ":" << db.lastError().text();
        return false;
    }
    QStringList tables;
    QSqlError tableError;
    {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = \"table\""))) {
            while (query.next())
                tables << query.value(0).toString();
        } else {
            tableError = query.lastError();
        }
    }
    const bool tableQueryFailed = tableError.isValid();
    if ((tableQueryFailed && isDefiniteFormatFault(tableError)) || (!tableQueryFailed && !tables.contains(QStringLiteral("files")))) {
        qCWarning(lcUpdater).noquote() << "Not a firmware catalogue, deleted:" << databasePath()
                                       << tableError.text();
        remove();
        return false;
    }
    if (tableQueryFailed) {
        qCWarning(lcUpdater).noquote() << "Unable to read" << databasePath() << ":" << tableError.text();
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
    QSqlDatabase db = openedConnection();
    if (!db.isOpen())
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
        QSqlDatabase db = openedConnection();
        if (!db.isOpen())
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
