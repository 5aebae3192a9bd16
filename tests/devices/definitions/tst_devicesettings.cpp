/*
 * Checks the in-memory behaviour of DeviceSettings: lookups, value conversion, read-only and
 * visibility decisions, refresh timing, copying and clearing. Most tests start from sample(),
 * which builds a small set of parameters and commands by hand, sorts it and indexes it, so no
 * definition file is needed. They then change single fields or append items, rules or lists, and
 * look at the answers. Sorting and indexing are separate steps, and several tests depend on their
 * order. Time is simulated by passing elapsed milliseconds to updateRefresh.
 */
#include "devices/definitions/DeviceSettings.h"

#include <QVariant>
#include <QtTest>

#include <cstring>

namespace {

// Takes plain integers and narrows them to the field widths, which keeps the tables below free of
// casts. A value counts as known only if flags contains Loaded.
DevParamMap param(int paramId, int address, int size, quint8 flags, qint32 value = 0)
{
    DevParamMap result;
    result.paramId = quint16(paramId);
    result.address = quint16(address);
    result.size = quint8(size);
    result.flags = flags;
    result.value = value;
    return result;
}

// Short names for the flags, to be combined with | in calls of param().
constexpr quint8 R = DevParamMap::Readable;
constexpr quint8 W = DevParamMap::Writable;
constexpr quint8 C = DevParamMap::Cyclic;
constexpr quint8 Loaded = DevParamMap::Loaded;

// The same number is stored as parameter and as command identifier, so one table column can serve
// items of both kinds. By default the item has no group and no show-if text.
DevPageItem pageItem(int type, int paramId = 0, int group = 0, const char* showIf = nullptr)
{
    DevPageItem item;
    item.itemType = type;
    item.paramId = quint16(paramId);
    item.commandId = quint16(paramId);
    item.paramGroup = quint8(group);
    item.showIf.assign(showIf);
    return item;
}

// Keeps the entries in the order given: the tests list the values of the condition first and the
// target last.
DevHiddenRule rule(int paramId, std::initializer_list<DevHiddenRule::Entry> entries)
{
    DevHiddenRule result;
    result.paramId = qint16(paramId);
    for (const DevHiddenRule::Entry& entry : entries)
        result.entries.append(entry);
    return result;
}

// Parameters 7 (loaded, value 1), 8 (writable, not loaded), 9 (read-only),
// and two C parameters in a row at 40 and 42; commands 1 (editable) and 2.
DeviceSettings sample()
{
    DeviceSettings settings;
    // Appended out of address order on purpose (30, 10, 20, 42, 40), so that sorting has work to
    // do.
    settings.params.append(param(9, 30, 2, R | Loaded, 5));
    settings.params.append(param(7, 10, 1, R | W | Loaded, 1));
    settings.params.append(param(8, 20, 2, R | W));
    settings.params.append(param(21, 42, 2, R | C));
    settings.params.append(param(20, 40, 2, R | C));
    // Sorting comes before indexing: the index goes stale when parameters move, and findParam
    // would then find nothing.
    settings.sortParams();
    settings.buildParamIndex();
    DevCommand editable;
    editable.id = 1;
    // This switch is the only difference, apart from the id, between the command whose input can
    // be edited and the fixed one.
    editable.enableSwitch = true;
    DevCommand fixed;
    fixed.id = 2;
    settings.commands.append(editable);
    settings.commands.append(fixed);
    return settings;
}

} // namespace

// There is no init or cleanup: each test builds its own settings, so the order of the tests does
// not matter.
class TestDeviceSettings : public QObject
{
    Q_OBJECT

private slots:
    void lookupsOutOfRange();
    void lookupsBySortedKeys();
    void staleIndexFindsNothing();
    void listEntries();
    void intValue_data();
    void intValue();
    void readOnly_data();
    void readOnly();
    void visibility_data();
    void visibility();
    void brokenShowIfShowsTheItem();
    void refreshPeriods();
    void refreshOfItems();
    void copiesAreDeepAndFresh();
    void clearKeepsTheLanguage();
};

void TestDeviceSettings::lookupsOutOfRange()
{
    DeviceSettings settings = sample();
    settings.items.append(pageItem(DevPageItem::Label));
    // An index just outside either end gives null, so callers can probe without checking the count
    // first.
    QVERIFY(settings.item(-1) == nullptr);
    QVERIFY(settings.item(settings.itemCount()) == nullptr);
    QVERIFY(settings.item(0) != nullptr);
    QVERIFY(settings.paramAt(settings.paramCount()) == nullptr);
    QVERIFY(settings.paramAt(-1) == nullptr);
    // An item whose width was not set reports -1; a set width is returned as it is.
    QCOMPARE(settings.item(0)->widthOrAuto(), -1);
    settings.items[0].width = 120;
    QCOMPARE(settings.item(0)->widthOrAuto(), 120);
    // The id is taken as 16 bits; a command id above 255 never matches.
    QCOMPARE(settings.findCommand(1 + 65536)->id, quint8(1));
    // Cut to 8 bits, 257 would become 1 and wrongly find the first command.
    QVERIFY(settings.findCommand(257) == nullptr);
    QVERIFY(settings.findCommand(3) == nullptr);
}

void TestDeviceSettings::lookupsBySortedKeys()
{
    DeviceSettings settings = sample();
    // Sorted by address, the index over the identifiers.
    QList<int> addresses;
    for (int i = 0; i < settings.paramCount(); ++i)
        addresses.append(settings.paramAt(i)->address);
    QCOMPARE(addresses, (QList<int> { 10, 20, 30, 40, 42 }));
    // Identifiers and addresses run in different orders: 21 is last by address, while 7 is first.
    QCOMPARE(settings.findParam(21)->address, quint16(42));
    // 65545 is 9 in 16 bits, so the parameter at address 30 is found.
    QCOMPARE(settings.findParam(9 + 65536)->address, quint16(30));
    QVERIFY(settings.findParam(99) == nullptr);

    // Starts with a value that is no valid answer, so a lookup that forgets to write the index is
    // noticed.
    int index = 7;
    QCOMPARE(settings.findParamByAddress(40, &index)->paramId, quint16(20));
    // Positions count from 0 in address order: 10, 20, 30, 40.
    QCOMPARE(index, 3);
    // 41 lies between two existing addresses. The search must not settle for a neighbour, and it
    // sets the index to -1.
    QVERIFY(settings.findParamByAddress(41, &index) == nullptr);
    QCOMPARE(index, -1);

    // Appending leaves the order to the next lookup by address.
    settings.params.append(param(30, 5, 1, R));
    QVERIFY(!settings.params.isSorted());
    // The lookup sorts first, so address 5 is now at position 0. Only the order by address is
    // restored this way; the index over the identifiers needs buildParamIndex.
    QCOMPARE(settings.findParamByAddress(5, &index)->paramId, quint16(30));
    QCOMPARE(index, 0);

    DeviceSettings empty;
    // Empty settings must cope with a search as well, and the index is again set to -1.
    QVERIFY(empty.findParamByAddress(10, &index) == nullptr);
    QCOMPARE(index, -1);
    QVERIFY(empty.findParam(7) == nullptr);
}

void TestDeviceSettings::staleIndexFindsNothing()
{
    // Parameter 7 is at position 0 here, having the lowest address, 10.
    DeviceSettings settings = sample();
    // A parameter at a lower address moves the others without a new index.
    settings.params.append(param(31, 1, 1, R));
    settings.sortParams();
    // Address 1 now takes position 0 and parameter 7 has moved to 1. The outdated index must lead
    // to null and not to the wrong parameter.
    QVERIFY(settings.findParam(7) == nullptr);
    // After any change of the order this call makes lookups by identifier work again.
    settings.buildParamIndex();
    QCOMPARE(settings.findParam(7)->address, quint16(10));
    QCOMPARE(settings.findParam(31)->address, quint16(1));
}

void TestDeviceSettings::listEntries()
{
    DeviceSettings settings;
    DevValueList withValues;
    withValues.id = 3;
    CString off;
    off.assign("Off");
    CString on;
    on.assign("Ein");
    withValues.texts.append(off);
    withValues.texts.append(on);
    withValues.values.append(10);
    withValues.values.append(20);
    DevValueList plain;
    // A negative identifier, to be asked for below in its unsigned form; this list has texts but
    // no values.
    plain.id = -2;
    plain.texts.append(on);
    settings.lists.append(withValues);
    settings.lists.append(plain);

    int count = -1;
    const qint16* values = nullptr;
    // Texts and values are parallel arrays with a common count: "Ein" at position 1 belongs to the
    // value 20.
    const char* const* texts = settings.listEntries(3, &count, &values);
    QVERIFY(texts);
    QCOMPARE(count, 2);
    QCOMPARE(QByteArray(texts[0]), QByteArray("Off"));
    QCOMPARE(QByteArray(texts[1]), QByteArray("Ein"));
    QVERIFY(values);
    QCOMPARE(values[1], qint16(20));
    // Asked again, the same answer: the pointers are rebuilt, not appended.
    QVERIFY(settings.listEntries(3, &count));
    // A count of 4 here would mean that the second call added its pointers to those of the first.
    // The values argument may be left out.
    QCOMPARE(count, 2);

    // A pointer that is not null and is never followed: it shows that the call itself clears
    // values for a list without any.
    values = reinterpret_cast<const qint16*>(1);
    // 0xFFFE is 65534, which is -2 in 16 signed bits, so it names the second list.
    texts = settings.listEntries(0xFFFE, &count, &values);
    QCOMPARE(count, 1);
    QCOMPARE(QByteArray(texts[0]), QByteArray("Ein"));
    QVERIFY(values == nullptr);

    count = 42;
    values = reinterpret_cast<const qint16*>(1);
    QVERIFY(settings.listEntries(4, &count, &values) == nullptr);
    // For an unknown list the count stays as it was, while values is still set to null. Callers
    // must test the returned pointer before they use the count.
    QCOMPARE(count, 42);
    QVERIFY(values == nullptr);
}

void TestDeviceSettings::intValue_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<int>("expected");

    // As long as nothing was read the answer is 0, whatever bits are stored.
    QTest::newRow("not loaded") << 2 << false << false << 0x1234u << 0;
    // Only the low byte counts: 0x80 is 128 - 256 = -128. The set bits above it are ignored.
    QTest::newRow("size 1 negative") << 1 << false << true << 0xFFFF0080u << -128;
    QTest::newRow("size 2 negative") << 2 << false << true << 0x0000FF38u << -200;
    // The upper half, 0xABCD, is dropped; the sign bit of 0x1234 is clear, so the result stays
    // positive.
    QTest::newRow("size 2 positive") << 2 << false << true << 0xABCD1234u << 0x1234;
    QTest::newRow("size 4") << 4 << false << true << 0xFFFFFFFEu << -2;
    // Only sizes 1 and 2 are cut and sign-extended; with 3 all 32 bits are used.
    QTest::newRow("size 3 takes all") << 3 << false << true << 0x00123456u << 0x123456;
    QTest::newRow("float truncated") << 4 << true << true << 0x414C0000u << 12; // 12.75
    // -12.75 is cut towards zero, which gives -12 and not -13.
    QTest::newRow("negative float truncated") << 4 << true << true << 0xC14C0000u << -12;
    // A float that no int can hold gives INT_MIN, as NaN and 2^31 do here. The lowest int, -2^31,
    // is itself exact as a float and gives the same number.
    QTest::newRow("float NaN") << 4 << true << true << 0x7FC00000u << INT_MIN;
    QTest::newRow("float too large") << 4 << true << true << 0x4F000000u << INT_MIN; // 2^31
    QTest::newRow("float lowest") << 4 << true << true << 0xCF000000u << INT_MIN; // -2^31
}

void TestDeviceSettings::intValue()
{
    QFETCH(int, size);
    QFETCH(bool, isFloat);
    QFETCH(bool, loaded);
    QFETCH(quint32, bits);
    QFETCH(int, expected);
    // The bits go in through a signed cast, which keeps the pattern; size and the float flag are
    // set independently of each other.
    DevParamMap value
        = param(1, 1, size, (isFloat ? DevParamMap::Float : 0) | (loaded ? Loaded : 0), qint32(bits));
    QCOMPARE(value.intValue(), expected);
}

void TestDeviceSettings::readOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("readOnlyFlag");
    QTest::addColumn<bool>("expected");

    // Parameter 9 has no W, yet the list item is not read-only: for this type the missing flag
    // does not decide.
    QTest::newRow("list without W") << int(DevPageItem::List) << 9 << false << false;
    QTest::newRow("int with W") << int(DevPageItem::Int) << 7 << false << false;
    // The item's own flag wins over a writable parameter.
    QTest::newRow("int with W, rd-only") << int(DevPageItem::Int) << 7 << true << true;
    QTest::newRow("int without W") << int(DevPageItem::Int) << 9 << false << true;
    // An identifier that finds no parameter is treated like one without W.
    QTest::newRow("int on an undefined parameter") << int(DevPageItem::Int) << 99 << false << true;
    QTest::newRow("channel with W") << int(DevPageItem::Channel) << 8 << false << false;
    QTest::newRow("button without W") << int(DevPageItem::Button) << 21 << false << true;
    QTest::newRow("time with W") << int(DevPageItem::Time) << 7 << false << false;
    QTest::newRow("date without W") << int(DevPageItem::Date) << 9 << false << true;
    QTest::newRow("text with W") << int(DevPageItem::Text) << 8 << false << false;
    QTest::newRow("openRow") << int(DevPageItem::OpenRow) << 0 << false << false;
    QTest::newRow("command") << int(DevPageItem::Command) << 0 << false << false;
    QTest::newRow("link") << int(DevPageItem::Link) << 0 << false << false;
    // For an input the number names a command, not a parameter, and enableSwitch decides: set for
    // 1, clear for 2. An undefined command counts as fixed.
    QTest::newRow("input on an editable command") << int(DevPageItem::Input) << 1 << false << false;
    QTest::newRow("input on a fixed command") << int(DevPageItem::Input) << 2 << false << true;
    QTest::newRow("input on an undefined command") << int(DevPageItem::Input) << 5 << false << true;
    // Parameter 7 is writable, but an item that only displays something stays read-only all the
    // same.
    QTest::newRow("label") << int(DevPageItem::Label) << 7 << false << true;
    QTest::newRow("hidden") << int(DevPageItem::Hidden) << 7 << false << true;
    QTest::newRow("bitmap") << int(DevPageItem::Bitmap) << 0 << false << true;
    QTest::newRow("chart") << int(DevPageItem::Chart) << 7 << false << true;
}

void TestDeviceSettings::readOnly()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(bool, readOnlyFlag);
    QFETCH(bool, expected);
    const DeviceSettings settings = sample();
    // The item is judged on its own against the parameters and commands; it need not be part of
    // the settings.
    DevPageItem item = pageItem(type, id);
    item.readOnly = readOnlyFlag;
    QCOMPARE(settings.isItemReadOnly(&item), expected);
}

void TestDeviceSettings::visibility_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("paramId");
    QTest::addColumn<int>("group");
    QTest::addColumn<QByteArray>("showIf");
    // A single column carries both the value and whether there is one.
    QTest::addColumn<int>("value7"); // -1: parameter 7 not loaded
    QTest::addColumn<bool>("visible");

    const int label = DevPageItem::Label;
    const int intItem = DevPageItem::Int;
    // The rules: group 3 stays visible only while p(7) is 1 or 2; items of
    // parameter 8 hide while p(7) is 5; parameter 99 is not defined.
    QTest::newRow("group 3, p(7) 0") << label << 0 << 3 << QByteArray() << 0 << false;
    // A value that was never read matches neither 1 nor 2, so the group is hidden just as with 0.
    QTest::newRow("group 3, p(7) not loaded") << label << 0 << 3 << QByteArray() << -1 << false;
    QTest::newRow("group 3, p(7) 1") << label << 0 << 3 << QByteArray() << 1 << true;
    QTest::newRow("group 3, p(7) 2") << label << 0 << 3 << QByteArray() << 2 << true;
    QTest::newRow("group 0 never") << label << 0 << 0 << QByteArray() << 0 << true;
    QTest::newRow("parameter 8 at 5") << intItem << 8 << 0 << QByteArray() << 5 << false;
    QTest::newRow("parameter 8 at 4") << intItem << 8 << 0 << QByteArray() << 4 << true;
    // The same number and value hide an Int item two rows above. A label does not refer to a
    // parameter, so the rule does not reach it.
    QTest::newRow("a label names no parameter") << label << 8 << 0 << QByteArray() << 5 << true;
    // An undefined parameter equals no value, not even 0. The rule that keeps parameter 9 visible
    // at 0 therefore hides it, while the rule that hides parameter 8 at 0 does not act.
    QTest::newRow("undefined rule parameter hides by valuesNot")
        << intItem << 9 << 0 << QByteArray() << 1 << false;
    // The show-if text is true, but an item of type Hidden is never shown.
    QTest::newRow("hidden item") << int(DevPageItem::Hidden) << 0 << 0 << QByteArray("1") << 1 << false;
    // The first row hides group 3 at the value 0; a show-if text that is true overrides that.
    QTest::newRow("show-if decides over a rule") << label << 0 << 3 << QByteArray("p(7) == 0") << 0 << true;
    QTest::newRow("show-if false") << label << 0 << 0 << QByteArray("p(7) > 3") << 2 << false;
    // 0x105 is 1 * 256 + 5, in line with the major version 1 and minor version 5 set in the test.
    QTest::newRow("show-if with the version") << label << 0 << 0 << QByteArray("ver() >= 0x105") << 0 << true;
}

void TestDeviceSettings::visibility()
{
    QFETCH(int, type);
    QFETCH(int, paramId);
    QFETCH(int, group);
    QFETCH(QByteArray, showIf);
    QFETCH(int, value7);
    QFETCH(bool, visible);

    DeviceSettings settings = sample();
    settings.versionMajor = 1;
    settings.versionMinor = 5;
    DevParamMap* seven = settings.findParam(7);
    seven->value = value7;
    // The second argument sets or clears the flag, so -1 turns off the Loaded that sample() had
    // set.
    seven->set(DevParamMap::Loaded, value7 >= 0);
    using E = DevHiddenRule::Entry;
    // Several keeping values in one rule are alternatives: either 1 or 2 is enough to keep group 3
    // visible.
    settings.hiddenRules.append(rule(7,
        { E { DevHiddenRule::KeepingValue, 1 }, E { DevHiddenRule::KeepingValue, 2 },
            E { DevHiddenRule::ParamGroup, 3 } }));
    settings.hiddenRules.append(
        rule(7, { E { DevHiddenRule::HidingValue, 5 }, E { DevHiddenRule::Param, 8 } }));
    settings.hiddenRules.append(
        rule(99, { E { DevHiddenRule::HidingValue, 0 }, E { DevHiddenRule::Param, 8 } }));
    settings.hiddenRules.append(
        rule(99, { E { DevHiddenRule::KeepingValue, 0 }, E { DevHiddenRule::Param, 9 } }));

    // An empty text becomes null, so the item has no condition of its own and the rules decide.
    const DevPageItem item = pageItem(type, paramId, group, showIf.isEmpty() ? nullptr : showIf.constData());
    QCOMPARE(settings.isItemVisible(&item), visible);
}

void TestDeviceSettings::brokenShowIfShowsTheItem()
{
    // Parameter 7 has the value 1 here, so the rule added next would hide group 4.
    DeviceSettings settings = sample();
    using E = DevHiddenRule::Entry;
    settings.hiddenRules.append(
        rule(7, { E { DevHiddenRule::HidingValue, 1 }, E { DevHiddenRule::ParamGroup, 4 } }));
    // The expression ends after its operator and cannot be evaluated. The item is then shown,
    // without falling back to the rule that hides it.
    const DevPageItem item = pageItem(DevPageItem::Label, 0, 4, "p(7) ==");
    // Every evaluation writes its line.
    for (int i = 0; i < 2; ++i) {
        // One announcement covers one message and has to come before the call. If the second
        // evaluation stayed silent, the test would fail.
        QTest::ignoreMessage(QtWarningMsg, "Expression error: \"p(7) ==\"");
        QVERIFY(settings.isItemVisible(&item));
    }
}

void TestDeviceSettings::refreshPeriods()
{
    DeviceSettings settings = sample();
    // With true only the cyclic parameters get the period; these are the last two in address
    // order, at 40 and 42.
    settings.setRefreshPeriod(400, true);
    QList<int> periods;
    for (int i = 0; i < settings.paramCount(); ++i)
        periods.append(settings.paramAt(i)->refreshMs);
    QCOMPARE(periods, (QList<int> { 0, 0, 0, 400, 400 }));
    // With false every parameter gets it, and the earlier 400 is replaced.
    settings.setRefreshPeriod(300, false);
    periods.clear();
    for (int i = 0; i < settings.paramCount(); ++i)
        periods.append(settings.paramAt(i)->refreshMs);
    QCOMPARE(periods, (QList<int> { 300, 300, 300, 300, 300 }));

    // A period of 0 switches the timed reading off, which leaves parameter 20 as the only one with
    // a timer.
    settings.setRefreshPeriod(0, false);
    settings.findParam(20)->refreshMs = 400;
    // Eight steps of 50 ms make 400 ms. The request must come in the eighth call and not before.
    for (int call = 1; call <= 8; ++call) {
        const bool requested = settings.updateRefresh(50);
        QCOMPARE(requested, call == 8);
        QCOMPARE(settings.findParam(20)->has(DevParamMap::ReadRequested), call == 8);
    }
    // The timer starts again from 0 once the request is made.
    QCOMPARE(settings.findParam(20)->refreshElapsedMs, qint16(0));
    QVERIFY(!settings.findParam(21)->has(DevParamMap::ReadRequested));
}

void TestDeviceSettings::refreshOfItems()
{
    DeviceSettings settings = sample();
    DevPageItem chart = pageItem(DevPageItem::Chart, 20);
    // A chart reads as many parameters as it has values, in address order from its own: 20 at 40,
    // then 21 at 42, where the list ends.
    chart.values = 3; // the third one does not exist: the walk ends early
    chart.refreshMs = 100;
    DevPageItem number = pageItem(DevPageItem::Int, 7);
    // Due after four steps of 50 ms, while the chart is due after two.
    number.refreshMs = 200;
    DevPageItem label = pageItem(DevPageItem::Label);
    label.refreshMs = 50;
    settings.items.append(chart);
    settings.items.append(number);
    settings.items.append(label);
    // A parameter with a period of its own is left to it.
    settings.findParam(7)->refreshMs = 1000;

    // The label's timer runs out but it reads nothing.
    QVERIFY(!settings.updateRefresh(50));
    // 100 ms have passed, so the chart asks for both of its parameters.
    QVERIFY(settings.updateRefresh(50));
    QVERIFY(settings.findParam(20)->has(DevParamMap::ReadRequested));
    QVERIFY(settings.findParam(21)->has(DevParamMap::ReadRequested));
    QVERIFY(!settings.findParam(7)->has(DevParamMap::ReadRequested));
    // At 150 ms only the label's timer runs out again; the chart is halfway through its second
    // period.
    QVERIFY(!settings.updateRefresh(50));
    // At 200 ms the chart is due again, and so is the number item. Parameter 7 is still not
    // requested, because its own period of 1000 ms takes precedence.
    QVERIFY(settings.updateRefresh(50));
    QVERIFY(!settings.findParam(7)->has(DevParamMap::ReadRequested));
}

void TestDeviceSettings::copiesAreDeepAndFresh()
{
    DeviceSettings original = sample();
    original.name.assign("Vario");
    qstrcpy(original.lang, "de");
    DevParamMap* seven = original.findParam(7);
    // Counters of the running cycle are given values other than 0, so that a copy which carried
    // them over would show it.
    seven->readAttempts = 4;
    seven->refreshMs = 400;
    seven->refreshElapsedMs = 150;
    seven->description = QStringLiteral("Tone");
    DevPageItem item = pageItem(DevPageItem::Int, 7);
    item.refreshElapsedMs = 30;
    item.text.assign("Volume");
    original.items.append(item);
    DevValueList list;
    list.id = 1;
    CString entry;
    entry.assign("On");
    list.texts.append(entry);
    original.lists.append(list);
    int count = 0;
    // Fills the pointer array of the original list before the copy is made. These pointers lead to
    // the original's texts, so a copy must not take them over.
    original.listEntries(1, &count);

    // The way through QVariant copies the settings as a whole, which is how a value of this type
    // can be handed around.
    const QVariant carried = QVariant::fromValue(original);
    const DeviceSettings copy = carried.value<DeviceSettings>();
    QCOMPARE(QByteArray(copy.name.text()), QByteArray("Vario"));
    QCOMPARE(QByteArray(copy.lang), QByteArray("de"));
    QCOMPARE(copy.name.capacity(), quint32(DeviceSettings::NameCapacity));
    const DevParamMap* copied = copy.findParam(7);
    // Counters start from 0 in the copy, whereas the period of 400 ms is a setting and is kept.
    QCOMPARE(copied->readAttempts, quint8(0));
    QCOMPARE(copied->refreshElapsedMs, qint16(0));
    QCOMPARE(copied->refreshMs, qint16(400));
    QCOMPARE(copied->description, QStringLiteral("Tone"));
    QCOMPARE(copy.item(0)->refreshElapsedMs, qint16(0));
    QCOMPARE(QByteArray(copy.item(0)->text.text()), QByteArray("Volume"));
    // The copy begins without pointers and has to build its own, to its own texts, when it is
    // asked for a list.
    QCOMPARE(copy.lists[0].textPointers.count(), quint16(0));

    // Nothing is shared: changing the original leaves the copy.
    original.items[0].text.assign("Changed");
    original.lists[0].texts[0].assign("Off");
    // The pointer still refers to the parameter inside the original, so the copy must go on
    // showing 1.
    seven->value = 99;
    QCOMPARE(QByteArray(copy.item(0)->text.text()), QByteArray("Volume"));
    QCOMPARE(QByteArray(copy.lists[0].texts[0].text()), QByteArray("On"));
    QCOMPARE(copied->value, 1);

    // A parameter vector copies the values but not the cycle's counters.
    DevParamVector vector { *seven };
    // The source has 4 read attempts and the value 99; only the value arrives.
    QCOMPARE(vector[0].readAttempts, quint8(0));
    QCOMPARE(vector[0].value, 99);
}

void TestDeviceSettings::clearKeepsTheLanguage()
{
    DeviceSettings settings = sample();
    // Two different languages are used, so mixing up the two fields would be noticed.
    qstrcpy(settings.lang, "cz");
    qstrcpy(settings.fileLang, "en");
    settings.address = 5;
    settings.loadFlags = 0x1F;
    // Everything that belongs to the device is dropped, so the object can be used again. Both
    // language fields stay and need not be set anew.
    settings.clear();
    QCOMPARE(settings.paramCount(), 0);
    QCOMPARE(settings.address, 0u);
    QCOMPARE(settings.loadFlags, quint8(0));
    QVERIFY(settings.findCommand(1) == nullptr);
    QCOMPARE(QByteArray(settings.lang), QByteArray("cz"));
    QCOMPARE(QByteArray(settings.fileLang), QByteArray("en"));
}

// No window system is needed here, so the tests also run on machines without a display.
QTEST_GUILESS_MAIN(TestDeviceSettings)
#include "tst_devicesettings.moc"
