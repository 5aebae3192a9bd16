/*
 * Divides a window's area into a tree of cells. A cell's splitter holds either content, under a
 * header with title and menu button, or nested cells, with the header hidden. Menu actions carry a
 * window type to the slots, and createWindow builds that window and connects it to the shared
 * WidgetManager. Splitting pushes the content down into a nested cell, while removing or undocking
 * a cell pulls its sibling's content back up. parentContainer must follow each such move, since
 * depth and the permitted actions derive from it. saveJson and loadJson walk the same tree
 * recursively.
 */
#include "app/WidgetContainer.h"

#include "app/WidgetRSS.h"
#include "app/WindowPlacement.h"
#include "core/AppConfig.h"
#include "core/Json.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/WidgetDeviceTree.h"
#include "framework/JsonTree.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "framework/WidgetType.h"
#include "library/WidgetModel.h"
#include "maps/WidgetMaps.h"
#include "telemetry/TelemetryData.h"
#include "views/WidgetDataTable.h"
#include "views/WidgetDial.h"
#include "views/WidgetGraph.h"
#include "views/WidgetLogSensors.h"
#include "views/WidgetValuesQuick.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <memory>

Q_LOGGING_CATEGORY(lcCells, "voltrim.cells")

WidgetContainer::WidgetContainer(WidgetManager* manager, QWidget* parent, QWidget* content)
    : QWidget(parent)
    , parentContainer(qobject_cast<WidgetContainer*>(parent))
    , manager(manager)
{
    // Comes first because addContent and the placeholders below need the splitter and the title
    // label.
    buildCell();
    if (content) {
        addContent(content);
    } else if (!parentContainer) {
        // Shown until a layout fills the cell; not one of the hub's windows.
        splitter->addWidget(new WidgetRSS(this));
        titleLabel->setText(widgetTypeTitle(int(WidgetType::RSS)));
    } else {
        // An empty label holds the place until createWindow replaces it or loadJson clears it. It
        // also makes the splitter count 1, which split, removePressed and undockWindow take as the
        // sign of an unsplit cell.
        splitter->addWidget(new QLabel(this));
    }
}

WidgetContainer::WidgetContainer(WidgetManager* manager, int type, QWidget* parent)
    : QWidget(parent)
    , parentContainer(qobject_cast<WidgetContainer*>(parent))
    , manager(manager)
{
    buildCell();
    // No placeholder is needed here: createWindow finds the splitter empty and has nothing to
    // replace.
    createWindow(type);
}

void WidgetContainer::buildCell()
{
    // Each cell repaints on this request, so the focus look can leave one cell and appear on
    // another.
    connect(manager, &WidgetManager::focusUpdateRequest, this, QOverload<>::of(&QWidget::update));

    menuButton = new QPushButton(tr("Menu"), this);
    menuButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(menuButton, &QPushButton::clicked, this, &WidgetContainer::buttonPressed);

    splitter = new QSplitter(this);
    // Keeps the user from dragging a splitter handle until a window has shrunk to nothing.
    splitter->setChildrenCollapsible(false);

    titleLabel = new QLabel(this);
    mainLayout = new QVBoxLayout(this);
    headerLayout = new QHBoxLayout;
    headerLayout->setContentsMargins(5, 5, 5, 5);
    headerLayout->addWidget(titleLabel);
    headerLayout->addWidget(menuButton);
    mainLayout->addLayout(headerLayout);
    mainLayout->addWidget(splitter);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString WidgetContainer::title() const
{
    return titleLabel->text();
}

// Counts this cell too: the root is 1 and a cell directly inside it is 2. An undocked cell has no
// parentContainer and so counts as 1 again.
int WidgetContainer::level() const
{
    int level = 1;
    for (const WidgetContainer* cell = parentContainer; cell; cell = cell->parentContainer)
        ++level;
    return level;
}

QWidget* WidgetContainer::createWindow(int type)
{
    // Taken before the new window is added, while index 0 is still the old content. The new window
    // then moves up to index 0 once the old one is detached below.
    QWidget* previous = splitter->widget(0);
    QWidget* window = nullptr;
    switch (WidgetType(type)) {
    case WidgetType::Models: {
        auto* browser = new WidgetModel(this);
        connect(browser, &WidgetModel::modelActivated, manager, &WidgetManager::modelActivated);
        connect(browser, &WidgetModel::folderActivated, manager, &WidgetManager::modelFolderActivated);
        connect(browser, &WidgetModel::modelFolderDeleted, manager, &WidgetManager::modelFolderDeleted);
        window = browser;
        break;
    }
    case WidgetType::RSS:
        window = new WidgetRSS(this);
        break;
    case WidgetType::Sensors: {
        auto* tree = new WidgetLogSensors(manager, this);
        connect(manager, &WidgetManager::updateSensorsRequest, tree, &WidgetLogSensors::updateItems);
        connect(manager, &WidgetManager::valueAddedRequest, tree, &WidgetLogSensors::updateLoggedValues);
        connect(manager, &WidgetManager::setLogStatusRequest, tree, &WidgetLogSensors::setLogStatus);
        connect(tree, &WidgetLogSensors::sensorsReset, manager, &WidgetManager::sensorsCleared);
        connect(tree, &WidgetLogSensors::loggingSet, manager, &WidgetManager::logStatusChanged);
        connect(tree, &WidgetLogSensors::sensorDblClick, manager, &WidgetManager::addSensorToActiveWidget);
        connect(tree, &WidgetLogSensors::exportGPSRequest, manager, &WidgetManager::GPSExport);
        // The tree starts with the open log's recording state and sensors.
        if (TelemetryData* data = manager->telemetryData()) {
            connect(data, &TelemetryData::loggingStatusChanged, tree, &WidgetLogSensors::setLogStatus);
            tree->setLogStatus(data->package().isLogging());
            tree->updateItems(&data->package().sensors());
        }
        window = tree;
        break;
    }
    case WidgetType::Graph: {
        auto* chart = new WidgetGraph(manager, this);
        connect(manager, &WidgetManager::addSensorRequest, chart, &WidgetGraph::addData);
        connect(manager, &WidgetManager::setLogStatusRequest, chart, &WidgetGraph::setLogging);
        connect(manager, &WidgetManager::updateSensorsRequest, chart, &WidgetGraph::sensorsUpdated);
        connect(manager, &WidgetManager::logFileLoadedRequest, chart, &WidgetGraph::logFileLoaded);
        connect(chart, &WidgetGraph::gotFocus, manager, &WidgetManager::focusUpdated);
        connect(chart, &WidgetGraph::mouseOverTimestamp, manager, &WidgetManager::mouseOverTimestampMoved);
        connect(chart, &WidgetGraph::unitChanged, manager, &WidgetManager::unitChanged);
        connect(chart, &WidgetGraph::removeTelemetryBeforeTimestamp, manager,
            &WidgetManager::removeTelemetryBeforeTimestamp);
        connect(chart, &WidgetGraph::removeTelemetryAfterTimestamp, manager,
            &WidgetManager::removeTelemetryAfterTimestamp);
        // The chart reports the timestamp under the mouse to the hub and also listens to the hub's
        // request, so the cursor is passed between windows without their knowing each other.
        connect(
            manager, &WidgetManager::mouseOverTimestampRequest, chart, &WidgetGraph::externalTimestampMoved);
        if (TelemetryData* data = manager->telemetryData())
            connect(data, &TelemetryData::loggingStatusChanged, chart, &WidgetGraph::setLogging);
        connect(manager, &WidgetManager::valueAddedRequest, chart, &WidgetGraph::dataUpdated);
        // The chart starts with the open log's recording state.
        if (TelemetryData* data = manager->telemetryData())
            chart->setLogging(data->package().isLogging());
        window = chart;
        break;
    }
    case WidgetType::Values: {
        auto* values = new WidgetValuesQuick(manager, this);
        connect(manager, &WidgetManager::addSensorRequest, values, &WidgetValuesQuick::addData);
        connect(manager, &WidgetManager::updateSensorsRequest, values, &WidgetValuesQuick::sensorsUpdated);
        connect(manager, &WidgetManager::mouseOverTimestampRequest, values,
            &WidgetValuesQuick::mouseOverTimestampMoved);
        window = values;
        break;
    }
    case WidgetType::DataTable: {
        auto* table = new WidgetDataTable(manager, this);
        connect(manager, &WidgetManager::addSensorRequest, table, &WidgetDataTable::addData);
        connect(manager, &WidgetManager::updateSensorsRequest, table, &WidgetDataTable::sensorsUpdated);
        connect(manager, &WidgetManager::valueAddedRequest, table, &WidgetDataTable::dataUpdated);
        window = table;
        break;
    }
    case WidgetType::Dial: {
        auto* dial = new WidgetDial(manager, this);
        connect(manager, &WidgetManager::updateSensorsRequest, dial, &WidgetDial::sensorsUpdated);
        connect(manager, &WidgetManager::valueAddedRequest, dial, &WidgetDial::dataAdded);
        connect(
            manager, &WidgetManager::mouseOverTimestampRequest, dial, &WidgetDial::mouseOverTimestampMoved);
        window = dial;
        break;
    }
    case WidgetType::Maps: {
        // The map starts at the centre and zoom kept in the settings.
        const AppConfig& config = AppConfig::instance();
        auto* map = new WidgetMaps(config.mapCenter, config.mapZoom, manager, this);
        connect(manager, &WidgetManager::addSensorRequest, map, &WidgetMaps::addData);
        connect(manager, &WidgetManager::updateSensorsRequest, map, &WidgetMaps::sensorsUpdated);
        connect(manager, &WidgetManager::mouseOverTimestampRequest, map, &WidgetMaps::externalTimestampMoved);
        connect(manager, &WidgetManager::logFileLoadedRequest, map, &WidgetMaps::logFileLoaded);
        connect(map, &WidgetMaps::exportGPSRequest, manager, &WidgetManager::GPSExport);
        window = map;
        break;
    }
    case WidgetType::MorlinkDevices: {
        auto* explorer = new WidgetDeviceTree(this);
        connect(manager, &WidgetManager::deviceAddedRequest, explorer, &WidgetDeviceTree::updateItems);
        connect(explorer, &WidgetDeviceTree::sensorsReset, manager, &WidgetManager::sensorsReset);
        connect(explorer, &WidgetDeviceTree::deviceActivated, manager, &WidgetManager::deviceActivated);
        // Fills the tree at once, since it may be opened after the devices were reported and would
        // otherwise stay empty until the next report. The list is a local copy, so the pointer
        // handed over is good for this call alone.
        const Vector<Device> devices = AppConfig::instance().serial->devices();
        explorer->updateItems(&devices);
        window = explorer;
        break;
    }
    }
    if (window) {
        splitter->addWidget(window);
        manager->registerWidget(window);
        // paintEvent compares the hub's active widget with the cell's content, so a new window's
        // cell takes the focus look.
        manager->setActiveWidget(window);
        titleLabel->setText(widgetTypeTitle(type));
    }
    if (previous) {
        // Detaching takes the old content out of the splitter at once, while the deletion waits
        // for the event loop, in case one of its own handlers is still running.
        previous->setParent(nullptr);
        previous->deleteLater();
    }
    return window;
}

void WidgetContainer::addContent(QWidget* content)
{
    if (!content)
        return;
    // A cell that moves between splitters must learn its new parent, or level() and removePressed
    // would go on using the old one.
    if (auto* cell = qobject_cast<WidgetContainer*>(content))
        cell->parentContainer = this;
    // Adding a widget that sits in another splitter also takes it out of there. The loop in
    // removeChild relies on this to come to its end.
    splitter->addWidget(content);
    update();
}

void WidgetContainer::setHeaderShown(bool shown)
{
    menuButton->setVisible(shown);
    titleLabel->setVisible(shown);
    if (shown) {
        headerLayout->setContentsMargins(5, 5, 5, 5);
        // Back to the style's own margins.
        mainLayout->setContentsMargins(-1, -1, -1, -1);
    } else {
        headerLayout->setContentsMargins(0, 0, 0, 0);
        // Without margins of its own, a cell that merely groups others adds no border, so deep
        // nesting does not eat up space.
        mainLayout->setContentsMargins(0, 0, 0, 0);
    }
}

// Content given here leaves this cell's splitter while the new cell is constructed, so the new
// cell then takes its place.
WidgetContainer* WidgetContainer::appendNestedCell(QWidget* content)
{
    // The parent given here sets the new cell's parentContainer. addWidget then makes the splitter
    // its Qt parent, which is why the cell link is kept in a field of its own and not read from
    // parentWidget().
    auto* cell = new WidgetContainer(manager, this, content);
    setHeaderShown(false);
    splitter->addWidget(cell);
    return cell;
}

// The window type travels in the data of the menu action that fired. Outside a slot called by an
// action the result is -1, which callers take as "no type chosen".
int WidgetContainer::senderType() const
{
    const auto* action = qobject_cast<const QAction*>(sender());
    return action ? action->data().toInt() : -1;
}

void WidgetContainer::split(Qt::Orientation orientation)
{
    // The new cells lie one level below this one, so a cell already at MaxDepth cannot be split.
    if (level() >= MaxDepth)
        return;
    if (splitter->count() == 1) {
        splitter->setOrientation(orientation);
        // The title has to be carried over by hand, since a cell constructed around existing
        // content sets none. For example, a cell with a graph becomes two nested cells, the first
        // with the graph and its title, the second with the chosen type.
        const QString text = titleLabel->text();
        appendNestedCell(splitter->widget(0))->titleLabel->setText(text);
    }
    WidgetContainer* second = appendNestedCell(nullptr);
    const int type = senderType();
    if (type >= 0)
        second->createWindow(type);
}

void WidgetContainer::addHorizontalPressed()
{
    split(Qt::Horizontal);
}

void WidgetContainer::addVerticalPressed()
{
    split(Qt::Vertical);
}

void WidgetContainer::removePressed()
{
    // A split cell cannot be removed as a whole, and a cell without a parent stays, so that its
    // window keeps at least one cell.
    if (splitter->count() != 1 || !parentContainer)
        return;
    // The parent must still hold this cell here, because removeChild looks it up among the
    // splitter's widgets. The deletion is deferred since the cell's own menu, opened in
    // buttonPressed, is still on the call stack.
    parentContainer->removeChild(this);
    setParent(nullptr);
    deleteLater();
}

// Dissolves the split by moving the sibling's content into this cell. The child itself stays in
// the splitter: the caller must take it out, as removePressed does by clearing its parent and
// undockWindow by making it a central widget.
void WidgetContainer::removeChild(WidgetContainer* child)
{
    if (splitter->count() != 2) {
        qDebug("Unable to remove window");
        return;
    }
    auto* first = qobject_cast<WidgetContainer*>(splitter->widget(0));
    auto* second = qobject_cast<WidgetContainer*>(splitter->widget(1));
    if (!first || !second || (child != first && child != second))
        return;
    WidgetContainer* other = child == first ? second : first;

    int moved = 0;
    // Each addContent takes widget 0 out of the sibling's splitter, so the next one becomes widget
    // 0 until none is left.
    while (QWidget* content = other->splitter->widget(0)) {
        addContent(content);
        ++moved;
    }
    splitter->setOrientation(other->splitter->orientation());
    // One moved widget is a plain window, so this cell gets its header back with the sibling's
    // title. Were the sibling split vertically into P and Q, two cells would move, this cell would
    // become vertical too and its header would stay hidden.
    if (moved == 1) {
        setHeaderShown(true);
        titleLabel->setText(other->titleLabel->text());
    }
    other->setParent(nullptr);
    other->deleteLater();
}

// The frame is owned by mainWindow and comes back hidden and without content; the caller sets the
// central widget and shows it.
QMainWindow* WidgetContainer::newDataWindow(QWidget* mainWindow)
{
    // The hints in full, since a tool window alone would get no maximize
    // button. No minimize button: window managers minimize a window's tool
    // windows together with it.
    auto* frame = new QMainWindow(mainWindow,
        Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint);
    frame->setObjectName(QLatin1String(DataWindowName));
    frame->setWindowTitle(tr("Voltrim: Data Window"));
    return frame;
}

void WidgetContainer::undockWindow()
{
    if (splitter->count() != 1 || !parentContainer)
        return;
    // The enclosing window and the cell's size are read while the cell is still docked. Once it is
    // the central widget, window() would return the frame itself.
    QMainWindow* frame = newDataWindow(window());
    frame->resize(size());

    WidgetContainer* oldParent = parentContainer;
    oldParent->removeChild(this);
    // The cell is now the root of its own tree: it can be split down to the full depth again, but
    // neither removed nor undocked.
    parentContainer = nullptr;
    frame->setCentralWidget(this);
    WindowPlacement::showFloating(frame);
    oldParent->update();
}

void WidgetContainer::setWidgetType()
{
    const int type = senderType();
    if (type >= 0)
        createWindow(type);
}

void WidgetContainer::copyProperties()
{
    QByteArray bytes;
    JsonByteArrayWriter sink(bytes);
    Json json;
    json.beginWrite(sink);
    saveJson(json, false);
    // A failed write leaves the hub's clipboard as it was.
    if (json.endWrite() != JsonError::Ok)
        return;
    qCDebug(lcCells).noquote() << bytes;
    manager->setClipboard(bytes);
}

void WidgetContainer::pasteProperties()
{
    Json json;
    JsonByteArrayReader reader(manager->clipboard());
    if (json.parse(reader) != JsonError::Ok)
        return;
    // Text that does not parse, or whose root is not an object, changes nothing in the cell.
    if (const JsonObject* object = json.root().asObject())
        loadJson(object);
}

// The empty handler leaves the press accepted, so it stops here, whereas QWidget's own handler
// would pass it on to the parent widget.
void WidgetContainer::mousePressEvent(QMouseEvent* event) { }

void WidgetContainer::buttonPressed()
{
    // Built anew for each press, so the enabled states match the cell's present depth, parent and
    // clipboard. The pointer frees the menu once it has closed.
    std::unique_ptr<QMenu> menu(createMenu());
    UserPrompt::execMenu(menu.get(), mapToGlobal(menuButton->pos() + QPoint(0, menuButton->height())));
}

// The caller owns the returned menu.
QMenu* WidgetContainer::createMenu()
{
    auto* menu = new QMenu;
    // Adds a submenu with one entry per window type. The type goes into the action's data, from
    // where senderType reads it when the slot runs.
    const auto addKinds = [this, menu](const QString& text, void (WidgetContainer::*slot)(), bool enabled) {
        QMenu* kinds = menu->addMenu(text);
        kinds->setEnabled(enabled);
        for (int type = 0; type < WidgetTypeCount; ++type) {
            QAction* action = kinds->addAction(widgetTypeIcon(type), widgetTypeTitle(type), this, slot);
            action->setData(type);
        }
    };
    // The same limit that split checks, shown here as disabled entries.
    const bool canSplit = level() < MaxDepth;
    addKinds(tr("Set window type"), &WidgetContainer::setWidgetType, true);
    addKinds(tr("Add window horizontally"), &WidgetContainer::addHorizontalPressed, canSplit);
    addKinds(tr("Add window vertically"), &WidgetContainer::addVerticalPressed, canSplit);

    QAction* undock = menu->addAction(tr("Undock window"), this, &WidgetContainer::undockWindow);
    // A cell without a parent can be neither undocked nor removed, in line with the checks in
    // those slots.
    undock->setEnabled(parentContainer != nullptr);
    menu->addSeparator();
    menu->addAction(QIcon(QStringLiteral(":/Icons/Program/Resources/copy16x16.png")),
        tr("Copy window properties"), this, &WidgetContainer::copyProperties);
    QAction* paste = menu->addAction(QIcon(QStringLiteral(":/Icons/Program/Resources/edit_paste16x16.png")),
        tr("Paste window properties"), this, &WidgetContainer::pasteProperties);
    paste->setEnabled(manager->hasClipboard());
    menu->addSeparator();
    QAction* remove = menu->addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Remove window"),
        this, &WidgetContainer::removePressed);
    remove->setEnabled(parentContainer != nullptr);
    return menu;
}

void WidgetContainer::paintEvent(QPaintEvent* event)
{
    // Nested cells fill a split cell and paint themselves.
    if (splitter->count() > 1)
        return;
    // The style sheet draws the cell of the active window with its focus look.
    QStyleOption option(1, QStyleOption::SO_Default);
    option.initFrom(this);
    if (manager->activeWidget() == splitter->widget(0))
        option.state = QStyle::State_HasFocus;
    QPainter painter(this);
    // Qt does not draw a style sheet's background and border for a plain QWidget subclass unless
    // its paintEvent asks for it like this.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// Counts nested containers, the given one included: one that holds just windows gives 1, one with
// a container inside gives 2. Of several branches the deepest counts.
int WidgetContainer::containerDepth(const JsonObject* object)
{
    int deepest = 0;
    const JsonArray* items = jsonGetArray("Items", object);
    for (int i = 0; const JsonObject* item = jsonObjectAt(i, items); ++i) {
        if (jsonTextIs(jsonGetString("Type", item), "Container"))
            deepest = qMax(deepest, containerDepth(item));
    }
    return 1 + deepest;
}

void WidgetContainer::saveJson(Json& json, bool isExport)
{
    json.beginObject();
    writeJsonStringMember(json, "Type", "Container");
    writeJsonIntMember(json, "Vertical", splitter->orientation() == Qt::Vertical ? 1 : 0);

    json.writeKey("Items");
    json.beginArray();
    for (int i = 0; i < splitter->count(); ++i) {
        // Widgets that cannot be serialized, such as the placeholder label, are passed over, so an
        // empty cell is written with an empty "Items" list.
        if (auto* child = dynamic_cast<SerializableWidget*>(splitter->widget(i)))
            child->saveJson(json, isExport);
    }
    json.endArray();
    json.endMember();

    json.writeKey("Sizes");
    json.beginArray();
    // One size per widget in the splitter, in pixels along its orientation.
    for (const int size : splitter->sizes())
        json.writeInt(size);
    json.endArray();
    json.endMember();
    json.endObject();
}

ErrorCode WidgetContainer::loadJson(const JsonObject* object)
{
    // The document's outermost container is this cell itself, hence the minus 1: two levels loaded
    // into a cell at level 3 reach level 4. Checked before anything is removed, so a layout
    // refused for its depth leaves the cell as it was.
    if (containerDepth(object) + level() - 1 > MaxDepth) {
        qCWarning(lcCells, "Layout nested deeper than %d cells refused", MaxDepth);
        return Error::BadContent;
    }
    // Clearing the parent takes the widget out of the splitter at once, which is what ends this
    // loop; deleteLater alone would not.
    while (QWidget* content = splitter->widget(0)) {
        content->setParent(nullptr);
        content->deleteLater();
    }
    if (!jsonTextIs(jsonGetString("Type", object), "Container"))
        return Error::BadContent;

    // Without "Vertical" the splitter keeps the orientation it has.
    if (const qint32* vertical = jsonGetInt("Vertical", object))
        splitter->setOrientation(*vertical == 0 ? Qt::Horizontal : Qt::Vertical);

    const JsonArray* items = jsonGetArray("Items", object);
    for (int i = 0; const JsonObject* item = jsonObjectAt(i, items); ++i) {
        const CString* type = jsonGetString("Type", item);
        // An item without a type, or of a kind this program does not know, is skipped, and the
        // rest of the layout still loads.
        if (!type)
            continue;
        if (jsonTextIs(type, "Container")) {
            // The nested cell checks the depth again but passes: it lies one level deeper, and its
            // part of the document is at least one level shallower.
            appendNestedCell(nullptr)->loadJson(item);
            continue;
        }
        const int kind = widgetTypeFromKey(type->text());
        if (kind < 0)
            continue;
        // createWindow replaces the splitter's first widget, so of several plain windows listed in
        // one cell the last remains. Its settings are read after it has been connected and
        // registered.
        if (auto* window = dynamic_cast<SerializableWidget*>(createWindow(kind)))
            window->loadJson(item);
    }

    // Sizes come after the items because setSizes acts on widgets already in the splitter. Qt
    // spreads them over the space there is, so 300 and 100 in a splitter 800 wide give about 600
    // and 200, minimum sizes permitting.
    const JsonArray* sizes = jsonGetArray("Sizes", object);
    QList<int> list;
    for (int i = 0; const qint32* size = jsonIntAt(i, sizes); ++i)
        list.append(*size);
    if (sizes)
        splitter->setSizes(list);
    return Error::Ok;
}
