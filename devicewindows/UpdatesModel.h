#pragma once

#include <QSqlQueryModel>

// The catalogue overview of the update dialog: one row per hardware id and
// variant with its name, newest version and release notes. The version is
// shown as packed decimal digits, the name as one cut line. The notes are
// never shown in a column: a view would lay out the whole text as one line
// to size it; they come whole through NotesRole, for the reader of server text.
class UpdatesModel : public QSqlQueryModel
{
public:
    enum Column
    {
        HardwareColumn = 0,
        NameColumn = 1,
        VersionColumn = 2,
        LocalNotesColumn = 3,
        EnglishNotesColumn = 4
    };

    // Of any column: the row's notes in the language loaded, else in English.
    static constexpr int NotesRole = Qt::UserRole + 1;

    using QSqlQueryModel::QSqlQueryModel;

    // Runs the overview statement on the catalogue connection, with the notes in that language.
    void load(const QSqlDatabase& catalogue, const QString& languageCode);

    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;

    // 0xMMmm, one decimal digit a nibble, as "M.mm": 0x0123 is "1.23", 0x1005 "10.05".
    static QString bcdVersionText(quint16 version);
};
