/*
 * Checks how the KML export dialog fills its latitude, longitude and altitude boxes, what it
 * selects by itself and when OK is on. Each test hands a list of sensors to dialogFor, which
 * stores them as a log in TelemetryData and then creates the dialog on the hub. The tests find
 * widgets by object name and read the choice through selectedSensor, which gives a device id and a
 * parameter number.
 */
#include "framework/WidgetManager.h"
#include "maps/DialogKMLExport.h"
#include "telemetry/TelemetryData.h"
#include "tests/maps/engine/MapsTestTools.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

constexpr uint32_t varioId = 0x00018001;

// No samples are passed. The separators test relies on such a parameter being listed all the same.
TelemetryVar emptyVar(int param, const QString& label, const QString& unit)
{
    return TelemetryVar(param, label, unit);
}

} // namespace

class TestDialogKMLExport : public QObject
{
    Q_OBJECT

private:
    // The hub is built on this data, so the data must outlive it: it is declared first, and
    // cleanup resets it last.
    std::unique_ptr<TelemetryData> data;
    std::unique_ptr<WidgetManager> hub;

    // The log has to be in place before the dialog is made, as the tests make no later call to
    // refill the boxes. The caller owns the dialog and must drop it before cleanup takes the hub
    // away.
    std::unique_ptr<DialogKMLExport> dialogFor(const QVector<TelemetrySensor>& sensors)
    {
        TelemetryDataPackage log;
        log.sensors() = sensors;
        data->setPackage(log);
        return std::make_unique<DialogKMLExport>(hub.get());
    }

    // findChild gives null for an unknown name and the callers use the result at once, so a widget
    // renamed in the dialog must be renamed here too.
    static QComboBox* combo(DialogKMLExport& dialog, const char* name)
    {
        return dialog.findChild<QComboBox*>(QLatin1String(name));
    }

    static bool okEnabled(DialogKMLExport& dialog)
    {
        return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->isEnabled();
    }

private slots:
    void init()
    {
        data = std::make_unique<TelemetryData>();
        hub = std::make_unique<WidgetManager>(data.get());
    }

    void cleanup()
    {
        hub.reset();
        data.reset();
    }

    void form()
    {
        auto dialog = dialogFor({});
        QCOMPARE(dialog->objectName(), QStringLiteral("DialogKMLExport"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("KML Export Properties"));
        QCOMPARE(dialog->size(), QSize(400, 288));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        for (const char* name : { "verticalLayout", "formLayout" })
            QVERIFY(dialog->findChild<QLayout*>(QLatin1String(name)));
        for (const char* name :
            { "groupBox", "label", "label_2", "label_3", "comboLat", "comboLon", "comboAlt", "buttonBox" })
            QVERIFY2(dialog->findChild<QWidget*>(QLatin1String(name)), name);
        // Without sensors the combos stay empty and OK is off.
        QCOMPARE(combo(*dialog, "comboLat")->count(), 0);
        QVERIFY(!okEnabled(*dialog));
        QCOMPARE(dialog->selectedSensor(1), TelemetrySimplePair());
    }

    // On the GPS device, parameters 2 and 3 are selected as latitude and longitude, and 6, which
    // has the unit m but no label, as altitude.
    void gpsDevicePreselected()
    {
        auto dialog = dialogFor({ sensorWith(gpsDeviceId, QStringLiteral("GPS"),
            { numberVar(1, QStringLiteral("Time"), QString(), 0, { { 0, 1 } }),
                coordinateVar(2, false, { { 0, 50 } }), coordinateVar(3, true, { { 0, 14 } }),
                numberVar(6, QString(), QStringLiteral("m"), 0, { { 0, 300 } }) }) });
        QVERIFY(okEnabled(*dialog));
        QCOMPARE(dialog->selectedSensor(DialogKMLExport::Latitude), TelemetrySimplePair(gpsDeviceId, 2));
        QCOMPARE(dialog->selectedSensor(DialogKMLExport::Longitude), TelemetrySimplePair(gpsDeviceId, 3));
        QCOMPARE(dialog->selectedSensor(DialogKMLExport::Altitude), TelemetrySimplePair(gpsDeviceId, 6));
        // A number that belongs to none of the three boxes gives an empty pair.
        QCOMPARE(dialog->selectedSensor(4), TelemetrySimplePair());
        // Faults: a coordinate, which has no unit, read "GPS:  2. Latitude\t[]"; the
        // number's padding blank after the device's name read as a double blank.
        QCOMPARE(combo(*dialog, "comboLat")->itemText(1), QStringLiteral("GPS: 2. Latitude"));
        QCOMPARE(combo(*dialog, "comboAlt")->itemText(3), QStringLiteral("GPS: 6. Param"));
    }

    // Latitude and altitude both start at parameter 12, and OK is off. Moving longitude to 13
    // turns it on, so altitude may share a parameter with latitude.
    void withoutGpsOkWaits()
    {
        auto dialog = dialogFor({ sensorWith(varioId, QString(),
            { numberVar(12, QStringLiteral("Altitude"), QStringLiteral("m"), 0, { { 0, 1 } }),
                numberVar(13, QStringLiteral("Climb"), QStringLiteral("m/s"), 1, { { 0, 1 } }) }) });
        QVERIFY(!okEnabled(*dialog));
        QCOMPARE(combo(*dialog, "comboLat")->currentIndex(), 0);
        // Without a device name the prefix is left out; the unit follows a tab.
        QCOMPARE(combo(*dialog, "comboLat")->itemText(0), QStringLiteral("12. Altitude\t[m]"));
        QCOMPARE(dialog->selectedSensor(DialogKMLExport::Altitude), TelemetrySimplePair(varioId, 12));
        combo(*dialog, "comboLon")->setCurrentIndex(1);
        QVERIFY(okEnabled(*dialog));
    }

    // Both label and unit count: Altitude in ft and Height in m are each turned down. The last row
    // is spelled ALT., so capitals are accepted too.
    void altitudeRule_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("proposed");
        QTest::newRow("Altitude in m") << "Altitude"
                                       << "m" << true;
        QTest::newRow("Altitude in ft") << "Altitude"
                                        << "ft" << false;
        QTest::newRow("Height in m") << "Height"
                                     << "m" << false;
        QTest::newRow("GPS Hoehe") << "GPS Hoehe"
                                   << "m" << true;
        QTest::newRow("Vyska") << "Vyska"
                               << "m" << true;
        QTest::newRow("Alt. baro") << "ALT. baro"
                                   << "m" << true;
    }

    void altitudeRule()
    {
        QFETCH(QString, label);
        QFETCH(QString, unit);
        QFETCH(bool, proposed);
        auto dialog = dialogFor({ sensorWith(varioId, QStringLiteral("Vario"),
            { numberVar(1, QStringLiteral("Climb"), QStringLiteral("m/s"), 1, { { 0, 1 } }),
                numberVar(2, label, unit, 0, { { 0, 1 } }) }) });
        // Climb comes first in the box, so index 1 can only come from a proposal, and 0 means that
        // nothing was proposed.
        QCOMPARE(combo(*dialog, "comboAlt")->currentIndex(), proposed ? 1 : 0);
    }

    // Sensors are separated; nothing follows the last one.
    void separators()
    {
        auto dialog
            = dialogFor({ sensorWith(varioId, QStringLiteral("Vario"),
                              { numberVar(1, QStringLiteral("Climb"), QStringLiteral("m/s"), 1, { { 0, 1 } }),
                                  emptyVar(2, QStringLiteral("Empty"), QString()) }),
                sensorWith(gpsDeviceId, QStringLiteral("GPS"), { coordinateVar(2, false, { { 0, 50 } }) }) });
        QComboBox* lat = combo(*dialog, "comboLat");
        // Climb, Empty, the separator and Latitude make four; a separator after the last sensor
        // would make five.
        QCOMPARE(lat->count(), 4);
        QVERIFY(lat->itemData(2, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"));
        QCOMPARE(lat->itemText(3), QStringLiteral("GPS: 2. Latitude"));
        // The index counts the separator, so the GPS latitude is entry 3, not 2.
        QCOMPARE(lat->currentIndex(), 3);
        QCOMPARE(lat->itemData(0).value<TelemetrySimplePair>(), TelemetrySimplePair(varioId, 1));
    }
};

QTEST_MAIN(TestDialogKMLExport)
#include "tst_dialogkmlexport.moc"
