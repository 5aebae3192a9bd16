/*
 * Reads the firmware catalogue into one row per hw_id and variant, and adapts the raw columns for
 * display. load runs the query; data then puts names on one line, turns the version number into
 * text and offers the notes through NotesRole, while the notes' own columns stay blank.
 */
#include "devicewindows/UpdatesModel.h"

#include "devices/firmware/UpdatesDatabase.h"
#include "core/ServerLine.h"
#include "online/ServerText.h"

#include <QCoreApplication>
#include <QLocale>

// A row carries the highest sw_id of its group, and the name comes from that same record, as
// SQLite does for plain columns beside a single MAX(). The inner query sorts versions downwards so
// that the joined notes start with the newest.
void UpdatesModel::load(const QSqlDatabase& catalogue, const QString& languageCode)
{
    const QString column = UpdatesDatabase::descriptionColumn(languageCode);
    // Names and notes are read only as far as what shows them reads them,
    // and a character more, by which it knows that there was more.
    setQuery(QStringLiteral("SELECT hw_id, name, MAX(sw_id) AS version, "
                            "substr(group_concat(%1, char(10)), 1, %3) AS %1, "
                            "substr(group_concat(desc_en, char(10)), 1, %3) AS desc_default "
                            "FROM (SELECT hw_id, variant, sw_id, substr(name, 1, %2) AS name, substr(%1, 1, %3) AS %1, "
                            "substr(desc_en, 1, %3) AS desc_en FROM files ORDER BY hw_id, sw_id DESC, variant) "
                            "GROUP BY hw_id, variant")
                 .arg(column, QString::number(ServerLine::mostRead(ServerLine::Characters) + 1),
                     QString::number(ServerText::Notes.inputBytes + 1)),
        catalogue);
    setHeaderData(NameColumn, Qt::Horizontal, QCoreApplication::translate("UpdatesModel", "Name"), Qt::EditRole);
    setHeaderData(
        VersionColumn, Qt::Horizontal, QCoreApplication::translate("UpdatesModel", "Version"), Qt::EditRole);
}

QVariant UpdatesModel::data(const QModelIndex& item, int role) const
{
    if (!item.isValid())
        return QVariant();
    if (role == NotesRole) {
        const QString notes = QSqlQueryModel::data(item.sibling(item.row(), LocalNotesColumn)).toString();
        // simplified() just tests for blank text; the notes themselves are returned with their
        // line breaks. Blank ones give way to the English column.
        if (!notes.simplified().isEmpty())
            return notes;
        return QSqlQueryModel::data(item.sibling(item.row(), EnglishNotesColumn));
    }
    if (item.column() == LocalNotesColumn || item.column() == EnglishNotesColumn)
        return QVariant();
    // A device's name as the catalogue gives it, on one line of the list.
    if (item.column() == NameColumn && (role == Qt::DisplayRole || role == Qt::EditRole))
        return ServerLine(QSqlQueryModel::data(item, role).toString()).text();
    if (item.column() != VersionColumn || role != Qt::DisplayRole)
        return QSqlQueryModel::data(item, role);
    bool ok = false;
    const uint version = QSqlQueryModel::data(item, role).toUInt(&ok);
    // A version that is not a number shows as 0.00.
    return bcdVersionText(ok ? quint16(version) : 0);
}

// Each hexadecimal digit holds one decimal digit: 0x1234 splits into 12 and 34 and gives "12.34",
// while 0x0105 gives "1.05".
QString UpdatesModel::bcdVersionText(quint16 version)
{
    const int major = (version >> 12 & 0x0F) * 10 + (version >> 8 & 0x0F);
    const int minor = (version >> 4 & 0x0F) * 10 + (version & 0x0F);
    return QLocale::c().toString(major + minor / 100.0, 'f', 2);
}
