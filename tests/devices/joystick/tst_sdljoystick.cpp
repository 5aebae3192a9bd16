/*
 * These tests drive SDLJoystick with virtual controllers attached to SDL in the same process. A
 * test attaches a controller, chooses it by GUID, moves its axes and compares the map returned by
 * processEvent(). The lists are compared exactly, so no real controller may be present. SDL's
 * device list is shared by all tests, and each VirtualJoystick therefore lives only as long as its
 * test needs it plugged in.
 */
#include "devices/joystick/SDLJoystick.h"
#include "tests/devices/fixtures/VirtualJoystick.h"

#include <QtTest>

#include <memory>

namespace {

// It has the form of a GUID but must match no virtual controller, so that choosing it never opens
// one.
const QString SomeGuid = QStringLiteral("03000000de2800000112000001000000");

// The values get the keys 0, 1, 2 and so on, in the order given: { 20000, 0, 0, -9000 } puts -9000
// at axis 3. Axes at rest must be listed too, because the comparison covers the keys as well.
JoystickAxisMap axisMap(std::initializer_list<short> values)
{
    JoystickAxisMap map;
    unsigned char axis = 0;
    for (short value : values)
        map.insert(axis++, value);
    return map;
}

} // namespace

class TestSDLJoystick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void nothingBeforeTheFirstScan();
    void notConnectedEntry_data();
    void notConnectedEntry();
    void listsControllers();
    void choosesByGuidAndReadsAxes();
    void unknownGuidReadsNothing();
    void unpluggedJoystickIsCentredAndFoundAgain();
};

void TestSDLJoystick::initTestCase()
{
    // The test's own share of SDL, for attaching virtual controllers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL counts the initialisations of a subsystem, so this one needs its own
    // SDL_QuitSubSystem(), which cleanupTestCase() calls. The hint comes before it because SDL
    // reads it during initialisation.
    QCOMPARE(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    if (SDL_NumJoysticks() != 0)
        QSKIP("A real controller is plugged in; the lists below assume none.");
}

void TestSDLJoystick::cleanupTestCase()
{
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void TestSDLJoystick::nothingBeforeTheFirstScan()
{
    // A controller is attached on purpose: the empty result then comes from the missing choice and
    // scan, not from the lack of a device.
    VirtualJoystick stick(2, 0, 0);
    QVERIFY(stick.isValid());
    SDLJoystick reader;
    QVERIFY(reader.processEvent().isEmpty());
    QVERIFY(!reader.isOpen());
}

void TestSDLJoystick::notConnectedEntry_data()
{
    QTest::addColumn<QString>("guid");
    QTest::addColumn<QString>("name");
    // The GUID stands in the brackets even when it is empty, so the name ends in "()" when nothing
    // was chosen.
    QTest::newRow("no choice") << QString() << QStringLiteral("Not connected ()");
    QTest::newRow("chosen") << SomeGuid << QStringLiteral("Not connected (%1)").arg(SomeGuid);
}

void TestSDLJoystick::notConnectedEntry()
{
    QFETCH(QString, guid);
    QFETCH(QString, name);
    SDLJoystick reader;
    reader.setJoystick(guid);
    // No controller is attached, so the list consists of the placeholder alone. It has index -1
    // and carries the chosen GUID, which keeps the choice in the list while its device is away.
    const JoystickVector list = reader.scan();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).index, -1);
    QCOMPARE(list.at(0).guid, guid);
    QCOMPARE(list.at(0).name, name);
    QCOMPARE(list.at(0).axes, 0);
    QVERIFY(list.at(0).axisValues.isEmpty());
    QVERIFY(reader.processEvent().isEmpty());
    QVERIFY(!reader.isOpen());
}

void TestSDLJoystick::listsControllers()
{
    VirtualJoystick first(6, 3, 1);
    VirtualJoystick second(2, 0, 0);
    QVERIFY(first.isValid() && second.isValid());
    SDLJoystick reader;
    const JoystickVector list = reader.scan();
    // Two controllers and one placeholder make three entries. The controllers come first, with
    // their SDL index equal to their place in the list.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).index, 0);
    QCOMPARE(list.at(0).guid, first.guid());
    // An SDL GUID has 16 bytes, written as two hexadecimal digits each.
    QCOMPARE(list.at(0).guid.size(), 32);
    QVERIFY(!list.at(0).name.isEmpty());
    QCOMPARE(list.at(0).axes, 6);
    QCOMPARE(list.at(0).buttons, 3);
    QCOMPARE(list.at(0).hats, 1);
    QCOMPARE(list.at(0).axisValues, axisMap({ 0, 0, 0, 0, 0, 0 }));
    QCOMPARE(list.at(0).buttonValues.size(), 3);
    QCOMPARE(list.at(0).hatValues.size(), 1);
    QCOMPARE(list.at(1).index, 1);
    QCOMPARE(list.at(1).axes, 2);
    // Nothing was chosen: the list ends with the entry of the empty choice.
    QCOMPARE(list.at(2).index, -1);
    // Listing controllers does not open one for reading; that takes a choice.
    QVERIFY(!reader.isOpen());
}

void TestSDLJoystick::choosesByGuidAndReadsAxes()
{
    VirtualJoystick stick(6, 3, 1);
    QVERIFY(stick.isValid());
    SDLJoystick reader;
    reader.setJoystick(stick.guid());
    // Choosing a GUID that is plugged in opens the controller at once, without a scan() before it.
    // The scan that follows must not close it again.
    QVERIFY(reader.isOpen());
    const JoystickVector list = reader.scan();
    QCOMPARE(list.size(), 1); // no not-connected entry once the choice is found
    QVERIFY(reader.isOpen());

    stick.setAxis(0, 32767);
    stick.setAxis(1, -32768);
    stick.setAxis(4, -1); // a trigger of the virtual controller, which starts at -32768
    stick.setAxis(5, 1234);
    // A pressed button must leave no trace in the result, which holds axes only.
    stick.setButton(2, 1);
    const JoystickAxisMap axes = reader.processEvent();
    // The first two values are the limits of a signed 16-bit axis and must pass unchanged. Axes 2
    // and 3 were not moved and are reported at 0.
    QCOMPARE(axes, axisMap({ 32767, -32768, 0, 0, -1, 1234 }));
    QCOMPARE(reader.getCurrentAxes(), axes);
}

void TestSDLJoystick::unknownGuidReadsNothing()
{
    VirtualJoystick stick(4, 0, 0);
    QVERIFY(stick.isValid());
    SDLJoystick reader;
    // The attached controller has another GUID. The reader must not take it as a substitute for
    // the one chosen.
    reader.setJoystick(SomeGuid);
    QVERIFY(!reader.isOpen());
    QVERIFY(reader.getCurrentAxes().isEmpty());
    QVERIFY(reader.processEvent().isEmpty());
}

void TestSDLJoystick::unpluggedJoystickIsCentredAndFoundAgain()
{
    // The pointer lets the test unplug the controller at a chosen moment, by destroying the
    // object, and plug in a new one later.
    auto stick = std::make_unique<VirtualJoystick>(4, 0, 0);
    QVERIFY(stick->isValid());
    const QString guid = stick->guid();
    SDLJoystick reader;
    reader.setJoystick(guid);
    stick->setAxis(0, 20000);
    stick->setAxis(3, -9000);
    QCOMPARE(reader.processEvent(), axisMap({ 20000, 0, 0, -9000 }));

    // Once: every axis back to the centre; then nothing while it is away.
    stick.reset();
    // The loss is reported as a full map of zeros, so a user of the values does not go on with
    // 20000 on axis 0. The same call closes the controller.
    QCOMPARE(reader.processEvent(), axisMap({ 0, 0, 0, 0 }));
    QVERIFY(!reader.isOpen());
    QVERIFY(reader.getCurrentAxes().isEmpty());
    QVERIFY(reader.processEvent().isEmpty());

    // Plugged in again: a later rescan, at most 4000 ms apart, takes it up.
    stick = std::make_unique<VirtualJoystick>(4, 0, 0);
    // The reader finds the controller again by its GUID, so the new one must have the same.
    QCOMPARE(stick->guid(), guid);
    // The axis is moved before the reader opens the controller, so the position found at opening
    // must be reported too.
    stick->setAxis(2, 32767);
    QElapsedTimer waited;
    waited.start();
    // Each try calls processEvent() first, since that call does the rescan, and then looks at
    // isOpen(). The extra brackets keep the comma from splitting the macro's arguments. The limit
    // of 6000 ms leaves room beyond the longest gap between rescans.
    QTRY_VERIFY_WITH_TIMEOUT((reader.processEvent(), reader.isOpen()), 6000);
    // The controller was back before the waiting began. More than a second must still pass, which
    // shows that the reader does not search at every call.
    QVERIFY(waited.elapsed() > 1000);
    QCOMPARE(reader.processEvent(), axisMap({ 0, 0, 32767, 0 }));
}

QTEST_GUILESS_MAIN(TestSDLJoystick)
#include "tst_sdljoystick.moc"
