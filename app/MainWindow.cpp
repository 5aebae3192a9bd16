#include "app/MainWindow.h"

#include "app/JsonTree.h"
#include "app/WidgetContainer.h"
#include "app/WidgetManager.h"
#include "core/AppConfig.h"
#include "core/Json.h"
#include "storage/DatabaseManager.h"
#include "storage/UserPrompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>

// The resources of a static library are registered by hand, outside any
// namespace.
static void initResources()
{
    Q_INIT_RESOURCE(app);
}

namespace {

const char dataWindowName[] = "DataWindow";

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , dataFolder(AppConfig::dataFolder())
{
    initResources();
    createLayoutActions();
    hub = new WidgetManager(&telemetry, this);
    rootCell = new WidgetContainer(hub, this);
    setCentralWidget(rootCell);
}

MainWindow::~MainWindow() = default;

void MainWindow::createLayoutActions()
{
    actionExport_layout = new QAction(tr("Export layout..."), this);
    actionExport_layout->setObjectName(QStringLiteral("actionExport_layout"));
    actionExport_layout->setStatusTip(tr("Export current layout to file"));
    actionExport_layout->setIcon(QIcon(QStringLiteral(":/Icons/Program/Resources/export16x16.png")));
    actionImport_layout = new QAction(tr("Import layout..."), this);
    actionImport_layout->setObjectName(QStringLiteral("actionImport_layout"));
    actionImport_layout->setStatusTip(tr("Import layout from file"));
    actionImport_layout->setIcon(QIcon(QStringLiteral(":/Icons/Program/Resources/import32x32.png")));

    QMenu* menuLayout = menuBar()->addMenu(tr("Layout"));
    menuLayout->setObjectName(QStringLiteral("menuLayout"));
    menuLayout->addAction(actionExport_layout);
    menuLayout->addAction(actionImport_layout);
    QMetaObject::connectSlotsByName(this);
}

QString MainWindow::layoutPath() const
{
    return QDir::toNativeSeparators(dataFolder + QDir::separator() + QStringLiteral("layout.jsn"));
}

void MainWindow::saveJson(Json& json, bool isExport)
{
    json.beginObject();
    json.writeKey("Main-Container");
    rootCell->saveJson(json, isExport);
    json.endMember();

    json.writeKey("Container");
    json.beginArray();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* frame = qobject_cast<QMainWindow*>(window);
        if (!frame || frame->objectName() != QLatin1String(dataWindowName) || frame->isHidden())
            continue;
        auto* cell = qobject_cast<WidgetContainer*>(frame->centralWidget());
        if (!cell)
            continue;
        const QRect geometry = frame->geometry();
        json.beginObject();
        writeJsonIntMember(json, "Width", geometry.width());
        writeJsonIntMember(json, "Height", geometry.height());
        writeJsonIntMember(json, "X", geometry.x());
        writeJsonIntMember(json, "Y", geometry.y());
        json.writeKey("Container-Data");
        cell->saveJson(json, isExport);
        json.endMember();
        json.endObject();
    }
    json.endArray();
    json.endMember();
    json.endObject();
    json.endWrite();
}

bool MainWindow::withinDepth(const JsonObject* root)
{
    const JsonObject* main = jsonGetObject("Main-Container", root);
    if (main && WidgetContainer::containerDepth(main) > WidgetContainer::MaxDepth)
        return false;
    const JsonArray* windows = jsonGetArray("Container", root);
    for (int i = 0; const JsonObject* window = jsonObjectAt(i, windows); ++i) {
        const JsonObject* data = jsonGetObject("Container-Data", window);
        if (data && WidgetContainer::containerDepth(data) > WidgetContainer::MaxDepth)
            return false;
    }
    return true;
}

ErrorCode MainWindow::loadJson(Json& json)
{
    const JsonObject* root = json.root().asObject();
    if (json.status() != JsonError::Ok || !root)
        return Error::FileError;
    // Refused before anything changes.
    if (!withinDepth(root))
        return Error::BadContent;

    if (const JsonObject* main = jsonGetObject("Main-Container", root)) {
        rootCell = new WidgetContainer(hub, this);
        // The previous root cell is hidden and deleted later.
        setCentralWidget(rootCell);
        const ErrorCode result = rootCell->loadJson(main);
        if (result != Error::Ok)
            return result;
    }

    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == QLatin1String(dataWindowName)) {
            // Hidden at once, so that no save writes it before it is gone.
            window->hide();
            window->deleteLater();
        }
    }

    const JsonArray* array = jsonGetArray("Container", root);
    for (int i = 0; const JsonObject* item = jsonObjectAt(i, array); ++i) {
        auto* frame = new QMainWindow(this);
        frame->setWindowTitle(tr("Voltrim: Data Window"));
        const qint32* width = jsonGetInt("Width", item);
        const qint32* height = jsonGetInt("Height", item);
        const qint32* x = jsonGetInt("X", item);
        const qint32* y = jsonGetInt("Y", item);
        if (width && height && x && y)
            frame->setGeometry(*x, *y, *width, *height);
        auto* cell = new WidgetContainer(hub, frame);
        frame->setCentralWidget(cell);
        frame->setObjectName(QLatin1String(dataWindowName));
        const JsonObject* data = jsonGetObject("Container-Data", item);
        if (!data)
            return Error::BadContent;
        const ErrorCode result = cell->loadJson(data);
        if (result != Error::Ok)
            return result;
        frame->showNormal();
    }
    return Error::Ok;
}

ErrorCode MainWindow::saveWindowState()
{
    JsonFileWriter sink(layoutPath());
    Json json;
    json.beginWrite(sink);
    saveJson(json, false);
    return json.status() == JsonError::Ok ? Error::Ok : Error::FileError;
}

ErrorCode MainWindow::loadWindowState()
{
    JsonFileReader source(layoutPath());
    Json json;
    json.parse(source);
    return loadJson(json);
}

void MainWindow::checkSaveModel()
{
    if (model.id == 0)
        return;
    JsonByteArrayWriter sink(model.layout);
    Json json;
    json.beginWrite(sink);
    saveJson(json, false);
    if (!AppConfig::instance().database->updateModel(model)) {
        UserPrompt::critical(this, tr("Error"),
            tr("<b>Unable to save session for the current model:</b><ul><li>%1</li></ul>")
                .arg(model.name.toHtmlEscaped()));
    }
}

QString MainWindow::askLayoutPath(bool forSaving)
{
    AppConfig& config = AppConfig::instance();
    const QString filter = tr("JSON data files (*.jsn);;All files(*.*)");
    const QString path = forSaving
        ? UserPrompt::getSaveFileName(this, tr("Save layout as"), config.exportDir, filter)
        : chooseImportFile(tr("Import layout"), config.exportDir, filter);
    if (!path.isEmpty())
        config.exportDir = path;
    return path;
}

void MainWindow::on_actionExport_layout_triggered()
{
    const QString path = askLayoutPath(true);
    if (path.isEmpty())
        return;
    JsonFileWriter sink(path);
    Json json;
    json.beginWrite(sink);
    saveJson(json, true);
    if (json.status() != JsonError::Ok) {
        UserPrompt::critical(this, tr("Error"),
            tr("<b>Unable to save layout file:</b><ul><li>%1</li></ul>").arg(path.toHtmlEscaped()));
    }
}

void MainWindow::on_actionImport_layout_triggered()
{
    const QString path = askLayoutPath(false);
    if (path.isEmpty())
        return;
    JsonFileReader source(path);
    Json json;
    json.parse(source);
    if (loadJson(json) != Error::Ok) {
        UserPrompt::critical(this, tr("Layout error"),
            tr("<b>Unable to import layout file:</b><ul><li>%1</li></ul>").arg(path.toHtmlEscaped()));
    }
}

QString MainWindow::chooseImportFile(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(this, caption, folder, filter);
}

bool MainWindow::loadDefaultLayout()
{
    JsonFileReader source(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
    Json json;
    json.parse(source);
    if (loadJson(json) != Error::Ok) {
        UserPrompt::critical(this, tr("Layout error"), tr("<b>Unable to import default layout file</b>"));
        return false;
    }
    return true;
}

void MainWindow::show()
{
    QMainWindow::show();
    if (!AppConfig::instance().configLoaded) {
        UserPrompt::warning(
            this, tr("Error"), tr("<b>Configuration not loaded</b><br><br>Reinitializing..."));
        loadDefaultLayout();
    }
}
