#pragma once

#include <QSqlTableModel>
#include <QVariantList>

class DatabaseManager;

// The list of models: the models table, ordered by name, with the model that
// is open in the main window shown in bold.
class ModelTableModel : public QSqlTableModel
{
    Q_OBJECT

public:
    ModelTableModel(DatabaseManager* db, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The id of the index's row; 0 for an invalid index or a row without one.
    int modelId(const QModelIndex& index) const;
    int currentModelId() const { return currentId; }
    void setCurrentModelId(int id);

private:
    QVariantList titles;
    int currentId = 0;
};
