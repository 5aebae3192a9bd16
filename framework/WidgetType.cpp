/*
 * Translates between the number of a window kind and its key, title and icon through one constant
 * table. A lookup by number is checked by inRange() before it indexes the table, while the lookup
 * by key walks the rows and returns the position of the match.
 */
#include "framework/WidgetType.h"

#include <QCoreApplication>

namespace {

struct WidgetTypeInfo
{
    const char* key;
    const char* title;
    const char* icon;
};

// A row is found by position alone, so the order must follow the values of WidgetType: kinds[3] is
// Sensors. Missing rows would be filled with null pointers. The titles are only marked for
// translation here.
const WidgetTypeInfo kinds[WidgetTypeCount] = {
    { "Models", QT_TRANSLATE_NOOP("WidgetContainer", "Model selection"),
        ":/Icons/Program/Resources/modelselect.png" },
    { "Graph", QT_TRANSLATE_NOOP("WidgetContainer", "Chart"), ":/Icons/Program/Resources/chart16x16.png" },
    { "Maps", QT_TRANSLATE_NOOP("WidgetContainer", "GPS map"), ":/Icons/Program/Resources/globe16x16.png" },
    { "Sensors", QT_TRANSLATE_NOOP("WidgetContainer", "Available telemetry"),
        ":/Icons/Program/Resources/mor.png" },
    { "MorlinkDevices", QT_TRANSLATE_NOOP("WidgetContainer", "Device Explorer"),
        ":/Icons/Program/Resources/dev_explorer.png" },
    { "RSS", QT_TRANSLATE_NOOP("WidgetContainer", "ZARN RSS reader"),
        ":/Icons/Program/Resources/rss16x16.png" },
    { "Values", QT_TRANSLATE_NOOP("WidgetContainer", "Actual values"),
        ":/Icons/Program/Resources/values16x16.png" },
    { "DataTable", QT_TRANSLATE_NOOP("WidgetContainer", "Data table"),
        ":/Icons/Program/Resources/table16x16.png" },
    { "Dial", QT_TRANSLATE_NOOP("WidgetContainer", "Dial"), ":/Icons/Program/Resources/dial.png" },
};

bool inRange(int type)
{
    return type >= 0 && type < WidgetTypeCount;
}

} // namespace

const char* widgetTypeKey(int type)
{
    return inRange(type) ? kinds[type].key : nullptr;
}

int widgetTypeFromKey(const char* key)
{
    // A null key ends the loop before the first comparison and gives -1; "dial" matches the last
    // row and gives 8.
    for (int type = 0; key && type < WidgetTypeCount; ++type) {
        if (qstricmp(key, kinds[type].key) == 0)
            return type;
    }
    return -1;
}

QString widgetTypeTitle(int type)
{
    // Translated at each call, so the result follows the translators installed at that time. The
    // context must equal the one in the table.
    return inRange(type) ? QCoreApplication::translate("WidgetContainer", kinds[type].title) : QString();
}

QIcon widgetTypeIcon(int type)
{
    return inRange(type) ? QIcon(QString::fromLatin1(kinds[type].icon)) : QIcon();
}
