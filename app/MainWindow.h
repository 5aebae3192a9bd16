#pragma once

#include "core/ErrorCode.h"
#include "storage/ModelData.h"
#include "telemetry/TelemetryData.h"

#include <QMainWindow>
#include <QString>

class Json;
class JsonObject;
class QAction;
class WidgetContainer;
class WidgetManager;

// The program's main window: the owner of the open log, the window hub and
// the root layout cell, and the keeper of window layouts (the working layout
// "layout.jsn", exported and imported files, the open model's layout and the
// built-in default layout).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    WidgetManager* widgetManager() const { return hub; }
    WidgetContainer* rootContainer() const { return rootCell; }
    TelemetryData& telemetryData() { return telemetry; }
    // The model open in the window; id 0 when none. Opening a model replaces
    // it as a whole.
    const ModelData& currentModel() const { return model; }
    void setCurrentModel(const ModelData& data) { model = data; }

public slots:
    ErrorCode loadWindowState();
    ErrorCode saveWindowState();
    // Writes the main document and ends the write; the caller begins it.
    void saveJson(Json& json, bool isExport);
    // Rebuilds the cells and data windows from a parsed document.
    ErrorCode loadJson(Json& json);
    bool loadDefaultLayout();
    // Stores the layout in the open model's row.
    void checkSaveModel();
    void on_actionImport_layout_triggered();
    void on_actionExport_layout_triggered();
    // Shows the window, then falls back to the default layout when the
    // settings were not loaded.
    void show();

protected:
    // The file to import, empty when cancelled. Temporary seam for tests until
    // the prompts offer an open-file question.
    virtual QString chooseImportFile(const QString& caption, const QString& folder, const QString& filter);

private:
    void createLayoutActions();
    QString layoutPath() const;
    // Asks for a layout file to write or to read; a chosen path becomes the
    // export folder. Empty when cancelled.
    QString askLayoutPath(bool forSaving);
    // False when a cell tree of the document nests deeper than a layout may.
    static bool withinDepth(const JsonObject* root);

    ModelData model;
    QString dataFolder;
    WidgetManager* hub = nullptr;
    WidgetContainer* rootCell = nullptr;
    QAction* actionExport_layout = nullptr;
    QAction* actionImport_layout = nullptr;
    TelemetryData telemetry;
};
