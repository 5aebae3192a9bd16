/*
 * Drives the map settings dialog through its child widgets and checks the properties it sends out.
 * Qt Test runs init() before each test and cleanup() after it, so each starts with a new dialog
 * over the same two-device log and with no updates recorded. A test loads a starting state with
 * setProperties(), changes widgets found by object name, then compares the widgets with the
 * signals caught by the spy. The number of updates matters as much as their content, since one
 * user action should send one.
 */
#include "framework/WidgetManager.h"
#include "maps/WidgetMapsProperties.h"
#include "telemetry/TelemetryData.h"
#include "tests/maps/engine/MapsTestTools.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

constexpr uint32_t loggerId = 0x00030005; // not in the maker's GPS range

// A GPS device with both coordinates, a fix flag and a height; a logger
// with a latitude only, a temperature and a message parameter.
TelemetryDataPackage twoDevices()
{
    TelemetryVar messages(7, QStringLiteral("Messages"), QString());
    // The value's type marks this as a message parameter, which combosOfTheLog() expects to be
    // missing from the value choices.
    messages.addValue(TelemetryValue(TelemetryValue::MessageType, 0, 0, 0), true);
    TelemetryDataPackage log;
    // The tests refer to these parameters by number, so a changed number must be changed there
    // too. Height has fractions at both ends so that valueNotSet() can tell cutting off from
    // rounding.
    log.sensors().append(sensorWith(gpsDeviceId, QStringLiteral("GPS"),
        { coordinateVar(2, false, { { 0, 50 } }), coordinateVar(3, true, { { 0, 14 } }),
            numberVar(4, QStringLiteral("Fix"), QString(), 0, { { 0, 1 } }),
            numberVar(
                9, QStringLiteral("Height"), QStringLiteral("m"), 1, { { 0, -12.5 }, { 1000, 803.9 } }) }));
    log.sensors().append(sensorWith(loggerId, QStringLiteral("Logger"),
        { coordinateVar(5, false, { { 0, 49 } }),
            numberVar(6, QStringLiteral("Temperature"), QStringLiteral("°C"), 0, { { 0, 20 } }), messages }));
    return log;
}

// Finds the entry by its stored pair, so the tests don't depend on the order of the entries. It
// returns -1 if none matches; passed to setCurrentIndex(), that would clear the selection.
int indexOf(const QComboBox* combo, const TelemetrySimplePair& pair)
{
    for (int i = 0; i < combo->count(); ++i) {
        // An entry without a pair would convert to a default one and could match a search for the
        // unset pair, hence the check first.
        if (combo->itemData(i).canConvert<TelemetrySimplePair>()
            && combo->itemData(i).value<TelemetrySimplePair>() == pair)
            return i;
    }
    return -1;
}

} // namespace

class TestWidgetMapsProperties : public QObject
{
    Q_OBJECT

private:
    // Each object is built on the one before it, so the order of these members is also the order
    // of construction.
    std::unique_ptr<TelemetryData> data;
    std::unique_ptr<WidgetManager> hub;
    std::unique_ptr<WidgetMapsProperties> dialog;
    std::unique_ptr<QSignalSpy> updates;

    // Yields null when no child has that name and type, and the callers don't check: renaming a
    // widget in the dialog shows up only when the tests run.
    template<typename T> T* child(const char* name) { return dialog->findChild<T*>(QLatin1String(name)); }
    QComboBox* latitude() { return child<QComboBox>("latitudeCombo"); }
    QComboBox* longitude() { return child<QComboBox>("longitudeCombo"); }
    QComboBox* value() { return child<QComboBox>("valueCombo"); }
    QCheckBox* colorCheck() { return child<QCheckBox>("colorCheck"); }
    QSpinBox* spin(const char* level)
    {
        return child<QSpinBox>((QByteArray(level) + "ValueSpin").constData());
    }
    // Needs at least one recorded update, so tests check the count first or act in a way that must
    // send one.
    MapProperties lastUpdate() { return updates->constLast().constFirst().value<MapProperties>(); }

    // Types a value into a box and leaves it.
    void enterValue(QSpinBox* box, int number)
    {
        box->setValue(number);
        // setValue() doesn't emit this signal; the box does so itself only when it loses focus or
        // Enter is pressed.
        emit box->editingFinished();
    }

private slots:
    void init()
    {
        data = std::make_unique<TelemetryData>();
        data->setPackage(twoDevices());
        hub = std::make_unique<WidgetManager>(data.get());
        dialog = std::make_unique<WidgetMapsProperties>(hub.get());
        updates = std::make_unique<QSignalSpy>(dialog.get(), &WidgetMapsProperties::propertiesUpdated);
    }

    void cleanup()
    {
        // Reverse order of init(), so that nothing outlives the object it was given a pointer to.
        updates.reset();
        dialog.reset();
        hub.reset();
        data.reset();
    }

    void combosOfTheLog()
    {
        MapProperties p;
        p.latitude = { loggerId, 5 };
        p.altitude = { gpsDeviceId, 9 };
        p.route.minValue = -3;
        p.route.midValue = 4;
        p.route.maxValue = 9;
        dialog->setProperties(p);
        // Loading properties fills the widgets without reporting the changes as the user's.
        QVERIFY(updates->isEmpty());
        QCOMPARE(latitude()->count(), 4); // "Not set", separator, two latitudes
        QCOMPARE(latitude()->itemText(0), QStringLiteral("Not set"));
        QCOMPARE(latitude()->currentText(), QStringLiteral("Logger: Latitude"));
        QCOMPARE(longitude()->count(), 3);
        QCOMPARE(longitude()->currentIndex(), 0);
        // Neither GPS nor message parameters colour the route.
        QStringList values;
        // The first two entries are "Not set" and the separator.
        for (int i = 2; i < value()->count(); ++i)
            values.append(value()->itemText(i));
        QCOMPARE(values, QStringList({ "GPS: Fix", "GPS: Height", "Logger: Temperature" }));
        QCOMPARE(value()->currentText(), QStringLiteral("GPS: Height"));
        QCOMPARE(spin("min")->value(), -3);
        QCOMPARE(spin("max")->suffix(), QStringLiteral(" m"));
        QVERIFY(!child<QCheckBox>("restrictCheck")->isEnabled()); // no longitude
        QVERIFY(colorCheck()->isEnabled());
    }

    // One choice sends one update.
    void latitudeOfGpsDevice()
    {
        dialog->setProperties(MapProperties());
        latitude()->setCurrentIndex(indexOf(latitude(), { gpsDeviceId, 2 }));
        // The longitude and the fix flag are filled in from the same device, within the same
        // update.
        QCOMPARE(updates->count(), 1);
        const MapProperties p = lastUpdate();
        QCOMPARE(p.latitude, TelemetrySimplePair(gpsDeviceId, 2));
        QCOMPARE(p.longitude, TelemetrySimplePair(gpsDeviceId, 3));
        QCOMPARE(p.valid, TelemetrySimplePair(gpsDeviceId, 4));
        QCOMPARE(longitude()->currentIndex(), indexOf(longitude(), { gpsDeviceId, 3 }));
        QVERIFY(child<QCheckBox>("restrictCheck")->isEnabled());
    }

    void latitudeWithoutLongitude()
    {
        MapProperties start;
        start.latitude = { gpsDeviceId, 2 };
        start.longitude = { gpsDeviceId, 3 };
        start.valid = { gpsDeviceId, 4 };
        dialog->setProperties(start);
        latitude()->setCurrentIndex(indexOf(latitude(), { loggerId, 5 }));
        QCOMPARE(updates->count(), 1);
        const MapProperties p = lastUpdate();
        QCOMPARE(p.latitude, TelemetrySimplePair(loggerId, 5));
        // The logger has no longitude, so the earlier choice stays, while the fix flag of the
        // other device is dropped.
        QCOMPARE(p.longitude, TelemetrySimplePair(gpsDeviceId, 3));
        QCOMPARE(p.valid, TelemetrySimplePair());
    }

    void valueOrder()
    {
        MapProperties start;
        start.altitude = { gpsDeviceId, 9 };
        start.route.customLineColor = true;
        start.route.minValue = 0;
        start.route.midValue = 50;
        start.route.maxValue = 100;
        dialog->setProperties(start);

        enterValue(spin("min"), 60); // above the middle: refused
        QCOMPARE(spin("min")->value(), 50);
        QVERIFY(updates->isEmpty());
        enterValue(spin("mid"), 120);
        QCOMPARE(spin("mid")->value(), 100);
        enterValue(spin("mid"), -1);
        // The limit is the loaded minimum 0, although the minimum's box shows 50 by now: a refused
        // entry changes only its box. Likewise the maximum below stops at the loaded middle, 50.
        QCOMPARE(spin("mid")->value(), 0);
        enterValue(spin("max"), 10);
        QCOMPARE(spin("max")->value(), 50);
        QVERIFY(updates->isEmpty());

        enterValue(spin("min"), -20);
        QCOMPARE(updates->count(), 1);
        QCOMPARE(lastUpdate().route.minValue, -20);
        enterValue(spin("min"), -20); // unchanged: nothing sent
        QCOMPARE(updates->count(), 1);
    }

    void keypadEnterCommits()
    {
        MapProperties start;
        start.altitude = { gpsDeviceId, 9 };
        start.route.customLineColor = true;
        start.route.maxValue = 100;
        start.route.midValue = 50;
        dialog->setProperties(start);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QSpinBox* max = spin("max");
        max->setFocus();
        max->setValue(70);
        // By default QDialog takes keypad Enter as a press of its default button, which would
        // close the window; here it must only commit the number.
        QTest::keyClick(max, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(dialog->isVisible());
        QCOMPARE(updates->count(), 1);
        QCOMPARE(lastUpdate().route.maxValue, 70);
        // The main Enter key is the dialog's: OK closes it.
        QTest::keyClick(max, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    }

    void valueNotSet()
    {
        MapProperties start;
        start.altitude = { gpsDeviceId, 9 };
        start.route.customLineColor = true;
        dialog->setProperties(start);
        QVERIFY(colorCheck()->isChecked());
        auto* minButton = child<QPushButton>("minColorButton");
        // The colour is written with its alpha first: ff is opaque red.
        QCOMPARE(minButton->styleSheet(), QStringLiteral("background-color: #ffff0000; border-style: none;"));

        value()->setCurrentIndex(0);
        QCOMPARE(updates->count(), 1);
        QVERIFY(!colorCheck()->isChecked());
        QVERIFY(!colorCheck()->isEnabled());
        QVERIFY(!lastUpdate().route.customLineColor);
        QCOMPARE(lastUpdate().altitude, TelemetrySimplePair());
        QVERIFY(!minButton->isEnabled());
        QVERIFY(!spin("mid")->isEnabled());
        // The same red with alpha 7f, about half, shows the button as disabled.
        QCOMPARE(minButton->styleSheet(), QStringLiteral("background-color: #7fff0000; border-style: none;"));

        // Choosing a value again fills its range.
        value()->setCurrentIndex(indexOf(value(), { gpsDeviceId, 9 }));
        // Fractions are cut towards zero: -12.5 gives -12 and 803.9 gives 803, where rounding
        // would give 804.
        QCOMPARE(lastUpdate().route.minValue, -12);
        QCOMPARE(lastUpdate().route.maxValue, 803);
        // Halfway between the ends: (-12 + 803) / 2 = 395.5, cut to 395.
        QCOMPARE(lastUpdate().route.midValue, 395);
        QCOMPARE(spin("mid")->value(), 395);
        QVERIFY(colorCheck()->isEnabled());
    }

    void cancelRestores()
    {
        MapProperties start;
        start.latitude = { gpsDeviceId, 2 };
        start.longitude = { gpsDeviceId, 3 };
        dialog->setProperties(start);
        dialog->show();
        dialog->reject();
        // Cancelling with nothing changed has nothing to restore, so it sends nothing.
        QVERIFY(updates->isEmpty());

        dialog->setProperties(start);
        dialog->show();
        auto* restrict = child<QCheckBox>("restrictCheck");
        restrict->setChecked(true);
        child<QSpinBox>("secondsSpin")->setValue(45);
        // The box counts seconds, the property milliseconds: 45 becomes 45000.
        QCOMPARE(lastUpdate().route.restrictedTime, 45000);
        QVERIFY(lastUpdate().route.restrictRoute);
        dialog->reject();
        // Changes are sent as they are made, so cancelling has to send the loaded properties once
        // more.
        QCOMPARE(lastUpdate(), start);
        QVERIFY(!dialog->isVisible());

        // OK keeps what was sent.
        dialog->setProperties(start);
        restrict->setChecked(true);
        // Earlier steps have already sent updates, so the count is compared instead of expecting
        // none.
        const int sent = updates->count();
        dialog->accept();
        QCOMPARE(updates->count(), sent);
    }

    void colourDialogs()
    {
        MapProperties start;
        start.altitude = { gpsDeviceId, 9 };
        start.route.customLineColor = true;
        dialog->setProperties(start);
        auto* colors = child<QColorDialog>("midColorDialog");
        child<QPushButton>("midColorButton")->click();
        // click() has returned with the colour dialog open, so it doesn't block its caller.
        QVERIFY(colors->isVisible());
        colors->setCurrentColor(Qt::magenta);
        // The colour is sent while it is still being picked, before the dialog is accepted.
        QCOMPARE(lastUpdate().route.midColor, QColor(Qt::magenta));
        colors->reject();
        // Green is the middle colour that the properties start with, as the test sets none;
        // rejecting brings it back through another update.
        QCOMPARE(lastUpdate().route.midColor, QColor(Qt::green));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWidgetMapsProperties)
#include "tst_widgetmapsproperties.moc"
