#pragma once

#include <QSqlTableModel>
#include <QVariantList>

#include <functional>

class DatabaseManager;

// The list of models: the models table, ordered by name, with the model that
// is open in the main window shown in bold. Its statements take their turns
// as every statement on the library does, and a selection reads every row at
// once, so that no statement stays open between two looks at the list.
class ModelTableModel : public QSqlTableModel
{
    Q_OBJECT

public:
    ModelTableModel(DatabaseManager* db, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool select() override;
    bool selectRow(int row) override;

    // The id of the index's row; 0 for an invalid index or a row without one.
    int modelId(const QModelIndex& index) const;
    int currentModelId() const { return currentId; }
    void setCurrentModelId(int id);

protected:
    bool updateRowInTable(int row, const QSqlRecord& values) override;
    bool insertRowIntoTable(const QSqlRecord& values) override;
    bool deleteRowFromTable(int row) override;

private:
    // Runs one of the table model's own statements in the library's turns,
    // and logs it when it failed.
    bool inTurn(bool writes, const QString& what, const std::function<bool()>& work);

    DatabaseManager* library;
    QVariantList titles;
    int currentId = 0;
};
