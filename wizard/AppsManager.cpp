/*
 * Runs the Lua app manager: catalogue rows pass from the model through the filtering proxy to the
 * view, and a selection there sets currentRow, the description page and the two buttons.
 * currentRow and the row arguments count rows of the source model, not of the proxy, so view
 * indexes are mapped first. Installs and updates go through beginDownload to an AppDownloader,
 * removals through uninstallApp to a DiskTask. Each outcome comes back to a handler that ends the
 * progress dialog, reports, and then refreshes the app's row and buttons. setTransmitter supplies
 * the disk all of this works on.
 */
#include "wizard/AppsManager.h"

#include "framework/SimpleWebViewer.h"
#include "framework/UserPrompt.h"
#include "online/LuaApp.h"
#include "online/UpdateServer.h"
#include "transmitter/AppDownloader.h"
#include "transmitter/AppRemover.h"
#include "transmitter/AppsListModel.h"
#include "transmitter/AppsSortFilterProxyModel.h"
#include "transmitter/DiskTask.h"
#include "wizard/AppsListDelegate.h"
#include "wizard/WizardLog.h"
#include "wizard/WorkerRun.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

AppsManager::AppsManager(QWidget* parent)
    : QWidget(parent)
    , appsView(new QListView(this))
    , appsModel(new AppsListModel(this))
    , proxyModel(new AppsSortFilterProxyModel(this))
    , searchEdit(new QLineEdit(this))
    , clearSearchButton(new QPushButton(QStringLiteral("X"), this))
    , splitter(new QSplitter(Qt::Horizontal, this))
    , webViewer(new SimpleWebViewer(this))
    , installButton(new QPushButton(tr("Install"), this))
    , uninstallButton(new QPushButton(tr("Uninstall"), this))
    , progressDialog(new QProgressDialog(this))
{
    setContentsMargins(0, 0, 0, 0);

    progressDialog->setWindowModality(Qt::WindowModal);
    progressDialog->setWindowFlags(progressDialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // A null button leaves the dialog without a cancel button.
    progressDialog->setCancelButton(nullptr);
    // Its label names an app as the catalogue does: plain text, wrapped, and
    // never wider than half the screen.
    auto* label = new QLabel(progressDialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    progressDialog->setLabel(label);
    progressDialog->setMaximumWidth(progressDialog->screen()->availableGeometry().width() / 2);
    // Idle: it shows only once an operation gives it a range.
    progressDialog->setRange(0, 1);
    // Reaching the maximum resets the dialog, since auto reset is on by default. That also stops
    // the timer started at its creation, which would otherwise show it with nothing running.
    progressDialog->setValue(1);

    proxyModel->setSourceModel(appsModel);
    proxyModel->setFilterCaseSensitivity(Qt::CaseInsensitive);

    appsView->setSelectionMode(QAbstractItemView::SingleSelection);
    appsView->setContextMenuPolicy(Qt::CustomContextMenu);
    // setModel creates the selection model that the delegate and the connection further down
    // attach to, so it has to come before both.
    appsView->setModel(proxyModel);
    // The delegate follows the selection first, so the entries are sized before the handler below runs.
    appsView->setItemDelegate(new AppsListDelegate(appsView));

    searchEdit->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    clearSearchButton->setStyleSheet(QStringLiteral("padding: 0px;"));
    clearSearchButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The clear button is a square about as high as the search field with its frame.
    const int side = searchEdit->sizeHint().height() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    clearSearchButton->setFixedSize(side, side);

    installButton->setEnabled(false);
    uninstallButton->setEnabled(false);

    connect(searchEdit, &QLineEdit::textChanged, this, &AppsManager::onAppFilterTextChanged);
    connect(appsView, &QWidget::customContextMenuRequested, this, &AppsManager::onCustomMenuRequested);
    connect(appsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected) { onSelectionChanged(selected); });
    connect(appsModel, &AppsListModel::appsLoaded, this, &AppsManager::reportCount);
    connect(appsModel, &AppsListModel::error, this, &AppsManager::onCatalogueError);
    connect(clearSearchButton, &QPushButton::clicked, searchEdit, &QLineEdit::clear);
    connect(installButton, &QPushButton::clicked, this, &AppsManager::onInstallAppClicked);
    connect(uninstallButton, &QPushButton::clicked, this, &AppsManager::onUninstallAppClicked);
    // Filters and search change the number of visible entries through row insertions and removals
    // in the proxy, so the reported count follows them.
    connect(proxyModel, &QAbstractItemModel::rowsInserted, this, &AppsManager::reportCount);
    connect(proxyModel, &QAbstractItemModel::rowsRemoved, this, &AppsManager::reportCount);

    webViewer->useDescriptionStyle();

    auto* installedBox = new QCheckBox(tr("Show only installed"), this);
    auto* compatibleBox = new QCheckBox(tr("Show only compatible"), this);
    auto* updatableBox = new QCheckBox(tr("Show only updatable"), this);
    connect(installedBox, &QCheckBox::toggled, proxyModel, &AppsSortFilterProxyModel::setFilterInstalled);
    connect(compatibleBox, &QCheckBox::toggled, proxyModel, &AppsSortFilterProxyModel::setFilterCompatible);
    connect(updatableBox, &QCheckBox::toggled, proxyModel, &AppsSortFilterProxyModel::setFilterUpdatable);
    // Checked only after its signal is connected, so the toggle reaches the proxy and the filter
    // is on from the start.
    compatibleBox->setChecked(true);
    // Only installed apps can be updated: the two filters go together.
    connect(updatableBox, &QCheckBox::toggled, installedBox, [installedBox](bool on) {
        // The two handlers cannot chase each other: switching updatable on switches installed on,
        // and the handler below does nothing for on. Switching installed off switches updatable
        // off, which this one ignores.
        if (on)
            installedBox->setChecked(true);
    });
    connect(installedBox, &QCheckBox::toggled, updatableBox, [updatableBox](bool on) {
        if (!on)
            updatableBox->setChecked(false);
    });

    auto* left = new QWidget(this);
    left->setContentsMargins(0, 0, 0, 0);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(appsView);
    auto* line = new QFrame(left);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    leftLayout->addWidget(line);
    auto* filters = new QGridLayout;
    filters->addWidget(installedBox, 0, 0);
    filters->addWidget(compatibleBox, 1, 0);
    filters->addWidget(updatableBox, 0, 1);
    // The empty third column takes the spare width and keeps the check boxes together on the left.
    filters->setColumnStretch(2, 1);
    leftLayout->addLayout(filters);
    leftLayout->addWidget(new QLabel(tr("Search"), left));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchEdit);
    searchRow->addWidget(clearSearchButton);
    leftLayout->addLayout(searchRow);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(webViewer);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(installButton);
    buttonRow->addWidget(uninstallButton);
    rightLayout->addLayout(buttonRow);

    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: rgba(0, 0, 0, 0); }"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Extra width goes to the description side; the list keeps its width when the window grows.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter, 1);
    layout->addStretch(0);
}

// The disk is kept in several places that must agree: transmitter for downloads and removals,
// rootDir for isInstalled, rootPath for the list model and the hardware for the compatibility
// filter. Nothing is announced here; refreshInstalled makes the rows, the filter and the buttons
// look again.
void AppsManager::setTransmitter(const TargetDisk& disk)
{
    transmitter = disk;
    rootDir = QDir(disk.root);
    appsModel->rootPath = disk.root;
    proxyModel->setCurrentTransmitter(disk.hw);
}

void AppsManager::endProgress()
{
    // Hides it and stops the timer that would show it.
    progressDialog->reset();
}

QString AppsManager::getAppsFoundText() const
{
    // Counts the rows that pass the filters, not the whole catalogue.
    return tr("%1 applications found.").arg(proxyModel->rowCount());
}

void AppsManager::reportCount()
{
    emit statusChanged(getAppsFoundText(), 0);
}

void AppsManager::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not overwrite the current status text.
    if (event->spontaneous())
        return;
    // As long as the model has more to fetch the count would be too early; appsLoaded reports it
    // later.
    if (appsModel->canFetchMore(QModelIndex()))
        emit statusChanged(tr("Loading apps..."), 0);
    else
        reportCount();
}

void AppsManager::onAppFilterTextChanged(const QString& text)
{
    // The text is a wildcard pattern, so * and ? match other characters; an empty text lets every
    // name through.
    proxyModel->setFilterWildcard(text);
}

bool AppsManager::isInstalled(int row) const
{
    // A row for which the model has no app counts as not installed.
    const LuaApp* app = appsModel->app(row);
    return app && app->isInstalled(rootDir.absolutePath());
}

// Needs currentRow to name a row. With no selection both buttons have to be off, which this method
// cannot produce, so onSelectionChanged switches them off itself.
void AppsManager::updateButtons()
{
    installButton->setEnabled(!isInstalled(currentRow));
    uninstallButton->setEnabled(!installButton->isEnabled());
}

void AppsManager::onSelectionChanged(const QItemSelection& selected)
{
    // Everything is reset first, so the early return for an empty selection leaves no row and no
    // enabled button behind.
    currentRow = -1;
    installButton->setEnabled(false);
    uninstallButton->setEnabled(false);
    const QModelIndex index = selected.indexes().isEmpty() ? QModelIndex() : selected.indexes().first();
    // Mapping an invalid index gives an invalid one, so the check below covers an empty selection
    // too.
    const QModelIndex source = proxyModel->mapToSource(index);
    if (!source.isValid()) {
        webViewer->clear();
        return;
    }
    // Kept as a source row, so that filtering or sorting in the proxy does not make it point to
    // another app.
    currentRow = source.row();
    // Only the update server's own pages are shown.
    const QUrl page = UpdateServer::pageUrl(appsModel->app(currentRow)->description);
    if (page.isEmpty())
        webViewer->clear();
    else
        webViewer->setSource(page);
    updateButtons();
}

void AppsManager::onCustomMenuRequested(const QPoint& point)
{
    // A click beside the entries gives an invalid index and no menu.
    const QModelIndex index = proxyModel->mapToSource(appsView->indexAt(point));
    if (!index.isValid())
        return;
    const int row = index.row();
    const bool installed = isInstalled(row);
    QMenu menu(this);
    QAction* install = menu.addAction(style()->standardIcon(QStyle::SP_ArrowDown), tr("Install"));
    QAction* update = menu.addAction(style()->standardIcon(QStyle::SP_BrowserReload), tr("Update"));
    QAction* uninstall
        = menu.addAction(style()->standardIcon(QStyle::SP_DialogDiscardButton), tr("Uninstall"));
    install->setEnabled(!installed);
    update->setEnabled(installed);
    uninstall->setEnabled(installed);
    // Install and Uninstall use the same slots as the buttons and so act on currentRow, while
    // Update carries the row that was clicked.
    connect(install, &QAction::triggered, this, &AppsManager::onInstallAppClicked);
    connect(update, &QAction::triggered, this, [this, row] {
        const QString name = appsModel->app(row)->name.text();
        beginDownload(row, tr("Updating: %1.").arg(name), QStringLiteral("Update: %1.").arg(name));
    });
    connect(uninstall, &QAction::triggered, this, &AppsManager::onUninstallAppClicked);
    // The requested point is in viewport coordinates, the same that indexAt expects, so it is
    // mapped from the viewport and not from the view.
    UserPrompt::execMenu(&menu, appsView->viewport()->mapToGlobal(point));
}

void AppsManager::onInstallAppClicked()
{
    if (currentRow < 0)
        return;
    const QString name = appsModel->app(currentRow)->name.text();
    beginDownload(currentRow, tr("Installing: %1.").arg(name), QStringLiteral("Install: %1.").arg(name));
}

// Prepares the progress dialog with one step for each file, then starts the download. For an app
// of 5 files the range is 0 to 5, and filesDownloaded moves the value along it. The message is
// translated for the user; the log line stays untranslated.
void AppsManager::beginDownload(int row, const QString& message, const QString& logLine)
{
    progressDialog->setLabelText(message);
    progressDialog->setMaximum(appsModel->app(row)->files.getAllFiles().size());
    progressDialog->setValue(0);
    qCInfo(lcWizard).noquote() << logLine;
    emit statusChanged(message, 0);
    startDownload(row);
}

void AppsManager::startDownload(int row)
{
    // Being a child of this widget is what lets stop() find the downloader while it runs.
    auto* downloader = new AppDownloader(transmitter, appsModel->app(row), this);
    connect(downloader, &AppDownloader::finished, this, &AppsManager::onAppDownloaderFinished);
    connect(downloader, &AppDownloader::filesDownloaded, progressDialog, &QProgressDialog::setValue);
    connect(progressDialog, &QProgressDialog::canceled, downloader, &AppDownloader::cancel);
    // Started only after the connections are made, so that no signal is missed, even if it ends at
    // once.
    downloader->download();
}

void AppsManager::onAppDownloaderFinished()
{
    // sender() is valid only while this runs as a slot called by the downloader's signal, so it
    // must not be called directly.
    auto* downloader = qobject_cast<AppDownloader*>(sender());
    const LuaApp& app = *downloader->getApp();
    endProgress();
    // Three outcomes are told apart, and the order matters: complete success, then work completed
    // although the transmitter went away, then failure.
    if (downloader->isOk()) {
        const QString message = downloader->isUpdate()
            ? tr("%1 was updated to version %2.").arg(app.name.text(), app.version.text())
            : tr("%1 has been successfully installed.").arg(app.name.text());
        qCInfo(lcWizard).noquote() << message;
        emit statusChanged(message, 2000);
    } else if (downloader->isDone()) {
        // Done whole on the transmitter the step began on, which went at the
        // end: no failure, and the text says where the app is.
        const QString message = downloader->isUpdate()
            ? tr("%1 was updated to version %2.").arg(app.name.text(), app.version.text())
            : tr("%1 was installed.").arg(app.name.text());
        qCWarning(lcWizard).noquote() << message << downloader->getErrorText();
        emit statusChanged(message, 2000);
        UserPrompt::warning(
            this, tr("Transmitter"), QStringLiteral("%1\n%2").arg(message, downloader->getErrorText()));
    } else {
        // The downloader has taken back what it wrote: an update keeps the
        // app as it was, a new install leaves nothing behind.
        const QString message = tr("Failed to install %1.").arg(app.name.text());
        qCCritical(lcWizard).noquote() << message;
        emit statusChanged(message, 2000);
        UserPrompt::critical(
            this, tr("Error"), QStringLiteral("%1\n%2").arg(message, downloader->getErrorText()));
    }
    // The row is looked up again from the app, since the list may have changed during the
    // download. A negative result means it is no longer listed, and there is nothing to refresh.
    const int row = appsModel->rowOf(app);
    if (row >= 0) {
        // The buttons describe the selected app, which may be another one by now.
        if (row == currentRow)
            updateButtons();
        const QModelIndex index = appsModel->index(row);
        // Tells the proxy and the view that the installed state has changed, so that the mark is
        // painted anew.
        emit appsModel->dataChanged(index, index, { AppsListModel::InstalledRole });
    }
    // Deleted later and not at once, because the downloader's own signal is still being handled
    // and app still refers to what it supplied.
    downloader->deleteLater();
}

void AppsManager::onUninstallAppClicked()
{
    if (currentRow < 0)
        return;
    const QString name = appsModel->app(currentRow)->name.text();
    // The answer may come after another transmitter was put in place of this one.
    const TargetDisk asked = transmitter;
    if (!UserPrompt::question(
            this, tr("Uninstall"), tr("Uninstall %1? Its files are deleted from the transmitter.").arg(name)))
        return;
    const QString message = tr("Removing: %1.").arg(name);
    progressDialog->setLabelText(message);
    // The removal reports no number of steps, so the range is 0 to 0, Qt's form for a length that
    // is not known.
    progressDialog->setMaximum(0);
    progressDialog->setValue(0);
    qCInfo(lcWizard).noquote() << QStringLiteral("Uninstall: %1.").arg(name);
    emit statusChanged(message, 0);
    uninstallApp(currentRow, asked);
}

void AppsManager::uninstallApp(int row, const TargetDisk& disk)
{
    // The task works on a copy: the catalogue may be read again meanwhile.
    const LuaApp app = *appsModel->app(row);
    // Written on the task's thread, read once its end has been heard here.
    const auto done = std::make_shared<bool>(false);
    // The task holds its own copies of disk and app, so a later setTransmitter cannot redirect the
    // removal. The flag is shared by both lambdas and lives until the last of them is gone, which
    // keeps the raw pointer given to remove valid.
    auto* task = new DiskTask([disk, app, done](const std::function<bool()>& stopped, QString* reason) {
        return AppRemover::remove(disk, app, reason, done.get(), stopped);
    });
    // The flag is read inside this handler and not when the run is started, because it gets its
    // final value only during the task.
    WorkerRun* run = WorkerRun::start(task, this, [this, app, done](bool removed, const QString& reason) {
        onUninstalled(app, removed, *done, reason);
    });
    connect(progressDialog, &QProgressDialog::canceled, run, &WorkerRun::abort);
}

// removed is looked at first, so done matters only when the removal did not succeed as a whole:
// removed false with done true gives a warning that the app was uninstalled, both false give an
// error.
void AppsManager::onUninstalled(const LuaApp& app, bool removed, bool done, const QString& reason)
{
    endProgress();
    if (removed) {
        const QString message = tr("%1 has been successfully uninstalled.").arg(app.name.text());
        qCInfo(lcWizard).noquote() << message;
        emit statusChanged(message, 2000);
    } else if (done) {
        // Removed whole from the transmitter the step began on, which went at the end.
        const QString message = tr("%1 was uninstalled.").arg(app.name.text());
        qCWarning(lcWizard).noquote() << message << reason;
        emit statusChanged(message, 2000);
        UserPrompt::warning(this, tr("Transmitter"), QStringLiteral("%1\n%2").arg(message, reason));
    } else {
        const QString message = tr("Failed to uninstall %1.").arg(app.name.text());
        qCCritical(lcWizard).noquote() << message;
        emit statusChanged(message, 2000);
        UserPrompt::critical(this, tr("Error"), QStringLiteral("%1\n%2").arg(message, reason));
    }
    // As after a download, the app is searched for again, because its row may have moved or gone
    // since the task began.
    const int row = appsModel->rowOf(app);
    if (row < 0)
        return;
    if (row == currentRow)
        updateButtons();
    const QModelIndex index = appsModel->index(row);
    emit appsModel->dataChanged(index, index, { AppsListModel::InstalledRole });
}

void AppsManager::stop()
{
    // Only downloads are stopped here; a removal runs as a DiskTask and is not among these
    // children.
    for (AppDownloader* downloader : findChildren<AppDownloader*>())
        downloader->stopForLostDisk();
}

void AppsManager::refreshInstalled()
{
    // An empty list has no last row to name, so the signal is left out. With 5 apps it covers the
    // rows 0 to 4.
    if (appsModel->rowCount() > 0)
        emit appsModel->dataChanged(appsModel->index(0), appsModel->index(appsModel->rowCount() - 1),
            { AppsListModel::InstalledRole });
    // Filters and sorts again, which also brings a transmitter model set by setTransmitter into
    // effect.
    proxyModel->invalidate();
    if (currentRow >= 0)
        updateButtons();
}

void AppsManager::onCatalogueError(const QString& message)
{
    // Emitted before the message box opens, so listeners hear of the failure without waiting for
    // the user's answer.
    emit error();
    // All four texts go in through one arg call, so a % sequence inside the server's message is
    // not taken for a placeholder.
    UserPrompt::critical(this, tr("Error"),
        QStringLiteral("%1\n%2\n  %3\n%4")
            .arg(tr("An error occurred while downloading Lua-apps list. Try again later."),
                tr("Error message:"), message, UpdateServer::describe()));
}
