/*
 * Shows a single parameter of the open log by pushing values into the root item of a QML view. A
 * drop, a loaded layout, edited properties or a new sensor list lead to sensorsUpdated, which
 * finds the parameter by its two numbers and has dataAdded push label, range and value. With
 * displayLatest the needle follows the last sample; otherwise it takes the times that reach
 * mouseOverTimestampMoved. The pushing methods return early while root is null.
 */
#include "views/WidgetDial.h"

#include "core/Json.h"
#include "framework/JsonTree.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"
#include "views/SensorPairs.h"
#include "views/WidgetDialProperties.h"

#include <QAction>
#include <QCursor>
#include <QLoggingCategory>
#include <QMenu>
#include <QStyle>

Q_LOGGING_CATEGORY(lcDial, "voltrim.dial")

WidgetDial::WidgetDial(WidgetManager* owner, QWidget* parent)
    : QuickViewWidget(owner, parent)
{
    loadView(QStringLiteral("qrc:///Qml/Qml/Dial.qml"));
}

const QVector<TelemetrySensor>* WidgetDial::openSensors() const
{
    TelemetryData* data = owner ? owner->telemetryData() : nullptr;
    return data ? &data->package().sensors() : nullptr;
}

void WidgetDial::connectRoot(QObject* item)
{
    // The root item comes from QML, so its signals have no C++ member to point at and are
    // connected by signature text. A mismatch in the argument list shows up at run time, not when
    // compiling.
    connect(item, SIGNAL(sensorDropped(int, int)), this, SLOT(sensorDropped(int, int)));
    connect(item, SIGNAL(popupMenu()), this, SLOT(popupMenu()));
}

void WidgetDial::setSensorLoaded(bool loaded, bool clearFirstLoad)
{
    if (!root)
        return;
    root->setProperty("sensorLoaded", loaded);
    if (clearFirstLoad)
        root->setProperty("firstLoad", false);
}

// ---- values ----

void WidgetDial::dataAdded(const QVector<TelemetrySensor>*)
{
    if (!root)
        return;
    if (var && !var->values().isEmpty()) {
        root->setProperty("name", var->displayLabel());
        root->setProperty("unit", var->displayUnit());
        root->setProperty("min", properties.autoRange ? var->minValue() : properties.min);
        root->setProperty("max", properties.autoRange ? var->maxValue() : properties.max);
        root->setProperty("autoRange", properties.autoRange);
        // With displayLatest off the needle keeps the value of the last mouse time.
        if (properties.displayLatest)
            root->setProperty("value", var->convertValue(var->values().constLast()));
        return;
    }
    // Without samples an automatic dial falls to zero, while a manual one keeps its scale and
    // rests the needle in the middle: a range of 0 to 10 gives 5.
    if (properties.autoRange) {
        root->setProperty("min", 0.0);
        root->setProperty("max", 0.0);
        root->setProperty("value", 0.0);
    } else {
        root->setProperty("min", properties.min);
        root->setProperty("max", properties.max);
        root->setProperty("value", (properties.min + properties.max) / 2);
    }
    root->setProperty("autoRange", properties.autoRange);
}

void WidgetDial::sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable)
{
    // The pointer is looked up anew whenever the sensors change. If the log lacks the parameter,
    // the two numbers stay and can match in a later log.
    var = findSensorVar(sensorsAvailable, TelemetrySimplePair(uint32_t(sensorId), uint32_t(param)));
    dataAdded(sensorsAvailable);
}

void WidgetDial::setProperties(DialProperties properties)
{
    this->properties = properties;
    sensorsUpdated(openSensors());
}

void WidgetDial::mouseOverTimestampMoved(long timestamp, bool overriden)
{
    if (!var || (properties.displayLatest && !overriden) || !root)
        return;
    // A negative time, such as the -1 WidgetGraph emits when the mouse leaves its plot, leaves the
    // needle where it is.
    const int index = var->indexAtTime(timestamp);
    if (index < 0 || timestamp < 0)
        return;
    root->setProperty("value", var->convertValue(var->values().at(index)));
}

// ---- user actions ----

void WidgetDial::sensorDropped(int id, int param)
{
    qCDebug(lcDial) << "id:" << id;
    sensorId = id;
    this->param = param;
    sensorsUpdated(openSensors());
    // Id and parameter both zero mean no sensor, the state removeSensor leaves behind.
    setSensorLoaded(sensorId != 0 || this->param != 0, false);
}

void WidgetDial::removeSensor()
{
    sensorId = 0;
    param = 0;
    var = nullptr;
    setSensorLoaded(false, false);
}

void WidgetDial::setDisplayLatest(bool latest)
{
    properties.displayLatest = latest;
}

void WidgetDial::propertiesOpen()
{
    // The dialog opens on the range the automatic scale shows.
    if (properties.autoRange && var) {
        // The range goes into the dial's own record, so Cancel hands it back as well. While
        // autoRange is on, dataAdded takes the range from the data and ignores these two.
        properties.min = var->minValue();
        properties.max = var->maxValue();
    }
    WidgetDialProperties dialog(properties, window());
    connect(&dialog, &WidgetDialProperties::propertiesChanged, this, &WidgetDial::setProperties);
    dialog.exec();
}

QMenu* WidgetDial::createMenu()
{
    auto* menu = new QMenu;
    addModeActions(menu, properties.displayLatest);
    connect(menu->addAction(tr("Properties...")), &QAction::triggered, this, &WidgetDial::propertiesOpen);
    connect(menu->addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Remove sensor")),
        &QAction::triggered, this, &WidgetDial::removeSensor);
    return menu;
}

void WidgetDial::popupMenu()
{
    QMenu* menu = createMenu();
    UserPrompt::execMenu(menu, QCursor::pos());
    delete menu;
}

// ---- layout ----

void WidgetDial::saveJson(Json& json, bool isExport)
{
    json.beginObject();
    writeJsonStringMember(json, "Type", "Dial");
    if (!isExport) {
        writeJsonIntMember(json, "Sensor", qint32(sensorId));
        writeJsonIntMember(json, "Param", qint32(param));
        json.writeKey("Props");
        json.beginArray();
        json.writeInt(properties.autoRange ? 1 : 0);
        // Limits are stored as whole hundredths: 12.5 is written as 1250 and loadJson divides it
        // by 100 again.
        json.writeInt(truncatedJsonInt(properties.min * 100));
        json.writeInt(truncatedJsonInt(properties.max * 100));
        json.writeInt(properties.displayLatest ? 1 : 0);
        json.endArray();
        json.endMember();
    }
    json.endObject();
}

ErrorCode WidgetDial::loadJson(const JsonObject* object)
{
    const qint32* id = jsonGetInt("Sensor", object);
    const qint32* parameter = jsonGetInt("Param", object);
    // A layout saved with isExport has neither number; the dial then stays as it was.
    if (!id || !parameter)
        return Error::Ok;
    sensorId = *id;
    param = *parameter;
    if (const JsonArray* props = jsonGetArray("Props", object)) {
        if (const qint32* value = jsonIntAt(0, props))
            properties.autoRange = *value != 0;
        if (const qint32* value = jsonIntAt(1, props))
            properties.min = *value / 100.0;
        if (const qint32* value = jsonIntAt(2, props))
            properties.max = *value / 100.0;
        if (const qint32* value = jsonIntAt(3, props))
            properties.displayLatest = *value != 0;
    }
    // Runs after the properties are read, so that the first push already uses the loaded range.
    sensorsUpdated(openSensors());
    if (sensorId != 0 || param != 0)
        setSensorLoaded(true, true);
    return Error::Ok;
}
