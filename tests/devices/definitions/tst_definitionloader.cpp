/*
 * Checks how a device's definition file is found, read and turned into settings. A case writes
 * small definitions into a temporary folder, or points the loader at the ones built with the
 * program, then calls loadPage or loadParams with a device record and compares the settings that
 * come back. The folder and the default locale are shared by the whole process, so they are set
 * before a case and put back after it. Several cases load repeatedly into one settings object,
 * because what a later load keeps, drops or reads again is part of the behaviour.
 */
#include "devices/base/Device.h"
#include "devices/definitions/DefinitionLoader.h"
#include "devices/definitions/DeviceSettings.h"
#include "simulator/SampleBus.h"
#include "tests/devices/fixtures/DefinitionFiles.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// Builds the record a load starts from: its name selects the file, its hardware type and protocol
// select the sections in it. The defaults 5 and 1 fit the sections of the fixture below.
Device device(const char* name, int hw = 5, int protocol = 1)
{
    Device record;
    record.id = 0x1234;
    record.setName(name);
    record.hw = quint16(hw);
    record.protocol = quint8(protocol);
    record.versionMajor = 1;
    record.versionMinor = 2;
    record.state = Device::Present;
    return record;
}

// Reads a definition's JSON as it stands in the source folder. A file that cannot be opened gives
// an empty array, which then shows in the comparisons after the load.
QByteArray source(const QString& name)
{
    QFile file(QStringLiteral(DEFINITION_SOURCES_DIR "/%1.json").arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small definition for hardware type 5 whose parts the cases replace.
QByteArray fixture(const QByteArray& params = {}, const QByteArray& pages = {}, const QByteArray& lists = {})
{
    // An empty argument stands for the default section. Parameter 1 lies at address 16 and
    // parameter 2 at address 4, so the order in the file is not the order of the addresses.
    const QByteArray paramSection = params.isEmpty()
        ? R"({"Type":"Params","HW":5,"Protocol":1,"Name":"Fixture","Data":[
              {"paramId":1,"addr":16,"size":2,"spec":"RW","desc":"One"},
              {"paramId":2,"addr":4,"size":1,"spec":"rwx"}]})"
        : params;
    // The text is pasted in as it is, so a replacement may hold several sections with commas
    // between them but none at its end. Page 2 gives HW and Protocol as arrays, the other accepted
    // form, and has no name.
    const QByteArray pageSections = pages.isEmpty()
        ? R"({"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Name":"First","Data":[{"itemType":"label","text":"A"}]},
             {"Type":"Page","HW":[5],"Protocol":[1],"pageId":2,"Data":[{"itemType":"int","paramId":1,"min":0,"max":9}]})"
        : pages;
    // This place also serves for other kinds of section: cases pass hiding rules, commands and an
    // unknown kind through it.
    const QByteArray listSection = lists.isEmpty()
        ? R"({"Type":"Lists","HW":5,"Protocol":1,"Data":[{"id":1,"keys":["a","b"]}]})"
        : lists;
    // The language cases swap the list of languages by replacing exactly this text, so its
    // spelling and spacing must stay in step with their replace calls.
    return "[{\"Type\":\"Lang\",\"Data\":[\"en\",\"de\"]},\n" + paramSection + ",\n" + listSection + ",\n"
        + pageSections + "]";
}

// Gives the kinds of a page's items in order, so one comparison covers both their number and their
// sequence.
QList<int> itemTypes(const DeviceSettings& settings)
{
    QList<int> types;
    for (int i = 0; i < settings.itemCount(); ++i)
        types.append(settings.item(i)->itemType);
    return types;
}

// An index without an item gives a marker text, so a page that is too short fails a comparison
// instead of crashing the test.
QByteArray itemText(const DeviceSettings& settings, int index)
{
    const DevPageItem* item = settings.item(index);
    return item ? QByteArray(item->text.text()) : QByteArray("<none>");
}

} // namespace

class TestDefinitionLoader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before, and cleanup after, each test function and each of its data rows.
    // The functions ending in _data run before init, so they must not use the folder.
    void init();
    void cleanup();
    void loadsOurDefinitions_data();
    void loadsOurDefinitions();
    void itemsOfEveryType();
    void kindsWithoutAView_data();
    void kindsWithoutAView();
    void results_data();
    void results();
    void failureKeepsTheLanguage();
    void sectionsAndKeys();
    void languageChoice_data();
    void languageChoice();
    void languageFallback();
    void requiredFirmwareOfTheProtocol_data();
    void requiredFirmwareOfTheProtocol();
    void linkedFile();
    void laterPagesReadOnlyPages();
    void loadParams();
    void loadsInTwoThreads();

private:
    // Made anew for each case, so no definition written by one can be found by the next.
    // Destroying the object removes the files too.
    std::unique_ptr<QTemporaryDir> folder;
};

// A failed check in here keeps Qt Test from running the case itself, so the cases may rely on the
// folder being there.
void TestDefinitionLoader::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    DeviceSettings::setDefinitionFolder(folder->path());
    // The loader picks a definition's language by the default locale. Without this line the
    // results would depend on the settings of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Runs after a failed case as well, so one that stops while the locale is German or French does
// not change the results of the next.
void TestDefinitionLoader::cleanup()
{
    // The loader's folder is reset before the directory is removed, so the shared setting does not
    // go on naming a deleted path.
    DeviceSettings::setDefinitionFolder(QString());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    folder.reset();
}

void TestDefinitionLoader::loadsOurDefinitions_data()
{
    QTest::addColumn<int>("mode");
    // Mode 7: the files the build enciphered beside the program; mode 0: the
    // same sources stored plain.
    QTest::newRow("enciphered, built") << 7;
    QTest::newRow("plain") << 0;
}

// Both rows share the expected values below: the mode changes how a definition is stored, not what
// it means.
void TestDefinitionLoader::loadsOurDefinitions()
{
    QFETCH(int, mode);
    if (mode == 7) {
        DeviceSettings::setDefinitionFolder(QStringLiteral(VOLTRIM_DEVICES_DIR));
    } else {
        // The plain row makes its own copies in the temporary folder, while the other row reads
        // the build's folder directly and writes nothing.
        for (const char* name : { "MVario", "MSwitch", "MCommon" })
            QVERIFY(writeDefinition(folder->path(), name, source(name), 0));
    }

    DeviceSettings vario;
    // The third argument names a linked file, or is null for the device's own. The fourth asks for
    // a full reload instead of just another page.
    QCOMPARE(vario.loadPage(SampleBus::recordOf(SampleBus::vario()), 1, nullptr, true), Error::Ok);
    QCOMPARE(QByteArray(vario.name.text()), QByteArray("Vario"));
    QCOMPARE(QByteArray(vario.lang), QByteArray("en"));
    QCOMPARE(vario.paramCount(), 13);
    QCOMPARE(vario.address, SampleBus::VarioId);
    QCOMPARE(vario.pageId, quint8(1));
    QCOMPARE(vario.requiredMajor, quint8(2));
    QCOMPARE(vario.requiredMinor, quint8(0));
    QCOMPARE(vario.hwIds.count(), quint16(1));
    QCOMPARE(vario.hwIds[0], qint16(784));
    QCOMPARE(vario.protocols[0], quint8(1));
    // The five low bits are set after a full load; loadParams, by contrast, leaves ParamsLoaded
    // alone.
    QCOMPARE(vario.loadFlags, quint8(0x1F));
    QCOMPARE(vario.lists.count(), quint16(2)); // English only
    QCOMPARE(vario.commands.count(), quint16(2));
    QCOMPARE(vario.hiddenRules.count(), quint16(2));
    QCOMPARE(vario.itemCount(), 18);
    // The order is strict, so no two parameters may share an address. The count was compared
    // before, so the loop does have pairs to look at.
    for (int i = 1; i < vario.paramCount(); ++i)
        QVERIFY(vario.paramAt(i - 1)->address < vario.paramAt(i)->address);
    const DevParamMap* pressure = vario.findParam(6);
    QCOMPARE(pressure->address, quint16(24));
    QCOMPARE(pressure->flags, quint8(DevParamMap::Readable | DevParamMap::Writable | DevParamMap::Float));
    QCOMPARE(pressure->description, QStringLiteral("Sea-level pressure"));
    // The letters B and D of a parameter's spec are kept in a second flag byte, apart from the
    // access and type flags compared above.
    QCOMPARE(vario.findParam(5)->flags2, quint8(DevParamMap::LetterB));
    QCOMPARE(vario.findParam(12)->flags2, quint8(DevParamMap::LetterD));
    // The page's "load" entries: the live values are read when it opens.
    QVERIFY(vario.findParam(7)->has(DevParamMap::ReadRequested));
    QVERIFY(vario.findParam(8)->has(DevParamMap::ReadRequested));
    QVERIFY(!vario.findParam(9)->has(DevParamMap::ReadRequested));
    int count = 0;
    // The number of entries comes back through the pointer. It is compared before the entry at
    // index 2 is read, which needs at least three.
    const char* const* tones = vario.listEntries(1, &count);
    QCOMPARE(count, 3);
    QCOMPARE(QByteArray(tones[2]), QByteArray("Continuous"));
    QCOMPARE(QByteArray(vario.findCommand(1)->text.text()), QByteArray("Reset all settings?"));

    // A second settings object, so nothing of the first device can satisfy the comparisons for the
    // other.
    DeviceSettings box;
    QCOMPARE(box.loadPage(SampleBus::recordOf(SampleBus::switchBox()), 1, nullptr, true), Error::Ok);
    QCOMPARE(QByteArray(box.name.text()), QByteArray("Switch"));
    QCOMPARE(box.paramCount(), 5);
    QCOMPARE(itemText(box, 5), QByteArray("About"));
    // The item merely keeps the name of the other file, without its extension. The case linkedFile
    // follows such a link.
    QCOMPARE(QByteArray(box.item(5)->file), QByteArray("MCommon"));
}

// Compares the whole sequence of kinds first, because the checks after it pick items by position.
// An item added to or removed from the built definition shifts these indexes, and the numbers
// below must then move with it.
void TestDefinitionLoader::itemsOfEveryType()
{
    DeviceSettings::setDefinitionFolder(QStringLiteral(VOLTRIM_DEVICES_DIR));
    const Device record = SampleBus::recordOf(SampleBus::vario());
    DeviceSettings vario;
    QCOMPARE(vario.loadPage(record, 1, nullptr, true), Error::Ok);
    QCOMPARE(itemTypes(vario),
        (QList<int> { DevPageItem::Label, DevPageItem::OpenRow, DevPageItem::Int, DevPageItem::Int,
            DevPageItem::List, DevPageItem::Int, DevPageItem::OpenRow, DevPageItem::Label, DevPageItem::Button,
            DevPageItem::Channel, DevPageItem::List, DevPageItem::Int, DevPageItem::Label, DevPageItem::Link,
            DevPageItem::Link, DevPageItem::Command, DevPageItem::Command, DevPageItem::Hidden }));
    const DevPageItem* label = vario.item(0);
    QCOMPARE(label->font, 2);
    // The count of 2 agrees with the two Int items that follow at 2 and 3. The row at 6 is
    // likewise followed by two, a label and a button.
    QCOMPARE(vario.item(1)->items, quint8(2));
    const DevPageItem* sink = vario.item(3);
    // Limits are whole numbers and may be negative; the number of decimals is kept beside them in
    // a field of its own.
    QCOMPARE(sink->min, -1000);
    QCOMPARE(sink->max, 0);
    QCOMPARE(sink->decimals, quint8(2));
    QCOMPARE(vario.item(4)->listId, qint16(1));
    QCOMPARE(vario.item(6)->items, quint8(2));
    QCOMPARE(itemText(vario, 7), QByteArray("Beep at start"));
    QCOMPARE(vario.item(8)->bitNo, quint8(0));
    const DevPageItem* channel = vario.item(9);
    QCOMPARE(channel->meaning, int(DevPageItem::ChannelMeaning));
    QCOMPARE(channel->valueId, qint16(1));
    QCOMPARE(channel->prop, quint8(1));
    QCOMPARE(vario.item(11)->paramGroup, quint8(2));
    const DevPageItem* firmware = vario.item(12);
    QVERIFY(firmware->dynamic);
    // The condition is kept as text and evaluated when visibility is asked for. In the packing of
    // Device::version(), 0x200 is major 2, minor 0, the same firmware the definition requires, and
    // 2.10 gives 0x20A, which passes.
    QCOMPARE(QByteArray(firmware->showIf.text()), QByteArray("ver() >= 0x200"));
    QCOMPARE(vario.item(13)->page, quint8(2));
    // This link stays within its own file, so just the page number matters. The next item shows
    // the other form, which names a file.
    QCOMPARE(QByteArray(vario.item(13)->file), QByteArray());
    QVERIFY(vario.item(14)->alignRight);
    QCOMPARE(QByteArray(vario.item(14)->file), QByteArray("MCommon"));
    const DevPageItem* reset = vario.item(15);
    QCOMPARE(reset->commandId, quint16(1));
    QCOMPARE(reset->value, 1);
    QCOMPARE(reset->meaning, int(DevPageItem::Reset));
    QCOMPARE(reset->wizard, quint8(255));
    QCOMPARE(vario.item(16)->commandId, quint16(2));
    QCOMPARE(vario.item(16)->value, 0);
    QVERIFY(!vario.isItemReadOnly(vario.item(16)));
    QVERIFY(!vario.isItemVisible(vario.item(17)));
    // Firmware 2.10 is recent enough to show its version.
    QVERIFY(vario.isItemVisible(firmware));

    // No reload is asked for: the same settings move on to page 2, whose name and items take the
    // place of those of page 1.
    QCOMPARE(vario.loadPage(record, 2, nullptr, false), Error::Ok);
    QCOMPARE(QByteArray(vario.name.text()), QByteArray("Display"));
    QCOMPARE(itemTypes(vario),
        (QList<int> { DevPageItem::Chart, DevPageItem::OpenRow, DevPageItem::Int, DevPageItem::Int,
            DevPageItem::OpenRow, DevPageItem::Label, DevPageItem::Time, DevPageItem::Label, DevPageItem::Bitmap,
            DevPageItem::Link }));
    const DevPageItem* chart = vario.item(0);
    QCOMPARE(chart->values, quint8(2));
    QCOMPARE(chart->min, -100);
    QCOMPARE(chart->max, 3000);
    QCOMPARE(chart->refreshMs, qint16(500));
    // The live values, shown only.
    QCOMPARE(vario.item(3)->decimals, quint8(2));
    QCOMPARE(vario.item(3)->refreshMs, qint16(500));
    // Read-only is asked of the settings rather than of the item alone. The time item below is
    // checked both ways, by its own mark and through the settings.
    QVERIFY(vario.isItemReadOnly(vario.item(2)));
    QVERIFY(vario.isItemReadOnly(vario.item(3)));
    const DevPageItem* time = vario.item(6);
    QVERIFY(time->hour);
    QVERIFY(time->readOnly);
    QVERIFY(vario.isItemReadOnly(time));
    QVERIFY(vario.item(7)->dynamic);
    QCOMPARE(vario.item(8)->align, quint8(1));
    QCOMPARE(vario.item(8)->height, quint8(64));
}

// A 0 in the last three columns means that the item leaves the key out, as with the input, which
// has a command but no parameter.
void TestDefinitionLoader::kindsWithoutAView_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("paramId");
    QTest::addColumn<int>("commandId");
    QTest::addColumn<int>("values");
    QTest::newRow("date") << QByteArray(R"({"itemType":"date","paramId":1})") << int(DevPageItem::Date) << 1 << 0 << 0;
    QTest::newRow("input") << QByteArray(R"({"itemType":"Input","commandId":7})") << int(DevPageItem::Input) << 0 << 7
                           << 0;
    QTest::newRow("text") << QByteArray(R"({"itemType":"text","paramId":1,"values":2})") << int(DevPageItem::Text) << 1
                          << 0 << 2;
}

// Kinds that a definition may hold though the pages show no view of them.
void TestDefinitionLoader::kindsWithoutAView()
{
    QFETCH(QByteArray, item);
    QFETCH(int, type);
    QFETCH(int, paramId);
    QFETCH(int, commandId);
    QFETCH(int, values);
    // The item is spliced in as the single entry of page 1, so index 0 below is the item under
    // test. Mode 0 stores it plain, since the storage plays no part here.
    QVERIFY(writeDefinition(folder->path(), "Fix",
        fixture({}, R"({"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Data":[)" + item + "]}"), 0));
    DeviceSettings settings;
    QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, true), Error::Ok);
    QCOMPARE(itemTypes(settings), QList<int> { type });
    QCOMPARE(int(settings.item(0)->paramId), paramId);
    QCOMPARE(int(settings.item(0)->commandId), commandId);
    QCOMPARE(int(settings.item(0)->values), values);
}

// Most rows differ from a working load in one point. By the rows, 0 is success, 2 comes from a
// device whose hardware type or protocol is 0, 5 from a file that is absent, refused by name or
// has a bad header, 6 from a file that holds no page for this device, and 19 from content that
// breaks the rules of the format.
void TestDefinitionLoader::results_data()
{
    QTest::addColumn<QByteArray>("file"); // the definition's content; empty: no file at all
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("deviceName");
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("page");
    QTest::addColumn<QByteArray>("link");
    QTest::addColumn<int>("expected");

    const QByteArray good = fixture();
    // These outcomes are tried with plain and with enciphered storage, and must come out alike.
    // The mode goes into the row's name so the rows can be told apart.
    for (int mode : { 0, 7 }) {
        const QByteArray m = " mode " + QByteArray::number(mode);
        QTest::newRow("loaded" + m) << good << mode << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 0;
        QTest::newRow("missing file" + m)
            << QByteArray() << mode << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 5;
        // The replacement removes the protocol together with the comma before the name, which
        // leaves invalid JSON. The pattern occurs once, in the parameters, and works on a copy, so
        // the later rows still get the intact text.
        QTest::newRow("syntax error" + m)
            << QByteArray(good).replace("\"HW\":5,\"Protocol\":1,\"Name\"", "\"HW\":5 \"Name\"") << mode
            << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
        QTest::newRow("unknown page" + m)
            << good << mode << QByteArray("Fix") << 5 << 1 << 3 << QByteArray() << 6;
        QTest::newRow("other hardware" + m)
            << good << mode << QByteArray("Fix") << 6 << 1 << 1 << QByteArray() << 6;
    }
    QTest::newRow("bad header") << QByteArray("mode 9") << 9 << QByteArray("Fix") << 5 << 1 << 1
                                << QByteArray() << 5;
    // The lone bracket would count as a syntax error, 19, if it were read. The result 2 therefore
    // shows that the device is refused before its file is looked at.
    QTest::newRow("protocol 0, nothing read")
        << QByteArray("[") << 0 << QByteArray("Fix") << 5 << 0 << 1 << QByteArray() << 2;
    QTest::newRow("hardware type 0") << good << 0 << QByteArray("Fix") << 0 << 1 << 1 << QByteArray() << 2;
    // Names that would reach outside the definitions folder.
    QTest::newRow("device name with ..")
        << good << 0 << QByteArray("../Fix") << 5 << 1 << 1 << QByteArray() << 5;
    QTest::newRow("device name with /")
        << good << 0 << QByteArray("sub/Fix") << 5 << 1 << 1 << QByteArray() << 5;
    // This name has no slash and its file really exists in the folder, so the result comes from
    // the two dots alone.
    QTest::newRow("link with ..") << good << 0 << QByteArray("Fix") << 5 << 1 << 1 << QByteArray("..Fix")
                                  << 5;
    QTest::newRow("link to a missing file")
        << good << 0 << QByteArray("Fix") << 5 << 1 << 1 << QByteArray("Nope") << 5;
    // A link may name the device's own file: the name is accepted and page 2 is loaded from it.
    QTest::newRow("link to the file")
        << good << 0 << QByteArray("Fix") << 5 << 1 << 2 << QByteArray("Fix") << 0;

    // Wraps one parameter entry in a section that fits the device, so a row needs to spell out
    // just the entry it is about.
    const auto params = [](const QByteArray& entry) {
        return fixture(R"({"Type":"Params","HW":5,"Protocol":1,"Data":[)" + entry + "]}");
    };
    QTest::newRow("size 5") << params(R"({"paramId":1,"addr":1,"size":5,"spec":"R"})") << 0
                            << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    // An address must fit into 16 bits, at most 65535. A larger one is refused, unlike a list's id
    // or a refresh time, which wrap around (see sectionsAndKeys).
    QTest::newRow("address 70000") << params(R"({"paramId":1,"addr":70000,"size":1,"spec":"R"})") << 0
                                   << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    QTest::newRow("no spec") << params(R"({"paramId":1,"addr":1,"size":1})") << 0 << QByteArray("Fix") << 5
                             << 1 << 1 << QByteArray() << 19;
    // Id 0 drops the entry but not the file: the load goes on and succeeds.
    QTest::newRow("parameter 0 skipped") << params(R"({"paramId":0,"addr":1,"size":1,"spec":"R"})") << 0
                                         << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 0;
    // The hardware type has to be a number or an array. A number in quotes makes the whole file
    // invalid, rather than the section merely not fitting.
    QTest::newRow("HW as a string") << fixture(R"({"Type":"Params","HW":"5","Protocol":1,"Data":[]})") << 0
                                    << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    QTest::newRow("no Protocol") << fixture(R"({"Type":"Params","HW":5,"Data":[]})") << 0 << QByteArray("Fix")
                                 << 5 << 1 << 1 << QByteArray() << 19;
    // An empty array is valid but fits no device, so the page counts as not found, 6, and not as
    // bad content, 19.
    QTest::newRow("HW [] is for nobody")
        << fixture({}, R"({"Type":"Page","HW":[],"Protocol":1,"pageId":1,"Data":[]})") << 0
        << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 6;
    // The wanted page comes first and is complete, yet the load fails: the sections after it are
    // checked too.
    QTest::newRow("other page without pageId")
        << fixture({}, R"({"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Data":[]},
                          {"Type":"Page","HW":5,"Protocol":1,"Data":[]})")
        << 0 << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    // Page 4 is not the page asked for, but its missing data still makes the file invalid.
    QTest::newRow("page without Data") << fixture({}, R"({"Type":"Page","HW":5,"Protocol":1,"pageId":4})")
                                       << 0 << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    // Two keys face three values. Where a list gives values, there must be one for each key.
    QTest::newRow("values that do not match keys") << fixture(
        {}, {}, R"({"Type":"Lists","HW":5,"Protocol":1,"Data":[{"id":1,"keys":["a","b"],"values":[1,2,3]}]})")
                                                   << 0 << QByteArray("Fix") << 5 << 1 << 1 << QByteArray()
                                                   << 19;
    QTest::newRow("list without keys")
        << fixture({}, {}, R"({"Type":"Lists","HW":5,"Protocol":1,"Data":[{"id":1}]})") << 0
        << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    QTest::newRow("unknown item type")
        << fixture({}, R"({"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Data":[{"itemType":"slider"}]})")
        << 0 << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    // The fixture's own int item has the same parameter plus min and max; those two are what this
    // one lacks.
    QTest::newRow("item without its key") << fixture(
        {}, R"({"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Data":[{"itemType":"int","paramId":1}]})")
                                          << 0 << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    QTest::newRow("rule without paramId")
        << fixture({}, {}, R"({"Type":"Hidden","HW":5,"Protocol":1,"Data":[{"values":[1]}]})") << 0
        << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    QTest::newRow("command of size 0")
        << fixture({}, {}, R"({"Type":"Commands","HW":5,"Protocol":1,"Data":[{"addr":1,"size":0,"id":1}]})")
        << 0 << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 19;
    // A kind the loader does not know is passed over whole. It needs neither HW nor Protocol, and
    // its data may be of a type that other sections refuse.
    QTest::newRow("unknown section kind") << fixture({}, {}, R"({"Type":"Sounds","Data":"anything"})") << 0
                                          << QByteArray("Fix") << 5 << 1 << 1 << QByteArray() << 0;
}

// Sets up the files for one row, loads, and then checks either the success or that nothing
// half-read is left behind.
void TestDefinitionLoader::results()
{
    QFETCH(QByteArray, file);
    QFETCH(int, mode);
    QFETCH(QByteArray, deviceName);
    QFETCH(int, hw);
    QFETCH(int, protocol);
    QFETCH(int, page);
    QFETCH(QByteArray, link);
    QFETCH(int, expected);

    // The definitions folder is "a". Every name that is refused would find
    // a file: above the folder, below it, and one named with "..".
    const QString definitions = folder->filePath(QStringLiteral("a"));
    // Creates the definitions folder and the one below it in a single call. This has to come
    // first, since neither opening nor copying a file creates folders.
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("a/sub")));
    // With no content no file is written, but the folder exists, so the row tests a missing file
    // and not a missing folder.
    if (!file.isEmpty()) {
        QVERIFY(writeDefinition(definitions, QStringLiteral("Fix"), file, mode));
        const QString written = QDir(definitions).filePath(QStringLiteral("Fix.bin"));
        for (const char* copy : { "Fix.bin", "a/sub/Fix.bin", "a/..Fix.bin" })
            QVERIFY(QFile::copy(written, folder->filePath(QLatin1String(copy))));
    }
    DeviceSettings::setDefinitionFolder(definitions);

    DeviceSettings settings;
    const Device record = device(deviceName.constData(), hw, protocol);
    if (!link.isEmpty()) {
        // A link is followed from a loaded page of the device.
        QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, true), Error::Ok);
        // The link is followed without a reload, on the settings the first load filled, so a
        // failure here also has to clear what was loaded before.
        QCOMPARE(settings.loadPage(record, page, link.constData(), false), expected);
    } else {
        QCOMPARE(settings.loadPage(record, page, nullptr, true), expected);
    }
    if (expected == 0) {
        QCOMPARE(settings.hw, hw);
        QVERIFY(settings.loadFlags & DeviceSettings::PageFound);
    } else {
        // Every failure leaves the definition empty.
        QCOMPARE(settings.paramCount(), 0);
        QCOMPARE(settings.itemCount(), 0);
        QCOMPARE(settings.lists.count(), quint16(0));
        // PageFound is masked out, so it may be set or clear after a failure. The other flags have
        // to be clear, or a later load could take missing parts for loaded ones.
        QCOMPARE(settings.loadFlags & ~DeviceSettings::PageFound, 0);
    }
}

// A failed page change empties the parameters and the hardware type but leaves the chosen
// language. The fixture has pages 1 and 2, so page 7 is the failure.
void TestDefinitionLoader::failureKeepsTheLanguage()
{
    QVERIFY(writeDefinition(folder->path(), QStringLiteral("Fix"), fixture()));
    DeviceSettings settings;
    QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, true), Error::Ok);
    QCOMPARE(QByteArray(settings.lang), QByteArray("en"));
    QCOMPARE(settings.loadPage(device("Fix"), 7, nullptr, false), Error::BadContent);
    QCOMPARE(settings.paramCount(), 0);
    QCOMPARE(settings.hw, 0);
    QCOMPARE(QByteArray(settings.lang), QByteArray("en"));
}

void TestDefinitionLoader::sectionsAndKeys()
{
    // Longer than a name has room for; the checks below show that such a name is left empty and
    // not cut.
    const QByteArray longName(40, 'n');
    const QByteArray file = fixture(R"({"Type":"Params","HW":[5,7],"Protocol":[2,1],"Name":"Params","Data":[
            {"paramId":1,"addr":16,"size":2,"spec":"rwx"}]},
          {"Type":"Params","HW":[4,5],"Protocol":1,"Data":[{"paramId":2,"addr":3,"size":4,"spec":"CfBd"}]})",
        R"({"Type":"Page","HW":[5,7],"Protocol":1,"pageId":1,"Name":")" + longName + R"(","Data":[
            {"itemType":"link","page":300,"file":"Eightchr"},
            {"itemType":"link","page":-1,"file":"Seven77"},
            {"itemType":"time","paramId":1,"hour":0,"decimals":12},
            {"itemType":"openRow","items":9,"font":7,"width":300,"paramGroup":-4},
            {"itemType":"label","meaning":"FS-VAL","rd-only":2,"refresh":70000},
            {"itemType":"list","paramId":1,"meaning":"channel"}]},
          {"Type":"Page","HW":5,"Protocol":1,"pageId":2,"Name":"Second","Data":[]})",
        R"({"Type":"Lists","HW":5,"Protocol":1,"Data":[{"id":70001,"keys":["a","b"]}]})");
    QVERIFY(writeDefinition(folder->path(), QStringLiteral("Fix"), file));
    DeviceSettings settings;
    // Type 7 is listed in the first parameter section and in page 1, together with protocol 1, so
    // both apply.
    QCOMPARE(settings.loadPage(device("Fix", 7, 1), 1, nullptr, true), Error::Ok);
    // [5, 7] names hardware type 7; the second section is for 4 and 5 only.
    QCOMPARE(settings.paramCount(), 1);
    // The spec "rwx" gives exactly these two flags: lower-case letters count, and the x adds
    // nothing to this byte.
    QCOMPARE(settings.paramAt(0)->flags, quint8(DevParamMap::Readable | DevParamMap::Writable));
    QCOMPARE(settings.hwIds.count(), quint16(2));
    QCOMPARE(settings.hwIds[1], qint16(7));
    // The protocols keep the order of the file, [2,1], so the first one is not the device's own
    // protocol 1.
    QCOMPARE(settings.protocols[0], quint8(2));
    // The page's name replaced that of the parameters, and did not fit.
    QCOMPARE(QByteArray(settings.name.text()), QByteArray());

    QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, true), Error::Ok);
    // Type 5 is named by both parameter sections, and their parameters add up instead of the later
    // section replacing the earlier.
    QCOMPARE(settings.paramCount(), 2);
    const DevParamMap* second = settings.findParam(2);
    // The letters of "CfBd" are split over two bytes: C and f give Cyclic and Float here, B and d
    // give the letters compared next. Either case is understood.
    QCOMPARE(second->flags, quint8(DevParamMap::Cyclic | DevParamMap::Float));
    QCOMPARE(second->flags2, quint8(DevParamMap::LetterB | DevParamMap::LetterD));
    QCOMPARE(QByteArray(settings.name.text()), QByteArray());
    // Page numbers are held in one byte: 300 ends at 255, and so does -1 in the next item. A file
    // name may have seven characters, so "Eightchr" is dropped entirely while "Seven77" stays.
    QCOMPARE(settings.item(0)->page, quint8(255));
    QCOMPARE(QByteArray(settings.item(0)->file), QByteArray());
    QCOMPARE(settings.item(1)->page, quint8(255));
    QCOMPARE(QByteArray(settings.item(1)->file), QByteArray("Seven77"));
    QVERIFY(!settings.item(2)->hour);
    // Twelve decimals are lowered to the limit of 10 and the item is kept.
    QCOMPARE(settings.item(2)->decimals, quint8(10));
    const DevPageItem* row = settings.item(3);
    // Numbers out of range are moved to the nearest limit: 9 items become 4, font 7 becomes 4,
    // width 300 becomes 255 and group -4 becomes 0.
    QCOMPARE(row->items, quint8(4));
    QCOMPARE(row->font, 4);
    QCOMPARE(row->width, quint8(255));
    QCOMPARE(row->paramGroup, quint8(0));
    const DevPageItem* label = settings.item(4);
    QCOMPARE(label->meaning, int(DevPageItem::FsValue));
    // The value 2 does not count as set for this key.
    QVERIFY(!label->readOnly);
    // The refresh time is not limited but wraps in 16 bits: 70000 - 65536 = 4464.
    QCOMPARE(label->refreshMs, qint16(70000 - 65536));
    // A list on a channel needs no list.
    QCOMPARE(settings.item(5)->listId, qint16(0));
    // A list's id wraps in the same way, 70001 to 4465, so an item would have to refer to it by
    // the wrapped number.
    QCOMPARE(settings.lists[0].id, qint16(70001 - 65536));

    // A page without items is a valid result. The items of page 1 have to be gone, not kept
    // because nothing replaced them.
    QCOMPARE(settings.loadPage(device("Fix"), 2, nullptr, false), Error::Ok);
    QCOMPARE(QByteArray(settings.name.text()), QByteArray("Second"));
    QCOMPARE(settings.itemCount(), 0);
}

// Each row gives the program's language, the languages the file offers, the one expected to be
// chosen and the text that proves which version of the page was read.
void TestDefinitionLoader::languageChoice_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QByteArray>("languages");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("firstItem");

    QTest::newRow("Czech, not offered")
        << QLocale::Czech << QByteArray(R"(["en","de"])") << QByteArray("en") << QByteArray("English");
    // Definitions write "cz", whereas Qt's locale name for Czech begins with "cs", so the two
    // cannot simply be compared. The chosen code keeps the file's spelling, "CZ", and still finds
    // the page marked "cz".
    QTest::newRow("Czech, offered in capitals")
        << QLocale::Czech << QByteArray(R"(["de","CZ"])") << QByteArray("CZ") << QByteArray("Czech");
    QTest::newRow("German") << QLocale::German << QByteArray(R"(["en","de"])") << QByteArray("de")
                            << QByteArray("German");
}

void TestDefinitionLoader::languageChoice()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QByteArray, languages);
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, firstItem);
    QLocale::setDefault(QLocale(language));
    const QByteArray pages = R"(
        {"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Lang":"en","Data":[{"itemType":"label","text":"English"}]},
        {"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Lang":"de","Data":[{"itemType":"label","text":"German"}]},
        {"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Lang":"cz","Data":[{"itemType":"label","text":"Czech"}]})";
    // Just the list of offered languages differs between the rows; the file always holds page 1 in
    // all three languages.
    QVERIFY(writeDefinition(
        folder->path(), QStringLiteral("Fix"), fixture({}, pages).replace(R"(["en","de"])", languages)));
    DeviceSettings settings;
    QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, true), Error::Ok);
    QCOMPARE(QByteArray(settings.lang), chosen);
    QCOMPARE(itemText(settings, 0), firstItem);
    // Three sections share this page number, and exactly one of them may add its items.
    QCOMPARE(settings.itemCount(), 1);

    // Chosen once: a page change keeps it, even when the program's language changes.
    QLocale::setDefault(QLocale(QLocale::English));
    QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, false), Error::Ok);
    QCOMPARE(itemText(settings, 0), firstItem);
    // A reload chooses anew.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, true), Error::Ok);
    QCOMPARE(QByteArray(settings.lang), QByteArray("de"));
    QCOMPARE(itemText(settings, 0), QByteArray("German"));
}

// Covers a language that the file offers but in which page 1 is missing. Page 1 decides the
// language for good: the other pages get no such fallback.
void TestDefinitionLoader::languageFallback()
{
    QLocale::setDefault(QLocale(QLocale::French));
    const QByteArray pages = R"(
        {"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Lang":"en","Name":"One","Data":[{"itemType":"label","text":"en 1"}]},
        {"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Lang":"de","Name":"Eins","Data":[{"itemType":"label","text":"de 1"}]},
        {"Type":"Page","HW":5,"Protocol":1,"pageId":2,"Lang":"en","Data":[{"itemType":"label","text":"en 2"}]},
        {"Type":"Page","HW":5,"Protocol":1,"pageId":2,"Lang":"de","Data":[{"itemType":"label","text":"de 2"}]},
        {"Type":"Page","HW":5,"Protocol":1,"pageId":3,"Lang":"en","Data":[{"itemType":"label","text":"en 3"}]})";
    // The fixture puts the lists before the pages, so the German list is passed over while French
    // is still the choice. It can be taken in only by reading again after page 1 has settled on
    // German.
    const QByteArray lists
        = R"({"Type":"Lists","HW":5,"Protocol":1,"Lang":"de","Data":[{"id":1,"keys":["Aus"]}]},
        {"Type":"Lists","HW":5,"Protocol":1,"Data":[{"id":2,"keys":["any"]}]})";
    QVERIFY(writeDefinition(folder->path(), QStringLiteral("Fix"),
        fixture({}, pages, lists).replace(R"(["en","de"])", R"(["en","fr","de"])")));

    DeviceSettings settings;
    // French is offered but page 1 is not in French: the last page-1 language met is taken.
    QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, true), Error::Ok);
    QCOMPARE(QByteArray(settings.lang), QByteArray("de"));
    QCOMPARE(itemText(settings, 0), QByteArray("de 1"));
    QCOMPARE(QByteArray(settings.name.text()), QByteArray("Eins"));
    // The lists are read again in the new language, and once only.
    QCOMPARE(settings.lists.count(), quint16(2));
    int count = 0;
    QVERIFY(settings.listEntries(1, &count));
    QCOMPARE(settings.loadPage(device("Fix"), 2, nullptr, false), Error::Ok);
    QCOMPARE(itemText(settings, 0), QByteArray("de 2"));
    // Page 3 is there in English only. With German settled, it counts as not found, although
    // English is offered too.
    QCOMPARE(settings.loadPage(device("Fix"), 3, nullptr, false), Error::BadContent);

    // With page 1 in French, French stays, and page 3 exists in English only.
    const QByteArray french
        = R"({"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Lang":"fr","Data":[{"itemType":"label","text":"fr 1"}]},)";
    QVERIFY(writeDefinition(folder->path(), QStringLiteral("Fix"),
        fixture({}, french + pages, lists).replace(R"(["en","de"])", R"(["en","fr","de"])")));
    // The reload makes the settings forget German and read the rewritten file.
    QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, true), Error::Ok);
    QCOMPARE(QByteArray(settings.lang), QByteArray("fr"));
    QCOMPARE(itemText(settings, 0), QByteArray("fr 1"));
    QCOMPARE(settings.loadPage(device("Fix"), 3, nullptr, false), Error::BadContent);
}

// A row of the version table is protocol, major, minor: in [[2,9,9],[1,2,0]] a device with
// protocol 1 needs firmware 2.0. A protocol without a row needs 0.0.
void TestDefinitionLoader::requiredFirmwareOfTheProtocol_data()
{
    QTest::addColumn<QByteArray>("versions");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");

    const QByteArray two = "[[2,9,9],[1,2,0]]";
    QTest::newRow("protocol 1, second row") << two << 1 << 2 << 0;
    QTest::newRow("protocol 2, first row") << two << 2 << 9 << 9;
    QTest::newRow("protocol without a row") << two << 3 << 0 << 0;
    // Two rows fit protocol 1; the first wins, giving 1.0 and not 3.0.
    QTest::newRow("first of two rows") << QByteArray("[[1,1,0],[2,9,9],[1,3,0]]") << 1 << 1 << 0;
    // The protocol must be a number, so the row with "1" in quotes is skipped and the next one
    // fits.
    QTest::newRow("row without a protocol") << QByteArray(R"([["1",5,5],[1,2,5]])") << 1 << 2 << 5;
    // A row that is too short is skipped as a whole; its major number 7 is not used.
    QTest::newRow("row without a minor") << QByteArray("[[1,7],[1,2,1]]") << 1 << 2 << 1;
}

// A definition's minimum firmware comes from the row of the device's protocol.
void TestDefinitionLoader::requiredFirmwareOfTheProtocol()
{
    QFETCH(QByteArray, versions);
    QFETCH(int, protocol);
    QFETCH(int, major);
    QFETCH(int, minor);
    // The shared fixture does not fit here: the table belongs to the language section, and the
    // other sections must accept all three protocols so that just the choice of the row varies.
    const QByteArray json = R"([{"Type":"Lang","Data":["en"],"Version":)" + versions + R"(},
        {"Type":"Params","HW":5,"Protocol":[1,2,3],"Name":"Fixture","Data":[
          {"paramId":1,"addr":16,"size":2,"spec":"RW"}]},
        {"Type":"Page","HW":5,"Protocol":[1,2,3],"pageId":1,"Data":[{"itemType":"label","text":"A"}]}])";
    QVERIFY(writeDefinition(folder->path(), QStringLiteral("Fix"), json, 0));
    DeviceSettings settings;
    QCOMPARE(settings.loadPage(device("Fix", 5, protocol), 1, nullptr, true), Error::Ok);
    QCOMPARE(int(settings.requiredMajor), major);
    QCOMPARE(int(settings.requiredMinor), minor);
    // Reading the parameters alone must find the same requirement. A fresh object is used so the
    // numbers cannot be left over from the page load.
    DeviceSettings params;
    QCOMPARE(params.loadParams(device("Fix", 5, protocol)), Error::Ok);
    QCOMPARE(int(params.requiredMajor), major);
    QCOMPARE(int(params.requiredMinor), minor);
}

// Follows a link into a file shared between devices and back again. The parameters, with the
// values already held in them, must survive both the way there and the pages' change of file.
void TestDefinitionLoader::linkedFile()
{
    QLocale::setDefault(QLocale(QLocale::German));
    DeviceSettings::setDefinitionFolder(QStringLiteral(VOLTRIM_DEVICES_DIR));
    const Device record = SampleBus::recordOf(SampleBus::switchBox());
    DeviceSettings settings;
    QCOMPARE(settings.loadPage(record, 1, nullptr, true), Error::Ok);
    QCOMPARE(QByteArray(settings.name.text()), QByteArray("Schalter"));
    DevParamMap* delay = settings.findParam(3);
    // Set by hand as if the device had answered, so a parameter list that was rebuilt on the way
    // would lose the 1500 and the mark.
    delay->value = 1500;
    delay->set(DevParamMap::Loaded);

    // The file name passed in belongs to an item of the page that is being replaced, so loadPage
    // must be done with it, or have copied it, before the items are cleared.
    QCOMPARE(settings.loadPage(record, settings.item(5)->page, settings.item(5)->file, false), Error::Ok);
    QCOMPARE(QByteArray(settings.name.text()), QByteArray("Info"));
    QCOMPARE(settings.itemCount(), 4);
    QCOMPARE(itemText(settings, 0), QByteArray("Morlink-Busgerät"));
    // Firmware 1.5 is asked to update.
    QVERIFY(settings.isItemVisible(settings.item(2)));
    // The device's parameters, lists and commands stay as they were.
    QCOMPARE(settings.paramCount(), 5);
    QCOMPARE(settings.findParam(3)->value, 1500);
    QVERIFY(settings.findParam(3)->has(DevParamMap::Loaded));
    QCOMPARE(QByteArray(settings.findCommand(1)->text.text()), QByteArray("Test"));
    QCOMPARE(settings.lists.count(), quint16(1));

    // Back to the device's own file.
    QCOMPARE(settings.loadPage(record, settings.item(3)->page, settings.item(3)->file, false), Error::Ok);
    QCOMPARE(itemText(settings, 0), QByteArray("Ausgang 1"));
}

void TestDefinitionLoader::laterPagesReadOnlyPages()
{
    // A "load" entry marks parameters for reading. Page 2 gives an array of ids, and 9 is not
    // among the parameters loaded at first.
    const QByteArray pages = R"({"Type":"Page","HW":5,"Protocol":1,"pageId":1,"Data":[
            {"itemType":"load","paramId":1},{"itemType":"label","text":"A"}]},
        {"Type":"Page","HW":5,"Protocol":1,"pageId":2,"Data":[{"itemType":"load","paramId":[2,9]}]})";
    QVERIFY(writeDefinition(folder->path(), QStringLiteral("Fix"), fixture({}, pages)));
    DeviceSettings settings;
    QCOMPARE(settings.loadPage(device("Fix"), 1, nullptr, true), Error::Ok);
    QVERIFY(settings.findParam(1)->has(DevParamMap::ReadRequested));
    DevParamMap* two = settings.findParam(2);
    // Puts parameter 2 into the state of one that was read, edited and then marked unreadable, so
    // that each flag the next page has to restore starts out wrong.
    two->set(DevParamMap::Loaded);
    two->set(DevParamMap::Changed);
    two->set(DevParamMap::Readable, false);
    two->value = 33;

    // The file now has other parameters, lists and rules: a later page of the
    // same device reads none of them.
    QVERIFY(writeDefinition(folder->path(), QStringLiteral("Fix"),
        fixture(
            R"({"Type":"Params","HW":5,"Protocol":1,"Data":[{"paramId":9,"addr":1,"size":1,"spec":"R"}]})",
            pages, R"({"Type":"Lists","HW":5,"Protocol":1,"Data":[{"id":5,"keys":["x"]}]})")));
    // Page 2 also asks for parameter 9, which the new file has but the loaded set does not. Such
    // an id is ignored and the load succeeds.
    QCOMPARE(settings.loadPage(device("Fix"), 2, nullptr, false), Error::Ok);
    QCOMPARE(settings.paramCount(), 2);
    QVERIFY(settings.findParam(9) == nullptr);
    QCOMPARE(settings.lists[0].id, qint16(1));
    QCOMPARE(settings.lists.count(), quint16(1));
    // Its "load" entry asks for parameter 2 afresh.
    two = settings.findParam(2);
    // The old value stays until a new one is read; what changes is the marks, so 33 no longer
    // counts as loaded or as edited.
    QCOMPARE(two->value, 33);
    QVERIFY(two->has(DevParamMap::Readable));
    QVERIFY(two->has(DevParamMap::ReadRequested));
    QVERIFY(!two->has(DevParamMap::Loaded));
    QVERIFY(!two->has(DevParamMap::Changed));
    QVERIFY(two->has(DevParamMap::Writable));

    // Another device kind, or a reload, reads everything again.
    QCOMPARE(settings.loadPage(device("Fix"), 2, nullptr, true), Error::Ok);
    // The count falls from two to one: the reload replaces the old parameters instead of adding
    // the new one to them.
    QCOMPARE(settings.paramCount(), 1);
    QCOMPARE(settings.lists[0].id, qint16(5));
}

void TestDefinitionLoader::loadParams()
{
    DeviceSettings::setDefinitionFolder(QStringLiteral(VOLTRIM_DEVICES_DIR));
    DeviceSettings settings;
    // An item is put in beforehand, so the count of 0 below shows that the load clears items and
    // not merely that it adds none.
    settings.items.append(DevPageItem());
    QCOMPARE(settings.loadParams(SampleBus::recordOf(SampleBus::vario())), Error::Ok);
    QCOMPARE(settings.paramCount(), 13);
    QCOMPARE(settings.itemCount(), 0);
    QCOMPARE(settings.lists.count(), quint16(0));
    QCOMPARE(settings.commands.count(), quint16(0));
    QCOMPARE(settings.pageId, quint8(0));
    QCOMPARE(settings.loadFlags, quint8(DeviceSettings::ParamsLoaded));
    // With no page read, the name is still that of the parameter section.
    QCOMPARE(QByteArray(settings.name.text()), QByteArray("Vario"));
    QCOMPARE(settings.findParam(13)->address, quint16(42));
    // No page was read, so nothing asks for a read.
    QVERIFY(!settings.findParam(7)->has(DevParamMap::ReadRequested));

    Device unknown = SampleBus::recordOf(SampleBus::vario());
    unknown.setName("MNothing");
    QCOMPARE(settings.loadParams(unknown), Error::FileNotFound);
    QCOMPARE(settings.paramCount(), 0);
    // The name is still one without a file, so the different error shows that the protocol is
    // checked before the file is looked for.
    unknown.protocol = 0;
    QCOMPARE(settings.loadParams(unknown), Error::PortNotOpened);
}

// The folder is set before the second thread starts and stays unchanged while both run, as it is
// shared by all loads.
void TestDefinitionLoader::loadsInTwoThreads()
{
    DeviceSettings::setDefinitionFolder(QStringLiteral(VOLTRIM_DEVICES_DIR));
    // Each load has its own reader: loads in parallel give whole, right definitions.
    const auto loadMany = [](const SimulatedDevice& simulated, int params, int* failures) {
        // Failures are counted instead of compared, because a QCOMPARE would return from the
        // lambda alone and not end the test.
        for (int i = 0; i < 30; ++i) {
            DeviceSettings settings;
            if (settings.loadPage(SampleBus::recordOf(simulated), 1, nullptr, true) != Error::Ok
                || settings.paramCount() != params)
                ++*failures;
        }
    };
    int varioFailures = 0;
    int switchFailures = 0;
    // QThread::create keeps copies of the arguments for the new thread. Each thread counts into a
    // variable of its own, so the counters need no lock.
    QThread* other = QThread::create(loadMany, SampleBus::vario(), 13, &varioFailures);
    other->start();
    loadMany(SampleBus::switchBox(), 5, &switchFailures);
    // The other thread's counter may be read only once that thread has ended, and its QThread may
    // be deleted only then.
    QVERIFY(other->wait(30000));
    delete other;
    QCOMPARE(varioFailures, 0);
    QCOMPARE(switchFailures, 0);
}

// Loading needs no window system, so a QCoreApplication will do. The include after this line
// brings in the meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestDefinitionLoader)
#include "tst_definitionloader.moc"
