#pragma once

#include "framework/SerializableWidget.h"
#include "storage/LibraryOutcome.h"

#include <QDateTime>
#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <functional>

class DeletableTreeView;
class ModelFolderTree;
class ModelProxyModel;
class ModelTableModel;
class TreeModel;

// The library window: the list of models above, the folders and logs of the
// selected model below. Every browser shows the program's one models list
// and one tree, so a change made in one shows in all.
class WidgetModel : public QWidget, public SerializableWidget
{
    Q_OBJECT

public:
    explicit WidgetModel(QWidget* parent = nullptr);

    // Shows the "New model" and "New folder" buttons.
    void setButtonsVisible(bool visible);

    // Stores a new log under the selected folder of the selected model: its
    // row and its text in one transaction, so a failure leaves nothing behind.
    // The store waits for no other program on the window's thread: done hears
    // what became of it, with the stored item (null when it was not stored),
    // unless receiver is gone by then.
    void storeTelemetryFile(QObject* receiver, const QString& name, const QString& description,
        const QDateTime& dateTime, const QByteArray& text, qint64 lengthms,
        std::function<void(const LibraryOutcome&, ModelFolderTree*)> done);

    // Asks where to export a log and remembers its folder; empty when cancelled.
    static QString askLogExportPath(QWidget* parent);

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

signals:
    void modelSelected(int modelId, int folderId);
    void modelActivated(int modelId);
    // folderId carries the opened log's id.
    void folderActivated(int modelId, int folderId);
    // Exactly one of the three is the deleted row's id.
    void modelFolderDeleted(int modelId, int folderId, int fileId);

public slots:
    void setEditingEnabled(bool enabled = true);
    bool setCurrentModel(QString name);
    void newModel(QString name = QString());
    // Inserts a log row (without text) under the selected folder; the item or null.
    ModelFolderTree* newTelemetryFile(QString name, QString description, QDateTime dateTime);
    void newFolder();

private slots:
    void foldersContextMenu(QPoint p);
    void modelContextMenu(QPoint p);
    void editModel();
    void editFile();
    void removeModelAction();
    void removeModel(QModelIndex index);
    void newFolderAction();
    void newFolder(QModelIndex parent);
    void removeFolderAction();
    void removeFolder(QModelIndex index);
    void removeFileAction();
    void removeFile(QModelIndex index);
    void exportFile();
    void openFile();

private:
    void connectViews();
    // Stores the edit of a model's name or description aside; false when
    // it cannot be stored.
    bool storeModelText(const QModelIndex& index, const QVariant& value);
    // Makes the model's row the list's current one.
    void showModelRow(int id);
    // The tree index of the folder view's current row.
    QModelIndex currentTreeIndex() const;
    // The folder that new folders and logs go into: the current folder, or
    // the folder of the current log.
    QModelIndex currentFolder() const;
    ModelFolderTree* insertLog(const QModelIndex& parent, const QString& name, const QString& description,
        const QDateTime& dateTime);
    // The index in the data of the menu entry that triggered the running command.
    QModelIndex actionIndex() const;
    void activateLog(const QModelIndex& proxyIndex, bool select);
    // Asks, then deletes the row aside; calls removed once it is gone, or
    // tells the user why it could not go.
    void removeTreeRow(const QModelIndex& index, const QString& title, const QString& question,
        std::function<void()> removed);
    // False, after telling the user, when the library could not be read at start.
    bool libraryAvailable();
    // Says what the library did not take, and why where that is known.
    void showDatabaseError(const QString& what, const LibraryOutcome& outcome = LibraryOutcome());

    DeletableTreeView* modelList;
    DeletableTreeView* folderView;
    ModelProxyModel* proxy;
    TreeModel* tree;
    ModelTableModel* table;
    QWidget* newModelPanel;
    QWidget* newFolderPanel;
    bool editingEnabled = true;
};
