/*
 * Shows the transmitter's disk as a checkable tree, keeps the preset box and the check marks in
 * step, and turns the marks into a flat path list. Folders load asynchronously:
 * onDirectoryLoaded() notes them as read and applies the preset or the remembered checks.
 * Collecting waits for folders in a nested event loop, during which the disk may go and the model
 * be replaced. The remembered choices outlive a model, while loadedFolders belongs to the current
 * one.
 */
#include "wizard/BackupSelectionPage.h"

#include "framework/UserPrompt.h"
#include "wizard/BackupScope.h"
#include "wizard/CheckableFileSystemModel.h"
#include "wizard/TransmitterWizard.h"
#include "wizard/WizardBusy.h"
#include "wizard/WizardLog.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

BackupSelectionPage::BackupSelectionPage(QWidget* parent)
    : QWizardPage(parent)
    , scopeBox(new QComboBox(this))
    , view(new QTreeView(this))
{
    setTitle(tr("Corvex Transmitter Backup"));
    // The scope travels as item data, so the code does not depend on an item's position in the
    // box.
    for (BackupScope::Scope scope : { BackupScope::Minimal, BackupScope::Standard, BackupScope::Custom })
        scopeBox->addItem(BackupScope::text(scope), int(scope));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select backup type:"), this));
    layout->addWidget(scopeBox);
    layout->addWidget(view);
    // Connected after the items are in, because adding the first one to an empty box already
    // changes the current index.
    connect(scopeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &BackupSelectionPage::onBackupTypeChanged);
}

QModelIndex BackupSelectionPage::rootIndex() const
{
    return view->rootIndex();
}

// Replaces the model, both on entry and whenever the disk goes or returns. presetApplied and
// choices are left alone, so the new tree can get back the state of the old one.
void BackupSelectionPage::initializeModel()
{
    view->setModel(nullptr);
    // Deleted later, since collectCheckedPaths() may still be using the old model further up the
    // call stack.
    if (model)
        model->deleteLater();
    model = new CheckableFileSystemModel(this);
    // Entries of the old model would make waitForFolder() report folders as read that the new
    // model has not loaded.
    loadedFolders.clear();
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    const QString mountPath = wizard ? wizard->mountPath() : QString();
    complete = !mountPath.isEmpty() && QDir(mountPath).exists();
    scopeBox->setEnabled(complete);
    if (complete) {
        model->setRootPath(QDir(mountPath).absolutePath());
        view->setModel(model);
        view->setRootIndex(model->index(model->rootPath()));
        connect(model, &QAbstractItemModel::dataChanged, this, &BackupSelectionPage::onCheckStateChanged);
        connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles) {
                // Other changes of a row, such as a new size, do not touch the remembered checks.
                if (roles.contains(Qt::CheckStateRole))
                    rememberChoice(topLeft);
            });
        // After the model's own handler, which gives new rows their state.
        connect(model, &QAbstractItemModel::rowsInserted, this, &BackupSelectionPage::rememberNewRows);
        connect(model, &QFileSystemModel::directoryLoaded, this, &BackupSelectionPage::onDirectoryLoaded);
        // Queued, so that the model has finished emitting before it is replaced. If the mount
        // folder no longer exists, the call ends in the branch without a disk and Next is
        // disabled.
        connect(
            model, &CheckableFileSystemModel::rootPathRemoved, this,
            [this] {
                qCDebug(lcWizard) << "Transmitter removed!";
                initializeModel();
            },
            Qt::QueuedConnection);
    } else {
        // An empty list: no disk to show.
        model->setRootPath(QStringLiteral("."));
        // The filter names neither files nor folders, so no rows appear under the current
        // directory.
        model->setFilter(QDir::NoDotAndDotDot);
        view->setModel(model);
        view->setRootIndex(model->index(QStringLiteral(".")));
    }
    // Comes after setModel(), because the header has no sections to hide or stretch until a model
    // is set.
    view->hideColumn(2);
    view->hideColumn(3);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    emit completeChanged();
}

// Entering the page starts afresh with the default preset. A returning disk calls
// initializeModel() alone and so keeps the user's choice.
void BackupSelectionPage::initializePage()
{
    presetApplied = false;
    choices.clear();
    if (TransmitterWizard* wizard = TransmitterWizard::of(this))
        connect(wizard, &TransmitterWizard::diskBack, this, &BackupSelectionPage::initializeModel,
            Qt::UniqueConnection);
    initializeModel();
}

// Runs on the way back, not on the way forward. The tree therefore still follows the disk while
// the later pages are shown, and collectAgain() can read it.
void BackupSelectionPage::cleanupPage()
{
    if (TransmitterWizard* wizard = TransmitterWizard::of(this))
        disconnect(wizard, &TransmitterWizard::diskBack, this, &BackupSelectionPage::initializeModel);
    QWizardPage::cleanupPage();
}

bool BackupSelectionPage::isComplete() const
{
    return complete;
}

// Collects the selection and lets the wizard move on only if the disk is still there, no folder
// failed to load and at least one file is selected.
bool BackupSelectionPage::validatePage()
{
    if (!TransmitterWizard::of(this) || !model || !complete)
        return false;
    QStringList paths;
    {
        // The inner block ends the busy state before a message is shown.
        const WizardBusy busy(wizard());
        // Collecting only sets this flag, so it has to be cleared before each attempt.
        unreadFolder = false;
        paths = collectCheckedPaths(rootIndex());
    }
    // The disk may have gone while its folders were read.
    if (!complete)
        return false;
    if (unreadFolder) {
        UserPrompt::information(this, tr("Information"),
            RichText(tr("<b>The transmitter's folders could not be read.</b><br><br>Check the connection and "
                        "try again.")));
        return false;
    }
    // The list names folders too, so it can be non-empty without holding a file: an empty "Config"
    // alone gives one path and is refused.
    if (std::none_of(
            paths.cbegin(), paths.cend(), [](const QString& path) { return QFileInfo(path).isFile(); })) {
        UserPrompt::information(this, tr("Information"),
            RichText(tr("<b>The selection holds no file.</b><br><br>A backup of it would be empty. Select a "
                        "file, or a folder that holds files.")));
        return false;
    }
    // Handed on before returning true, since the next page shows the paths as soon as it is
    // entered.
    emit pathsSelected(paths);
    return true;
}

// Without a disk nothing is sent, and the receivers keep the paths they had.
void BackupSelectionPage::collectAgain()
{
    if (!model || !complete)
        return;
    const WizardBusy busy(wizard());
    emit pathsSelected(collectCheckedPaths(rootIndex()));
}

// Blocks until the folder is loaded, the model or its root goes, or LoadTimeoutMs is over. The
// path must be cleaned, as the entries of loadedFolders are. The limit counts per folder, so a
// deep tree can take longer in all.
bool BackupSelectionPage::waitForFolder(const QString& path)
{
    if (loadedFolders.contains(path))
        return true;
    QEventLoop loop;
    // onDirectoryLoaded() was connected to this signal earlier and runs first, so the folder is
    // already in loadedFolders when the loop quits.
    connect(model, &QFileSystemModel::directoryLoaded, &loop, [&loop, &path](const QString& loaded) {
        if (QDir::cleanPath(loaded) == path)
            loop.quit();
    });
    connect(model, &CheckableFileSystemModel::rootPathRemoved, &loop, &QEventLoop::quit);
    connect(model, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(LoadTimeoutMs, &loop, &QEventLoop::quit);
    // Clicks and keys are held back while waiting, so the user cannot change checks or leave the
    // page in the middle of collecting.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Looks at what was loaded, not at why the loop ended: after a timeout the folder is missing
    // and the result is false.
    return model && loadedFolders.contains(path);
}

// Walks depth first and puts a folder before its contents: "Model" with a checked "a.bin" and an
// unchecked "b.bin" gives Model, Model/a.bin. The persistent index stays usable while rows are
// inserted or sorted during the wait.
QStringList BackupSelectionPage::collectCheckedPaths(const QPersistentModelIndex& folder)
{
    QStringList paths;
    // Kept to notice a replaced model after each wait; indexes of the old one must not be used
    // with the new one.
    const QPointer<CheckableFileSystemModel> used = model;
    if (!used || !folder.isValid())
        return paths;
    const QString folderPath = QDir::cleanPath(used->filePath(folder));
    if (used->canFetchMore(folder))
        used->fetchMore(folder);
    // A timeout, a replaced model and a vanished folder all count as unread, which makes
    // validatePage() refuse the selection.
    if (!waitForFolder(folderPath) || model != used || !folder.isValid()) {
        unreadFolder = true;
        return paths;
    }
    // The model sorts new rows a moment after they came; sort now, so that
    // the selection follows the order the tree shows. Reading a subfolder
    // sorts again: hold the rows by persistent index, in their order of now.
    used->sort(0, Qt::AscendingOrder);
    QVector<QPersistentModelIndex> children;
    for (int row = 0; row < used->rowCount(folder); ++row)
        children.append(used->index(row, 0, folder));
    for (const QPersistentModelIndex& child : qAsConst(children)) {
        // The recursion below may have run the event loop, so the model is compared again before
        // each child.
        if (model != used)
            break;
        // Partly checked folders are not skipped: they are listed themselves, followed by what is
        // selected in them.
        if (!child.isValid() || child.data(Qt::CheckStateRole).toInt() == Qt::Unchecked)
            continue;
        paths.append(used->filePath(child));
        if (used->isDir(child))
            paths += collectCheckedPaths(child);
    }
    return paths;
}

// Called for each folder the model has read. Only the root triggers the preset and the locking; in
// Custom, remembered checks are restored folder by folder as they load.
void BackupSelectionPage::onDirectoryLoaded(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    loadedFolders.insert(folder);
    const auto scope = BackupScope::Scope(scopeBox->currentData().toInt());
    if (folder == QDir::cleanPath(model->rootPath())) {
        if (!presetApplied) {
            presetApplied = true;
            // Clearing the index first makes the next line a change even if Standard was already
            // chosen. Otherwise no signal would come and the preset would not be applied to the
            // rows.
            scopeBox->setCurrentIndex(-1);
            scopeBox->setCurrentText(BackupScope::text(BackupScope::Standard));
        } else if (scope != BackupScope::Custom) {
            // Read again: the chosen preset, also for what is new at the top.
            applyScope(scopeBox->currentIndex());
        }
        const QModelIndex root = rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex entry = model->index(row, 0, root);
            // Minimal's folders are greyed, so the user cannot uncheck them. This is done again at
            // each load of the root, because a new model brings new rows.
            if (BackupScope::takes(BackupScope::Minimal, entry.data().toString()))
                model->setItemFlags(entry, model->flags(entry) & ~Qt::ItemIsEnabled);
        }
    }
    if (presetApplied && scope == BackupScope::Custom)
        restoreChoices(model->index(folder));
}

void BackupSelectionPage::onBackupTypeChanged(int comboIndex)
{
    applyScope(comboIndex);
}

// Checks or unchecks the top-level rows to match the preset. It does nothing for the cleared box
// (-1) or for Custom, where the user's checks stand.
void BackupSelectionPage::applyScope(int comboIndex)
{
    if (comboIndex < 0 || !model)
        return;
    const auto scope = BackupScope::Scope(scopeBox->itemData(comboIndex).toInt());
    if (scope == BackupScope::Custom)
        return;
    // onCheckStateChanged() returns while these signals are blocked. Going from Minimal to
    // Standard, the tree with "Apps" checked but not yet "Img" matches no preset, and the box
    // would jump to Custom.
    const QSignalBlocker blocker(scopeBox);
    const QModelIndex root = rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex entry = model->index(row, 0, root);
        model->setData(entry,
            BackupScope::takes(scope, entry.data().toString()) ? Qt::Checked : Qt::Unchecked,
            Qt::CheckStateRole);
    }
}

// Keyed by the path below the root, so a disk mounted elsewhere still finds its checks:
// "/media/tx/Model/a.bin" is kept as "Model/a.bin". Changes made by restoreChoices() are not
// recorded, so the map stays as it was while being read.
void BackupSelectionPage::rememberChoice(const QModelIndex& index)
{
    if (!restoring && index.column() == 0)
        choices.insert(QDir(model->rootPath()).relativeFilePath(model->filePath(index)),
            index.data(Qt::CheckStateRole).toInt());
}

// Records the state rows have on arrival, for rows the user has not touched; last is inclusive.
void BackupSelectionPage::rememberNewRows(const QModelIndex& parent, int first, int last)
{
    // A row read again keeps the state remembered from before.
    for (int row = first; row <= last; ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        const QString relative = QDir(model->rootPath()).relativeFilePath(model->filePath(child));
        if (!choices.contains(relative))
            choices.insert(relative, child.data(Qt::CheckStateRole).toInt());
    }
}

void BackupSelectionPage::restoreChoices(const QModelIndex& folder)
{
    if (!folder.isValid())
        return;
    restoring = true;
    const QDir root(model->rootPath());
    for (int row = 0; row < model->rowCount(folder); ++row) {
        const QModelIndex child = model->index(row, 0, folder);
        // A file remembered as unchecked that comes back checked is unchecked again. Rows without
        // an entry, rows that cannot be checked and rows already in the right state are left as
        // they are.
        const auto found = choices.constFind(root.relativeFilePath(model->filePath(child)));
        // A folder checked in part is so until its rows, once read, tell by their own states.
        if (found == choices.constEnd() || !(model->flags(child) & Qt::ItemIsUserCheckable)
            || child.data(Qt::CheckStateRole).toInt() == found.value()
            || (found.value() == Qt::PartiallyChecked && model->rowCount(child) > 0))
            continue;
        model->setData(child, found.value(), Qt::CheckStateRole);
    }
    restoring = false;
}

void BackupSelectionPage::onCheckStateChanged(
    const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles)
{
    // Ignores changes made by applyScope(), changes below the top level and changes of other
    // roles. A check deeper down counts once it alters the state of its top-level folder.
    if (scopeBox->signalsBlocked() || topLeft.parent() != rootIndex() || !roles.contains(Qt::CheckStateRole))
        return;
    const QModelIndex root = rootIndex();
    const auto matches = [this, &root](BackupScope::Scope scope) {
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex entry = model->index(row, 0, root);
            const int state = entry.data(Qt::CheckStateRole).toInt();
            const bool taken = BackupScope::takes(scope, entry.data().toString());
            // A partly checked entry fits neither case, so one such folder is enough to make the
            // choice Custom.
            if (!((state == Qt::Checked && taken) || (state == Qt::Unchecked && !taken)))
                return false;
        }
        return true;
    };
    BackupScope::Scope scope = BackupScope::Custom;
    // Minimal is tried first because both can match: on a disk without "Apps" and "Img", checking
    // Config, Export and Model satisfies Standard as well.
    if (matches(BackupScope::Minimal))
        scope = BackupScope::Minimal;
    else if (matches(BackupScope::Standard))
        scope = BackupScope::Standard;
    // Keeps the new text from calling applyScope(), which would set the checks again in answer to
    // the user's own change.
    const QSignalBlocker blocker(scopeBox);
    scopeBox->setCurrentText(BackupScope::text(scope));
    scopeBox->update();
}
