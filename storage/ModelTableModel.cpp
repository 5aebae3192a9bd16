/*
 * Shows the models table to views and passes the statements of QSqlTableModel through the
 * library's turns. The overrides for selecting, updating, inserting and deleting wrap the base
 * class's own method in a lambda and give it to inTurn, which asks for a reading or a writing turn
 * and logs an SQL error. The bold row is a matter of display: data compares a row's id with
 * currentId.
 */
#include "storage/ModelTableModel.h"

#include "storage/DatabaseManager.h"
#include "storage/LibraryFailure.h"

#include <QFont>
#include <QPixmap>
#include <QSqlError>
#include <QSqlRecord>

ModelTableModel::ModelTableModel(DatabaseManager* db, QObject* parent)
    : QSqlTableModel(parent, db->database())
    , library(db)
    , titles { QStringLiteral("ID"), tr("Filename"), tr("Model"), QStringLiteral("Rx1"),
        QStringLiteral("Rx2"), tr("Description"), tr("Screenshot"), tr("Model Data"), tr("Layout"),
        tr("Created"), tr("Modified") }
{
    // setTable reads the table's fields, so fieldIndex can find the name column only after it. The
    // select below is this class's override and needs library, which the initializer list has set.
    setTable(QStringLiteral("models"));
    setSort(fieldIndex(QStringLiteral("name")), Qt::AscendingOrder);
    select();
}

int ModelTableModel::columnCount(const QModelIndex&) const
{
    return titles.size();
}

QVariant ModelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titles.value(section);
    return QVariant();
}

QVariant ModelTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DecorationRole && index.column() == fieldIndex(QStringLiteral("name")))
        return QPixmap(QStringLiteral(":/Icons/Program/Resources/modelselect.png"));
    // Id 0 means no current model. Without that test, rows for which modelId returns 0 would turn
    // bold while no model is current.
    if (role == Qt::FontRole && currentId != 0 && modelId(index) == currentId) {
        QFont font;
        font.setWeight(QFont::Bold);
        return font;
    }
    return QSqlTableModel::data(index, role);
}

Qt::ItemFlags ModelTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

int ModelTableModel::modelId(const QModelIndex& index) const
{
    if (!index.isValid())
        return 0;
    bool ok = false;
    const int id = record(index.row()).value(QStringLiteral("id")).toInt(&ok);
    return ok ? id : 0;
}

void ModelTableModel::setCurrentModelId(int id)
{
    // No row moves; the layout signals make views ask for the fonts again, for both the old and
    // the new bold row.
    emit layoutAboutToBeChanged();
    currentId = id;
    emit layoutChanged();
}

bool ModelTableModel::inTurn(bool writes, const QString& what, const std::function<bool()>& work)
{
    const bool done = library->inTurn(writes ? StatementTurns::Writing : StatementTurns::Reading, what, work);
    if (!done && lastError().isValid())
        logLibraryFailure(what, lastError().text());
    return done;
}

bool ModelTableModel::select()
{
    return inTurn(false, QStringLiteral("select the models"), [this] {
        if (!QSqlTableModel::select())
            return false;
        // The driver may deliver rows in batches. The loop stays inside the work so that later
        // batches are read in the same turn.
        while (canFetchMore())
            fetchMore();
        return true;
    });
}

bool ModelTableModel::selectRow(int row)
{
    return inTurn(
        false, QStringLiteral("select a model"), [this, row] { return QSqlTableModel::selectRow(row); });
}

bool ModelTableModel::updateRowInTable(int row, const QSqlRecord& values)
{
    // values is captured by reference, so the work must have ended when inTurn returns.
    return inTurn(true, QStringLiteral("update a model"),
        [this, row, &values] { return QSqlTableModel::updateRowInTable(row, values); });
}

bool ModelTableModel::insertRowIntoTable(const QSqlRecord& values)
{
    return inTurn(true, QStringLiteral("insert a model"),
        [this, &values] { return QSqlTableModel::insertRowIntoTable(values); });
}

bool ModelTableModel::deleteRowFromTable(int row)
{
    return inTurn(true, QStringLiteral("delete a model"),
        [this, row] { return QSqlTableModel::deleteRowFromTable(row); });
}
