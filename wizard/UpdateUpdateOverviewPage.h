#pragma once

#include "online/File.h"
#include "online/Update.h"

#include <QVector>
#include <QWizardPage>

class Folder;
class QComboBox;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The chosen update's files and the transmitter's installed Lua apps as a
// checkable tree, with the update types that preset the checks; read again
// from the disk, keeping the type or the user's own checks, when the
// transmitter is back after it went. "Update" hands the checked files on.
// Back returns to the backup prompt, whether the backup pages were visited
// or skipped.
class UpdateUpdateOverviewPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit UpdateUpdateOverviewPage(QWidget* parent);

    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;

signals:
    void filesToUpdateSelected(QVector<File> filesToUpdate);

public slots:
    void setSelectedUpdate(const Update& update) { selected = update; }

private slots:
    void onUpdateTypeChanged(int comboIndex);
    void onUpdateCheckStateChanged(QTreeWidgetItem* item, int column);
    void onBackClicked();
    void onDiskBack();
    // Back is this page's own while it is shown, also when it is come back to.
    void followCurrentPage();

private:
    // The tree of what the update offers for the disk as it is now.
    void fillTree();
    void addAppItems(const QString& rootPath);
    void addFileItems(const Folder& folder, QTreeWidgetItem* parent, const QString& rootPath);
    void showDescription();
    // The leaves of the tree in display order.
    static void collectLeaves(QTreeWidgetItem* item, QVector<QTreeWidgetItem*>& leaves);
    QVector<QTreeWidgetItem*> leaves() const;
    void setBackHooked(bool hooked);

    Update selected;
    QComboBox* typeBox;
    QTreeWidget* tree;
    QTextEdit* description;
};
