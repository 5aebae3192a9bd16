/*
 * Checks how one page of a device definition turns into calls on a scene's root object, and how
 * choices, visibility, expressions and label texts follow from the parameter values held.
 * initTestCase writes the definition into a temporary folder, loads page 1 into a single settings
 * object and gives four parameters their values; the builder reads that same object in all the
 * tests. Data rows name items by their position in the page's Data array, so a new item belongs at
 * its end or the indexes have to be renumbered. Later tests rely on parameter 1 being 1234 and
 * parameter 2 being 2, so a test that changes them puts them back. RecordingRoot stands in for the
 * scene and keeps the calls it receives in order.
 */
#include "devices/base/Device.h"
#include "devices/definitions/DeviceSettings.h"
#include "devicewindows/MorlinkPageBuilder.h"
#include "tests/devices/fixtures/DefinitionFiles.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// One page with an item of every type and the cases around them.
const QByteArray builderDefinition = R"json([
  {"Type": "Lang", "Data": ["en"]},
  {"Type": "Params", "HW": 900, "Protocol": 1, "Name": "Builder", "Data": [
    {"paramId": 1, "addr": 0, "size": 2, "spec": "RW", "desc": "Number"},
    {"paramId": 2, "addr": 2, "size": 1, "spec": "RW", "desc": "Choice"},
    {"paramId": 3, "addr": 4, "size": 4, "spec": "RWF", "desc": "Pressure"},
    {"paramId": 4, "addr": 8, "size": 1, "spec": "R", "desc": "Reading"},
    {"paramId": 5, "addr": 9, "size": 4, "spec": "RW", "desc": "Bits"},
    {"paramId": 6, "addr": 13, "size": 2, "spec": "RC", "desc": "Live"}
  ]},
  {"Type": "Lists", "HW": 900, "Protocol": 1, "Data": [
    {"id": 1, "keys": ["A", "B", "C"]},
    {"id": 2, "keys": ["Low", "High"], "values": [10, 20]}
  ]},
  {"Type": "Hidden", "HW": 900, "Protocol": 1, "Data": [
    {"paramId": 2, "values": [1], "paramGroup": [3]}
  ]},
  {"Type": "Commands", "HW": 900, "Protocol": 1, "Data": [
    {"addr": 200, "size": 1, "id": 4, "confirm": 1, "text": "Go?"}
  ]},
  {"Type": "Page", "HW": 900, "Protocol": 1, "pageId": 1, "Name": "Everything", "Data": [
    {"itemType": "openRow", "items": 2},
    {"itemType": "label", "text": "Plain", "font": 3},
    {"itemType": "label", "text": "U={p(1)}2 V", "dynamic": 1, "align": 1},
    {"itemType": "link", "text": "Next >>", "page": 3, "wizard": 1, "file": "Other", "align": 1},
    {"itemType": "list", "text": "Letters", "paramId": 2, "listId": 1},
    {"itemType": "list", "text": "Channel", "paramId": 2, "meaning": "channel"},
    {"itemType": "list", "text": "Level", "paramId": 2, "listId": 2, "paramGroup": 3},
    {"itemType": "list", "text": "Nothing", "paramId": 2, "listId": 9},
    {"itemType": "int", "text": " V", "paramId": 1, "min": -100, "max": 3000, "decimals": 2, "width": 100},
    {"itemType": "int", "text": " hPa", "paramId": 3, "min": 0, "max": 2000},
    {"itemType": "int", "text": "Missing", "paramId": 99, "min": 0, "max": 1},
    {"itemType": "channel", "text": "p(1)", "paramId": 1},
    {"itemType": "command", "text": "Go >>", "commandId": 4, "value": 7, "page": 2, "wizard": 0, "align": 1},
    {"itemType": "button", "text": "Bit", "paramId": 5, "bitNo": 3},
    {"itemType": "button", "text": "Whole", "paramId": 5},
    {"itemType": "time", "text": "Time", "paramId": 6, "hour": 0, "decimals": 1},
    {"itemType": "date", "text": "Date", "paramId": 1},
    {"itemType": "input", "text": "Input", "commandId": 4},
    {"itemType": "hidden", "paramId": 1},
    {"itemType": "text", "text": "Text", "paramId": 6, "values": 1},
    {"itemType": "bitmap", "text": "logo", "ext": 6, "height": 40},
    {"itemType": "bitmap", "text": "../secret", "ext": 2},
    {"itemType": "chart", "text": "X:1;$L;", "paramId": 1, "values": 2, "min": -50, "max": 300, "decimals": 1},
    {"itemType": "label", "text": "Big", "show-if": "p(1) > 5000", "height": 30}
  ]}
])json";

// Hardware 900 and protocol 1 are the numbers carried by the blocks of the definition above, so
// the two have to change together. Major version 1, with no minor version set here, is what the
// expressions test expects to see as 0x100 from ver().
Device builderDevice()
{
    Device device;
    device.id = 0x00900001;
    device.setName("Builder");
    device.hw = 900;
    device.protocol = 1;
    device.versionMajor = 1;
    device.state = Device::Present;
    return device;
}

// Gives a parameter a raw value and marks it as loaded, without any device. QVERIFY returns from
// this helper alone, so a missing parameter records a failure while the calling test goes on.
void setLoaded(DeviceSettings& settings, int paramId, qint32 value)
{
    DevParamMap* param = settings.findParam(paramId);
    QVERIFY(param);
    param->storeInt(value);
    param->set(DevParamMap::Loaded);
}

// Builds one entry in the shape that listChoices is compared with. Whole maps are compared, so an
// extra key in the builder's entries would fail the test just as a wrong text or value would.
QVariantMap choice(const QString& text, int value)
{
    return { { QStringLiteral("text"), text }, { QStringLiteral("value"), value } };
}

// The root of a scene that records what the builder asks of it.
class RecordingRoot : public QObject
{
    Q_OBJECT

public:
    // Function names in the order of the calls. The entry for addPage also carries the title and
    // the id, as in "addPage Everything 1".
    QStringList calls;
    // Parameters of the item calls. addPage stores nothing here, so maps.at(i) belongs to
    // calls.at(i + 1) as long as a single page is built.
    QList<QVariantMap> maps;
    // Ids of the pages added so far. Clearing calls leaves them, which lets a test ask for the
    // same page twice.
    QSet<int> pages;

    // Answers whether the page is new: the first call for an id gives true, a repeated one false,
    // and after false the builder is expected to add no items. The set has to be asked before the
    // id is inserted, or the answer would be false from the start. Arguments and result are
    // QVariant, as they are for untyped functions of a QML object.
    Q_INVOKABLE QVariant addPage(const QVariant& title, const QVariant& id)
    {
        calls << QStringLiteral("addPage %1 %2").arg(title.toString()).arg(id.toInt());
        const bool added = !pages.contains(id.toInt());
        pages.insert(id.toInt());
        return added;
    }
    Q_INVOKABLE QVariant addRow(const QVariant& params) { return record("addRow", params); }
    Q_INVOKABLE QVariant addLabel(const QVariant& params) { return record("addLabel", params); }
    Q_INVOKABLE QVariant addLink(const QVariant& params) { return record("addLink", params); }
    Q_INVOKABLE QVariant addSelectbox(const QVariant& params) { return record("addSelectbox", params); }
    Q_INVOKABLE QVariant addIntbox(const QVariant& params) { return record("addIntbox", params); }
    Q_INVOKABLE QVariant addChannelbox(const QVariant& params) { return record("addChannelbox", params); }
    Q_INVOKABLE QVariant addCommand(const QVariant& params) { return record("addCommand", params); }
    Q_INVOKABLE QVariant addButton(const QVariant& params) { return record("addButton", params); }
    Q_INVOKABLE QVariant addTimebox(const QVariant& params) { return record("addTimebox", params); }
    Q_INVOKABLE QVariant addBitmap(const QVariant& params) { return record("addBitmap", params); }
    Q_INVOKABLE QVariant addChart(const QVariant& params) { return record("addChart", params); }

private:
    // Notes the name and the parameters together, so the two lists stay in step. The answer is
    // always true, so this root never refuses an item.
    QVariant record(const char* function, const QVariant& params)
    {
        calls << QLatin1String(function);
        maps << params.toMap();
        return true;
    }
};

} // namespace

// The half of the configuration window that turns a definition's page into
// the scene's views and answers the views' questions, on a definition of
// our own with an item of every type.
class TestMorlinkPageBuilder : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    DeviceSettings settings;
    // Members are constructed in the order of declaration, so settings has to stay above this
    // line. Values set later in settings show up in the builder's answers, which the visibility
    // test depends on.
    MorlinkPageBuilder builder { settings };

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs a slot whose name ends in _data before the test of the same name and calls that
    // test once for each row; the _data slot does not count as a test itself.
    void properties_data();
    void properties();
    void listChoices_data();
    void listChoices();
    void visibility();
    void buildsEachPageOnce();
    void expressions_data();
    void expressions();
    void labels_data();
    void labels();
};

// Prepares the state all the tests share. The file has to be written and the folder set before
// loadPage, which is to find the definition there.
void TestMorlinkPageBuilder::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY(writeDefinition(folder.path(), QStringLiteral("Builder"), builderDefinition));
    DeviceSettings::setDefinitionFolder(folder.path());
    QCOMPARE(settings.loadPage(builderDevice(), 1, nullptr, true), Error::Ok);
    // Guards the indexes used in the data rows: 24 items mean positions 0 to 23. Items of
    // unsupported types count too, since dropping one would shift those after it.
    QCOMPARE(settings.itemCount(), 24);
    // 1234 serves several tests: it is 0x4D2 for the hexadecimal labels, 12.34 with two decimals,
    // and below the 5000 in the last item's show-if.
    setLoaded(settings, 1, 1234);
    // Any value but 1 would keep group 3 visible, because the Hidden rule names parameter 2 with
    // the value 1. The labels test also prints this 2.
    setLoaded(settings, 2, 2);
    // The fraction tells the two properties of a float apart: pValue is expected as 2 and
    // pFloatValue as 2.5.
    settings.findParam(3)->setFloatValue(2.5f);
    settings.findParam(3)->set(DevParamMap::Loaded);
    // 8 is 1 << 3, so the bit named by the "Bit" button is set. Parameter 6 gets no value here,
    // and the time row expects 0 for it.
    setLoaded(settings, 5, 8);
}

// The definition folder is a static setting that outlives this object, while QTemporaryDir deletes
// its directory on destruction, so the setting is changed before that happens.
void TestMorlinkPageBuilder::cleanupTestCase()
{
    DeviceSettings::setDefinitionFolder(QString());
}

// Each row names an item, the root function it maps to, the properties it must have and the keys
// it must not have. The expected map is a subset: properties it leaves out are not checked by the
// row.
void TestMorlinkPageBuilder::properties_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QStringList>("absent");

    // A bare braced list cannot be an operand of <<, so the rows pass their pairs through this
    // lambda to get a QVariantMap.
    const auto map = [](std::initializer_list<std::pair<QString, QVariant>> entries) {
        QVariantMap result;
        for (const auto& entry : entries)
            result.insert(entry.first, entry.second);
        return result;
    };
    // The item gives no width, which shows as -1 rather than 0.
    QTest::newRow("row") << 0 << "addRow"
                         << map({ { "pItems", 2 }, { "pWidth", -1 }, { "pReadOnly", false }, { "enabled", true },
                                { "visible", true } })
                         << QStringList { "pParam", "pValue" };
    // A label has nothing to edit, so it is read-only and therefore not enabled, even though its
    // text is fixed and no parameter is involved.
    QTest::newRow("label") << 1 << "addLabel"
                           << map({ { "pText", "Plain" }, { "pFont", 3 }, { "pAlignRight", false },
                                  { "pDynamic", false }, { "pReadOnly", true }, { "enabled", false } })
                           << QStringList { "pParam" };
    QTest::newRow("dynamic label") << 2 << "addLabel"
                                   << map({ { "pText", "U={p(1)}2 V" }, { "pDynamic", true },
                                          { "pAlignRight", true } })
                                   << QStringList();
    QTest::newRow("link") << 3 << "addLink"
                          << map({ { "pPage", 3 }, { "pWizardMode", 1 }, { "pFile", "Other" }, { "pAlignRight", true },
                                 { "pMeaning", 0 }, { "pReadOnly", false } })
                          << QStringList();
    // The selectbox gets the value held for parameter 2, not the text of the choice. With keys A,
    // B and C, the value 2 stands for C.
    QTest::newRow("list") << 4 << "addSelectbox" << map({ { "pParam", 2 }, { "pValue", 2 }, { "enabled", true } })
                          << QStringList();
    // Visible because parameter 2 holds 2, while the rule for group 3 hides it at 1.
    QTest::newRow("list of a group") << 6 << "addSelectbox" << map({ { "pGroup", 3 }, { "visible", true } })
                                     << QStringList();
    // The raw 1234 is handed over together with pDecimals 2; the builder does not scale it.
    // Parameter 1 has no F in its spec, so there is no pFloatValue.
    QTest::newRow("int") << 8 << "addIntbox"
                         << map({ { "pMin", -100 }, { "pMax", 3000 }, { "pDecimals", 2 }, { "pParam", 1 },
                                { "pValue", 1234 }, { "pWidth", 100 }, { "pText", " V" } })
                         << QStringList { "pFloatValue" };
    QTest::newRow("float int") << 9 << "addIntbox" << map({ { "pValue", 2 }, { "pFloatValue", 2.5f } })
                               << QStringList();
    // A parameter the definition lacks: no value, and nothing to edit.
    QTest::newRow("int without parameter")
        << 10 << "addIntbox" << map({ { "pParam", 99 }, { "pReadOnly", true }, { "enabled", false } })
        << QStringList { "pValue" };
    // The item gives neither a value id nor a proportional flag, so 0 and 1 are the defaults.
    QTest::newRow("channel") << 11 << "addChannelbox"
                             << map({ { "pParam", 1 }, { "pValueId", 0 }, { "pProportional", 1 },
                                    { "pValue", 1234 }, { "pText", "p(1)" } })
                             << QStringList();
    // pValue is the 7 written in the item, the value for the command, and not one read from a
    // parameter; hence there is no pParam.
    QTest::newRow("command") << 12 << "addCommand"
                             << map({ { "pCommand", 4 }, { "pValue", 7 }, { "pPage", 2 }, { "pWizard", 0 },
                                    { "pAlignRight", true } })
                             << QStringList { "pParam" };
    // The whole value 8 is passed along with the bit number; the builder does not reduce it to the
    // state of bit 3.
    QTest::newRow("button bit") << 13 << "addButton" << map({ { "pParam", 5 }, { "pBitNo", 3 }, { "pValue", 8 } })
                                << QStringList();
    // A missing bitNo becomes -1, since 0 would name the lowest bit.
    QTest::newRow("button whole") << 14 << "addButton" << map({ { "pBitNo", -1 } }) << QStringList();
    // Parameter 6 has the spec RC without W, which makes the box read-only. It was never marked as
    // loaded, and its value is given as 0.
    QTest::newRow("time") << 15 << "addTimebox"
                          << map({ { "pAllowHour", 0 }, { "pDecimals", 1 }, { "pParam", 6 }, { "pValue", 0 },
                                 { "pReadOnly", true } })
                          << QStringList();
    // The date, input, hidden and text items all end up as labels reading N/A. The parameter named
    // by the date item is not passed on.
    QTest::newRow("date") << 16 << "addLabel" << map({ { "pText", "N/A" }, { "pAlignRight", false } })
                          << QStringList { "pParam", "pValue" };
    QTest::newRow("input") << 17 << "addLabel" << map({ { "pText", "N/A" } }) << QStringList();
    QTest::newRow("hidden") << 18 << "addLabel" << map({ { "pText", "N/A" }, { "visible", false } })
                            << QStringList();
    QTest::newRow("text") << 19 << "addLabel" << map({ { "pText", "N/A" } }) << QStringList();
    // The number in ext chooses the extension: 6 gives jpg here and 2 gives png in the next row. A
    // missing alignment gives 0.
    QTest::newRow("bitmap") << 20 << "addBitmap"
                            << map({ { "pText", "logo" }, { "pExt", "jpg" }, { "pAlign", 0 }, { "pHeight", 40 } })
                            << QStringList();
    // Fault mended: a name that leaves the program's folder names no image.
    QTest::newRow("bitmap outside") << 21 << "addBitmap" << map({ { "pText", "" }, { "pExt", "png" } })
                                    << QStringList();
    // A chart names its parameter but carries no pValue, unlike the boxes that show a single
    // value.
    QTest::newRow("chart") << 22 << "addChart"
                           << map({ { "pFormat", 0 }, { "pMin", -50 }, { "pMax", 300 }, { "pDecimals", 1 },
                                  { "pParam", 1 }, { "pValues", 2 }, { "pText", "X:1;$L;" } })
                           << QStringList { "pValue" };
    // The condition p(1) > 5000 is false for 1234, so the view is still made, but hidden.
    QTest::newRow("shown if") << 23 << "addLabel" << map({ { "visible", false }, { "pHeight", 30 } })
                              << QStringList();
}

void TestMorlinkPageBuilder::properties()
{
    QFETCH(int, index);
    QFETCH(QString, function);
    QFETCH(QVariantMap, expected);
    QFETCH(QStringList, absent);
    const DevPageItem* item = settings.item(index);
    QVERIFY(item);
    QCOMPARE(QLatin1String(MorlinkPageBuilder::rootFunction(item->itemType)), function);
    const QVariantMap properties = builder.itemProperties(*item);
    // These nine keys must be present for items of all types, so a view can read them without
    // asking first.
    for (const char* key : { "pFont", "pWidth", "pHeight", "pReadOnly", "pMeaning", "pGroup", "pText", "visible",
             "enabled" })
        QVERIFY2(properties.contains(QLatin1String(key)), key);
    // Holds for all rows: enabled is the opposite of pReadOnly.
    QCOMPARE(properties.value("enabled").toBool(), !properties.value("pReadOnly").toBool());
    // Key and value are joined into one text so that a failure names the property. Comparing texts
    // also makes the type irrelevant: the int 2 and the string "2" count as equal. A missing key
    // reads as an empty value, so it fails wherever the row expects some text.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(qPrintable(it.key() + "=" + properties.value(it.key()).toString()),
            qPrintable(it.key() + "=" + it.value().toString()));
    for (const QString& key : qAsConst(absent))
        QVERIFY2(!properties.contains(key), qPrintable(key));
}

void TestMorlinkPageBuilder::listChoices_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariantList>("choices");

    // The channel choices do not come from the definition's lists: an entry "..." with value 0
    // comes first, then channels 1 to 32, 33 entries in all.
    QVariantList channels { choice("...", 0) };
    for (int channel = 1; channel <= 32; ++channel)
        channels << choice(QStringLiteral("Channel %1").arg(channel), channel);
    // List 1 has keys but no values, so the position counts: A is 0, B is 1 and C is 2.
    QTest::newRow("texts without values") << 4 << QVariantList { choice("A", 0), choice("B", 1), choice("C", 2) };
    QTest::newRow("channel meaning") << 5 << channels;
    // List 2 brings its own values, so High stands for 20 and not for its position 1.
    QTest::newRow("texts with values") << 6 << QVariantList { choice("Low", 10), choice("High", 20) };
    // The item names list 9, which the definition lacks; the result is an empty list and not an
    // error.
    QTest::newRow("unknown list") << 7 << QVariantList();
}

// Asks for the choices directly and through pKeyValues, since the scene gets them by the second
// way.
void TestMorlinkPageBuilder::listChoices()
{
    QFETCH(int, index);
    QFETCH(QVariantList, choices);
    QCOMPARE(builder.listChoices(*settings.item(index)), choices);
    QCOMPARE(builder.itemProperties(*settings.item(index)).value("pKeyValues").toList(), choices);
}

// Visibility is worked out from the values held at the time of the call, so changing a parameter
// is enough and the page is not loaded again.
void TestMorlinkPageBuilder::visibility()
{
    QVERIFY(builder.isComponentVisible(0));
    // The hidden rule of group 3 holds while parameter 2 is 1.
    QVERIFY(builder.isComponentVisible(6));
    setLoaded(settings, 2, 1);
    QVERIFY(!builder.isComponentVisible(6));
    setLoaded(settings, 2, 2);
    QVERIFY(builder.isComponentVisible(6));
    // A hidden item keeps its index and never shows.
    QVERIFY(!builder.isComponentVisible(18));
    // An expression over the values held now.
    QVERIFY(!builder.isComponentVisible(23));
    // 6000 passes the item's limit of 5000. The value goes back to 1234 right after, because the
    // expressions and labels tests calculate with it.
    setLoaded(settings, 1, 6000);
    QVERIFY(builder.isComponentVisible(23));
    setLoaded(settings, 1, 1234);
    // Valid indexes end at 23, so 24 is the first one past the page. An index outside the page
    // counts as not visible.
    QVERIFY(!builder.isComponentVisible(24));
    QVERIFY(!builder.isComponentVisible(-1));
}

void TestMorlinkPageBuilder::buildsEachPageOnce()
{
    RecordingRoot root;
    builder.buildPage(&root, 1);
    // One addPage and 24 items make 25 calls: hidden items get their view as well, which keeps
    // positions in the scene equal to item indexes.
    QCOMPARE(root.calls.size(), 1 + settings.itemCount());
    QCOMPARE(root.calls.first(), QStringLiteral("addPage Everything 1"));
    for (int i = 0; i < settings.itemCount(); ++i) {
        QCOMPARE(root.calls.at(i + 1), QLatin1String(MorlinkPageBuilder::rootFunction(settings.item(i)->itemType)));
        // The root must receive exactly what itemProperties returns, so the checks made in
        // properties() hold for the built page too.
        QCOMPARE(root.maps.at(i), builder.itemProperties(*settings.item(i)));
    }

    // Showing the page again: the scene keeps its views.
    root.calls.clear();
    builder.buildPage(&root, 1);
    QCOMPARE(root.calls, QStringList { "addPage Everything 1" });
    // No scene, nothing to build.
    builder.buildPage(nullptr, 1);
}

void TestMorlinkPageBuilder::expressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("value");
    // 1234 * 2 is 2468.
    QTest::newRow("parameter") << "p(1) * 2" << 2468;
    // The major version sits in the second byte: version 1 gives 1 << 8, which is 256.
    QTest::newRow("version") << "ver()" << 0x100;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("broken") << "p(" << 0;
}

void TestMorlinkPageBuilder::expressions()
{
    QFETCH(QString, expression);
    QFETCH(int, value);
    // The expected warning has to be announced before the expression is parsed. Qt Test also fails
    // the test if an announced message never arrives, so this is done for the broken row alone.
    if (expression == QLatin1String("p("))
        QTest::ignoreMessage(QtWarningMsg, "Expression error: \"p(\"");
    QCOMPARE(builder.parseExpr(expression), value);
}

void TestMorlinkPageBuilder::labels_data()
{
    // The language the program speaks; the tests' system speaks C.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    // Digits after the closing brace belong to the field and are not printed: 2 moves the point
    // two places, so 1234 becomes 12.34.
    QTest::newRow("decimals") << "C" << "U={p(1)}2 V" << "U=12.34 V";
    // With an x the digits mean a width instead: 1234 is 4D2, filled with a zero to four places.
    QTest::newRow("hexadecimal") << "C" << "{p(1)}4x" << "04D2";
    QTest::newRow("plain") << "C" << "{p(1)}" << "1234";
    // A width smaller than the number keeps the last digits, so 4D2 becomes D2. The letter may be
    // X as well, and the output is in capitals either way.
    QTest::newRow("hexadecimal cut") << "C" << "{p(1)}2X!" << "D2!";
    QTest::newRow("hexadecimal as long as it needs") << "C" << "{p(1)}x" << "4D2";
    // Both digits are taken as format, but the last one wins: 3 decimals turn 1234 into 1.234.
    QTest::newRow("later digit counts") << "C" << "{p(1)}13" << "1.234";
    QTest::newRow("fewer digits than decimals") << "C" << "{5}3" << "0.005";
    QTest::newRow("negative") << "C" << "{0 - 5}1 m" << "-0.5 m";
    QTest::newRow("two fields") << "C" << "{p(1)}{p(2)}" << "12342";
    // The 1 belongs to the first field and makes 2 into 0.2; the second field then adds its plain
    // 2.
    QTest::newRow("field then brace") << "C" << "{p(2)}1{p(2)}" << "0.22";
    QTest::newRow("no expression") << "C" << "Nothing here" << "Nothing here";
    // Without a closing brace, everything from the opening one on is dropped and the text before
    // it stays.
    QTest::newRow("unterminated") << "C" << "Keep {p(1) drop" << "Keep ";
    QTest::newRow("text beyond ASCII") << "C" << "Höhe {p(2)} m" << "Höhe 2 m";
    QTest::newRow("empty") << "C" << "" << "";
    // Fault: a label's decimals followed the system's language, not the one
    // chosen for the program, which the rest of the window speaks.
    QTest::newRow("decimals in German") << "de" << "U={p(1)}2 V" << "U=12,34 V";
    QTest::newRow("negative in Czech") << "cs" << "{0 - 5}1 m" << "-0,5 m";
    // Hexadecimal output has no decimal separator, so the language must not change it.
    QTest::newRow("hexadecimal in German") << "de" << "{p(1)}4x" << "04D2";
}

void TestMorlinkPageBuilder::labels()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, label);
    const QLocale before;
    // The default locale applies to the whole process. The guard below puts the old one back on
    // any way out, including the early return of a failed QCOMPARE, so one row cannot change the
    // language of the next.
    QLocale::setDefault(QLocale(language));
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QCOMPARE(builder.parseExprLabel(text), label);
}

QTEST_MAIN(TestMorlinkPageBuilder)
#include "tst_morlinkpagebuilder.moc"
