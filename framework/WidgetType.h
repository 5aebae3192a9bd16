#pragma once

#include <QIcon>
#include <QString>

// The kinds of data window a layout cell can hold. The number is what menu
// actions carry as data; the key is the "Type" of the window's layout object.
enum class WidgetType : int
{
    Models = 0,
    Graph = 1,
    Maps = 2,
    Sensors = 3,
    MorlinkDevices = 4,
    RSS = 5,
    Values = 6,
    DataTable = 7,
    Dial = 8
};

constexpr int WidgetTypeCount = 9;

// Null for a number outside 0-8.
const char* widgetTypeKey(int type);
// The kind whose key equals the text apart from letter case; -1 when none.
int widgetTypeFromKey(const char* key);
// The title of the cell header and of menu entries, translated in the context
// "WidgetContainer"; empty outside 0-8.
QString widgetTypeTitle(int type);
// The menu icon; an empty icon for a number that names no kind.
QIcon widgetTypeIcon(int type);
