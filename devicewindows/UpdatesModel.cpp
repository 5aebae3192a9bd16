#include "devicewindows/UpdatesModel.h"

#include "devices/firmware/UpdatesDatabase.h"
#include "online/ServerText.h"

#include <QCoreApplication>
#include <QLocale>

void UpdatesModel::load(const QSqlDatabase& catalogue, const QString& languageCode)
{
    const QString column = UpdatesDatabase::descriptionColumn(languageCode);
    setQuery(QStringLiteral("SELECT hw_id, name, MAX(sw_id) AS version, group_concat(%1, char(10)) AS %1, "
                            "group_concat(desc_en, char(10)) AS desc_default FROM (SELECT * FROM files ORDER "
                            "BY hw_id, sw_id DESC, variant) GROUP BY hw_id, variant")
                 .arg(column),
        catalogue);
    setHeaderData(NameColumn, Qt::Horizontal, QCoreApplication::translate("UpdatesModel", "Name"), Qt::EditRole);
    setHeaderData(
        VersionColumn, Qt::Horizontal, QCoreApplication::translate("UpdatesModel", "Version"), Qt::EditRole);
}

QVariant UpdatesModel::data(const QModelIndex& item, int role) const
{
    if (!item.isValid())
        return QVariant();
    // A device's name as the catalogue gives it, on one line of the list.
    if (item.column() == NameColumn && role == Qt::DisplayRole)
        return ServerText::shortText(QSqlQueryModel::data(item, role).toString());
    if (item.column() != VersionColumn || role != Qt::DisplayRole)
        return QSqlQueryModel::data(item, role);
    bool ok = false;
    const uint version = QSqlQueryModel::data(item, role).toUInt(&ok);
    return bcdVersionText(ok ? quint16(version) : 0);
}

QString UpdatesModel::bcdVersionText(quint16 version)
{
    const int major = (version >> 12 & 0x0F) * 10 + (version >> 8 & 0x0F);
    const int minor = (version >> 4 & 0x0F) * 10 + (version & 0x0F);
    return QLocale::c().toString(major + minor / 100.0, 'f', 2);
}
