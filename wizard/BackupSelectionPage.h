#pragma once

#include "wizard/CheckableFileSystemModel.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWizardPage>

class QComboBox;
class QTreeView;

// The choice of what a backup holds: a preset (Minimal, Standard) or the
// user's own checks in a tree of the transmitter's disk. The folders of the
// Minimal preset are always checked and greyed. Next hands on the selected
// paths, each folder followed by what is selected inside it.
class BackupSelectionPage : public QWizardPage
{
    Q_OBJECT

public:
    // The longest wait for one folder to be read while the selection is collected.
    static constexpr int LoadTimeoutMs = 10000;

    explicit BackupSelectionPage(QWidget* parent);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    // The selected files and folders below a folder, in tree order; folders
    // not read yet are read first.
    QStringList collectCheckedPaths(const QPersistentModelIndex& folder);
    CheckableFileSystemModel* fileModel() const { return model; }

signals:
    void pathsSelected(QStringList paths);

private slots:
    void onCheckStateChanged(
        const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void onBackupTypeChanged(int comboIndex);
    void onDirectoryLoaded(const QString& path);
    void initializeModel();

private:
    QModelIndex rootIndex() const;
    bool waitForFolder(const QString& path);

    QComboBox* scopeBox;
    QTreeView* view;
    QPointer<CheckableFileSystemModel> model;
    bool complete = false;
    bool presetApplied = false;
    bool unreadFolder = false; // a folder was not read in time while collecting
    QSet<QString> loadedFolders;
};
