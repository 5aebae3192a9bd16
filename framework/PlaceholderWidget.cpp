/*
 * Carries a layout object through load and save. loadJson keeps a deep copy, and saveJson replays
 * its members behind a freshly written Type; an export also drops the members that dataBoundKeys
 * lists for the widget's type.
 */
#include "framework/PlaceholderWidget.h"

#include "framework/JsonTree.h"
#include "framework/WidgetType.h"

namespace {

// The members each kind writes only when not exporting, null-terminated.
const char* const graphKeys[] = { "TimeWindow", "TimeFrom", "Sensors", nullptr };
const char* const mapKeys[] = { "Sensor-Lat", "Sensor-Lon", "Sensor-Valid", "Sensor-Alti", "Sensor-Azim",
    "RestrictRoute", "RestrictedTime", "CustomLineColor", "Colors", nullptr };

const char* const* dataBoundKeys(int type)
{
    switch (WidgetType(type)) {
    case WidgetType::Graph:
        return graphKeys;
    case WidgetType::Maps:
        return mapKeys;
    default:
        return nullptr;
    }
}

} // namespace

PlaceholderWidget::PlaceholderWidget(int type, QWidget* parent)
    : QLabel(widgetTypeTitle(type), parent)
    , type(type)
{
    setAlignment(Qt::AlignCenter);
}

ErrorCode PlaceholderWidget::loadJson(const JsonObject* object)
{
    // Cleared even for a null object, so that nothing of an earlier load is saved again.
    stored.clear();
    if (object)
        copyJsonObject(*object, stored);
    return Error::Ok;
}

bool PlaceholderWidget::isDataBound(const char* key) const
{
    // Kinds without a list give null and skip the loop; the others stop at the null terminator.
    for (const char* const* keys = dataBoundKeys(type); keys && *keys; ++keys) {
        if (qstricmp(key, *keys) == 0)
            return true;
    }
    return false;
}

void PlaceholderWidget::saveJson(Json& json, bool isExport)
{
    json.beginObject();
    writeJsonStringMember(json, "Type", widgetTypeKey(type));
    if (const JsonObject* object = stored.asObject()) {
        for (int i = 0; i < object->count(); ++i) {
            const JsonMember* member = object->at(i);
            // The stored Type is skipped in any letter case, because the widget's own was written
            // above and the key would appear twice.
            if (qstricmp(member->key.text(), "Type") == 0 || (isExport && isDataBound(member->key.text())))
                continue;
            json.writeKey(member->key.text());
            writeJsonValue(json, member->value);
            json.endMember();
        }
    }
    json.endObject();
}
