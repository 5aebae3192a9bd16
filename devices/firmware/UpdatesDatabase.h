#pragma once

#include "devices/firmware/FirmwareEntry.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

#include <optional>

// The reader of the firmware catalogue "updates.sqlite", which the update
// checker downloads into the application-data folder. The file comes from
// elsewhere and is read as SQLite's makers advise for such a file: opened
// read-only, with nothing that the file declares run (views, triggers,
// functions named in its schema), and its schema checked before anything
// else of it is read: only plain tables and indexes of stored columns. Every
// value is held to a length, and the statements of each reading to a number
// of steps. Each thread that reads it gets a connection of its own to it
// (a connection may be used by one thread only), removed when the thread
// ends. The firmware updater keeps one reader for the connected device's
// hardware id; the update dialog reads the catalogue through open() for its
// overview.
class UpdatesDatabase
{
    Q_DECLARE_TR_FUNCTIONS(UpdatesDatabase)

public:
    // The catalogue's path in the application-data folder.
    static QString databasePath();
    static bool exists();
    // This thread's connection, opened and its file checked, with a new
    // budget of steps for what is read through it now. Invalid when the file
    // does not exist, cannot be read or is refused; for a file refused for
    // what it computes, refusal (when given) says why in a phrase, such as:
    // its table "files" is computed by the file.
    static QSqlDatabase open(QString* refusal = nullptr);
    // Closes this thread's connection, so that the next open reads the file
    // as it is now (after a new catalogue replaced it).
    static void close();
    // Closes this thread's connection and deletes the file; false when no file
    // was deleted, with the reason in error when one is given.
    static bool remove(QString* error = nullptr);
    // The description columns the catalogue has: "desc_" and "en", "cz", "de" or "fr".
    // Any other language reads the English one.
    static QString descriptionColumn(const QString& languageCode);

    // Loads the versions for that hardware id (nothing is read again for the
    // same id). False, with no entries, when the catalogue cannot be read; a
    // file that is not a catalogue is deleted, so that a fresh one is fetched.
    bool load(quint16 hardwareId);
    // Forgets the entries.
    void unload();

    quint16 hardwareId() const { return hwId; }
    int count() const { return entries.size(); }
    std::optional<FirmwareEntry> entry(int index) const;
    // "1. Name Version 1.02", one per entry.
    QStringList firmwareList() const;
    // Characters of the notes read for one firmware, all versions together:
    // as many as the dialog shows of them at the most (and one more of a
    // longer text, by which the dialog knows that there was more).
    static constexpr int MostNotesRead = 64 * 1024;
    // The descriptions of every version of that hardware and variant up to
    // sw_id, newest first, as far as MostNotesRead.
    QStringList descriptions(quint16 hw_id, quint16 sw_id, int variant) const;
    // The entry's image, fetched on first use; none when it cannot be read.
    std::optional<QByteArray> firmwareData(int index);

private:
    // What the check of the file found before anything else of it was read.
    enum class Verdict
    {
        Readable,
        Missing,
        Unreadable,
        NotACatalogue,
        Computed
    };

    static QString languageColumn();
    // Opens this thread's connection to the file in db, as open() does; the
    // reason of any verdict but Readable and Missing in reason.
    static Verdict openChecked(QSqlDatabase* db, QString* reason);
    // Whether the schema of the file on the guarded connection db holds a
    // table "files" and only plain tables and indexes of stored columns; the
    // refusal's phrase, or SQLite's error, in reason.
    static Verdict checkSchema(const QSqlDatabase& db, QString* reason);

    QVector<FirmwareEntry> entries;
    quint16 hwId = 0;
};
