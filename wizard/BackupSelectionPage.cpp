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
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

BackupSelectionPage::BackupSelectionPage(QWidget* parent)
    : QWizardPage(parent)
    , scopeBox(new QComboBox(this))
    , view(new QTreeView(this))
{
    setTitle(tr("Corvex Transmitter Backup"));
    for (BackupScope::Scope scope : { BackupScope::Minimal, BackupScope::Standard, BackupScope::Custom })
        scopeBox->addItem(BackupScope::text(scope), int(scope));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select backup type:"), this));
    layout->addWidget(scopeBox);
    layout->addWidget(view);
    connect(scopeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &BackupSelectionPage::onBackupTypeChanged);
}

QModelIndex BackupSelectionPage::rootIndex() const
{
    return view->rootIndex();
}

void BackupSelectionPage::initializeModel()
{
    view->setModel(nullptr);
    if (model)
        model->deleteLater();
    model = new CheckableFileSystemModel(this);
    presetApplied = false;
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
        connect(model, &QFileSystemModel::directoryLoaded, this, &BackupSelectionPage::onDirectoryLoaded);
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
        model->setFilter(QDir::NoDotAndDotDot);
        view->setModel(model);
        view->setRootIndex(model->index(QStringLiteral(".")));
    }
    view->hideColumn(2);
    view->hideColumn(3);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    emit completeChanged();
}

void BackupSelectionPage::initializePage()
{
    initializeModel();
}

bool BackupSelectionPage::isComplete() const
{
    return complete;
}

bool BackupSelectionPage::validatePage()
{
    if (!TransmitterWizard::of(this) || !model || !complete)
        return false;
    QStringList paths;
    {
        const WizardBusy busy(wizard());
        unreadFolder = false;
        paths = collectCheckedPaths(rootIndex());
    }
    // The disk may have gone while its folders were read.
    if (!complete)
        return false;
    if (unreadFolder) {
        UserPrompt::information(this, tr("Information"),
            tr("<b>The transmitter's folders could not be read.</b><br><br>Check the connection and try "
               "again."));
        return false;
    }
    emit pathsSelected(paths);
    return true;
}

bool BackupSelectionPage::waitForFolder(const QString& path)
{
    if (loadedFolders.contains(path))
        return true;
    QEventLoop loop;
    connect(model, &QFileSystemModel::directoryLoaded, &loop, [&loop, &path](const QString& loaded) {
        if (QDir::cleanPath(loaded) == path)
            loop.quit();
    });
    connect(model, &CheckableFileSystemModel::rootPathRemoved, &loop, &QEventLoop::quit);
    connect(model, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(LoadTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return model && loadedFolders.contains(path);
}

QStringList BackupSelectionPage::collectCheckedPaths(const QPersistentModelIndex& folder)
{
    QStringList paths;
    const QPointer<CheckableFileSystemModel> used = model;
    if (!used || !folder.isValid())
        return paths;
    const QString folderPath = QDir::cleanPath(used->filePath(folder));
    if (used->canFetchMore(folder))
        used->fetchMore(folder);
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
        if (model != used)
            break;
        if (!child.isValid() || child.data(Qt::CheckStateRole).toInt() == Qt::Unchecked)
            continue;
        paths.append(used->filePath(child));
        if (used->isDir(child))
            paths += collectCheckedPaths(child);
    }
    return paths;
}

void BackupSelectionPage::onDirectoryLoaded(const QString& path)
{
    loadedFolders.insert(QDir::cleanPath(path));
    // Once per disk: a later reload of the root must not undo the user's checks.
    if (presetApplied || QDir::cleanPath(path) != QDir::cleanPath(model->rootPath()))
        return;
    presetApplied = true;
    scopeBox->setCurrentIndex(-1);
    scopeBox->setCurrentText(BackupScope::text(BackupScope::Standard));
    const QModelIndex root = rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex entry = model->index(row, 0, root);
        if (BackupScope::takes(BackupScope::Minimal, entry.data().toString()))
            model->setItemFlags(entry, model->flags(entry) & ~Qt::ItemIsEnabled);
    }
}

void BackupSelectionPage::onBackupTypeChanged(int comboIndex)
{
    if (comboIndex < 0 || !model)
        return;
    const auto scope = BackupScope::Scope(scopeBox->itemData(comboIndex).toInt());
    if (scope == BackupScope::Custom)
        return;
    const QSignalBlocker blocker(scopeBox);
    const QModelIndex root = rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex entry = model->index(row, 0, root);
        model->setData(entry,
            BackupScope::takes(scope, entry.data().toString()) ? Qt::Checked : Qt::Unchecked,
            Qt::CheckStateRole);
    }
}

void BackupSelectionPage::onCheckStateChanged(
    const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles)
{
    if (scopeBox->signalsBlocked() || topLeft.parent() != rootIndex() || !roles.contains(Qt::CheckStateRole))
        return;
    const QModelIndex root = rootIndex();
    const auto matches = [this, &root](BackupScope::Scope scope) {
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex entry = model->index(row, 0, root);
            const int state = entry.data(Qt::CheckStateRole).toInt();
            const bool taken = BackupScope::takes(scope, entry.data().toString());
            if (!((state == Qt::Checked && taken) || (state == Qt::Unchecked && !taken)))
                return false;
        }
        return true;
    };
    BackupScope::Scope scope = BackupScope::Custom;
    if (matches(BackupScope::Minimal))
        scope = BackupScope::Minimal;
    else if (matches(BackupScope::Standard))
        scope = BackupScope::Standard;
    const QSignalBlocker blocker(scopeBox);
    scopeBox->setCurrentText(BackupScope::text(scope));
    scopeBox->update();
}
