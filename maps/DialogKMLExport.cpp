/*
 * Fills three combo boxes with the parameters of the open log and preselects a likely one for each
 * coordinate. The constructor builds the form, then runs fillSensorCombo once per kind; that asks
 * isProposed about each parameter and stores the sensor id and parameter number as the item's
 * data. selectedSensor later reads this pair back from the current item. comboOf ties a kind to
 * its combo box for both directions. Without an owner or a log the combos stay empty and OK stays
 * disabled.
 */
#include "maps/DialogKMLExport.h"

#include "core/Units.h"
#include "framework/SensorIcon.h"
#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"
#include "telemetry/TelemetryValue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Parameters of the maker's GPS devices that hold altitudes.
constexpr int gpsAltitudeParams[] = { 6, 9 };

// GPS-typed values settle latitude and longitude. Altitude has no type of its own: a GPS device is
// judged by parameter number alone, any other device by the unit "m" and a word in the label. So
// "Altitude" in m matches through "alti" in any letter case, while the same label in another unit
// does not.
bool isProposed(const TelemetryVar& var, int kind)
{
    switch (kind) {
    case DialogKMLExport::Latitude:
        return var.valueType() == TelemetryValue::GpsType && var.isLatitude();
    case DialogKMLExport::Longitude:
        return var.valueType() == TelemetryValue::GpsType && !var.isLatitude();
    case DialogKMLExport::Altitude:
        if (isGpsSensorId(var.sensorId()))
            return var.param() == gpsAltitudeParams[0] || var.param() == gpsAltitudeParams[1];
        if (var.unit() != QLatin1String("m"))
            return false;
        for (const char* word : { "alti", "hoehe", "vyska", "alt." }) {
            if (var.label().contains(QLatin1String(word), Qt::CaseInsensitive))
                return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

DialogKMLExport::DialogKMLExport(WidgetManager* owner, QWidget* parent)
    : QDialog(parent)
    , owner(owner)
{
    TelemetrySimplePair::metaTypeId();
    setObjectName(QStringLiteral("DialogKMLExport"));
    setWindowTitle(tr("KML Export Properties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(400, 288);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* groupBox = new QGroupBox(tr("Coordinate properties"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* formLayout = new QFormLayout(groupBox);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    // The three arrays below run in parallel, so their order must stay the same. The last one
    // holds the addresses of the member pointers, which lets the loop set the members themselves.
    const char* labelNames[] = { "label", "label_2", "label_3" };
    const QString labelTexts[] = { tr("GPS Latitude"), tr("GPS Longitude"), tr("Altitude") };
    const char* comboNames[] = { "comboLat", "comboLon", "comboAlt" };
    QComboBox** combos[] = { &comboLat, &comboLon, &comboAlt };
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labelTexts[i], groupBox);
        label->setObjectName(QLatin1String(labelNames[i]));
        *combos[i] = new QComboBox(groupBox);
        (*combos[i])->setObjectName(QLatin1String(comboNames[i]));
        formLayout->addRow(label, *combos[i]);
    }
    verticalLayout->addWidget(groupBox);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const TelemetryData* data = owner ? owner->telemetryData() : nullptr;
    const SensorVector sensors = data ? data->package().sensors() : SensorVector();
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // The button box must exist by now, as fillSensorCombo switches its OK button. Each combo is
    // connected only after it is filled; otherwise adding its first item would run checkEnabled
    // while the choices are still being made.
    for (int kind : { Altitude, Latitude, Longitude }) {
        fillSensorCombo(sensors, comboOf(kind), kind);
        connect(comboOf(kind), indexChanged, this, &DialogKMLExport::checkEnabled);
    }
}

QComboBox* DialogKMLExport::comboOf(int kind) const
{
    switch (kind) {
    case Latitude:
        return comboLat;
    case Longitude:
        return comboLon;
    case Altitude:
        return comboAlt;
    default:
        return nullptr;
    }
}

QIcon DialogKMLExport::sensorIcon(const TelemetryVar& var)
{
    return QIcon(sensorIconPath(var));
}

void DialogKMLExport::fillSensorCombo(const SensorVector& sensors, QComboBox* combo, int kind)
{
    QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok);
    bool matched = false;
    // Parameters keep the log's order. Adding the first item to an empty combo makes it current,
    // so a combo without a match still shows something.
    for (int s = 0; s < sensors.size(); ++s) {
        const TelemetrySensor& sensor = sensors.at(s);
        const QString prefix = sensor.name().isEmpty() ? QString() : sensor.name() + QStringLiteral(": ");
        for (const TelemetryVar& var : sensor.vars()) {
            // Not padded as in the sensor tree: after the device's name a
            // padding blank reads as a double blank.
            const QString number = QString::number(var.param());
            // The arguments go in together in one call, so a percent sign in a device name or
            // label is not taken for a placeholder. Parameter 3 without a label on a device named
            // "Vario" reads "Vario: 3. Param".
            const QString text = var.label().isEmpty()
                ? QStringLiteral("%1%2. Param").arg(prefix, number)
                : QStringLiteral("%1%2. %3")
                      .arg(prefix, number,
                          TelemetryVar::withUnit(var.displayLabel(), var.unit(), QLatin1Char('\t')));
            combo->addItem(sensorIcon(var), text,
                QVariant::fromValue(TelemetrySimplePair(sensor.id(), uint32_t(var.param()))));
            // The first match wins; later ones are listed but do not move the choice. The item
            // just added is the last, hence count minus one.
            if (!matched && isProposed(var, kind)) {
                matched = true;
                combo->setCurrentIndex(combo->count() - 1);
            }
        }
        if (s + 1 < sensors.size())
            combo->insertSeparator(combo->count());
    }
    // The item shown without a match is no real proposal, so OK waits until the user changes a
    // choice and checkEnabled runs.
    if (!matched)
        ok->setEnabled(false);
}

void DialogKMLExport::checkEnabled()
{
    const bool complete
        = comboLat->currentIndex() >= 0 && comboLon->currentIndex() >= 0 && comboAlt->currentIndex() >= 0;
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(complete);
}

TelemetrySimplePair DialogKMLExport::selectedSensor(int kind) const
{
    const QComboBox* combo = comboOf(kind);
    if (!combo)
        return TelemetrySimplePair();
    // A separator or an empty combo has no pair as its data; the test turns that into (0, 0).
    const QVariant data = combo->currentData();
    return data.canConvert<TelemetrySimplePair>() ? data.value<TelemetrySimplePair>() : TelemetrySimplePair();
}
