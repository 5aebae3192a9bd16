/*
 * Checks the rows, icons, signals and layout text of WidgetDeviceTree. Most tests fill a FixedTree
 * with a list and states, call updateItems() and compare what the tree then shows or emits. The
 * pointer given to updateItems() only says whether there is a list, as the content comes from
 * currentDevices(). The last test uses the plain widget instead, fed by the deviceAdded signal of
 * a real bus engine.
 */
#include "core/AppConfig.h"
#include "core/Json.h"
#include "core/JsonStreams.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/WidgetDeviceTree.h"
#include "simulator/BusSimulator.h"
#include "simulator/SampleBus.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/framework/Prompts.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// With the default parentId of 0 a record lands at the top level of the tree; any other value
// hangs it under the device with that id.
Device device(quint32 id, const QByteArray& name, qint32 kind = Device::BusDevice, quint32 parentId = 0)
{
    Device record;
    record.id = id;
    record.setName(name);
    record.kind = kind;
    record.parentId = parentId;
    record.state = Device::Present;
    return record;
}

Vector<Device> listOf(const QList<Device>& devices)
{
    Vector<Device> list;
    for (const Device& record : devices)
        list.append(record);
    return list;
}

// The explorer over a fixed device list and fixed states, in place of the serial worker.
class FixedTree : public WidgetDeviceTree
{
public:
    Vector<Device> devices;
    QHash<quint32, int> states;
    // Counts the calls of currentDevices(), so a test can tell that an update read the list
    // itself.
    int copies = 0;

protected:
    Vector<Device> currentDevices() const override
    {
        // The override has to be const, so counting needs the cast; this is valid because the
        // tests create their trees as non-const objects.
        ++const_cast<FixedTree*>(this)->copies;
        return devices;
    }
    // An id without an entry gives 0, which iconsFollowTheStates() uses for a device the engine
    // has dropped.
    int deviceState(quint32 id) const override { return states.value(id, 0); }
};

// Each row as "indent name | info", depth first.
QStringList rows(const QTreeWidget& tree)
{
    QStringList result;
    // A std::function, because the lambda has to call itself by name. Depth 1 indents by two
    // blanks, so a child reads "  Child | ...".
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* parent, int depth) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem* item = parent->child(i);
            result << QString(depth * 2, QLatin1Char(' ')) + item->text(0) + " | " + item->text(1);
            walk(item, depth + 1);
        }
    };
    walk(tree.invisibleRootItem(), 0);
    return result;
}

// Matches the whole text of the first column at every depth; gives the first hit, or null when no
// row has the name.
QTreeWidgetItem* itemNamed(const QTreeWidget& tree, const QString& name)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// The device explorer: the tree it builds from the worker's device list, the
// state icons, activation and its context menu, and its layout object; then
// on a simulated bus through the real serial worker.
class TestDeviceTree : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests. A slot ending in _data supplies the rows for the
    // test of the same name and is not a test itself.
    void initTestCase();
    void startsEmpty();
    void treeByParent();
    void infoTexts_data();
    void infoTexts();
    void iconsFollowTheStates();
    void activation();
    void contextMenu_data();
    void contextMenu();
    void refreshSensors();
    void layoutObject();
    void simulatedBus();
};

void TestDeviceTree::initTestCase()
{
    // Makes the type known under this spelling, so that a QSignalSpy can store a signal argument
    // declared as uint32_t.
    qRegisterMetaType<uint32_t>("uint32_t");
}

void TestDeviceTree::startsEmpty()
{
    FixedTree tree;
    QCOMPARE(tree.topLevelItemCount(), 0);
    QCOMPARE(tree.headerItem()->text(0), QStringLiteral("Device"));
    QCOMPARE(tree.headerItem()->text(1), QStringLiteral("Info"));
    QVERIFY(!tree.rootIsDecorated());
    // A double-click is kept for opening a device, so it must not fold the row as well;
    // activation() tries this with the mouse.
    QVERIFY(!tree.expandsOnDoubleClick());
    QCOMPARE(tree.minimumSize(), QSize(200, 100));
    QCOMPARE(tree.header()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(tree.contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestDeviceTree::treeByParent()
{
    FixedTree tree;
    // Seven records give five rows: Orphan drops out because no record has id 99, Nobody because
    // its own id is 0, and the empty name of id 4 is shown as "Device". Siblings keep their list
    // order, so Second child comes after the whole subtree of Child.
    tree.devices = listOf({ device(1, "Root"), device(2, "Child", Device::BusDevice, 1),
        device(3, "Orphan", Device::BusDevice, 99), device(0, "Nobody"), device(4, ""),
        device(5, "Grandchild", Device::BusDevice, 2), device(6, "Second child", Device::BusDevice, 1) });
    // Differs from tree.devices on purpose: a row named Stale would show that the tree had read
    // the argument.
    Vector<Device> handedOver = listOf({ device(7, "Stale") });
    tree.updateItems(&handedOver);
    // Cutting off the info text leaves the indentation in place, so the comparison covers depth as
    // well as order.
    QStringList names;
    for (const QString& row : rows(tree))
        names << row.section(QLatin1String(" | "), 0, 0);
    QCOMPARE(names, QStringList({ "Root", "  Child", "    Grandchild", "  Second child", "Device" }));
    // Fault mended: the list handed over may be the bus engine's own, which
    // the serial thread changes under the reader; the tree reads a copy.
    QCOMPARE(tree.copies, 1);
    QVERIFY(!itemNamed(tree, "Stale"));
    QTreeWidgetItem* child = itemNamed(tree, "Child");
    QVERIFY(child->isExpanded() && child->parent()->isExpanded());
    // Both columns carry the id, so a cell of either one leads to its device.
    QCOMPARE(child->data(0, WidgetDeviceTree::IdRole), QVariant(2u));
    QCOMPARE(child->data(1, WidgetDeviceTree::IdRole), QVariant(2u));
    QCOMPARE(child->data(1, WidgetDeviceTree::KindRole), QVariant(int(Device::BusDevice)));

    // A list whose parents run in a circle shows what is reachable, once.
    tree.devices = listOf({ device(8, "Top"), device(8, "Twin", Device::TransmitterDisk, 8),
        device(9, "Loop", Device::BusDevice, 10), device(10, "Back", Device::BusDevice, 9) });
    tree.updateItems(&handedOver);
    // The two rows are Top and Twin. Twin has id 8 and parent 8, so it hangs under Top but must
    // not be listed again beneath itself. Ids 9 and 10 name each other as parent, and no path from
    // the top level leads to them.
    QCOMPARE(rows(tree).size(), 2);

    // Null empties the tree without asking for the list: copies stays at 2, one for each of the
    // updates above.
    tree.updateItems(nullptr);
    QCOMPARE(tree.topLevelItemCount(), 0);
    QCOMPARE(tree.copies, 2);
}

void TestDeviceTree::infoTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("hw");
    QTest::addColumn<QString>("text");
    // The low half of the id comes first, in decimal with five digits: 0x00010002 gives
    // 00002:00001. The hardware number is split into bytes and written in hexadecimal, so 10 * 256
    // + 1 gives A.01.
    QTest::newRow("bus device") << int(Device::BusDevice) << 0x00010002u << 1 << 5 << 10 * 256 + 1
                                << "ID: [00002:00001], Version  1.05, HW  A.01";
    // Version bytes are hexadecimal too, 0x12 and 0xAB giving 12.AB. A major number of one digit
    // is padded with a blank, as in " 3.00".
    QTest::newRow("wide numbers") << int(Device::QuomaxTerminal) << 0xFFFFFFFFu << 0x12 << 0xAB << 0x0300
                                  << "ID: [65535:65535], Version 12.AB, HW  3.00";
    // This kind shows its version without padding and leaves out the id and the hardware number.
    QTest::newRow("transmitter disk") << int(Device::TransmitterDisk) << 5u << 4 << 3 << 674 << "Version 4.3";
}

void TestDeviceTree::infoTexts()
{
    QFETCH(int, kind);
    QFETCH(quint32, id);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, hw);
    QFETCH(QString, text);
    Device record = device(id, "X", kind);
    record.versionMajor = quint8(major);
    record.versionMinor = quint8(minor);
    record.hw = quint16(hw);
    QCOMPARE(WidgetDeviceTree::infoText(record), text);
    FixedTree tree;
    tree.devices = listOf({ record });
    tree.updateItems(&tree.devices);
    QCOMPARE(tree.topLevelItem(0)->text(1), text);
}

void TestDeviceTree::iconsFollowTheStates()
{
    FixedTree tree;
    tree.devices = listOf({ device(1, "Root"), device(2, "Child", Device::BusDevice, 1) });
    tree.states = { { 1, Device::Present }, { 2, Device::Lost } };
    tree.updateItems(&tree.devices);
    // Copies of one QIcon share a cache key, so equal keys mean the same icon without comparing
    // pixels.
    const auto iconOf = [&](const char* name) { return itemNamed(tree, name)->icon(0).cacheKey(); };
    // Until the next tick every device shows as present.
    QCOMPARE(iconOf("Child"), iconOf("Root"));
    const qint64 present = iconOf("Root");

    // Waits for a real tick of the timer the tree owns, since updateItems() alone does not show
    // that the child is lost.
    QSignalSpy tick(tree.findChild<QTimer*>(), &QTimer::timeout);
    QVERIFY(tick.wait(3 * WidgetDeviceTree::RefreshMs));
    QCOMPARE(iconOf("Root"), present);
    QVERIFY(iconOf("Child") != present);
    const qint64 absent = iconOf("Child");

    // A device the engine no longer lists shows as absent too.
    tree.states = { { 2, Device::Present } };
    // Id 1 is missing from the states now, so it must get the very icon that Lost gave the child
    // before. Calling the tick directly saves the wait.
    tree.timerTick();
    QCOMPARE(iconOf("Root"), absent);
    QCOMPARE(iconOf("Child"), present);
}

void TestDeviceTree::activation()
{
    FixedTree tree;
    tree.devices = listOf({ device(0x00020001, "Root"), device(2, "Child", Device::BusDevice, 0x00020001) });
    tree.updateItems(&tree.devices);
    QSignalSpy activated(&tree, &WidgetDeviceTree::deviceActivated);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    const QRect rect = tree.visualItemRect(itemNamed(tree, "Child"));
    // visualItemRect() is in viewport coordinates, so the events go to the viewport. One signal
    // after a click and a double-click shows that the plain click opens nothing.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0), QVariantList({ QVariant::fromValue(uint32_t(2)), 0 }));
    // Double-clicking does not fold the tree.
    QVERIFY(itemNamed(tree, "Root")->isExpanded());

    tree.setCurrentItem(itemNamed(tree, "Root"));
    // The second signal argument says what to open: openParams() sends 1, openProperties() sends
    // 0, the same as a double-click.
    tree.openParams();
    tree.openProperties();
    QCOMPARE(activated.count(), 3);
    QCOMPARE(activated.at(1), QVariantList({ QVariant::fromValue(uint32_t(0x00020001)), 1 }));
    QCOMPARE(activated.at(2), QVariantList({ QVariant::fromValue(uint32_t(0x00020001)), 0 }));

    // Nothing current, nothing to open.
    tree.setCurrentIndex(QModelIndex());
    tree.openProperties();
    QCOMPARE(activated.count(), 3);
}

void TestDeviceTree::contextMenu_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<int>("code");
    QTest::newRow("bus device")
        << int(Device::BusDevice)
        << QStringList({ "Edit properties...", "Show all registers", "Refresh sensors" }) << "Show all registers"
        << 1;
    QTest::newRow("bus device, properties")
        << int(Device::BusDevice)
        << QStringList({ "Edit properties...", "Show all registers", "Refresh sensors" }) << "Edit properties..."
        << 0;
    QTest::newRow("transmitter disk") << int(Device::TransmitterDisk)
                                      << QStringList({ "Open device dialog...", "Refresh sensors" })
                                      << "Open device dialog..." << 0;
    // Kind -1 leaves the device list empty, and code -1 means that no signal is expected.
    QTest::newRow("empty place") << -1 << QStringList({ "Refresh sensors" }) << QString() << -1;
}

void TestDeviceTree::contextMenu()
{
    QFETCH(int, kind);
    QFETCH(QStringList, entries);
    QFETCH(QString, choose);
    QFETCH(int, code);
    Prompts prompts;
    FixedTree tree;
    if (kind >= 0)
        tree.devices = listOf({ device(42, "Unit", kind) });
    tree.updateItems(&tree.devices);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QSignalSpy activated(&tree, &WidgetDeviceTree::deviceActivated);

    // Near the lower left corner, where no item lies; a case with a device moves the point onto
    // its row.
    QPoint at(5, tree.viewport()->height() - 5);
    if (kind >= 0) {
        // The menu is requested by a direct call, without the right click that would make the row
        // current, so the test does that itself.
        tree.setCurrentItem(tree.topLevelItem(0));
        at = tree.visualItemRect(tree.topLevelItem(0)).center();
    }
    // The answer has to be queued before the request, because the menu is asked and answered
    // within that call. An empty choose queues false, for a menu left without a choice.
    prompts.queue(!choose.isEmpty(), choose);
    tree.customMenuRequested(at);
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Menu);
    QCOMPARE(prompts.asked.first().entries, entries);
    QCOMPARE(activated.count(), code < 0 ? 0 : 1);
    if (code >= 0)
        QCOMPARE(activated.first(), QVariantList({ QVariant::fromValue(uint32_t(42)), code }));
}

void TestDeviceTree::refreshSensors()
{
    Prompts prompts;
    FixedTree tree;
    tree.devices = listOf({ device(1, "Root") });
    tree.updateItems(&tree.devices);
    QSignalSpy reset(&tree, &WidgetDeviceTree::sensorsReset);
    prompts.queue(true, QStringLiteral("Refresh sensors"));
    tree.customMenuRequested(tree.visualItemRect(tree.topLevelItem(0)).center());
    QCOMPARE(reset.count(), 1);
    // The rows are gone although tree.devices still holds Root: the entry only clears the tree,
    // and the next updateItems() fills it again.
    QCOMPARE(tree.topLevelItemCount(), 0);
}

void TestDeviceTree::layoutObject()
{
    FixedTree tree;
    // Saving and exporting give the same text, just the type. The devices come from the bus, so
    // none are stored.
    for (const bool isExport : { false, true }) {
        QByteArray text;
        JsonByteArrayWriter sink(text);
        Json json;
        json.beginWrite(sink);
        tree.saveJson(json, isExport);
        QCOMPARE(json.endWrite(), JsonError::Ok);
        QCOMPARE(text, QByteArray("{\"Type\":\"MorlinkDevices\"}"));
    }
    QCOMPARE(tree.loadJson(nullptr), Error::Ok);
}

// The real worker on a simulated bus: the device behind the root's
// extension port hangs under it, and a silent device turns absent.
void TestDeviceTree::simulatedBus()
{
    BusSimulator simulator;
    QVERIFY(simulator.open());
    simulator.addDevice(SampleBus::root());
    simulator.addDevice(SampleBus::behind());
    SerialWorkerThread serial;
    // The tree takes no worker as an argument, so the worker is put into AppConfig before the tree
    // is made and the port opened.
    AppConfig::instance().serial = serial.worker();
    WidgetDeviceTree tree;
    // Connected before the port opens, so that no added device is missed.
    connect(serial.worker()->busEngine(), &DeviceStruct::deviceAdded, &tree, &WidgetDeviceTree::updateItems);
    QCOMPARE(serial.openPort(simulator.portName()), Error::Ok);
    QVERIFY(BusSimulator::waitFor([&] { return rows(tree).size() == 2; }, 10000));
    QCOMPARE(rows(tree),
        QStringList({ "Root | " + WidgetDeviceTree::infoText(SampleBus::recordOf(SampleBus::root())),
            "  Behind | " + WidgetDeviceTree::infoText(SampleBus::recordOf(SampleBus::behind())) }));

    const qint64 present = itemNamed(tree, "Behind")->icon(0).cacheKey();
    simulator.setSilent(SampleBus::BehindId, true);
    QVERIFY(BusSimulator::waitFor(
        [&] {
            // Looked up anew in each round, because an update may replace the items and leave an
            // old pointer dangling. A row that has vanished counts as absent, just like a changed
            // icon.
            const QTreeWidgetItem* behind = itemNamed(tree, "Behind");
            return !behind || behind->icon(0).cacheKey() != present;
        },
        20000));
    // Cuts the link first, so that nothing the engine reports while the worker ends starts another
    // update of the tree.
    disconnect(serial.worker()->busEngine(), nullptr, &tree, nullptr);
    QVERIFY(serial.stop());
    // The worker belongs to a local object, so the global pointer must not outlive this test.
    AppConfig::instance().serial = nullptr;
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestDeviceTree)
#include "tst_devicetree.moc"
