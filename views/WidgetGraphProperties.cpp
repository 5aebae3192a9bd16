/*
 * Edits the drawing settings of one chart curve and reports edits as they are made, so that a
 * listener can follow while the dialog is open. Widget signals lead to slots that write into a
 * working copy, which is then emitted whole. A second copy, taken when the widgets are filled, is
 * emitted on cancel to undo the edits. While the widgets are being filled, a flag makes the edit
 * slots return early, so that loading values does not count as editing. Confirming can also store
 * the settings as the defaults of the sensor in the database.
 */
#include "views/WidgetGraphProperties.h"

#include "core/AppConfig.h"
#include "core/Units.h"
#include "framework/UserPrompt.h"
#include "storage/DatabaseManager.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The least distance kept between the manual minimum and maximum.
constexpr double MinimalRange = 0.1;

// Values set later are clamped to the range and rounded to the given decimals, so the number shown
// can differ from the one passed in. The object name makes the widget reachable through
// findChild().
QDoubleSpinBox* spinBox(QWidget* parent, const char* name, double min, double max, int decimals)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(min, max);
    spin->setDecimals(decimals);
    return spin;
}

QCheckBox* checkBox(const QString& text, QWidget* parent, const char* name)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QLatin1String(name));
    return check;
}

// Looked up in the configuration on each call instead of being kept; callers test the pointer for
// null before using it.
DatabaseManager* database()
{
    return AppConfig::instance().database;
}

} // namespace

WidgetGraphProperties::WidgetGraphProperties(
    const TelemetryProperties& p, const QString& label, QWidget* parent)
    : QDialog(parent, Qt::Window)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updating = true;
    auto* layout = new QVBoxLayout(this);

    auto* appearance = new QGroupBox(tr("Visual appearance"), this);
    auto* appearanceLayout = new QVBoxLayout(appearance);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(tr("Color"), appearance));
    colorButton = new QPushButton(tr("Set color..."), appearance);
    colorButton->setObjectName(QStringLiteral("colorButton"));
    colorButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    colorButton->setIconSize(QSize(32, 16));
    colorRow->addWidget(colorButton);
    appearanceLayout->addLayout(colorRow);
    auto* appearanceForm = new QFormLayout;
    lineWidthSpin = spinBox(appearance, "lineWidthSpin", 0.5, 10.0, 1);
    lineWidthSpin->setSingleStep(0.1);
    lineWidthSpin->setSuffix(QStringLiteral("px"));
    lineWidthSpin->setAlignment(Qt::AlignRight);
    appearanceForm->addRow(tr("Line width"), lineWidthSpin);
    fillCheck = checkBox(tr("Fill chart"), appearance, "fillCheck");
    transparencySpin = spinBox(appearance, "transparencySpin", 0, 100, 0);
    transparencySpin->setSuffix(QStringLiteral("%"));
    transparencySpin->setAlignment(Qt::AlignRight);
    appearanceForm->addRow(fillCheck, transparencySpin);
    appearanceLayout->addLayout(appearanceForm);
    layout->addWidget(appearance);

    auto* axis = new QGroupBox(tr("[Y] axis properties"), this);
    auto* axisLayout = new QVBoxLayout(axis);
    gridCheck = checkBox(tr("Show grid"), axis, "gridCheck");
    gridCheck->setToolTip(tr("Shows grid on Y axis"));
    lockCheck = checkBox(tr("Lock [Y] axis"), axis, "lockCheck");
    lockCheck->setStatusTip(tr("Lock the range against accidental changes"));
    autoRangeCheck = checkBox(tr("Automatic range"), axis, "autoRangeCheck");
    axisLayout->addWidget(gridCheck);
    axisLayout->addWidget(lockCheck);
    axisLayout->addWidget(autoRangeCheck);
    auto* axisForm = new QFormLayout;
    maxSpin = spinBox(axis, "maxSpin", -1000000, 1000000, 2);
    minSpin = spinBox(axis, "minSpin", -1000000, 1000000, 2);
    unitCombo = new QComboBox(axis);
    unitCombo->setObjectName(QStringLiteral("unitCombo"));
    unitCombo->setStatusTip(tr("Set the units to be displayed"));
    axisForm->addRow(tr("Manual range: Maximum"), maxSpin);
    axisForm->addRow(tr("Manual range: Minimum"), minSpin);
    auto* unitText = new QLabel(tr("Convert to unit"), axis);
    axisForm->addRow(unitText, unitCombo);
    unitLabel = unitText;
    axisLayout->addLayout(axisForm);
    layout->addWidget(axis);

    defaultCheck = checkBox(tr("Set as default sensor properties"), this, "defaultCheck");
    defaultCheck->setChecked(true);
    layout->addWidget(defaultCheck);
    layout->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);

    colorDialog = new QColorDialog(p.color, this);
    colorDialog->setObjectName(QStringLiteral("colorDialog"));
    // Queued, so setColor() runs from the event loop after the picker has finished emitting; the
    // connections below call their slots directly.
    connect(colorDialog, &QColorDialog::currentColorChanged, this, &WidgetGraphProperties::setColor,
        Qt::QueuedConnection);
    connect(colorDialog, &QDialog::rejected, this, &WidgetGraphProperties::rejectColor);
    connect(colorDialog, &QColorDialog::colorSelected, this, &WidgetGraphProperties::acceptColor);
    connect(colorButton, &QPushButton::clicked, this, &WidgetGraphProperties::openColorDialog);
    connect(lineWidthSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &WidgetGraphProperties::lineWidthChanged);
    connect(fillCheck, &QCheckBox::toggled, this, &WidgetGraphProperties::fillChartChanged);
    connect(transparencySpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &WidgetGraphProperties::transparencyChanged);
    connect(gridCheck, &QCheckBox::toggled, this, &WidgetGraphProperties::showGridChanged);
    connect(autoRangeCheck, &QCheckBox::toggled, this, &WidgetGraphProperties::autoRangeChanged);
    connect(lockCheck, &QCheckBox::toggled, this, &WidgetGraphProperties::fixedRangeChanged);
    connect(minSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &WidgetGraphProperties::minChanged);
    connect(maxSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &WidgetGraphProperties::maxChanged);
    // The signal carries an index, which is turned into the unit's text here. Index -1, sent when
    // a filled list is cleared, gives an empty string.
    connect(unitCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int index) { unitChanged(unitCombo->itemText(index)); });
    connect(buttons, &QDialogButtonBox::accepted, this, &WidgetGraphProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WidgetGraphProperties::reject);

    // This comes after the connections, so filling the widgets does reach the slots, which rely on
    // the updating flag to ignore it.
    setProperties(p, label);
}

// Loads a curve and makes its values the state that reject() returns to. The working copy keeps
// the exact values even where a widget rounds or clamps them, because the slots write nothing
// until the flag is cleared at the end: a minimum of 1.234 shows as 1.23 but remains 1.234 until
// the user edits it.
void WidgetGraphProperties::setProperties(const TelemetryProperties& p, const QString& label)
{
    updating = true;
    current = p;
    initial = p;
    this->label = label;
    colorBeforePicker = p.color;
    setWindowTitle(tr("Chart properties: %1").arg(label));

    lineWidthSpin->setValue(p.lineWidth);
    fillCheck->setChecked(p.fillChart);
    // Held as 0 to 255 but shown as a percentage without decimals: 128 gives 50.2 and appears as
    // 50.
    transparencySpin->setValue(p.transparency / 255.0 * 100);
    transparencySpin->setEnabled(p.fillChart);
    gridCheck->setChecked(p.showGrid);
    lockCheck->setChecked(p.fixedRange);
    autoRangeCheck->setChecked(p.autoRange);
    maxSpin->setValue(p.max);
    minSpin->setValue(p.min);
    minSpin->setEnabled(!p.autoRange);
    maxSpin->setEnabled(!p.autoRange);

    // Clearing and refilling the list moves its current index. Without the updating flag,
    // unitChanged() would replace the curve's unit with an empty text and then with the first
    // entry.
    unitCombo->clear();
    SensorDefaults row;
    DatabaseManager* db = database();
    if (db && db->getSensor(p.sensor.sensorId, uint8_t(p.sensor.param), row)) {
        // The choices follow from the unit in the sensor's database row, not from the unit the
        // curve is converted to. Without any target units, the list and its label are hidden.
        const QStringList units = unitTargetNames(row.unit);
        const bool shown = !units.isEmpty();
        if (shown) {
            unitCombo->addItems(units);
            // A unit that is not in the list leaves the first entry selected, while the working
            // copy keeps the curve's own unit.
            const int index = units.indexOf(p.unit);
            if (index >= 0)
                unitCombo->setCurrentIndex(index);
        }
        unitLabel->setVisible(shown);
        unitCombo->setVisible(shown);
    }

    paintSwatch();
    updating = false;
}

// Sends the complete settings rather than the edited field, so a receiver need not know what was
// changed. The slots call it last, when the working copy is consistent again.
void WidgetGraphProperties::changed()
{
    emit propertiesChanged(current);
}

void WidgetGraphProperties::paintSwatch()
{
    // The swatch has the same proportions as the button's icon size of 32 by 16, so the colour
    // fills the icon.
    QPixmap swatch(64, 32);
    swatch.fill(current.color);
    colorButton->setIcon(QIcon(swatch));
}

// Sets the sensor and parameter ids of the working copy to 0, so that a closed dialog no longer
// names the curve it edited. It must follow the last changed(), whose receivers still get the ids.
void WidgetGraphProperties::forgetCurve()
{
    current.sensor = TelemetrySimplePair(0, 0);
}

void WidgetGraphProperties::setColor(QColor color)
{
    // Ends the round trip through the picker: openColorDialog() hands it the current colour, and
    // the signal this may raise finds nothing to do here.
    if (color == current.color)
        return;
    current.color = color;
    paintSwatch();
    if (!updating)
        changed();
}

// Confirming in the picker moves the colour that a later cancel of the picker returns to.
// Cancelling the whole dialog still goes back to the colour loaded by setProperties().
void WidgetGraphProperties::acceptColor(QColor color)
{
    setColor(color);
    colorBeforePicker = color;
}

// Undoes the live preview of the picker. Going through setColor() repaints the swatch and reports
// the change, unless the colour is already the right one.
void WidgetGraphProperties::rejectColor()
{
    setColor(colorBeforePicker);
}

void WidgetGraphProperties::openColorDialog()
{
    colorDialog->show();
    colorDialog->setCurrentColor(current.color);
}

void WidgetGraphProperties::lineWidthChanged(double val)
{
    if (updating)
        return;
    current.lineWidth = val;
    changed();
}

void WidgetGraphProperties::fillChartChanged(bool val)
{
    if (updating)
        return;
    current.fillChart = val;
    // The percentage can be edited only while filling is on; switching it off keeps the value for
    // later.
    transparencySpin->setEnabled(val);
    changed();
}

void WidgetGraphProperties::transparencyChanged(double val)
{
    if (updating)
        return;
    // The fraction is cut off, not rounded: 50 percent is 127.5 and becomes 127. The spin box
    // limits of 0 and 100 keep the result between 0 and 255, within a byte.
    current.transparency = uint8_t(int(val / 100 * 255));
    changed();
}

void WidgetGraphProperties::showGridChanged(bool val)
{
    if (updating)
        return;
    current.showGrid = val;
    changed();
}

void WidgetGraphProperties::fixedRangeChanged(bool val)
{
    if (updating)
        return;
    // Only the flag changes here; the limits and the state of their fields stay as they are.
    current.fixedRange = val;
    changed();
}

void WidgetGraphProperties::autoRangeChanged(bool val)
{
    if (updating)
        return;
    current.autoRange = val;
    // A manual range starts without the offset left over from the automatic one.
    if (!val)
        current.offset = 0;
    minSpin->setEnabled(!val);
    maxSpin->setEnabled(!val);
    // Manual limits must not coincide or be reversed. The minimum stays and the maximum gives way:
    // with both at 0, the maximum becomes 0.1.
    if (!val && current.max - current.min <= MinimalRange) {
        current.max = current.min + MinimalRange;
        // Shows the corrected value without signalling it; otherwise maxChanged() would run inside
        // this slot and report the change a second time.
        const QSignalBlocker blocker(maxSpin);
        maxSpin->setValue(current.max);
    }
    changed();
}

// The edited end gives way, never the other one. With a maximum of 10, an entry of 9.5 is taken as
// it is, while 9.95 and 12 both become 9.9. The corrected value is put back with signals blocked,
// so the slot does not call itself.
void WidgetGraphProperties::minChanged(double x)
{
    if (updating)
        return;
    if (current.max - x <= MinimalRange) {
        current.min = current.max - MinimalRange;
        const QSignalBlocker blocker(minSpin);
        minSpin->setValue(current.min);
    } else {
        current.min = x;
    }
    changed();
}

// The counterpart of minChanged(), with the minimum held in place: with a minimum of 0, an entry
// of 5 is kept, while -3 becomes 0.1.
void WidgetGraphProperties::maxChanged(double x)
{
    if (updating)
        return;
    if (x - current.min <= MinimalRange) {
        current.max = current.min + MinimalRange;
        const QSignalBlocker blocker(maxSpin);
        maxSpin->setValue(current.max);
    } else {
        current.max = x;
    }
    changed();
}

void WidgetGraphProperties::unitChanged(QString unit)
{
    if (updating)
        return;
    current.unit = unit;
    changed();
}

void WidgetGraphProperties::accept()
{
    if (defaultCheck->isChecked()) {
        SensorDefaults row;
        DatabaseManager* db = database();
        // The row is read first so that its columns not edited here are written back with their
        // stored values. The write gets its own copy of the row, as it may run after this method
        // has moved on and forgetCurve() has cleared the ids.
        if (db && db->getSensor(current.sensor.sensorId, uint8_t(current.sensor.param), row)) {
            row.defaultColor = current.color.rgb();
            // With an automatic range both limits are stored as 0, so the curve's unused manual
            // limits do not become defaults.
            row.defaultMin = current.autoRange ? 0 : current.min;
            row.defaultMax = current.autoRange ? 0 : current.max;
            row.unitConversion = current.unit;
            // The curve takes its properties at once, whether or not the
            // defaults are stored, which may wait for another program.
            db->writeAside(
                this, tr("The defaults of the sensor \"%1\" were not stored in the library.").arg(row.label),
                [db, row] { return db->updateSensor(row); },
                [this](const LibraryOutcome& outcome) {
                    // Success is silent. The warning belongs to the parent widget, because this
                    // dialog may already be closed when the outcome arrives.
                    if (!outcome.done)
                        UserPrompt::warning(parentWidget(), tr("Error"),
                            outcome.richMessage(
                                RichText(tr("<b>Unable to store the default sensor properties</b><br>The "
                                            "library did not accept the change."))));
                });
        }
    }
    // Emitted even without edits, and before forgetCurve(), so that the final settings still carry
    // the curve's ids.
    changed();
    forgetCurve();
    QDialog::accept();
}

// Edits were already reported while the dialog was open, so closing it alone would leave them in
// effect. Emitting the settings loaded by setProperties() takes them back, including a colour
// confirmed in the picker.
void WidgetGraphProperties::reject()
{
    current = initial;
    changed();
    forgetCurve();
    QDialog::reject();
}
