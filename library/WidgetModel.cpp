/*
 * Browses the library: a list of models above, and below it the tree of folders and logs of the
 * model that is current. Both views work on models owned elsewhere and reached through the
 * database; a proxy between tree and view filters by model id, so view indexes must be mapped
 * before the tree gets them. Making a model current sets the filter and then reports the choice.
 * Most changes are handed to the database or tree with a callback that refreshes the views or
 * shows an error. Without a library, table and tree are null and the methods that need them do
 * nothing or say so.
 */
#include "library/WidgetModel.h"

#include "core/AppConfig.h"
#include "core/Json.h"
#include "framework/UserPrompt.h"
#include "library/CheckedItemDelegate.h"
#include "library/DeletableTreeView.h"
#include "library/DialogEditLog.h"
#include "storage/DatabaseManager.h"
#include "storage/ModelFolderTree.h"
#include "storage/ModelProxyModel.h"
#include "storage/ModelTableModel.h"
#include "storage/TreeModel.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QSplitter>
#include <QSqlRecord>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace {

// A panel holding one button at its left; hidden until a dialog asks for it.
QWidget* buttonPanel(const QString& icon, const QString& text, const QString& name, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(QIcon(icon), text, panel);
    button->setObjectName(name);
    layout->addWidget(button);
    layout->addStretch();
    // Inside the splitter the panel would otherwise take a share of the height; this holds it to
    // what its button needs.
    panel->setMaximumHeight(layout->sizeHint().height());
    panel->hide();
    return panel;
}

// Adds a menu entry that carries the row it was opened on; the slot it triggers gets the row back
// through actionIndex.
QAction* addEntry(QMenu& menu, const QIcon& icon, const QString& text, const QModelIndex& index)
{
    QAction* action = menu.addAction(icon, text);
    // Persistent, so that a row that goes while the menu is open is not used.
    action->setData(QVariant::fromValue(QPersistentModelIndex(index)));
    return action;
}

} // namespace

WidgetModel::WidgetModel(QWidget* parent)
    : QWidget(parent)
{
    DatabaseManager* database = AppConfig::instance().database;
    // Null when there is no database. The proxy is created regardless, so the folder view has a
    // model, only an empty one.
    tree = database ? database->treeModel() : nullptr;
    table = database ? database->modelTableModel() : nullptr;

    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // A splitter lays its children out in the order they are created: models, their button,
    // folders, their button.
    modelList = new DeletableTreeView(splitter);
    modelList->setObjectName(QStringLiteral("modelList"));
    newModelPanel = buttonPanel(QStringLiteral(":/Icons/Program/Resources/new_file.ico"), tr("New model"),
        QStringLiteral("newModelButton"), splitter);
    folderView = new DeletableTreeView(splitter);
    folderView->setObjectName(QStringLiteral("folderView"));
    newFolderPanel = buttonPanel(QStringLiteral(":/Icons/Program/Resources/new_folder.ico"), tr("New folder"),
        QStringLiteral("newFolderButton"), splitter);
    proxy = new ModelProxyModel(this);

    auto* modelDelegate = new CheckedItemDelegate(modelList);
    // Edits in the list go to storeModelText, which needs the id and field of the edited cell. The
    // folder view's delegate further down gets no such function.
    modelDelegate->setStore(
        [this](const QModelIndex& index, const QVariant& value) { return storeModelText(index, value); });
    modelList->setItemDelegate(modelDelegate);
    connect(modelDelegate, &CheckedItemDelegate::editRefused, this,
        [this] { showDatabaseError(tr("Unable to rename")); });
    modelList->setAlternatingRowColors(true);
    modelList->setRootIsDecorated(false);
    modelList->setContextMenuPolicy(Qt::CustomContextMenu);
    if (table) {
        modelList->setModel(table);
        const int nameColumn = table->fieldIndex(QStringLiteral("name"));
        const int descriptionColumn = table->fieldIndex(QStringLiteral("description"));
        // The id column is hidden but still in the model, where the searches by id need it.
        for (int column = 0; column < table->columnCount(); ++column)
            modelList->setColumnHidden(column, column != nameColumn && column != descriptionColumn);
        modelList->header()->setSectionResizeMode(nameColumn, QHeaderView::ResizeToContents);
    }

    if (tree) {
        QIcon folderIcon;
        // A tree view draws an expanded row with the On state of its icon and a collapsed one with
        // Off, so one icon serves for both open and closed folders.
        folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
        folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal, QIcon::Off);
        QIcon fileIcon;
        fileIcon.addPixmap(
            QPixmap(QStringLiteral(":/Icons/Program/Resources/chart16x16.png")), QIcon::Normal, QIcon::Off);
        tree->setIcons(folderIcon, fileIcon);
        proxy->setSourceModel(tree);
    }
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy->sort(0, Qt::AscendingOrder);
    folderView->setModel(proxy);
    folderView->setHeaderMenuEnabled(true);
    // Turning sorting on sorts at once by whatever the header indicates, so the wanted column and
    // order are set after it.
    folderView->setSortingEnabled(true);
    folderView->sortByColumn(0, Qt::AscendingOrder);
    folderView->setContextMenuPolicy(Qt::CustomContextMenu);
    folderView->setDragEnabled(true);
    folderView->setAcceptDrops(true);
    folderView->setDropIndicatorShown(true);
    // Without a tree the view has no columns to size.
    if (tree)
        folderView->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* delegate = new CheckedItemDelegate(folderView);
    folderView->setItemDelegate(delegate);
    connect(delegate, &CheckedItemDelegate::editRefused, this,
        [this] { showDatabaseError(tr("Unable to rename")); });
    connect(proxy, &ModelProxyModel::renameFailed, this,
        [this](const LibraryOutcome& outcome) { showDatabaseError(tr("Unable to rename"), outcome); });
    connect(proxy, &ModelProxyModel::moveFailed, this,
        [this](const LibraryOutcome& outcome) { showDatabaseError(tr("Unable to move"), outcome); });

    setEditingEnabled(true);
    connect(newModelPanel->findChild<QPushButton*>(), &QPushButton::clicked, this, [this] { newModel(); });
    connect(newFolderPanel->findChild<QPushButton*>(), &QPushButton::clicked, this, [this] { newFolder(); });
    // Must follow the setModel calls: a view gets a new selection model with each of them, and
    // connections to the old one would report nothing.
    connectViews();

    if (table && tree && table->currentModelId() != 0) {
        proxy->setModelIdFilter(table->currentModelId());
        // Made the current row too, or the list would take its first row
        // as current when it first gets the focus, and show that model.
        const QModelIndexList open = table->match(table->index(0, table->fieldIndex(QStringLiteral("id"))),
            Qt::DisplayRole, table->currentModelId(), 1, Qt::MatchExactly);
        // NoUpdate makes the row current without selecting it, which is the state the
        // selectionChanged handler in connectViews is there for.
        if (!open.isEmpty())
            modelList->selectionModel()->setCurrentIndex(
                open.first().siblingAtColumn(table->fieldIndex(QStringLiteral("name"))),
                QItemSelectionModel::NoUpdate);
        // The active log is made visible by opening the folders above it. If it is filtered out,
        // the mapped index is invalid and the loop ends at once.
        const QModelIndex active = proxy->mapFromSource(tree->activeIndex());
        for (QModelIndex folder = active.parent(); folder.isValid(); folder = folder.parent())
            folderView->expand(folder);
    }
}

void WidgetModel::connectViews()
{
    connect(modelList, &QWidget::customContextMenuRequested, this, &WidgetModel::modelContextMenu);
    connect(folderView, &QWidget::customContextMenuRequested, this, &WidgetModel::foldersContextMenu);
    // Without a library the menu of the model list still works, and its entry for a new model
    // tells the user what is wrong.
    if (!table || !tree)
        return;

    connect(modelList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            const int id = table->modelId(current);
            // The filter comes before the signal: it can remove the row that was current in the
            // tree, and the folder id has to be read from what is left.
            proxy->setModelIdFilter(id);
            emit modelSelected(id, tree->folderId(currentTreeIndex()));
        });
    // The open model is the current row from the start without being
    // selected; choosing it (click or key) selects it without changing the
    // current row, and must be reported all the same. A change of the current
    // row is reported above, after the tree has been filtered for it.
    connect(modelList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected) {
            const QModelIndex current = modelList->currentIndex();
            const int id = table->modelId(current);
            // Id 0 means that no model is current. The other two tests limit the report to a newly
            // selected row whose model the tree already shows.
            if (id != 0 && id == proxy->modelIdFilter() && selected.contains(current))
                emit modelSelected(id, tree->folderId(currentTreeIndex()));
        });
    connect(folderView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            emit modelSelected(proxy->modelIdFilter(), tree->folderId(proxy->mapToSource(current)));
        });

    // Shared by double click and Enter. With editing off, as when the browser only picks a place
    // for a log, neither opens the model.
    auto activateModel = [this](const QModelIndex& index) {
        if (editingEnabled)
            emit modelActivated(table->modelId(index));
    };
    connect(modelList, &QAbstractItemView::doubleClicked, this, activateModel);
    connect(modelList, &DeletableTreeView::viewEnterEvent, this, activateModel);
    connect(folderView, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex& index) { activateLog(index, true); });
    connect(folderView, &DeletableTreeView::viewEnterEvent, this,
        [this](const QModelIndex& index) { activateLog(index, false); });

    connect(modelList, &DeletableTreeView::deleteEvent, this,
        [this](const QModelIndex& index) { removeModel(index); });
    connect(folderView, &DeletableTreeView::deleteEvent, this, [this](const QModelIndex& index) {
        // The view reports its own index, in whichever column was current. The tree needs the
        // mapped one, and in column 0, which stands for the row as a whole.
        const QModelIndex row = proxy->mapToSource(index).siblingAtColumn(0);
        if (tree->isFolder(row))
            removeFolder(row);
        else
            removeFile(row);
    });
}

// Opens a log on double click or Enter; folders are left to the view, which expands them.
void WidgetModel::activateLog(const QModelIndex& proxyIndex, bool select)
{
    const QModelIndex index = proxy->mapToSource(proxyIndex);
    if (!editingEnabled || !index.isValid() || tree->isFolder(index))
        return;
    // Sent before the activation, so that a listener knows the folder by the time the log is
    // opened. Only a double click asks for this.
    if (select)
        emit modelSelected(proxy->modelIdFilter(), tree->folderId(index));
    emit folderActivated(proxy->modelIdFilter(), tree->fileId(index));
}

void WidgetModel::setButtonsVisible(bool visible)
{
    newModelPanel->setVisible(visible);
    newFolderPanel->setVisible(visible);
}

// Governs more than typing into the cells: opening models and logs, exporting, and the Edit
// entries for models and logs all look at this flag. Creating and deleting do not, so they remain
// on offer where a place for a log is being picked.
void WidgetModel::setEditingEnabled(bool enabled)
{
    editingEnabled = enabled;
    const QAbstractItemView::EditTriggers triggers
        = enabled ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers;
    modelList->setEditTriggers(triggers);
    folderView->setEditTriggers(triggers);
}

bool WidgetModel::setCurrentModel(QString name)
{
    if (!table)
        return false;
    // A SQL table model loads its rows in portions and match looks only at those loaded; without
    // this loop a model far down a long list would not be found.
    while (table->canFetchMore())
        table->fetchMore();
    // MatchFixedString compares the whole text and ignores case: "glider" finds "Glider" but not
    // "Glider 2". The search stops at the first hit.
    const QModelIndexList hits = table->match(table->index(0, table->fieldIndex(QStringLiteral("name"))),
        Qt::DisplayRole, name, 1, Qt::MatchFixedString);
    if (hits.isEmpty())
        return false;
    // This triggers the handler in connectViews, so the tree is filtered and the choice reported
    // without further calls.
    modelList->setCurrentIndex(hits.first());
    return true;
}

void WidgetModel::newModel(QString name)
{
    if (!libraryAvailable())
        return;
    QString answer;
    if (!UserPrompt::getText(window(), tr("New model"), tr("Model name:"), name, answer))
        return;
    QFile resource(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
    // A resource that cannot be opened gives the model an empty layout and does not stop its
    // creation.
    const QByteArray layout = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    ModelData model;
    model.name = answer.isEmpty() ? tr("[New model]") : answer;
    model.layout = layout;
    DatabaseManager* database = AppConfig::instance().database;
    // The storing function writes the new id here and the callback reads it. Both run after this
    // method may have returned, so the number is shared between them; a local variable would be
    // gone.
    auto newId = std::make_shared<int>(0);
    // The window stays usable while the model is stored, however long
    // another program holds the library.
    database->writeAside(
        this, tr("The model \"%1\" was not stored in the library.").arg(model.name),
        [database, model, newId] { return database->insertModel(model, newId.get()); },
        [this, newId](const LibraryOutcome& outcome) {
            if (!outcome.done) {
                showDatabaseError(tr("Unable to create the model"), outcome);
                return;
            }
            // Rereading the table invalidates the indexes into it, so the new row is looked up by
            // its id.
            table->select();
            showModelRow(*newId);
        });
}

// True means that the change was handed over, not that it is stored. A failure in the library
// comes later, in the callback, and is shown from there.
bool WidgetModel::storeModelText(const QModelIndex& index, const QVariant& value)
{
    DatabaseManager* database = AppConfig::instance().database;
    const int id = table->modelId(index);
    if (!database || id == 0)
        return false;
    // Id, field name and text are taken from the cell now, because the index may no longer fit the
    // table when the change is written.
    const QString field = table->record().fieldName(index.column());
    const QString text = value.toString();
    database->writeAside(
        this, tr("The change of a model to \"%1\" was not stored in the library.").arg(text),
        [database, id, field, text] { return database->updateModelText(id, field, text); },
        [this, id](const LibraryOutcome& outcome) {
            if (!outcome.done) {
                showDatabaseError(tr("Unable to rename"), outcome);
                return;
            }
            table->select();
            // The reread drops the current row, so the edited model is made current again.
            showModelRow(id);
        });
    return true;
}

// Makes the model with this id current, by way of its name column since the id column is hidden.
// When no row has the id, the current row stays as it is.
void WidgetModel::showModelRow(int id)
{
    const QModelIndexList rows = table->match(
        table->index(0, table->fieldIndex(QStringLiteral("id"))), Qt::DisplayRole, id, 1, Qt::MatchExactly);
    if (!rows.isEmpty())
        modelList->setCurrentIndex(rows.first().siblingAtColumn(table->fieldIndex(QStringLiteral("name"))));
}

QModelIndex WidgetModel::currentTreeIndex() const
{
    // Children in the tree hang on column 0, so callers that ask for a parent or a folder get that
    // column, whichever cell the user clicked.
    return proxy->mapToSource(folderView->currentIndex()).siblingAtColumn(0);
}

// Gives the folder into which something new goes: the current folder, or the one that holds the
// current log. A log at the top level has an invalid parent, which stands for the root.
QModelIndex WidgetModel::currentFolder() const
{
    const QModelIndex current = currentTreeIndex();
    if (!tree || tree->isFolder(current))
        return current;
    return current.parent();
}

void WidgetModel::newFolder()
{
    newFolder(currentFolder());
}

void WidgetModel::newFolder(QModelIndex parent)
{
    if (!libraryAvailable())
        return;
    // The question lets other events run, and the tree may change meanwhile; a persistent index
    // follows its row or becomes invalid.
    const QPersistentModelIndex target(parent);
    QString answer;
    if (!UserPrompt::getText(window(), tr("New folder"), tr("Folder name:"), QString(), answer))
        return;
    // The folder went while the question was open.
    if (parent.isValid() && !target.isValid())
        return;
    // Read after the question, so it is the model the tree shows now.
    const int modelId = proxy->modelIdFilter();
    // The id is 0 because the library has not given one yet.
    auto* item = new ModelFolderTree(
        0, true, modelId, answer.isEmpty() ? QObject::tr("[New Folder]") : answer, QString(), QDateTime());
    // The window stays usable while the folder is stored, however long
    // another program holds the library.
    const bool handed = tree->insertAside(item, target, this, [this](const LibraryOutcome& outcome) {
        if (!outcome.done)
            showDatabaseError(tr("Unable to create the folder"), outcome);
    });
    // Covers the case that the tree did not take the folder at all. With no model chosen there is
    // nothing to put a folder into, and this passes without a message.
    if (!handed && modelId != 0)
        showDatabaseError(tr("Unable to create the folder"));
}

// Inserts directly and returns the item only if the tree took it; null means no tree or a refusal.
// The log belongs to the model the tree is filtered by.
ModelFolderTree* WidgetModel::insertLog(
    const QModelIndex& parent, const QString& name, const QString& description, const QDateTime& dateTime)
{
    if (!tree)
        return nullptr;
    auto* item = new ModelFolderTree(0, false, proxy->modelIdFilter(), name, description, dateTime);
    return tree->insertItem(-1, item, parent) ? item : nullptr;
}

// The caller has the result on return, unlike with storeTelemetryFile, which answers through a
// callback.
ModelFolderTree* WidgetModel::newTelemetryFile(QString name, QString description, QDateTime dateTime)
{
    return insertLog(currentFolder(), name, description, dateTime);
}

// Stores a log with its text in the current folder of the current model. Both are read at the time
// of the call, so a choice made later does not move the log.
void WidgetModel::storeTelemetryFile(QObject* receiver, const QString& name, const QString& description,
    const QDateTime& dateTime, const QByteArray& text, qint64 lengthms,
    std::function<void(const LibraryOutcome&, ModelFolderTree*)> done)
{
    DatabaseManager* database = AppConfig::instance().database;
    if (!tree || !database) {
        // Here the callback runs before this method returns. Callers must have set up whatever it
        // relies on beforehand, as the dialogs do with their storing state.
        done(LibraryOutcome(), nullptr);
        return;
    }
    database->storeLogAside(receiver, currentFolder(), QString(), proxy->modelIdFilter(), name, description,
        dateTime, text, lengthms, std::move(done));
}

// Works only in a slot run by an action's signal, which is why the menu entries connect straight
// to such slots. In a plain call there is no sender and the index is invalid; it is invalid as
// well if the row went while the menu was open.
QModelIndex WidgetModel::actionIndex() const
{
    const auto* action = qobject_cast<const QAction*>(sender());
    return action ? QModelIndex(action->data().value<QPersistentModelIndex>()) : QModelIndex();
}

void WidgetModel::modelContextMenu(QPoint p)
{
    QMenu menu(tr("Models"), this);
    connect(menu.addAction(tr("Create model...")), &QAction::triggered, this, [this] { newModel(); });
    // Invalid when the click was below the last row; the menu then offers only to create a model.
    const QModelIndex index = modelList->indexAt(p);
    if (index.isValid()) {
        if (editingEnabled)
            connect(addEntry(menu, QIcon(), tr("Edit model..."), index), &QAction::triggered, this,
                &WidgetModel::editModel);
        connect(addEntry(menu, style()->standardIcon(QStyle::SP_BrowserStop), tr("Delete model"), index),
            &QAction::triggered, this, &WidgetModel::removeModelAction);
    }
    // The position arrives in the coordinates of the viewport, not of the view with its frame and
    // header, so it is mapped from there.
    UserPrompt::execMenu(&menu, modelList->viewport()->mapToGlobal(p));
}

void WidgetModel::foldersContextMenu(QPoint p)
{
    if (!tree)
        return;
    const QModelIndex clicked = folderView->indexAt(p);
    const QModelIndex index = proxy->mapToSource(clicked);
    const QIcon stop = style()->standardIcon(QStyle::SP_BrowserStop);
    QMenu menu(tr("Folders"), this);
    if (tree->isFolder(index)) {
        connect(addEntry(menu, QIcon(), tr("Create folder..."), index), &QAction::triggered, this,
            &WidgetModel::newFolderAction);
        // A click on empty space hits no row, and then there is nothing to edit or delete.
        if (index.isValid()) {
            // The view edits by its own index, so this entry keeps the clicked one, while the
            // others carry the mapped index for the tree. It is tested again on use, as the row
            // may have gone.
            const QPersistentModelIndex cell(clicked);
            connect(menu.addAction(tr("Edit")), &QAction::triggered, this, [this, cell] {
                if (cell.isValid())
                    folderView->edit(cell);
            });
            connect(addEntry(menu, stop, tr("Delete folder"), index), &QAction::triggered, this,
                &WidgetModel::removeFolderAction);
        }
    } else {
        if (editingEnabled) {
            QAction* open = addEntry(menu, QIcon(), tr("Open"), index);
            // Bold marks the entry that does the same as a double click.
            QFont bold = open->font();
            bold.setBold(true);
            open->setFont(bold);
            connect(open, &QAction::triggered, this, &WidgetModel::openFile);
            connect(addEntry(menu, QIcon(QStringLiteral(":/Icons/Program/Resources/export16x16.png")),
                        tr("Export log file"), index),
                &QAction::triggered, this, &WidgetModel::exportFile);
            connect(addEntry(menu, QIcon(), tr("Edit"), index), &QAction::triggered, this,
                &WidgetModel::editFile);
        }
        connect(addEntry(menu, stop, tr("Delete file"), index), &QAction::triggered, this,
            &WidgetModel::removeFileAction);
    }
    UserPrompt::execMenu(&menu, folderView->viewport()->mapToGlobal(p));
}

void WidgetModel::editModel()
{
    const QModelIndex index = actionIndex();
    // The list shows the table without a proxy, so the index can be used as it is.
    if (index.isValid())
        modelList->edit(index);
}

void WidgetModel::editFile()
{
    const QModelIndex index = actionIndex();
    if (!index.isValid())
        return;
    auto* dialog = new DialogEditLog(tree, this, index);
    // The dialog does not block and outlives this method, so it deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void WidgetModel::removeModelAction()
{
    removeModel(actionIndex());
}

// Deletes a model with its folders and logs after a question. The row is tested before and after
// the question, since it can vanish while the question is open.
void WidgetModel::removeModel(QModelIndex index)
{
    const QPersistentModelIndex row(index);
    if (!table || !tree || !row.isValid())
        return;
    if (!UserPrompt::question(
            this, tr("Delete model"), tr("Really delete model and all its associated data?"))
        || !row.isValid())
        return;
    // Taken before the deletion is handed over; the callback has only the id to go by.
    const int modelId = table->modelId(row);
    DatabaseManager* database = AppConfig::instance().database;
    database->writeAside(
        this,
        tr("The deletion of the model \"%1\" was not stored in the library.")
            .arg(QModelIndex(row)
                     .siblingAtColumn(table->fieldIndex(QStringLiteral("name")))
                     .data()
                     .toString()),
        [database, modelId] { return database->deleteModel(modelId); },
        [this, modelId](const LibraryOutcome& outcome) {
            if (!outcome.done) {
                showDatabaseError(tr("Unable to delete the model"), outcome);
                return;
            }
            // Reloading the tree invalidates its indexes, so the active log is remembered by id
            // and found again afterwards. If the deleted model was the open one, there is no log
            // to go back to and the open model is reset instead.
            const int activeLog = tree->fileId(tree->activeIndex());
            table->select();
            tree->reload();
            // The tree shows no model until the user picks another.
            proxy->setModelIdFilter(0);
            if (modelId == table->currentModelId())
                table->setCurrentModelId(0);
            else
                tree->setActiveIndex(tree->findIndexById(activeLog));
            // The three numbers are model, folder and log, and the one that is not 0 tells what
            // was deleted: (7, 0, 0) is model 7, (0, 7, 0) folder 7 and (0, 0, 7) log 7. It is
            // sent after the views are up to date, so listeners find the new state.
            emit modelFolderDeleted(modelId, 0, 0);
            emit modelSelected(0, 0);
        });
}

void WidgetModel::newFolderAction()
{
    newFolder(actionIndex());
}

void WidgetModel::removeFolderAction()
{
    removeFolder(actionIndex());
}

void WidgetModel::removeFileAction()
{
    removeFile(actionIndex());
}

// The common part of deleting folders and logs: ask, make sure the row still exists, then hand it
// to the tree. The function passed in runs only after the library has confirmed the deletion;
// otherwise the user gets an error.
void WidgetModel::removeTreeRow(
    const QModelIndex& index, const QString& title, const QString& question, std::function<void()> removed)
{
    const QPersistentModelIndex row(index);
    if (!tree || !row.isValid() || !UserPrompt::question(this, title, question) || !row.isValid())
        return;
    tree->removeAside(row, this, [this, removed = std::move(removed)](const LibraryOutcome& outcome) {
        if (outcome.done)
            removed();
        else
            showDatabaseError(tr("Unable to delete"), outcome);
    });
}

void WidgetModel::removeFolder(QModelIndex index)
{
    // Read before the removal, because the row is gone by the time the signal is sent.
    const int id = tree ? tree->folderId(index) : 0;
    removeTreeRow(index, tr("Delete folder"), tr("Really delete folder and all its contents?"),
        [this, id] { emit modelFolderDeleted(0, id, 0); });
}

void WidgetModel::removeFile(QModelIndex index)
{
    // As with folders, the id has to outlast the row.
    const int id = tree ? tree->fileId(index) : 0;
    removeTreeRow(index, tr("Delete file"), tr("Really delete the log file?"),
        [this, id] { emit modelFolderDeleted(0, 0, id); });
}

// Returns an empty string both when the user cancels and when the name is refused. The refusal has
// been explained by then, so callers simply stop.
QString WidgetModel::askLogExportPath(QWidget* parent)
{
    AppConfig& config = AppConfig::instance();
    const QString path = UserPrompt::getSaveFileName(parent, tr("Save as Log file"), config.dialogFolder(),
        tr("LOG files (*.log);;All files (*)"), QStringLiteral("log"));
    if (path.isEmpty())
        return path;
    // The folder is remembered even if the name is refused below, so the next attempt starts
    // there.
    config.setOpenDir(path);
    // The file is written in the program's own log format, whatever its name
    // says: a name that promises another format (a map's ".kml", a
    // recording's ".nmea", which opens as such) is refused.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Only the last suffix counts, in any case: "flight.LOG", "flight.txt", "map.kml.log" and
    // plain "flight" pass, "flight.kml" does not.
    if (!suffix.isEmpty() && suffix != QLatin1String("log") && suffix != QLatin1String("txt")) {
        UserPrompt::critical(parent, tr("Error"),
            RichText(tr("<b>Unable to export log file</b><br>%1 ends in \".%2\", which names another "
                        "format, but a log is written in Voltrim's own format. Choose a name ending in "
                        "\".log\"; the map's \"Export to KML...\" writes KML files."))
                .arg(QFileInfo(path).fileName(), QFileInfo(path).suffix()));
        return QString();
    }
    return path;
}

void WidgetModel::exportFile()
{
    const QModelIndex index = actionIndex();
    const QString path = askLogExportPath(this);
    if (path.isEmpty())
        return;
    AppConfig& config = AppConfig::instance();
    const int id = tree ? tree->fileId(index) : 0;
    // An id other than 0 can only come from a tree, and the tree comes from the database, so the
    // pointer to it needs no test in the next branch.
    if (id == 0)
        UserPrompt::critical(
            this, tr("Error"), RichText(tr("<b>Unable to export log file</b><br>Log file doesn't exist")));
    else if (!config.database->exportLogData(id, path))
        UserPrompt::critical(
            this, tr("Error"), RichText(tr("<b>Unable to export log file</b><br>Error writing to disk")));
}

void WidgetModel::openFile()
{
    // Tells listeners which log to open; this class does not load it.
    if (editingEnabled && tree)
        emit folderActivated(proxy->modelIdFilter(), tree->fileId(actionIndex()));
}

// Called before a prompt opens, so the user is not asked for a name that could not be stored.
bool WidgetModel::libraryAvailable()
{
    if (table && tree)
        return true;
    UserPrompt::warning(this, tr("Error"),
        RichText(
            tr("<b>The library is not available</b><br>Its file, data.sqlite, could not be read when "
               "Voltrim started.")));
    return false;
}

// Also called without an outcome, for refusals known at once, where the library has given no
// reason.
void WidgetModel::showDatabaseError(const QString& what, const LibraryOutcome& outcome)
{
    UserPrompt::warning(this, tr("Error"),
        outcome.richMessage(
            RichText(tr("<b>%1</b><br>The library did not accept the change.")).arg(what)));
}

// There is nothing to restore: the content comes from the library, so this succeeds whatever it is
// given.
ErrorCode WidgetModel::loadJson(const JsonObject*)
{
    return Error::Ok;
}

// Writes a type and no state, to match loadJson.
void WidgetModel::saveJson(Json& json, bool)
{
    json.beginObject();
    json.writeKey("Type");
    json.writeString("Models");
    json.endMember();
    json.endObject();
}
