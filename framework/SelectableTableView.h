#pragma once

#include <QItemSelection>
#include <QTableView>

// A table of rows picked for a download, shown with a SelectableTableModel:
// whole rows are selected, a click toggles the clicked row and leaves the
// others (Control is forced on, Shift off), the model's check column
// mirrors the selection, and the header's check box selects or clears all.
class SelectableTableView : public QTableView
{
    Q_OBJECT

public:
    explicit SelectableTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;

signals:
    // A double click that leaves exactly its row selected.
    void itemDoubleClicked(const QModelIndex& index);

public slots:
    void selectAllItems(bool selected);
    // The check column keeps a narrow fixed width, the data columns share the rest.
    void onColumnCountChanged(Qt::Orientation orientation, int first, int last);
    void updateHeaderCheckstate(const QItemSelection& selected, const QItemSelection& deselected);
    void onSelectionChenged(const QItemSelection& selected, const QItemSelection& deselected);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool singleRowSelected = false;
};
