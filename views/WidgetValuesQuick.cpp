/*
 * Keeps the chosen parameters twice: as pairs, which are saved with the layout, and as resolved
 * parameters in the model that the QML view draws. Adding, removing and swapping change both,
 * while sensorsUpdated rebuilds the model's side from the pairs. Values reach the cards on two
 * paths: a 300 ms timer refreshes them in latest mode, and cursor moves set a time in the model
 * otherwise. A pair may have no card while the log lacks its parameter.
 */
#include "views/WidgetValuesQuick.h"

#include "core/Json.h"
#include "framework/JsonTree.h"
#include "framework/PlainText.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"
#include "views/SensorModel.h"
#include "views/SensorPairs.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QQmlContext>
#include <QStyle>
#include <QTimer>

WidgetValuesQuick::WidgetValuesQuick(WidgetManager* owner, QWidget* parent)
    : QuickViewWidget(owner, parent)
{
    refreshTimer = new QTimer(this);
    connect(refreshTimer, &QTimer::timeout, this, &WidgetValuesQuick::timeout);
    refreshTimer->start(300);

    TelemetryData* data = owner ? owner->telemetryData() : nullptr;
    model = new SensorModel(data ? &data->package() : nullptr, this);
    connect(model, &SensorModel::sensorsSwapped, this, &WidgetValuesQuick::swapPairs);
    // The view's bindings look up dataModel while loading, so the model has to be set before
    // loadView().
    rootContext()->setContextProperty(QStringLiteral("dataModel"), model);
    loadView(QStringLiteral("qrc:///Qml/Qml/Values.qml"));
}

void WidgetValuesQuick::connectRoot(QObject* item)
{
    // Signals declared in QML have no C++ member to point to, so these connections go by text and
    // are checked only at run time; the signatures must match the QML ones exactly.
    connect(item, SIGNAL(sensorDropped(int, int)), this, SLOT(sensorDropped(int, int)));
    connect(item, SIGNAL(popupMenu(int)), this, SLOT(popupMenu(int)));
}

// ---- cards ----

void WidgetValuesQuick::sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable)
{
    model->setSensors(resolveSensorPairs(pairs, sensorsAvailable));
    refreshTimer->start();
}

void WidgetValuesQuick::addSensor(const TelemetryVar* var)
{
    // Removing first turns a repeated add into a move: with A, B, C, adding A gives B, C, A in
    // both lists.
    model->removeSensor(var);
    model->addSensor(var);
    const TelemetrySimplePair pair = sensorPairOf(var);
    pairs.removeAll(pair);
    pairs.append(pair);
}

void WidgetValuesQuick::addData(const TelemetryVar* sensorValue)
{
    // The hub sends every added parameter to all windows; only the active one takes it.
    if (!sensorValue || !owner || owner->activeWidget() != this)
        return;
    addSensor(sensorValue);
}

void WidgetValuesQuick::sensorDropped(int id, int paramid)
{
    TelemetryData* data = owner ? owner->telemetryData() : nullptr;
    if (data) {
        // QML passes signed ints; the cast restores large ids, so -2147483647 becomes 0x80000001
        // again.
        if (const TelemetryVar* var
            = data->package().findVar(TelemetrySimplePair(uint32_t(id), uint32_t(paramid))))
            addSensor(var);
    }
    // The window becomes active even if the dropped parameter was not found.
    if (owner)
        owner->setActiveWidget(this);
}

void WidgetValuesQuick::removeSensor(const TelemetryVar* sensor)
{
    if (!sensor)
        return;
    pairs.removeAll(sensorPairOf(sensor));
    model->removeSensor(sensor);
}

void WidgetValuesQuick::removeSensor()
{
    // The slot has no arguments, so the row travels in the action's data. Called other than by a
    // signal, sender() is null and nothing is removed.
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action)
        return;
    const int index = action->data().toInt();
    // "Remove all" carries -1 and also drops pairs without a card, which cannot be removed singly.
    if (index < 0) {
        model->clear();
        pairs.clear();
    } else {
        removeSensor(model->sensorAt(index));
    }
}

void WidgetValuesQuick::swapPairs(const TelemetryVar* s1, const TelemetryVar* s2)
{
    // Looked up by pair, since rows and pair positions can differ: with A, X, B and no card for X,
    // swapping rows 0 and 1 must give B, X, A.
    const int first = pairs.indexOf(sensorPairOf(s1));
    const int second = pairs.indexOf(sensorPairOf(s2));
    if (first >= 0 && second >= 0)
        pairs.swapItemsAt(first, second);
}

// ---- modes ----

void WidgetValuesQuick::setDisplayLatest(bool latest)
{
    displayLatestValues = latest;
    model->setDisplayLatest(latest);
}

void WidgetValuesQuick::mouseOverTimestampMoved(long timestamp, bool overriden)
{
    // A fixed cursor (a click, the playback) shows its values even in latest
    // mode; its end (-1) brings the live values back.
    if (!displayLatestValues || overriden)
        model->setCursorTime(timestamp, false);
    // In latest mode a plain move to 5000 changes nothing, a fixed one sets 5000, and -1 ends here
    // with the live flag set.
    if (timestamp < 0 && displayLatestValues)
        model->setCursorTime(-1, true);
    // Starts the 300 ms anew, so cursor moves in quick succession put off the periodic refresh.
    refreshTimer->start();
}

void WidgetValuesQuick::timeout()
{
    if (displayLatestValues)
        model->refreshValues();
}

// ---- menu ----

QMenu* WidgetValuesQuick::createMenu(int index)
{
    auto* menu = new QMenu;
    addModeActions(menu, displayLatestValues);

    const QIcon stopIcon = style()->standardIcon(QStyle::SP_BrowserStop);
    if (index >= 0) {
        const QString label = model->data(model->index(index), SensorModel::LabelRole).toString();
        QAction* remove = menu->addAction(stopIcon, tr("Remove \"%1\"").arg(menuText(label)));
        remove->setData(index);
        // Selects the slot without arguments; the other overload takes a parameter.
        connect(remove, &QAction::triggered, this, QOverload<>::of(&WidgetValuesQuick::removeSensor));
    }
    QAction* removeAll = menu->addAction(stopIcon, tr("Remove all"));
    removeAll->setData(-1);
    connect(removeAll, &QAction::triggered, this, QOverload<>::of(&WidgetValuesQuick::removeSensor));
    return menu;
}

void WidgetValuesQuick::popupMenu(int index)
{
    QMenu* menu = createMenu(index);
    UserPrompt::execMenu(menu, QCursor::pos());
    delete menu;
}

// ---- layout ----

void WidgetValuesQuick::saveJson(Json& json, bool isExport)
{
    json.beginObject();
    writeJsonStringMember(json, "Type", "Values");
    writeJsonIntMember(json, "DisplayLatest", displayLatestValues ? 1 : 0);
    // An exported layout carries the mode but not the chosen parameters.
    if (!isExport)
        writeSensorPairs(json, "Sensors", pairs);
    json.endObject();
}

ErrorCode WidgetValuesQuick::loadJson(const JsonObject* object)
{
    // Without the key the current mode stays.
    if (const qint32* latest = jsonGetInt("DisplayLatest", object)) {
        displayLatestValues = *latest != 0;
        model->setDisplayLatest(displayLatestValues);
    }
    // Appends to pairs already there, and must precede sensorsUpdated(), which resolves this list
    // into cards.
    pairs.append(readSensorPairs(object, "Sensors"));
    TelemetryData* data = owner ? owner->telemetryData() : nullptr;
    sensorsUpdated(data ? &data->package().sensors() : nullptr);
    return Error::Ok;
}
