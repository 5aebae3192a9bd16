/*
 * Edits a map window's settings through a working copy and reports each change at once, so the
 * listener can follow while the dialog is still open. The caller loads the settings with
 * setProperties, which also keeps them as the state to return to; after that the handlers of the
 * widgets write into the copy and emit the whole of it. A shared flag silences the handlers while
 * widgets are being filled by code, and signal blockers fold a choice that touches several widgets
 * into one update. Cancelling emits the starting settings again if the copy differs from them.
 */
#include "maps/WidgetMapsProperties.h"

#include "core/Units.h"
#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"
#include "telemetry/TelemetryValue.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Compared with the index that sensorIdRangeIndex returns for a sensor id; setPositionSensor fills
// the valid pair only for devices in this range.
constexpr int gpsDeviceRange = 1;
// Parameter number that is joined with the position sensor's id to form the valid pair.
constexpr uint32_t fixParam = 4;

// An index without a pair, such as the separator or -1 for no selection, yields the default pair,
// which is also what "Not set" carries. Callers therefore need to test for one empty value only.
TelemetrySimplePair pairAt(const QComboBox* combo, int index)
{
    const QVariant data = combo->itemData(index);
    return data.canConvert<TelemetrySimplePair>() ? data.value<TelemetrySimplePair>() : TelemetrySimplePair();
}

// The kind arrives as the plain number of a Kind enumerator, so the cases depend on latitude being
// 0 and longitude 1. Any other number selects plain values, leaving out positions and messages.
bool isWanted(const TelemetryVar& var, int kind)
{
    const int type = var.valueType();
    switch (kind) {
    case 0:
        return type == TelemetryValue::GpsType && var.isLatitude();
    case 1:
        return type == TelemetryValue::GpsType && !var.isLatitude();
    default:
        return type != TelemetryValue::GpsType && type != TelemetryValue::MessageType;
    }
}

} // namespace

WidgetMapsProperties::WidgetMapsProperties(WidgetManager* owner, QWidget* parent)
    : QDialog(parent)
    , owner(owner)
{
    TelemetrySimplePair::metaTypeId();
    // Queued signal connections need the type registered before they can carry a MapProperties
    // argument.
    qRegisterMetaType<MapProperties>("MapProperties");
    setWindowTitle(tr("Map properties"));
    setFocusPolicy(Qt::ClickFocus);

    auto* layout = new QVBoxLayout(this);
    // The dialog keeps to its size hint, so it grows by itself when long sensor names widen the
    // combos, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* position = new QGroupBox(tr("Position sensor"), this);
    auto* positionGrid = new QGridLayout(position);
    latitudeCombo = new QComboBox(position);
    latitudeCombo->setObjectName(QStringLiteral("latitudeCombo"));
    longitudeCombo = new QComboBox(position);
    longitudeCombo->setObjectName(QStringLiteral("longitudeCombo"));
    // The group box this combo ends up in does not exist yet, so it starts as a child of the
    // dialog; adding its row to the group's layout reparents it.
    valueCombo = new QComboBox(this);
    valueCombo->setObjectName(QStringLiteral("valueCombo"));
    for (QComboBox* combo : { latitudeCombo, longitudeCombo, valueCombo }) {
        combo->setMinimumWidth(80);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    positionGrid->addWidget(new QLabel(tr("Latitude"), position), 0, 0);
    positionGrid->addWidget(latitudeCombo, 0, 1);
    positionGrid->setColumnStretch(2, 1);
    positionGrid->addWidget(new QLabel(tr("Longitude"), position), 0, 3);
    positionGrid->addWidget(longitudeCombo, 0, 4);
    restrictCheck = new QCheckBox(tr("Restrict displayed route"), position);
    restrictCheck->setObjectName(QStringLiteral("restrictCheck"));
    positionGrid->addWidget(restrictCheck, 1, 0, 1, 2);
    positionGrid->addWidget(new QLabel(tr("Display only last"), position), 1, 3);
    secondsSpin = new QSpinBox(position);
    secondsSpin->setObjectName(QStringLiteral("secondsSpin"));
    secondsSpin->setSuffix(QStringLiteral("s"));
    secondsSpin->setAlignment(Qt::AlignRight);
    secondsSpin->setRange(0, 999);
    positionGrid->addWidget(secondsSpin, 1, 4);
    layout->addWidget(position);

    auto* lineColor = new QGroupBox(tr("Line color"), this);
    auto* lineLayout = new QVBoxLayout(lineColor);
    auto* valueRow = new QHBoxLayout;
    colorCheck = new QCheckBox(tr("Change line color"), lineColor);
    colorCheck->setObjectName(QStringLiteral("colorCheck"));
    valueRow->addWidget(colorCheck);
    valueRow->addStretch();
    valueRow->addWidget(new QLabel(tr("Sensor"), lineColor));
    valueRow->addWidget(valueCombo);
    lineLayout->addLayout(valueRow);
    auto* colorGrid = new QGridLayout;
    colorGrid->addWidget(new QLabel(tr("Color"), lineColor), 0, 0);
    colorGrid->addWidget(new QLabel(tr("Value"), lineColor), 1, 0);
    const char* const levelNames[] = { "min", "mid", "max" };
    for (int i = 0; i < 3; ++i) {
        const QString name = QLatin1String(levelNames[i]);
        colorButtons[i] = new QPushButton(lineColor);
        colorButtons[i]->setObjectName(name + QStringLiteral("ColorButton"));
        colorButtons[i]->setMinimumHeight(20);
        valueSpins[i] = new QSpinBox(lineColor);
        valueSpins[i]->setObjectName(name + QStringLiteral("ValueSpin"));
        valueSpins[i]->setRange(-1000000, 1000000);
        valueSpins[i]->setAlignment(Qt::AlignRight);
        valueSpins[i]->setMinimumWidth(100);
        // Lets eventFilter see keypad Enter before the spin box and the dialog do.
        valueSpins[i]->installEventFilter(this);
        // Odd columns are stretching gaps and even ones hold the widgets: level 0 uses columns 1
        // and 2, level 1 uses 3 and 4, level 2 uses 5 and 6.
        colorGrid->setColumnStretch(1 + 2 * i, 1);
        colorGrid->addWidget(colorButtons[i], 0, 2 + 2 * i);
        colorGrid->addWidget(valueSpins[i], 1, 2 + 2 * i);
        colorDialogs[i] = new QColorDialog(this);
        colorDialogs[i]->setObjectName(name + QStringLiteral("ColorDialog"));
    }
    lineLayout->addLayout(colorGrid);
    layout->addWidget(lineColor);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &WidgetMapsProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WidgetMapsProperties::reject);
    layout->addWidget(buttons);

    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(latitudeCombo, indexChanged, this, &WidgetMapsProperties::setLatitudeSensor);
    connect(longitudeCombo, indexChanged, this, &WidgetMapsProperties::setLongitudeSensor);
    connect(valueCombo, indexChanged, this, &WidgetMapsProperties::setAltitudeSensor);
    // Ticking the box from code also fires toggled, hence the check of the updating flag here and
    // in the handlers below.
    connect(restrictCheck, &QCheckBox::toggled, this, [this](bool checked) {
        if (updating)
            return;
        secondsSpin->setEnabled(checked);
        edited.route.restrictRoute = checked;
        send();
    });
    connect(secondsSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int seconds) {
        if (updating)
            return;
        // The setting is kept in milliseconds, so 90 in the box is stored as 90000.
        edited.route.restrictedTime = seconds * 1000;
        send();
    });
    connect(colorCheck, &QCheckBox::toggled, this, [this](bool checked) {
        if (updating)
            return;
        // Reads the state of the check box and not the setting, so it may run before the setting
        // is written.
        updateColorButtons();
        edited.route.customLineColor = checked;
        send();
    });
    // Fires for each colour tried in the picker, so the change is sent before the picker is
    // confirmed.
    connect(colorDialogs[Min], &QColorDialog::currentColorChanged, this, &WidgetMapsProperties::setMinColor);
    connect(colorDialogs[Mid], &QColorDialog::currentColorChanged, this, &WidgetMapsProperties::setMidColor);
    connect(colorDialogs[Max], &QColorDialog::currentColorChanged, this, &WidgetMapsProperties::setMaxColor);
    for (int i = 0; i < 3; ++i) {
        const Level level = Level(i);
        // Cancelling a picker puts back the colour saved when it was opened. The level is captured
        // by value because the handler outlives this loop.
        connect(colorDialogs[i], &QColorDialog::rejected, this,
            [this, level] { setColor(level, savedColors[level]); });
    }
    connect(colorButtons[Min], &QPushButton::clicked, this, &WidgetMapsProperties::openMinColorDialog);
    connect(colorButtons[Mid], &QPushButton::clicked, this, &WidgetMapsProperties::openMidColorDialog);
    connect(colorButtons[Max], &QPushButton::clicked, this, &WidgetMapsProperties::openMaxColorDialog);
    // editingFinished is used so that a half-typed number is not checked against its neighbours.
    // It also stays quiet when code calls setValue, so filling the boxes sends nothing.
    connect(valueSpins[Min], &QSpinBox::editingFinished, this, &WidgetMapsProperties::setMinColorValue);
    connect(valueSpins[Mid], &QSpinBox::editingFinished, this, &WidgetMapsProperties::setMidColorValue);
    connect(valueSpins[Max], &QSpinBox::editingFinished, this, &WidgetMapsProperties::setMaxColorValue);
    updateColorButtons();
}

void WidgetMapsProperties::send()
{
    emit propertiesUpdated(edited);
}

// Looks the variable up afresh on each call. The result is null without an owner, without
// telemetry data or when the chosen sensor is not in the package, so callers must check it.
const TelemetryVar* WidgetMapsProperties::valueVar() const
{
    const TelemetryData* data = owner ? owner->telemetryData() : nullptr;
    return data ? data->package().findVar(edited.altitude) : nullptr;
}

// Starts an editing session without emitting anything. The updating flag has to be set before the
// first widget is touched, since clearing a combo or setting a colour already fires the handlers,
// which would overwrite the copy. A sensor absent from the current data shows as "Not set", yet
// its pair stays in the copy until the user chooses another.
void WidgetMapsProperties::setProperties(const MapProperties& properties)
{
    updating = true;
    edited = properties;
    opening = properties;
    fillSensorCombo(latitudeCombo, LatitudeKind, edited.latitude);
    fillSensorCombo(longitudeCombo, LongitudeKind, edited.longitude);
    fillSensorCombo(valueCombo, ValueKind, edited.altitude);

    // Index 0 is "Not set"; restricting the route needs both coordinates.
    restrictCheck->setEnabled(latitudeCombo->currentIndex() != 0 && longitudeCombo->currentIndex() != 0);
    restrictCheck->setChecked(edited.route.restrictRoute);
    secondsSpin->setEnabled(restrictCheck->isEnabled() && restrictCheck->isChecked());
    // Whole seconds only: 1500 ms shows as 1, while the copy keeps 1500 because the handler is
    // silenced.
    secondsSpin->setValue(edited.route.restrictedTime / 1000);

    colorCheck->setEnabled(valueCombo->currentIndex() != 0);
    colorCheck->setChecked(edited.route.customLineColor);
    colorDialogs[Min]->setCurrentColor(edited.route.minColor);
    colorDialogs[Mid]->setCurrentColor(edited.route.midColor);
    colorDialogs[Max]->setCurrentColor(edited.route.maxColor);
    // Without the variable there is no unit to show, and the boxes keep their former numbers.
    if (valueVar()) {
        updateValueSuffix();
        valueSpins[Min]->setValue(edited.route.minValue);
        valueSpins[Mid]->setValue(edited.route.midValue);
        valueSpins[Max]->setValue(edited.route.maxValue);
    }
    updateColorButtons();
    updating = false;
}

// Expects the updating flag to be set, because clearing and refilling moves the current index. The
// first item added to the empty combo becomes current, so "Not set" remains selected if no sensor
// matches.
void WidgetMapsProperties::fillSensorCombo(QComboBox* combo, Kind kind, const TelemetrySimplePair& current)
{
    combo->clear();
    combo->addItem(tr("Not set"), QVariant::fromValue(TelemetrySimplePair()));
    // Takes index 1, so sensor entries begin at 2.
    combo->insertSeparator(1);
    const TelemetryData* data = owner ? owner->telemetryData() : nullptr;
    if (!data)
        return;
    for (const TelemetrySensor& sensor : data->package().sensors()) {
        for (const TelemetryVar& var : sensor.vars()) {
            if (!isWanted(var, kind))
                continue;
            const TelemetrySimplePair pair(sensor.id(), uint32_t(var.param()));
            combo->addItem(
                QStringLiteral("%1: %2").arg(sensor.name(), var.displayLabel()), QVariant::fromValue(pair));
            if (pair == current && current != TelemetrySimplePair())
                combo->setCurrentIndex(combo->count() - 1);
        }
    }
}

void WidgetMapsProperties::setLatitudeSensor(int comboIndex)
{
    setPositionSensor(LatitudeKind, comboIndex);
}

void WidgetMapsProperties::setLongitudeSensor(int comboIndex)
{
    setPositionSensor(LongitudeKind, comboIndex);
}

// Disabling also unticks the box and clears the setting; enabling again does not bring the tick
// back. The caller is expected to send the result.
void WidgetMapsProperties::setRestrictEnabled(bool enabled)
{
    restrictCheck->setEnabled(enabled);
    if (!enabled && restrictCheck->isChecked()) {
        // One choice sends one update: the box's own handler stays out.
        const QSignalBlocker blocker(restrictCheck);
        restrictCheck->setChecked(false);
        edited.route.restrictRoute = false;
    }
    // The box's handler may have been blocked above, so the seconds field is brought into line
    // here.
    secondsSpin->setEnabled(restrictCheck->isEnabled() && restrictCheck->isChecked());
}

// Keeps both coordinates on one device and sends one update per choice. Picking a latitude of
// another device selects the first longitude entry with the same sensor id, which re-enters this
// method for the longitude. That nested run stores its pair but, with this dialog's signals
// blocked, skips the block below and its send reaches nobody. Picking "Not set" resets the other
// combo in the same way, since its first entry carries the same empty id.
void WidgetMapsProperties::setPositionSensor(Kind kind, int comboIndex)
{
    if (updating)
        return;
    const bool latitude = kind == LatitudeKind;
    QComboBox* combo = latitude ? latitudeCombo : longitudeCombo;
    QComboBox* other = latitude ? longitudeCombo : latitudeCombo;
    TelemetrySimplePair& chosen = latitude ? edited.latitude : edited.longitude;
    const TelemetrySimplePair& partner = latitude ? edited.longitude : edited.latitude;
    chosen = pairAt(combo, comboIndex);
    setRestrictEnabled(chosen != TelemetrySimplePair());

    if (!signalsBlocked()) {
        if (chosen.sensorId != partner.sensorId) {
            // The other coordinate follows to the same device; its own
            // handler runs nested and sends nothing.
            const QSignalBlocker blocker(this);
            for (int i = 0; i < other->count(); ++i) {
                if (other->itemData(i).canConvert<TelemetrySimplePair>()
                    && pairAt(other, i).sensorId == chosen.sensorId) {
                    other->setCurrentIndex(i);
                    break;
                }
            }
        }
        // Runs in the outer call only, after the blocker is gone. A device whose range index is 1
        // gets its own id with parameter 4; for other devices the pair is emptied.
        edited.valid = sensorIdRangeIndex(chosen.sensorId) == gpsDeviceRange
            ? TelemetrySimplePair(chosen.sensorId, fixParam)
            : TelemetrySimplePair();
    }
    send();
}

// A new sensor brings new thresholds, as the old ones belong to another quantity. Removing the
// sensor also turns custom colouring off, with the check box blocked so that its handler does not
// send a second update.
void WidgetMapsProperties::setAltitudeSensor(int comboIndex)
{
    if (updating)
        return;
    edited.altitude = pairAt(valueCombo, comboIndex);
    if (edited.altitude != TelemetrySimplePair()) {
        colorCheck->setEnabled(true);
        fillValueRange();
    } else {
        const QSignalBlocker blocker(colorCheck);
        colorCheck->setChecked(false);
        colorCheck->setEnabled(false);
        edited.route.customLineColor = false;
    }
    updateColorButtons();
    send();
}

// Takes the thresholds from the extremes of the variable, cut towards zero: 12.7 to 87.9 gives 12
// and 87, and the middle is 99 / 2 = 49. If the variable is not found, the old thresholds stay.
void WidgetMapsProperties::fillValueRange()
{
    const TelemetryVar* var = valueVar();
    if (!var)
        return;
    MapRouteSettings& route = edited.route;
    route.minValue = int(std::trunc(var->minValue()));
    route.maxValue = int(std::trunc(var->maxValue()));
    route.midValue = (route.minValue + route.maxValue) / 2;
    updateValueSuffix();
    valueSpins[Min]->setValue(route.minValue);
    valueSpins[Max]->setValue(route.maxValue);
    valueSpins[Mid]->setValue(route.midValue);
}

void WidgetMapsProperties::updateValueSuffix()
{
    const TelemetryVar* var = valueVar();
    if (!var)
        return;
    for (QSpinBox* spin : valueSpins)
        spin->setSuffix(QLatin1Char(' ') + var->displayUnit());
}

// Refreshes the units only; the combos keep the entries of the last setProperties call.
void WidgetMapsProperties::sensorsChanged()
{
    updateValueSuffix();
}

// This handler and the next two store a number only if it keeps min <= mid <= max; equal
// neighbours are allowed. With 0, 50 and 100 stored, a new minimum of 20 is accepted and sent. The
// test for a changed value matters because editingFinished also fires when the box merely loses
// focus.
void WidgetMapsProperties::setMinColorValue()
{
    MapRouteSettings& route = edited.route;
    const int value = valueSpins[Min]->value();
    if (value > route.midValue) {
        valueSpins[Min]->setValue(route.midValue);
    } else if (value != route.minValue) {
        route.minValue = value;
        send();
    }
}

void WidgetMapsProperties::setMidColorValue()
{
    MapRouteSettings& route = edited.route;
    const int value = valueSpins[Mid]->value();
    if (value > route.maxValue) {
        valueSpins[Mid]->setValue(route.maxValue);
    } else if (value < route.minValue) {
        valueSpins[Mid]->setValue(route.minValue);
    } else if (value != route.midValue) {
        route.midValue = value;
        send();
    }
}

void WidgetMapsProperties::setMaxColorValue()
{
    MapRouteSettings& route = edited.route;
    const int value = valueSpins[Max]->value();
    if (value < route.midValue) {
        valueSpins[Max]->setValue(route.midValue);
    } else if (value != route.maxValue) {
        route.maxValue = value;
        send();
    }
}

// Returns a reference into the working copy, so assigning to the result changes the setting
// itself.
QColor& WidgetMapsProperties::colorOf(Level level)
{
    MapRouteSettings& route = edited.route;
    return level == Min ? route.minColor : level == Mid ? route.midColor : route.maxColor;
}

// The colour must be saved before the picker opens, because cancelling restores it from there.
// show() does not block, so the results arrive through the signals connected in the constructor.
void WidgetMapsProperties::openColorDialog(Level level)
{
    savedColors[level] = colorOf(level);
    colorDialogs[level]->setCurrentColor(savedColors[level]);
    colorDialogs[level]->show();
}

void WidgetMapsProperties::openMinColorDialog()
{
    openColorDialog(Min);
}

void WidgetMapsProperties::openMidColorDialog()
{
    openColorDialog(Mid);
}

void WidgetMapsProperties::openMaxColorDialog()
{
    openColorDialog(Max);
}

// Shared by the live preview and by the cancelling of a picker. The guard is needed because
// setProperties loads the pickers, which report those colours as changes.
void WidgetMapsProperties::setColor(Level level, const QColor& color)
{
    if (updating)
        return;
    colorOf(level) = color;
    updateColorButtons();
    send();
}

void WidgetMapsProperties::setMinColor(QColor color)
{
    setColor(Min, color);
}

void WidgetMapsProperties::setMidColor(QColor color)
{
    setColor(Mid, color);
}

void WidgetMapsProperties::setMaxColor(QColor color)
{
    setColor(Max, color);
}

void WidgetMapsProperties::updateColorButtons()
{
    // A ticked box still counts as off while it is disabled, as happens when the value sensor is
    // not in the data.
    const bool enabled = colorCheck->isChecked() && colorCheck->isEnabled();
    for (int i = 0; i < 3; ++i) {
        colorButtons[i]->setEnabled(enabled);
        valueSpins[i]->setEnabled(enabled);
        // Works on a copy, so the fading below never reaches the stored colour.
        QColor color = colorOf(Level(i));
        if (!enabled)
            color.setAlpha(127);
        // HexArgb puts alpha first: opaque red gives #ffff0000, and faded to 127 it gives
        // #7fff0000.
        colorButtons[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border-style: none;").arg(color.name(QColor::HexArgb)));
    }
}

// Key_Enter is the keypad key; the main Return key has another code and passes through. Returning
// true stops the event here, otherwise it could go on to the default OK button.
bool WidgetMapsProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter) {
        for (QSpinBox* spin : valueSpins) {
            if (watched == spin) {
                // Keypad Enter commits the value and keeps the dialog open.
                emit spin->editingFinished();
                // Takes the focus off the spin box, so another Enter goes to the dialog and can
                // press OK.
                setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Nothing is sent here because each stored change has already gone out.
void WidgetMapsProperties::accept()
{
    QDialog::accept();
}

// The listener has already applied the edits, so undoing them takes one more update with the
// starting settings. If the user has changed a setting and then changed it back, the two copies
// are equal and nothing is emitted.
void WidgetMapsProperties::reject()
{
    if (edited != opening)
        emit propertiesUpdated(opening);
    QDialog::reject();
}
