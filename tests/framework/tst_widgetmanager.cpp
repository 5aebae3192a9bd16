/*
 * Checks the hub that passes requests between windows, using real hub objects and plain QWidgets.
 * A table pairs each relaying slot with the signal and arguments it must produce; one test runs
 * every row against a new hub with a spy on each signal the hub declares. The other tests cover
 * the registry: which window becomes active, what a request to activate one does, what remains
 * after a window is deleted, and the clipboard bytes. Every test builds its own hub, so no state
 * passes from one to the next.
 */
#include "framework/WidgetManager.h"
#include "telemetry/TelemetrySensor.h"
#include "telemetry/TelemetryVar.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

// Needed for a std::function to be a test data column, since QFETCH looks values up by meta type.
Q_DECLARE_METATYPE(std::function<void(WidgetManager&)>)
Q_DECLARE_METATYPE(const TelemetryVar*)
Q_DECLARE_METATYPE(const Vector<Device>*)

namespace {

// Stand-ins for the pointers the hub passes on; it never reads them.
const auto* sensors = reinterpret_cast<const QVector<TelemetrySensor>*>(quintptr(0x1000));
const auto* devices = reinterpret_cast<const Vector<Device>*>(quintptr(0x2000));
// The three addresses differ, so a slot that relayed the wrong pointer would fail the comparison.
const auto* variable = reinterpret_cast<const TelemetryVar*>(quintptr(0x3000));

// Turns an expected pointer into the same quintptr variant that normalised() makes of a recorded
// one.
QVariant pointer(const void* value)
{
    return QVariant::fromValue(quintptr(value));
}

// The arguments of one emission, pointers as numbers so they compare.
QVariantList normalised(const QList<QVariant>& arguments)
{
    QVariantList list;
    for (const QVariant& argument : arguments) {
        // A pair becomes text, so it compares by content with no comparison operator needed:
        // sensor 0xA0B0 with param 4 gives "41136:4".
        if (argument.userType() == qMetaTypeId<TelemetrySimplePair>()) {
            const auto pair = argument.value<TelemetrySimplePair>();
            list << QStringLiteral("%1:%2").arg(pair.sensorId).arg(pair.param);
        } else if (QByteArray(argument.typeName()).endsWith('*')) {
            // constData() gives the address of the stored pointer, so one dereference reads the
            // pointer's value. What it points at is never touched, which matters because the
            // addresses are made up.
            list << QVariant::fromValue(quintptr(*static_cast<void* const*>(argument.constData())));
        } else {
            // Plain values pass through with their type, so an expected value should be built with
            // the type the signal declares.
            list << argument;
        }
    }
    return list;
}

} // namespace

class TestWidgetManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests, and runs a function whose name ends in _data to
    // fill the table for the test of the same name.
    void initTestCase();
    void slotsRelayTheirRequest_data();
    void slotsRelayTheirRequest();
    void firstWindowIsActiveAndOthersOnRequest();
    void setActiveWidgetRule_data();
    void setActiveWidgetRule();
    void destroyedWindowLeavesRegistry();
    void clipboard();
};

void TestWidgetManager::initTestCase()
{
    // So that signal spies can record the pointer arguments.
    qRegisterMetaType<uint32_t>("uint32_t");
    // The names must match the spelling in the signal signatures, because that is how an argument
    // type is looked up at run time.
    qRegisterMetaType<const TelemetryVar*>("const TelemetryVar*");
    qRegisterMetaType<const Vector<Device>*>("const Vector<Device>*");
    qRegisterMetaType<const QVector<TelemetrySensor>*>("const QVector<TelemetrySensor>*");
}

void TestWidgetManager::slotsRelayTheirRequest_data()
{
    using Call = std::function<void(WidgetManager&)>;
    // The call takes the hub as a parameter because the rows are built before any hub exists.
    QTest::addColumn<Call>("call");
    // Held as text from SIGNAL(), so the test can find the signal among the hub's meta methods.
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("expected");

    QTest::newRow("sensorsReset") << Call([](WidgetManager& h) { h.sensorsReset(); })
                                  << QByteArray(SIGNAL(resetSensorsRequest())) << QVariantList {};
    QTest::newRow("addSensorToActiveWidget")
        << Call([](WidgetManager& h) { h.addSensorToActiveWidget(variable); })
        << QByteArray(SIGNAL(addSensorRequest(const TelemetryVar*))) << QVariantList { pointer(variable) };
    QTest::newRow("logStatusChanged")
        << Call([](WidgetManager& h) { h.logStatusChanged(true); })
        << QByteArray(SIGNAL(setLogStatusRequest(bool))) << QVariantList { true };
    QTest::newRow("loggingStopped") << Call([](WidgetManager& h) { h.loggingStopped(true); })
                                    << QByteArray(SIGNAL(setLoggingStoppedRequest(bool)))
                                    << QVariantList { true };
    QTest::newRow("sensorsCleared") << Call([](WidgetManager& h) { h.sensorsCleared(); })
                                    << QByteArray(SIGNAL(clearSensorsRequest())) << QVariantList {};
    QTest::newRow("sensorsChanged") << Call([](WidgetManager& h) {
        h.sensorsChanged(sensors);
    }) << QByteArray(SIGNAL(updateSensorsRequest(const QVector<TelemetrySensor>*)))
                                    << QVariantList { pointer(sensors) };
    QTest::newRow("valueAdded") << Call([](WidgetManager& h) { h.valueAdded(sensors); })
                                << QByteArray(SIGNAL(valueAddedRequest(const QVector<TelemetrySensor>*)))
                                << QVariantList { pointer(sensors) };
    QTest::newRow("deviceAdded") << Call([](WidgetManager& h) { h.deviceAdded(devices); })
                                 << QByteArray(SIGNAL(deviceAddedRequest(const Vector<Device>*)))
                                 << QVariantList { pointer(devices) };
    QTest::newRow("focusUpdated") << Call([](WidgetManager& h) { h.focusUpdated(); })
                                  << QByteArray(SIGNAL(focusUpdateRequest())) << QVariantList {};
    QTest::newRow("deviceActivated") << Call([](WidgetManager& h) { h.deviceActivated(0x12345678u, 1); })
                                     << QByteArray(SIGNAL(activateDeviceRequest(uint32_t, int)))
                                     << QVariantList { 0x12345678u, 1 };
    // QVariant has no constructor for long, so these values go through fromValue, which also keeps
    // the type equal to the recorded one.
    QTest::newRow("mouseOverTimestampMoved")
        << Call([](WidgetManager& h) { h.mouseOverTimestampMoved(123456L, true); })
        << QByteArray(SIGNAL(mouseOverTimestampRequest(long, bool)))
        << QVariantList { QVariant::fromValue(123456L), true };
    QTest::newRow("logFileLoaded") << Call([](WidgetManager& h) { h.logFileLoaded(); })
                                   << QByteArray(SIGNAL(logFileLoadedRequest())) << QVariantList {};
    // Shares its signal with the next row: the slot takes only a model, and 7 must arrive as 7, 0.
    // That is why 19 rows cover 18 signals.
    QTest::newRow("modelActivated goes to folder 0")
        << Call([](WidgetManager& h) { h.modelActivated(7); })
        << QByteArray(SIGNAL(switchToModelFolderRequest(int, int))) << QVariantList { 7, 0 };
    QTest::newRow("modelFolderActivated")
        << Call([](WidgetManager& h) { h.modelFolderActivated(7, 9); })
        << QByteArray(SIGNAL(switchToModelFolderRequest(int, int))) << QVariantList { 7, 9 };
    QTest::newRow("modelFolderDeleted")
        << Call([](WidgetManager& h) { h.modelFolderDeleted(1, 2, 3); })
        << QByteArray(SIGNAL(modelFolderDeletedRequest(int, int, int))) << QVariantList { 1, 2, 3 };
    QTest::newRow("GPSExport") << Call([](WidgetManager& h) { h.GPSExport(); })
                               << QByteArray(SIGNAL(GPSExportRequested())) << QVariantList {};
    QTest::newRow("unitChanged") << Call([](WidgetManager& h) {
        h.unitChanged(TelemetrySimplePair(0xA0B0u, 4), QStringLiteral("km/h"));
    }) << QByteArray(SIGNAL(changeUnitRequest(TelemetrySimplePair, QString)))
                                 << QVariantList { QStringLiteral("41136:4"), QStringLiteral("km/h") };
    QTest::newRow("removeTelemetryBeforeTimestamp")
        << Call([](WidgetManager& h) { h.removeTelemetryBeforeTimestamp(500L); })
        << QByteArray(SIGNAL(removeTelemetryBeforeTimestampRequest(long)))
        << QVariantList { QVariant::fromValue(500L) };
    QTest::newRow("removeTelemetryAfterTimestamp")
        << Call([](WidgetManager& h) { h.removeTelemetryAfterTimestamp(900L); })
        << QByteArray(SIGNAL(removeTelemetryAfterTimestampRequest(long)))
        << QVariantList { QVariant::fromValue(900L) };
}

// Every slot emits its own request signal, and only that one.
void TestWidgetManager::slotsRelayTheirRequest()
{
    // The types must be those given to addColumn, or QFETCH stops the test.
    QFETCH(std::function<void(WidgetManager&)>, call);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, expected);

    WidgetManager hub(nullptr);
    const QMetaObject* meta = hub.metaObject();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    int target = -1;
    // Starting at methodOffset() leaves out the signals inherited from QObject.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        // SIGNAL() puts a '2' before the signature, so the same digit is added here. Normalising
        // drops the space in "(int, int)", which the meta method's signature doesn't have.
        if ('2' + method.methodSignature() == QMetaObject::normalizedSignature(signal.constData()))
            target = int(spies.size());
        // Added after the check above, so target, taken from the size before the append, is the
        // index of this spy.
        spies.emplace_back(new QSignalSpy(&hub, method));
    }
    // A signal added to the hub fails here until this number is changed, a reminder to give it a
    // row as well.
    QCOMPARE(int(spies.size()), 18);
    QVERIFY2(target >= 0, signal.constData());

    call(hub);

    // Spying on every signal shows a slot that emits a second one, not just one that misses its
    // own.
    for (int i = 0; i < int(spies.size()); ++i)
        QCOMPARE(spies[size_t(i)]->count(), i == target ? 1 : 0);
    QCOMPARE(normalised(spies[size_t(target)]->first()), expected);
}

// The first window registered becomes active without a focus signal, and later ones leave it
// active. Only the explicit request changes the window and emits the signal.
void TestWidgetManager::firstWindowIsActiveAndOthersOnRequest()
{
    WidgetManager hub(nullptr);
    QSignalSpy focus(&hub, &WidgetManager::focusUpdateRequest);
    QWidget first;
    QWidget second;

    QCOMPARE(hub.activeWidget(), nullptr);
    hub.registerWidget(&first);
    QCOMPARE(hub.activeWidget(), &first);
    hub.registerWidget(&second);
    QCOMPARE(hub.activeWidget(), &first);
    QCOMPARE(focus.count(), 0);

    hub.setActiveWidget(&second);
    QCOMPARE(hub.activeWidget(), &second);
    QCOMPARE(focus.count(), 1);
}

void TestWidgetManager::setActiveWidgetRule_data()
{
    QTest::addColumn<int>("choice"); // 0 null, 1 registered, 2 never registered
    QTest::addColumn<int>("expected"); // 0 null, 1 the registered one, 2 unchanged (the first)
    QTest::newRow("null clears") << 0 << 0;
    QTest::newRow("registered becomes active") << 1 << 1;
    QTest::newRow("unregistered changes nothing") << 2 << 2;
}

void TestWidgetManager::setActiveWidgetRule()
{
    QFETCH(int, choice);
    QFETCH(int, expected);
    WidgetManager hub(nullptr);
    QWidget first;
    QWidget registered;
    QWidget stranger;
    hub.registerWidget(&first);
    hub.registerWidget(&registered);
    QSignalSpy focus(&hub, &WidgetManager::focusUpdateRequest);

    // Indexed by the two columns. They differ only at 2, where asking for the stranger must leave
    // the first window active.
    QWidget* const choices[] = { nullptr, &registered, &stranger };
    QWidget* const results[] = { nullptr, &registered, &first };
    hub.setActiveWidget(choices[choice]);
    QCOMPARE(hub.activeWidget(), results[expected]);
    // The focus signal is expected once in all three cases, even when the request changes nothing.
    QCOMPARE(focus.count(), 1);
}

// Fault: the registry kept windows that were deleted, and the active window
// could point at a destroyed one.
void TestWidgetManager::destroyedWindowLeavesRegistry()
{
    // Declared before the windows, so the hub is still alive when the one on the stack is
    // destroyed.
    WidgetManager hub(nullptr);
    auto* first = new QWidget;
    auto* second = new QWidget;
    QWidget third;
    hub.registerWidget(first);
    hub.registerWidget(second);
    hub.registerWidget(&third);
    hub.setActiveWidget(second);

    delete first;
    // The list keeps the order of registration, and deleting an inactive window leaves the active
    // one alone.
    QCOMPARE(hub.registeredWidgets(), (QList<QWidget*> { second, &third }));
    QCOMPARE(hub.activeWidget(), second);

    delete second;
    QCOMPARE(hub.registeredWidgets(), (QList<QWidget*> { &third }));
    // Deleting the active window leaves none active; the remaining registered window isn't
    // promoted.
    QCOMPARE(hub.activeWidget(), nullptr);

    // A new window at the address of a deleted one is not taken for it.
    auto* reused = new QWidget;
    // The allocator may or may not reuse an address. The result is the same either way, since this
    // window was never registered.
    hub.setActiveWidget(reused);
    QCOMPARE(hub.activeWidget(), nullptr);
    delete reused;
}

void TestWidgetManager::clipboard()
{
    WidgetManager hub(nullptr);
    // A new hub reports no clipboard, and reading it anyway gives an empty array.
    QVERIFY(!hub.hasClipboard());
    QCOMPARE(hub.clipboard(), QByteArray());
    hub.setClipboard("{\"Type\":\"Container\"}");
    QVERIFY(hub.hasClipboard());
    QCOMPARE(hub.clipboard(), QByteArray("{\"Type\":\"Container\"}"));
}

// Supplies the application object that must exist before any QWidget is created.
QTEST_MAIN(TestWidgetManager)
#include "tst_widgetmanager.moc"
