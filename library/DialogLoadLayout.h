#pragma once

#include "storage/LayoutRecord.h"

#include <QDialog>
#include <QVector>

class QListWidget;
class QPushButton;
class QTextBrowser;

// Shows the stored layouts as a grid of pictures, previews and deletes them,
// and hands the chosen one back.
class DialogLoadLayout : public QDialog
{
    Q_OBJECT

public:
    explicit DialogLoadLayout(QWidget* parent);

    void fillList();
    // The chosen layout, or the empty record (id 0) when none was chosen.
    LayoutRecord selectedLayout() const;

public slots:
    void accept() override;

private slots:
    void deleteLayout();
    void on_layoutList_itemSelectionChanged();

private:
    // The row of the first selected item, or -1 when none is selected.
    int selectedRow() const;
    // Says in the description that there is nothing to choose, when so.
    void showNoLayout();

    QVector<LayoutRecord> layouts; // index = row in the list
    int chosen = -1;
    QListWidget* layoutList;
    QTextBrowser* description;
    QPushButton* deleteButton;
    QPushButton* okButton;
};
