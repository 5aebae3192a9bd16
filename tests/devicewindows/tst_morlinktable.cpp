/*
 * Tests the parameter table at two levels: the table model alone, fed with parameters built by
 * hand, and the whole window opened on a simulated bus. A window test opens the fixture, copies
 * its window pointer, waits until loaded() is true and then clicks buttons found by their text.
 * Answers to dialogs are queued in the fixture's prompts before the click that raises them, and
 * the prompts asked are checked afterwards. After each test cleanup closes the fixture and checks
 * that no unexpected prompt came up. Exported and imported files share one temporary folder, so
 * the tests use different file names.
 */
#include "core/AppConfig.h"
#include "core/Json.h"
#include "core/JsonStreams.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/MorlinkTableModel.h"
#include "devicewindows/WidgetMorlinkParams.h"
#include "simulator/SampleBus.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/TestFiles.h"
#include "tests/devicewindows/BusWindowFixture.h"

#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using SampleBus::VarioId;

// Uses the address as the parameter id too, so a report built here refers to the same parameter
// whichever of the two is used to match it. Loaded is not implied: without that flag the value
// counts as not read.
DevParamMap param(quint16 address, quint8 size, quint8 flags, qint32 value = 0, quint8 flags2 = 0)
{
    DevParamMap map;
    map.paramId = address;
    map.address = address;
    map.size = size;
    map.flags = flags;
    map.flags2 = flags2;
    map.value = value;
    return map;
}

// Size and flags are in place before the number is stored. The size matters: 2.5 in four bytes is
// shown as 2.500, while in two bytes it is shown as nan.
DevParamMap floatParam(quint16 address, quint8 size, float number)
{
    DevParamMap map = param(address, size, DevParamMap::Readable | DevParamMap::Float | DevParamMap::Loaded);
    map.setFloatValue(number);
    return map;
}

QString cell(const QAbstractItemModel& model, int row, int column)
{
    return model.index(row, column).data().toString();
}

} // namespace

// The parameter table: its model on handmade parameters, then the window on
// the simulated variometer through the real serial worker.
class TestMorlinkTable : public QObject
{
    Q_OBJECT

    using Fixture = BusWindowFixture<WidgetMorlinkParams>;

private slots:
    void initTestCase();
    void cleanup();

    void cells_data();
    void cells();
    void headersAndFlags();
    void valueReports();

    void readsTheDevice();
    void refreshesCyclicParameters();
    void unreadableRegisters();
    void exportsAndImports();
    void exportNamesAndFailures();
    void importOfAnotherDevice();
    void definitionMissing();
    void deviceLost();
    void deviceErrorWhileChoosingAFile_data();
    void deviceErrorWhileChoosingAFile();

private:
    // Starts a fresh fixture and reports whether its window opened. It does not set window; the
    // caller copies fixture->window afterwards, before using button(), rowOf() or loaded().
    bool open() { return (fixture = std::make_unique<Fixture>())->openWindow(SampleBus::vario()); }
    QPushButton* button(const QString& text) const;
    int rowOf(quint16 address) const;
    bool loaded() const;

    QTemporaryDir folder;
    // Owns the bus, the window and the recorded prompts of one test. It stays empty in the tests
    // that use the model alone.
    std::unique_ptr<Fixture> fixture;
    // The window deletes itself on close; QPointer then turns null instead of dangling, which
    // definitionMissing() uses to see that it is gone.
    QPointer<WidgetMorlinkParams> window;
};

// The folder of definitions comes from a macro set by the build, so the window tests read the real
// definition files and depend on their contents, such as the 13 parameters of the variometer.
void TestMorlinkTable::initTestCase()
{
    QVERIFY(folder.isValid());
    DeviceSettings::setDefinitionFolder(QStringLiteral(VOLTRIM_DEVICES_DIR));
}

// Runs after each test function and after each data row. The windows are closed before the prompts
// are counted, so an unexpected prompt raised by closing is noticed as well. Tests without a
// window have no fixture to check.
void TestMorlinkTable::cleanup()
{
    if (fixture) {
        QVERIFY(fixture->closeAll());
        QCOMPARE(fixture->prompts.unexpected, 0);
    }
    fixture.reset();
}

// A row holds a parameter, the texts of its five cells from left to right, and a description that
// cells() puts in, since param() does not take one.
void TestMorlinkTable::cells_data()
{
    QTest::addColumn<DevParamMap>("parameter");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("description");
    using P = DevParamMap;
    // The value is signed according to the size: 0xFF in one byte is 255 - 256, so -1. The address
    // appears in decimal, padded to four places, and in hexadecimal, and a missing description as
    // three dashes.
    QTest::newRow("address 26, a byte of 0xFF")
        << param(26, 1, P::Readable | P::Writable | P::Loaded, 0xFF)
        << QStringList({ "  26\t[0x001a]", "1", "---", "-1", "RW" }) << QString();
    // The same rule for two bytes: 0x8000 is 32768 - 65536, so -32768.
    QTest::newRow("two bytes") << param(4660, 2, P::Readable | P::Loaded, 0x8000)
                               << QStringList({ "4660\t[0x1234]", "2", "Speed", "-32768", "R" }) << "Speed";
    QTest::newRow("float") << floatParam(2, 4, 2.5f) << QStringList({ "   2\t[0x0002]", "4", "---", "2.500", "RF" })
                           << QString();
    // Two bytes cannot hold a 32-bit float, and the cell is expected to say so with nan rather
    // than show a number.
    QTest::newRow("float of two bytes") << floatParam(2, 2, 2.5f)
                                        << QStringList({ "   2\t[0x0002]", "2", "---", "nan", "RF" }) << QString();
    // The 99 must not appear: without the Loaded flag the cell shows a dash, which tells an unread
    // value from a read 0.
    QTest::newRow("not loaded") << param(7, 4, P::Readable, 99) << QStringList({ "   7\t[0x0007]", "4", "---", "-", "R" })
                                << QString();
    // The letters come in a fixed order, with D before B, whatever the order in which the flags
    // are combined.
    QTest::newRow("every letter")
        << param(8, 4, P::Readable | P::Writable | P::Cyclic | P::Float, 0, P::LetterB | P::LetterD)
        << QStringList({ "   8\t[0x0008]", "4", "---", "-", "RWCFDB" }) << QString();
}

void TestMorlinkTable::cells()
{
    QFETCH(DevParamMap, parameter);
    QFETCH(QStringList, texts);
    QFETCH(QString, description);
    parameter.description = description;
    DeviceSettings settings;
    // The parameter goes straight into the settings, so neither a definition file nor a device is
    // needed.
    settings.params.append(parameter);
    MorlinkTableModel model;
    model.fill(settings);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 5);
    QStringList shown;
    for (int column = 0; column < 5; ++column)
        shown << cell(model, 0, column);
    QCOMPARE(shown, texts);
    QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(model.index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(model.index(0, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // No value is offered for editing, in line with the missing editable flag checked in
    // headersAndFlags().
    QVERIFY(!model.index(0, 3).data(Qt::EditRole).isValid());
}

void TestMorlinkTable::headersAndFlags()
{
    DeviceSettings settings;
    settings.params.append(param(1, 1, DevParamMap::Readable));
    MorlinkTableModel model;
    model.fill(settings);
    QStringList titles;
    for (int section = 0; section < 5; ++section)
        titles << model.headerData(section, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({ "Address", "Size", "Description", "Value", "Properties" }));
    // Row headers count from 1 although rows count from 0.
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    const Qt::ItemFlags flags = model.flags(model.index(0, 3));
    QVERIFY(flags.testFlag(Qt::ItemIsSelectable) && flags.testFlag(Qt::ItemIsEnabled));
    QVERIFY(!flags.testFlag(Qt::ItemIsEditable));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

// Follows one model through a series of reports and counts its dataChanged signals as it goes. The
// counts build on each other, so a report added in the middle changes all the expected numbers
// after it.
void TestMorlinkTable::valueReports()
{
    DeviceSettings settings;
    // Addresses 0 to 11 become rows 0 to 11, and the float with address 12 becomes row 12, so
    // address and row are the same number throughout this test.
    for (quint16 address = 0; address < 12; ++address)
        settings.params.append(param(address, 2, DevParamMap::Readable));
    settings.params.append(floatParam(12, 2, 1.0f));
    MorlinkTableModel model;
    model.fill(settings);
    QSignalSpy changed(&model, &MorlinkTableModel::dataChanged);

    // Rows 3 and 10 in one report: one repaint of the Value cells 3 to 10.
    DevParamVector report { param(10, 2, DevParamMap::Loaded, 0), param(3, 2, DevParamMap::Loaded, 5),
        param(200, 2, DevParamMap::Loaded, 1) };
    // The report lists address 10 before 3, and address 200 has no row. The signal must still run
    // from the lower row to the higher, and the unknown address is passed over.
    model.MorlinkValuesLoaded(report);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(3, 3));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(10, 3));
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int> { Qt::DisplayRole });
    QCOMPARE(cell(model, 3, 3), QStringLiteral("5"));
    QCOMPARE(cell(model, 10, 3), QStringLiteral("0"));
    // Row 4 lies within the repainted range but was not in the report, so it stays unread.
    QCOMPARE(cell(model, 4, 3), QStringLiteral("-"));

    // The same values again repaint nothing; a new one its own cell.
    model.MorlinkValuesLoaded(report);
    QCOMPARE(changed.count(), 1);
    model.MorlinkValuesLoaded({ param(3, 2, DevParamMap::Loaded, 6) });
    QCOMPARE(changed.count(), 2);
    // The last argument of index() is the column: 3 is the Value column. First and last row are
    // both 3 here, as one value changed.
    QCOMPARE(changed.last().at(1).toModelIndex(), model.index(3, 3));
    // A value reported as not loaded shows 0.
    model.MorlinkValuesLoaded({ param(5, 2, 0, 77) });
    // The 77 is not shown either. This report changes the cell from a dash and so sends the third
    // signal.
    QCOMPARE(cell(model, 5, 3), QStringLiteral("0"));
    // One the device never delivered says so, once; a value read later replaces that.
    model.MorlinkValuesLoaded({ param(6, 2, DevParamMap::Cyclic, 0, DevParamMap::ReadFailed) });
    // Two signals came since the count of 2: one for address 5 and one for this failed read.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(cell(model, 6, 3), QStringLiteral("read failed"));
    model.MorlinkValuesLoaded({ param(6, 2, DevParamMap::Cyclic, 0, DevParamMap::ReadFailed) });
    // The same failure reported again changes nothing, so a register that keeps failing does not
    // cause repaints.
    QCOMPARE(changed.count(), 4);
    // The fifth signal: the cell goes from "read failed" to a real 0.
    model.MorlinkValuesLoaded({ param(6, 2, DevParamMap::Loaded, 0) });
    QCOMPARE(cell(model, 6, 3), QStringLiteral("0"));

    // NaN equals nothing, so a float of two bytes is new every time.
    const DevParamMap nan = floatParam(12, 2, 1.0f);
    model.MorlinkValuesLoaded({ nan });
    model.MorlinkValuesLoaded({ nan });
    // Signals six and seven come from the two nan reports. Equal values are normally passed over,
    // but a comparison with NaN is false even against itself.
    QCOMPARE(changed.count(), 7);
    QCOMPARE(cell(model, 12, 3), QStringLiteral("nan"));
}

// Finds a button by its exact text, so a changed caption gives nullptr here. Callers that do not
// check the result rely on the captions staying as they are.
QPushButton* TestMorlinkTable::button(const QString& text) const
{
    for (QPushButton* found : window->findChildren<QPushButton*>()) {
        if (found->text() == text)
            return found;
    }
    return nullptr;
}

// Looks for the address as the first column writes it: padded to four places and followed by a
// tab. For 16 this is two spaces, 16 and the tab, which the cell of address 160 does not start
// with. Gives -1 if no row has the address.
int TestMorlinkTable::rowOf(quint16 address) const
{
    const MorlinkTableModel* model = window->tableModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (cell(*model, row, 0).startsWith(QString::number(address).rightJustified(4) + QLatin1Char('\t')))
            return row;
    }
    return -1;
}

// The export button serves as the sign that the window has finished with the device. It is
// expected to be disabled during the first reading and again while imported values are being
// written, so the tests wait for this in both cases.
bool TestMorlinkTable::loaded() const
{
    return button(QStringLiteral("Export settings to file..."))->isEnabled();
}

void TestMorlinkTable::readsTheDevice()
{
    QVERIFY(open());
    window = fixture->window;
    QCOMPARE(window->windowTitle(), QStringLiteral("Morlink Device Properties: MVario"));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->size(), QSize(640, 480));
    QPushButton* exportButton = button(QStringLiteral("Export settings to file..."));
    QPushButton* importButton = button(QStringLiteral("Import settings from file..."));
    QVERIFY(exportButton && importButton);
    const MorlinkTableModel* model = window->tableModel();
    // The rows are there before any value has been read, since they come from the definition.
    QCOMPARE(model->rowCount(), 13);
    QCOMPARE(window->tableView()->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(window->tableView()->horizontalHeader()->stretchLastSection());

    QVERIFY(waitFor([&] { return loaded(); }));
    QVERIFY(importButton->isEnabled());
    QCOMPARE(cell(*model, rowOf(16), 3), QStringLiteral("150"));
    QCOMPARE(cell(*model, rowOf(18), 3), QStringLiteral("-200"));
    // A float is shown with three decimals even when it needs fewer.
    QCOMPARE(cell(*model, rowOf(24), 3), QStringLiteral("1013.250"));
    QCOMPARE(cell(*model, rowOf(24), 4), QStringLiteral("RWF"));
    QCOMPARE(cell(*model, rowOf(22), 4), QStringLiteral("RWB"));
    QCOMPARE(cell(*model, rowOf(28), 2), QStringLiteral("Altitude"));
    // Firmware 2.10 meets the definition's 2.0: no warning.
    QVERIFY(fixture->prompts.asked.isEmpty());
}

// Changes one cyclic and one ordinary register in the simulated device and checks that the table
// follows the first and not the second.
void TestMorlinkTable::refreshesCyclicParameters()
{
    QVERIFY(open());
    window = fixture->window;
    QVERIFY(waitFor([&] { return loaded(); }));
    const MorlinkTableModel* model = window->tableModel();
    // Created after the first reading has finished, so the signals recorded are those of the
    // refresh.
    QSignalSpy changed(model, &MorlinkTableModel::dataChanged);
    const int altitude = rowOf(28);
    const int flightTime = rowOf(32);
    // Both registers change in the same call, so once the new altitude is seen, the device already
    // holds the new flight time as well. Otherwise the old flight time could merely mean that its
    // change had not happened yet.
    fixture->bus->call([](BusSimulator& bus) {
        bus.setRegisters(VarioId, 28, QByteArray::fromHex("3930")); // 12345
        // Low byte first, this is 32, different from the 3600 read before, so a second reading of
        // the parameter would show.
        bus.setRegisters(VarioId, 32, QByteArray::fromHex("20000000"));
    });
    QVERIFY(waitFor([&] { return cell(*model, altitude, 3) == QLatin1String("12345"); }, 5000));
    // Only C parameters are read again; the others keep what was read first.
    QCOMPARE(cell(*model, flightTime, 3), QStringLiteral("3600"));
    // The altitude's change has sent at least one signal, so this loop does not pass on an empty
    // list.
    for (const QList<QVariant>& signal : qAsConst(changed)) {
        QCOMPARE(signal.at(0).toModelIndex().column(), int(MorlinkTableModel::ValueColumn));
        QCOMPARE(signal.at(1).toModelIndex().column(), int(MorlinkTableModel::ValueColumn));
        QCOMPARE(signal.at(2).value<QVector<int>>(), QVector<int> { Qt::DisplayRole });
    }
    QVERIFY(fixture->prompts.asked.isEmpty());
}

// Fault: registers the device never answered showed 0 as if it had been read.
void TestMorlinkTable::unreadableRegisters()
{
    // The register has to be made unreadable before the window starts reading, so the fixture is
    // opened here with a preparing function instead of through open().
    fixture = std::make_unique<Fixture>();
    QVERIFY(fixture->openWindow(
        SampleBus::vario(), [](BusSimulator& bus) { bus.setUnreadable(VarioId, 40, true); }));
    window = fixture->window;
    const MorlinkTableModel* model = window->tableModel();
    // Address 40 alone is marked, yet 41 and 42 are expected to fail with it.
    for (quint16 address : { 40, 41, 42 })
        QVERIFY(waitFor([&] { return cell(*model, rowOf(address), 3) == QLatin1String("read failed"); }));
    // Failed registers do not hold the window up: the buttons are enabled all the same, and
    // parameters that did answer keep their values.
    QVERIFY(waitFor([&] { return loaded(); }));
    QCOMPARE(cell(*model, rowOf(16), 3), QStringLiteral("150"));

    // Nothing of them is offered for export.
    const QString exported = folder.filePath(QStringLiteral("unreadable.jsn"));
    // The answer has to be queued first, because the click asks for the file and writes it before
    // it returns. That is also why the file can be read on the next line.
    fixture->prompts.queue(true, exported);
    button(QStringLiteral("Export settings to file..."))->click();
    const QByteArray text = readFile(exported);
    // Finding 36 shows that the export did write values, so the missing addresses below are not
    // due to an empty file.
    QVERIFY2(text.contains("[36,"), text.constData());
    for (const char* address : { "[40,", "[41,", "[42," })
        QVERIFY2(!text.contains(address), text.constData());
}

// Takes the settings out to a file, then brings a different file in and follows its values to the
// simulated device.
void TestMorlinkTable::exportsAndImports()
{
    QVERIFY(open());
    window = fixture->window;
    QVERIFY(waitFor([&] { return loaded(); }));

    const QString exported = folder.filePath(QStringLiteral("vario.jsn"));
    fixture->prompts.queue(true, exported);
    button(QStringLiteral("Export settings to file..."))->click();
    // The file dialog is the one prompt: a successful export is not announced.
    QCOMPARE(fixture->prompts.asked.size(), 1);
    QCOMPARE(fixture->prompts.asked.first().kind, UserPrompt::SaveFile);
    QCOMPARE(fixture->prompts.asked.first().title, QStringLiteral("Open Morlink for export"));
    QCOMPARE(fixture->prompts.asked.first().text, QStringLiteral("JSON files (*.jsn);;All files (*)"));
    // The whole path of the file is remembered, not just its folder, and it becomes the proposal
    // of the import dialog further down.
    QCOMPARE(AppConfig::instance().exportDir, exported);
    const QByteArray text = readFile(exported);
    QVERIFY2(text.startsWith(R"({"Type":"DevConfig","HW":[784],"Protocol":[1],"Name":"Vario","Data":[[16,150],[18,-200],)"),
        text.constData());
    // The file holds whole numbers: the 1013.250 shown in the table is exported as 1013.
    QVERIFY2(text.contains("[24,1013]"), text.constData());
    // Address 28 is the altitude, which cannot be written to the device and therefore is not
    // exported.
    QVERIFY(!text.contains("[28,"));

    // Another file goes into the device: the table shows it at once, and the
    // buttons wait for the writes.
    const QString imported = folder.filePath(QStringLiteral("other.jsn"));
    QVERIFY(writeFile(imported,
        R"({"Type":"DevConfig","HW":[784],"Protocol":[1],"Name":"Vario","Data":[[16,300],[20,2],[28,5]]})"));
    fixture->prompts.queue(true, imported);
    button(QStringLiteral("Import settings from file..."))->click();
    QCOMPARE(fixture->prompts.asked.last().kind, UserPrompt::OpenFile);
    QCOMPARE(fixture->prompts.asked.last().title, QStringLiteral("Open Morlink exported data"));
    QCOMPARE(fixture->prompts.asked.last().proposal, QDir(exported).absolutePath());
    const MorlinkTableModel* model = window->tableModel();
    // Read without waiting: the import changes the table within the click, before the device has
    // received anything.
    QCOMPARE(cell(*model, rowOf(16), 3), QStringLiteral("300"));
    // 300 is 0x012C and the low byte comes first, so register 16 holds 2C. The old 150 was 96 in
    // hexadecimal, so this byte proves the write.
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 16, 1) == QByteArray::fromHex("2C"); }));
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 20, 1) == QByteArray::fromHex("02"); }));
    // Waits until the writes are finished. Looking through the list of writes any earlier could
    // miss a late one to the altitude.
    QVERIFY(waitFor([&] { return loaded(); }));
    // The altitude is not writable: the file's value for it is passed over.
    for (const SimulatedWrite& write : fixture->bus->writes())
        QVERIFY(write.address != 28);
    QCOMPARE(fixture->prompts.unexpected, 0);
}

void TestMorlinkTable::exportNamesAndFailures()
{
    QVERIFY(open());
    window = fixture->window;
    QVERIFY(waitFor([&] { return loaded(); }));

    // Fault pinned: a name typed without an extension was written without one.
    const QString bare = folder.filePath(QStringLiteral("named"));
    fixture->prompts.queue(true, bare);
    button(QStringLiteral("Export settings to file..."))->click();
    QCOMPARE(fixture->prompts.asked.size(), 1);
    // The dialog is asked to add the extension, and the path with the extension is the one written
    // and remembered.
    QCOMPARE(fixture->prompts.asked.first().defaultSuffix, QStringLiteral("jsn"));
    const QString path = bare + QStringLiteral(".jsn");
    const QByteArray exported = readFile(path);
    QVERIFY2(exported.startsWith(R"({"Type":"DevConfig",)"), exported.constData());
    QVERIFY(!QFile::exists(bare));
    QCOMPARE(AppConfig::instance().exportDir, path);

    // A disk that fills up: the message names the file and the reason, and
    // the file written before stays as it was.
    fixture->prompts.queue(true, path);
    // The second answer is for the error message that follows the file dialog. Without it, the
    // message would be an unexpected prompt.
    fixture->prompts.queue(true);
    {
        // The limit is declared in a block of its own, so that it surrounds the click and ends
        // before the file is read back. The file's opening text alone takes up the 20 characters,
        // so the export cannot fit.
        const FileSizeLimit limit(20);
        QVERIFY(limit.isActive());
        button(QStringLiteral("Export settings to file..."))->click();
    }
    // One dialog from the first export, then a dialog and an error message from the second.
    QCOMPARE(fixture->prompts.asked.size(), 3);
    QCOMPARE(fixture->prompts.asked.last().kind, UserPrompt::Critical);
    QCOMPARE(fixture->prompts.asked.last().title, QStringLiteral("Error"));
    QVERIFY(fixture->prompts.asked.last().text.startsWith(
        "<b>Unable to export device<br> configuration to a file:</b><ul><li>" + path + "</li></ul>"));
    QVERIFY2(fixture->prompts.asked.last().text.contains(QLatin1String("Writing the file failed")),
        qPrintable(fixture->prompts.asked.last().text));
    // The content must equal that of the first export, so a failed export neither shortens nor
    // empties an existing file.
    QCOMPARE(readFile(path), exported);
}

// Fault mended: the message names the file and says why it was refused.
void TestMorlinkTable::importOfAnotherDevice()
{
    QVERIFY(open());
    window = fixture->window;
    QVERIFY(waitFor([&] { return loaded(); }));
    const QString path = folder.filePath(QStringLiteral("switch.jsn"));
    // The hardware number is 785, while the variometer's own export carries 784. The protocol is
    // the same, so the hardware alone is the reason for refusing the file.
    QVERIFY(writeFile(path, R"({"Type":"DevConfig","HW":[785],"Protocol":[1],"Name":"Switch","Data":[[16,1]]})"));
    fixture->prompts.queue(true, path);
    // The answer to the error message, after the one to the file dialog.
    fixture->prompts.queue(true);
    button(QStringLiteral("Import settings from file..."))->click();
    QCOMPARE(fixture->prompts.asked.size(), 2);
    QCOMPARE(fixture->prompts.asked.last().kind, UserPrompt::Critical);
    QCOMPARE(fixture->prompts.asked.last().title, QStringLiteral("Error"));
    QVERIFY(fixture->prompts.asked.last().text.startsWith(
        "<b>Unable to import device<br> configuration from a file:</b><ul><li>" + path + "</li></ul>"));
    QVERIFY(fixture->prompts.asked.last().text.contains(QLatin1String("another kind of device")));
    // Nothing of the file was applied, so nothing is to be written.
    QCOMPARE(cell(*window->tableModel(), rowOf(16), 3), QStringLiteral("150"));
    // The loop ends when paramAt() returns null, so it covers the parameters without needing their
    // count.
    for (int i = 0; const DevParamMap* param = window->definition().paramAt(i); ++i)
        QVERIFY(!param->has(DevParamMap::WriteRequested));
}

void TestMorlinkTable::definitionMissing()
{
    fixture = std::make_unique<Fixture>();
    // The error appears while the window is opening, so its answer is queued before openWindow().
    fixture->prompts.queue(true);
    QVERIFY(!fixture->openWindow(SampleBus::root()));
    // The pointer is taken although opening failed, so that the deletion of the window can be
    // followed.
    window = fixture->window;
    QCOMPARE(fixture->prompts.asked.size(), 1);
    QCOMPARE(fixture->prompts.asked.first().kind, UserPrompt::Critical);
    QCOMPARE(fixture->prompts.asked.first().title, QStringLiteral("Error"));
    QCOMPARE(fixture->prompts.asked.first().text, QStringLiteral("Error loading device configuration file: Root"));
    // deleteLater() takes effect when its event is delivered, and no event loop is running here,
    // so the pending deletions are sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

void TestMorlinkTable::deviceLost()
{
    QVERIFY(open());
    window = fixture->window;
    QVERIFY(waitFor([&] { return loaded(); }));
    // The fixture breaks the connection and judges the outcome. The first reading is finished by
    // then, so this is a loss during normal running.
    QVERIFY(fixture->losesTheDevice());
}

// Fault mended: a device error while the file dialog was open deleted the
// window inside the dialog's event loop, under the dialog and under the
// import or export that waited for it.
void TestMorlinkTable::deviceErrorWhileChoosingAFile_data()
{
    // The prompt kind travels through the table as an int and is turned back into the enum in the
    // test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("buttonText");
    QTest::newRow("import") << int(UserPrompt::OpenFile) << QStringLiteral("Import settings from file...");
    QTest::newRow("export") << int(UserPrompt::SaveFile) << QStringLiteral("Export settings to file...");
}

void TestMorlinkTable::deviceErrorWhileChoosingAFile()
{
    QFETCH(int, kind);
    QFETCH(QString, buttonText);
    QVERIFY(open());
    window = fixture->window;
    QVERIFY(waitFor([&] { return loaded(); }));
    const QString path = folder.filePath(QStringLiteral("settings.jsn"));
    // Written directly through the definition, not through the window, so no prompt is used up.
    // The import row needs a valid file at this path.
    QCOMPARE(window->definition().exportJson(path, QStringLiteral("Vario")), Error::Ok);

    // The button is looked up beforehand, while the window certainly exists, and the lambda does
    // nothing but click it.
    QPushButton* asking = button(buttonText);
    // The fixture gives its finding as a string, so when the comparison fails the test output
    // shows the text.
    QCOMPARE(fixture->failDeviceWhileAsked(UserPrompt::Kind(kind), path, [&] { asking->click(); }), QString());
}

// With the widgets module in use, QTEST_MAIN creates a QApplication before the tests run, which
// the windows here need.
QTEST_MAIN(TestMorlinkTable)
#include "tst_morlinktable.moc"
