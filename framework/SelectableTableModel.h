#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QItemSelection>
#include <QVariant>
#include <QVector>

// The model base of a table whose rows are picked for a download: the
// subclass supplies the rows and its data columns; this base adds a check
// column at the right end whose states mirror the view's row selection, and
// keeps the header texts. A subclass calls setColumnCount once in its
// constructor, stores its header texts with setHeaderData (edit role), and
// gives its data columns selectable, enabled, never editable flags.
class SelectableTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SelectableTableModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override = 0;
    // The data columns and the check column.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The check column's states; every other index and role gives no value.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Stores a check state of the check column; anything else is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Stores a horizontal header value of a data column.
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

    int checkColumn() const { return dataColumnCount; }

public slots:
    // Marks the newly selected rows checked and the deselected ones unchecked.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

protected:
    void setColumnCount(int count) { dataColumnCount = count; }

private:
    void growCheckStates(int row) const;

    QVector<QHash<int, QVariant>> headers;
    // Grows on demand, also from index(): rows without an entry read as unchecked.
    mutable QVector<int> checkStates;
    int dataColumnCount = 0;
};
