#pragma once

#include "wizard/CheckableFileSystemModel.h"

#include <QHash>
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
// paths, each folder followed by what is selected inside it, and refuses a
// selection that holds no file. When the transmitter is back after it went,
// the tree is read again and the chosen preset, or the user's own checks,
// applied to it again.
class BackupSelectionPage : public QWizardPage
{
    Q_OBJECT

public:
    // The longest wait for one folder to be read while the selection is collected.
    static constexpr int LoadTimeoutMs = 10000;

    explicit BackupSelectionPage(QWidget* parent);

    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;
    bool validatePage() override;

    // The selected files and folders below a folder, in tree order; folders
    // not read yet are read first.
    QStringList collectCheckedPaths(const QPersistentModelIndex& folder);
    // Collects the selection again, as the tree holds it now, and hands it on.
    void collectAgain();
    CheckableFileSystemModel* fileModel() const { return model; }

signals:
    void pathsSelected(QStringList paths);

private slots:
    void onCheckStateChanged(
        const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void onBackupTypeChanged(int comboIndex);
    void onDirectoryLoaded(const QString& path);
    void initializeModel();
    // Keeps the check state of an item, for when the tree is read again.
    void rememberChoice(const QModelIndex& index);
    void rememberNewRows(const QModelIndex& parent, int first, int last);

private:
    QModelIndex rootIndex() const;
    bool waitForFolder(const QString& path);
    void applyScope(int comboIndex);
    // Gives the rows of a folder read again the check states they had.
    void restoreChoices(const QModelIndex& folder);

    QComboBox* scopeBox;
    QTreeView* view;
    QPointer<CheckableFileSystemModel> model;
    bool complete = false;
    bool presetApplied = false;
    bool unreadFolder = false; // a folder was not read in time while collecting
    bool restoring = false;
    QSet<QString> loadedFolders;
    QHash<QString, int> choices; // check state by path below the disk's root
};
