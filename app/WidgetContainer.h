#pragma once

#include "framework/SerializableWidget.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QMainWindow;
class QMenu;
class QMouseEvent;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class WidgetManager;

// One layout cell of the data area. A leaf cell holds one data window (or a
// blank label while empty) under a header with its title and a "Menu" button;
// a parent cell holds two or more nested cells side by side or one above the
// other and shows no header. The cell creates the data windows, wires them to
// the hub, and offers the cell menu: change the kind, split, undock, copy and
// paste window properties, remove.
class WidgetContainer : public QWidget, public SerializableWidget
{
    Q_OBJECT

public:
    // Deepest nesting of cells, counting the root cell as 1. Layout documents
    // that nest deeper are refused, and the cell menu does not split or paste
    // beyond it.
    static constexpr int MaxDepth = 16;

    // A root cell (parent not a cell) without content shows the news window;
    // a nested cell without content shows a blank label.
    WidgetContainer(WidgetManager* manager, QWidget* parent = nullptr, QWidget* content = nullptr);
    // A cell holding a new window of the given kind.
    WidgetContainer(WidgetManager* manager, int type, QWidget* parent);

    // Creates, wires, registers and activates the window of that kind in
    // place of the content; null (and an empty cell) for a kind outside 0-8.
    QWidget* createWindow(int type);
    void addContent(QWidget* content);
    // Dissolves this parent cell around the child: the other of two nested
    // cells gives its content to this cell. The caller removes the child.
    void removeChild(WidgetContainer* child);

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

    QSplitter* contentSplitter() const { return splitter; }
    WidgetContainer* parentCell() const { return parentContainer; }
    QString title() const;
    // The nesting level: 1 for a root cell.
    int level() const;
    // Levels of cells in a container object: 1 for a cell without nested cells.
    static int containerDepth(const JsonObject* object);
    // An empty floating data window of the main window, not shown yet. It is
    // a tool window of the main window, which window managers keep above it:
    // a click on the main window would otherwise bury the floating windows
    // beneath it, and a sensor dragged onto one would land on the window
    // under it instead.
    static QMainWindow* newDataWindow(QWidget* mainWindow);
    // The object name of those windows, by which a layout finds them.
    static constexpr char DataWindowName[] = "DataWindow";

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void buttonPressed();
    void addHorizontalPressed();
    void addVerticalPressed();
    void removePressed();
    void undockWindow();
    void setWidgetType();
    void copyProperties();
    void pasteProperties();
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildCell();
    // The cell menu, built anew for each press; owned by the caller.
    QMenu* createMenu();
    void split(Qt::Orientation orientation);
    // A nested cell appended to the splitter, turning this cell into a parent.
    WidgetContainer* appendNestedCell(QWidget* content);
    void setHeaderShown(bool shown);
    // The type carried by the action that sent the signal; -1 for another sender.
    int senderType() const;

    QSplitter* splitter = nullptr;
    QPushButton* menuButton = nullptr;
    QLabel* titleLabel = nullptr;
    QHBoxLayout* headerLayout = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    WidgetContainer* parentContainer = nullptr;
    WidgetManager* manager = nullptr;
};
