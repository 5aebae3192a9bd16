/*
 * Checks the Json class in both directions: parsing text into a tree of values, and writing a
 * document through begin, key, value and end calls. Table functions supply rows of input and
 * expected outcome, and the test of the same name runs once per row. Several parse tests load a
 * small sentinel document first, so that a failing parse can be shown to leave the earlier tree in
 * place. Writer tests feed a counting sink and check which blocks it receives and whether it ends
 * up closed or aborted. A writer failure sticks: later calls on the same object return that status
 * until a new beginWrite().
 */
#include "JsonTestTools.h"

#include "core/Json.h"

#include <QtTest>

namespace {
const QByteArray Sentinel = "{\"sentinel\":1}";

// Repeats the opening text, adds the inner value once and repeats the closing text, so depth 2
// with brackets gives [[1]]. When the opening text holds two brackets, each repeat adds two
// levels.
QByteArray nested(const char* open, const char* close, int depth, const char* inner = "1")
{
    return QByteArray(open).repeated(depth) + inner + QByteArray(close).repeated(depth);
}

// Records every item it sees; drops integers equal to *dropValue when set.
struct ItemLog
{
    QList<QByteArray> seen;
    const qint32* dropValue = nullptr;
    QByteArray stopAt;
};

// The two outputs are separate: the return value keeps or drops the item, while a non-zero *result
// ends the parse with that status. The item is logged before either decision, so dropped and
// stopping items show up in seen too. A null user pointer is answered with status 6 before
// anything is logged.
bool logItem(JsonValue* item, int* result, void* user)
{
    auto* log = static_cast<ItemLog*>(user);
    if (!log) {
        *result = 6;
        return false;
    }
    log->seen.append(describe(*item));
    // stopAt is compared with the described form of the item, so a string must be given with its
    // quotes.
    if (!log->stopAt.isEmpty() && describe(*item) == log->stopAt)
        *result = 6;
    return !(log->dropValue && item->asInt() && *item->asInt() == *log->dropValue);
}

bool dropAll(JsonValue*, int*, void*)
{
    return false;
}

// Runs a list of writer operations: "{", "}", "[", "]", "k:key", "m" (end
// member), "s:text", "i:number", "end". Returns the index of the first one
// that made the status non-zero, or -1.
int runWriter(Json& json, const QStringList& ops)
{
    // Stops at the first failure, so operations after it are never called and the returned index
    // can be compared with the failedAt column. Text that matches no branch leaves the status Ok
    // and is passed over.
    for (int i = 0; i < ops.size(); ++i) {
        const QString& op = ops.at(i);
        // Drops the two-character prefix, so "i:-2" leaves "-2". The array is a local because
        // constData() must stay valid during the call below.
        const QByteArray arg = op.mid(2).toUtf8();
        JsonStatus status = JsonError::Ok;
        if (op == "{")
            status = json.beginObject();
        else if (op == "}")
            status = json.endObject();
        else if (op == "[")
            status = json.beginArray();
        else if (op == "]")
            status = json.endArray();
        else if (op == "m")
            status = json.endMember();
        else if (op == "end")
            status = json.endWrite();
        else if (op.startsWith("k:"))
            status = json.writeKey(arg.constData());
        else if (op.startsWith("s:"))
            status = json.writeString(arg.constData());
        else if (op.startsWith("i:"))
            status = json.writeInt(arg.toInt());
        if (status != JsonError::Ok)
            return i;
    }
    return -1;
}
} // namespace

// QtTest runs the private slots as test functions. A slot whose name ends in _data fills the table
// for the slot without that ending, so the two names must be changed together.
class TestJson : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void stringEscapes_data();
    void stringEscapes();
    void trailingTextIsNotRead();
    void sourceIsClosedAfterEveryParse();
    void nestingLimit_data();
    void nestingLimit();
    void callbackSeesInnerItemsFirst();
    void callbackDropsItems();
    void callbackStopsParse();
    void lookups();
    void lookupSortsMembers();
    void lookupFindsEveryKey();
    void lookupAfterAppend();
    void keysDifferingInCase();
    void elementAccess();
    void resetEmptiesTree();

    void writer_data();
    void writer();
    void writerStopsAfterFailure();
    void writerBlocks_data();
    void writerBlocks();
    void sinkFailures();
    void unfinishedDocumentIsNotCompleted();
    void writtenTextReadsBack();
};

void TestJson::parse_data()
{
    // Status numbers used by the rows: 0 for a value read, 2 for a source that does not open, 3
    // for bytes that form no token, and 4 for tokens in the wrong place or input that ends between
    // tokens too early.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("shape");

    auto ok = [](const char* name, const QByteArray& input, int line, const QByteArray& shape) {
        QTest::newRow(name) << input << 0 << line << shape;
    };
    // The shape given here is just a filler: for a non-zero status parse() compares the tree with
    // the sentinel and does not look at this column.
    auto bad = [](const char* name, const QByteArray& input, int status, int line) {
        QTest::newRow(name) << input << status << line << Sentinel;
    };

    ok("nested document", "{\"b\":[1,{\"c\":\"d\"}],\"a\":-5}", 1, "{b:[1,{c:\"d\"}],a:-5}");
    ok("empty array", "[]", 1, "[]");
    // One comma before a closing bracket is accepted and adds no element. The rows below mark the
    // limits of that: not before the first element, not twice, and not before a closing brace.
    ok("comma before bracket", "[1,2,]", 1, "[1,2]");
    ok("nested commas before brackets", "[[1,],[],]", 1, "[[1],[]]");
    bad("array beginning with comma", "[,1]", 4, 1);
    bad("two commas", "[1,,2]", 4, 1);
    bad("object without members", "{}", 4, 1);
    bad("comma before brace", "{\"a\":1,}", 4, 1);
    bad("key without colon", "{\"a\" 1}", 4, 1);
    bad("colon then brace", "{\"a\":}", 4, 1);
    bad("key not a string", "{1:2}", 4, 1);
    bad("bad byte instead of colon", "{\"a\"#1}", 3, 1);
    // The # would give status 3 if it were scanned, so this row also shows that parsing ends with
    // the closing brace.
    ok("text after the value", "{\"a\":1} trailing ]] #", 1, "{a:1}");
    // Regression: the writer's own bare integer was refused at the end of the input.
    ok("bare integer at the end", "42", 1, "42");
    ok("bare negative integer at the end", "-7", 1, "-7");
    ok("integer then blank", "42 ", 1, "42");
    ok("bare string", "\"abc\"", 1, "\"abc\"");
    // A minus sign without digits reads as 0.
    ok("minus alone", "[-,1]", 1, "[0,1]");
    // Integers wrap modulo 2^32 instead of failing: 2147483648 is 2^31 and becomes -2147483648,
    // and 4294967297 is 2^32 + 1 and becomes 1.
    ok("wrapping", "[2147483648,4294967297,-2147483648]", 1, "[-2147483648,1,-2147483648]");
    ok("leading zeros", "[007,-007]", 1, "[7,-7]");
    bad("fraction", "[1.5]", 3, 1);
    bad("literal true", "[true]", 3, 1);
    bad("byte order mark", "\xEF\xBB\xBF[1]", 3, 1);
    ok("utf-8 passes", "[\"\xC3\xA9\xE2\x82\xAC\"]", 1, "[\"\xC3\xA9\xE2\x82\xAC\"]");
    bad("slash star", "/* note */ [1]", 3, 1);
    ok("line comment", "// note\n[1]", 2, "[1]");
    ok("comments between tokens", "[1, // one\n2 // two\n]", 3, "[1,2]");
    // A comment is finished by its line feed. Input that ends inside one gives 3, as it does
    // inside a string, whereas input that ends between tokens gives 4.
    bad("comment to the end", "[1, // no line feed", 3, 1);
    bad("stray byte on line three", "{\n\"a\":1,\n#}", 3, 3);
    ok("number ending a line", "[1\n]", 2, "[1]");
    ok("line feeds inside a comment", "//a\n//b\n\n[1]", 4, "[1]");
    bad("raw line feed in string", "[\"a\nb\"]", 3, 2);
    bad("control byte in string", "[\"a\x01\"]", 3, 1);
    bad("end inside string", "[\"abc", 3, 1);
    bad("end after backslash", "[\"ab\\", 3, 1);
    // The end of the input completes the number, as for a bare integer, but the array is still
    // open, so the status is 4 and not 0.
    bad("end after a number", "[1,2", 4, 1);
    bad("end between tokens", "[1,2 ", 4, 1);
    bad("end after a member value", "{\"a\":1", 4, 1);
    bad("only blanks", "  \n ", 4, 2);
    bad("empty source", "", 2, 1);
    bad("closing bracket first", "]", 4, 1);
    // A broken element must not end the enclosing array as if it were empty.
    bad("broken object inside array", "[{\"a\":]", 4, 1);
    bad("broken object after elements", "[1,{\"a\":1,]", 4, 1);
}

void TestJson::parse()
{
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(int, line);
    QFETCH(QByteArray, shape);

    Json json;
    // Gives the object a known tree first. Without it a failing row could not tell a kept tree
    // from one that was never filled.
    QCOMPARE(parseText(json, Sentinel), 0);
    QCOMPARE(parseText(json, input), status);
    QCOMPARE(json.status(), status);
    QCOMPARE(json.line(), line);
    if (status == 0)
        QCOMPARE(describe(json.root()), shape);
    else
        QCOMPARE(describe(json.root()), QByteArray("{sentinel:1}"));
}

void TestJson::stringEscapes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("unicode escape kept") << QByteArray("\"\\u00e9\"") << QByteArray("\\u00e9");
    QTest::newRow("tab") << QByteArray("\"a\\tb\"") << QByteArray("a\tb");
    QTest::newRow("line feed and return") << QByteArray("\"\\n\\r\"") << QByteArray("\n\r");
    QTest::newRow("quote and backslash") << QByteArray("\"\\\"\\\\\"") << QByteArray("\"\\");
    QTest::newRow("slash kept with backslash") << QByteArray("\"\\/\"") << QByteArray("\\/");
    QTest::newRow("unknown escape") << QByteArray("\"\\x\"") << QByteArray("\\x");
    QTest::newRow("empty") << QByteArray("\"\"") << QByteArray();
    // With its quotes this is 1002 bytes, far more than one 128-byte block, so the string has to
    // be carried on from one read to the next.
    QTest::newRow("long") << '"' + QByteArray(1000, 'z') + '"' << QByteArray(1000, 'z');
}

void TestJson::stringEscapes()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, text);

    Json json;
    QCOMPARE(parseText(json, input), 0);
    const CString* string = json.root().asString();
    QVERIFY(string);
    QCOMPARE(QByteArray(string->text(), int(string->length())), text);
    // A parsed string holds no spare room: the capacity is one byte more than the length, whatever
    // the length.
    QCOMPARE(string->capacity(), string->length() + 1);
}

void TestJson::trailingTextIsNotRead()
{
    // The document takes 7 bytes and the # stands at offset 407, beyond the third block. One read
    // of 128 therefore proves that the parser does not fetch more once the root value is complete.
    CountingReader reader("{\"a\":1}" + QByteArray(400, ' ') + "#");
    Json json;
    QCOMPARE(json.parse(reader), 0);
    QCOMPARE(reader.reads, QList<int> { 128 });
}

void TestJson::sourceIsClosedAfterEveryParse()
{
    // The first text parses, the second ends too early and the third is refused, so the single
    // open and single close are checked for success and for failure.
    for (const QByteArray& text : { QByteArray("[1] "), QByteArray("[1,"), QByteArray("{}") }) {
        CountingReader reader(text);
        Json json;
        json.parse(reader);
        QCOMPARE(reader.opens, 1);
        QCOMPARE(reader.closes, 1);
    }
    // An empty source already fails to open, so no read may follow.
    CountingReader empty("");
    Json json;
    QCOMPARE(json.parse(empty), 2);
    QCOMPARE(empty.reads, QList<int>());
}

void TestJson::nestingLimit_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");

    // A scalar does not count as a level: MaxDepth containers around the inner 1 still parse.
    QTest::newRow("arrays at the limit") << nested("[", "]", Json::MaxDepth) << 0;
    QTest::newRow("arrays past the limit") << nested("[", "]", Json::MaxDepth + 1) << 4;
    QTest::newRow("objects at the limit") << nested("{\"a\":", "}", Json::MaxDepth) << 0;
    QTest::newRow("objects past the limit") << nested("{\"a\":", "}", Json::MaxDepth + 1) << 4;
    // Each repeat opens an array and an object, so MaxDepth / 2 + 1 repeats go past the limit
    // although the repeat count itself is far below it.
    QTest::newRow("mixed past the limit") << nested("[{\"a\":", "}]", Json::MaxDepth / 2 + 1) << 4;
    // The missing closing brackets would give status 4 as well, so what matters here is that a
    // million open brackets are answered with a status at all.
    QTest::newRow("very deep") << QByteArray(1000000, '[') << 4;
}

// Regression: nesting had no bound, so a hostile document overflowed the stack.
void TestJson::nestingLimit()
{
    QFETCH(QByteArray, input);
    QFETCH(int, status);

    Json json;
    QCOMPARE(parseText(json, Sentinel), 0);
    QCOMPARE(parseText(json, input), status);
    if (status != 0) {
        QCOMPARE(describe(json.root()), QByteArray("{sentinel:1}"));
        return;
    }
    // Walks down through the first child of each container until it meets the inner integer,
    // counting one level per step. This shows that the levels are really in the tree and that
    // parsing did not merely return 0.
    int depth = 0;
    for (const JsonValue* value = &json.root(); value->type() != JsonType::Int; ++depth) {
        if (const JsonArray* array = value->asArray())
            value = array->at(0);
        else
            value = &value->asObject()->at(0)->value;
    }
    QCOMPARE(depth, Json::MaxDepth);
}

void TestJson::callbackSeesInnerItemsFirst()
{
    ItemLog log;
    Json json;
    JsonByteArrayReader reader("{\"a\":[1,{\"b\":2}],\"c\":3}");
    QCOMPARE(json.parse(reader, logItem, &log), 0);
    // A container is reported after its contents, and a member by its value alone. The root object
    // is missing from the list because the callback is not asked about it.
    const QList<QByteArray> expected { "1", "2", "{b:2}", "[1,{b:2}]", "3" };
    QCOMPARE(log.seen, expected);
    QCOMPARE(describe(json.root()), QByteArray("{a:[1,{b:2}],c:3}"));
}

void TestJson::callbackDropsItems()
{
    Json json;
    JsonByteArrayReader all("{\"a\":[1,2],\"b\":{\"c\":[3]}}");
    // The root survives because it is never offered to the callback. It may end up as an object
    // without members this way, although the text {} is refused.
    QCOMPARE(json.parse(all, dropAll), 0);
    QCOMPARE(describe(json.root()), QByteArray("{}"));

    JsonByteArrayReader array("[[1,2],[2,3],2]");
    QCOMPARE(json.parse(array, dropAll), 0);
    QCOMPARE(describe(json.root()), QByteArray("[]"));

    const qint32 two = 2;
    ItemLog log;
    // The log keeps a pointer, so the integer has to outlive the parse. Every 2 is dropped at
    // whatever depth it stands, while containers stay because they are not integers.
    log.dropValue = &two;
    JsonByteArrayReader some("[[1,2],{\"x\":2,\"y\":3},2]");
    QCOMPARE(json.parse(some, logItem, &log), 0);
    QCOMPARE(describe(json.root()), QByteArray("[[1],{y:3}]"));
}

void TestJson::callbackStopsParse()
{
    Json json;
    QCOMPARE(parseText(json, Sentinel), 0);

    ItemLog log;
    // logItem returns true for this item, so the stop comes from the result alone. The following
    // 2, the inner array and the 3 must then never reach the callback.
    log.stopAt = "\"stop\"";
    CountingReader reader("[1,[\"stop\",2],3]");
    QCOMPARE(json.parse(reader, logItem, &log), 6);
    QCOMPARE(json.status(), 6);
    QCOMPARE(log.seen, (QList<QByteArray> { "1", "\"stop\"" }));
    QCOMPARE(describe(json.root()), QByteArray("{sentinel:1}"));
    QCOMPARE(reader.closes, 1);

    // A callback that cannot work says so by its result.
    JsonByteArrayReader missing("[1]");
    QCOMPARE(json.parse(missing, logItem, nullptr), 6);
}

void TestJson::lookups()
{
    Json json;
    QCOMPARE(
        parseText(json, "{\"Version\":3,\"name\":\"x\",\"list\":[1],\"obj\":{\"z\":1},\"Name2\":\"y\"}"), 0);
    const JsonObject* root = json.root().asObject();
    QVERIFY(root);

    // Key lookup ignores case, and a member of another type gives null just like a missing one.
    // Null checks therefore come before a dereference wherever the type is in doubt.
    QVERIFY(jsonGetInt("version", root));
    QCOMPARE(*jsonGetInt("VERSION", root), 3);
    QVERIFY(!jsonGetInt("name", root));
    QCOMPARE(QByteArray(jsonGetString("NAME", root)->text()), QByteArray("x"));
    QCOMPARE(QByteArray(jsonGetString("name2", root)->text()), QByteArray("y"));
    QVERIFY(!jsonGetString("version", root));
    QCOMPARE(jsonGetArray("List", root)->count(), 1);
    QVERIFY(!jsonGetArray("obj", root));
    QCOMPARE(*jsonGetInt("z", jsonGetObject("OBJ", root)), 1);
    QVERIFY(!jsonGetObject("list", root));
    QVERIFY(!jsonGetInt("missing", root));
    // A key that is merely the beginning of a stored key must not match.
    QVERIFY(!jsonGetInt("nam", root));
    QVERIFY(!jsonGetInt(nullptr, root));
    QVERIFY(!jsonGetInt("version", nullptr));
    // A lookup that finds nothing can be passed straight on to the next one, since a null object
    // again gives null.
    QVERIFY(!jsonGetString("z", jsonGetObject("none", root)));

    // From here on root belongs to the earlier document, so the new tree is fetched through json
    // again.
    QCOMPARE(parseText(json, "[1]"), 0);
    QVERIFY(!json.root().asObject());
}

void TestJson::lookupSortsMembers()
{
    Json json;
    // The first lookup reorders the members in place, even through a const object, so positions
    // taken before it no longer hold. Keys compare as lower case: _ (0x5F) comes before a (0x61),
    // whereas in upper case it would follow A (0x41). A shorter key precedes its extensions, which
    // puts A before a_ and b before B2.
    QCOMPARE(parseText(json, "{\"b\":1,\"_x\":2,\"A\":3,\"c\":4,\"B2\":5,\"a_\":6}"), 0);
    QCOMPARE(describe(json.root()), QByteArray("{b:1,_x:2,A:3,c:4,B2:5,a_:6}"));
    QVERIFY(jsonGetInt("c", json.root().asObject()));
    QCOMPARE(describe(json.root()), QByteArray("{_x:2,A:3,a_:6,b:1,B2:5,c:4}"));
}

void TestJson::lookupFindsEveryKey()
{
    // Enough members, in scrambled order, for every gap of the sort to matter.
    QByteArray text = "{";
    QStringList keys;
    // 7919 and 300 share no factor, so i * 7919 % 300 hits every number from 0 to 299 once: 0,
    // 119, 238, 57 and so on. Each key thus carries its own number as its value.
    for (int i = 0; i < 300; ++i) {
        const QString key = QStringLiteral("Key%1").arg((i * 7919) % 300);
        keys.append(key);
        // The inner parentheses build a QByteArray first. Without them two character pointers
        // would be added, which does not compile.
        text += (i ? "," : "") + ("\"" + key.toUtf8() + "\":") + QByteArray::number((i * 7919) % 300);
    }
    Json json;
    QCOMPARE(parseText(json, text + "}"), 0);
    const JsonObject* root = json.root().asObject();
    for (int i = 0; i < 300; ++i) {
        const QByteArray key = QStringLiteral("key%1").arg(i).toUtf8();
        const qint32* value = jsonGetInt(key.constData(), root);
        QVERIFY2(value, key.constData());
        QCOMPARE(*value, i);
    }
    QVERIFY(!jsonGetInt("key300", root));
    QVERIFY(!jsonGetInt("", root));
}

void TestJson::lookupAfterAppend()
{
    JsonObject object;
    for (const char* key : { "m", "a", "z" }) {
        CString text;
        text.append(key);
        auto* member = new JsonMember(text);
        member->value.setInt(key[0]);
        QCOMPARE(object.append(member), 0);
    }
    // This lookup sorts the three members, which matters for the append that follows.
    QCOMPARE(*jsonGetInt("a", &object), int('a'));
    // The new member arrives after a lookup has already sorted the object. If the order were not
    // restored, b would stand behind z and a search relying on sorted keys could miss it.
    CString text;
    text.append("b");
    auto* member = new JsonMember(text);
    member->value.setInt(2);
    QCOMPARE(object.append(member), 0);
    QVERIFY(jsonGetInt("b", &object));
    QCOMPARE(*jsonGetInt("B", &object), 2);
    QCOMPARE(*jsonGetInt("z", &object), int('z'));
}

void TestJson::keysDifferingInCase()
{
    Json json;
    // The three keys are equal once case is ignored, so which member is found is left open. The
    // test asks just for one of the stored values.
    QCOMPARE(parseText(json, "{\"Key\":1,\"key\":2,\"KEY\":3}"), 0);
    const qint32* value = jsonGetInt("kEy", json.root().asObject());
    QVERIFY(value);
    QVERIFY(*value >= 1 && *value <= 3);
}

void TestJson::elementAccess()
{
    Json json;
    QCOMPARE(parseText(json, "[7,\"s\",[1,2],{\"k\":1}]"), 0);
    const JsonArray* array = json.root().asArray();
    QCOMPARE(*jsonIntAt(0, array), 7);
    QCOMPARE(QByteArray(jsonStringAt(1, array)->text()), QByteArray("s"));
    QCOMPARE(jsonArrayAt(2, array)->count(), 2);
    QCOMPARE(*jsonGetInt("K", jsonObjectAt(3, array)), 1);

    // Checks each accessor against each element: it must give a pointer at the one index that
    // holds its type and null at the other three.
    for (int index : { 0, 1, 2, 3 }) {
        QCOMPARE(jsonIntAt(index, array) != nullptr, index == 0);
        QCOMPARE(jsonStringAt(index, array) != nullptr, index == 1);
        QCOMPARE(jsonArrayAt(index, array) != nullptr, index == 2);
        QCOMPARE(jsonObjectAt(index, array) != nullptr, index == 3);
    }
    // Index 4 equals the element count and is the first one past the end.
    for (int index : { -1, 4, 100000 }) {
        QVERIFY(!jsonIntAt(index, array));
        QVERIFY(!jsonStringAt(index, array));
        QVERIFY(!jsonArrayAt(index, array));
        QVERIFY(!jsonObjectAt(index, array));
    }
    QVERIFY(!jsonIntAt(0, nullptr));
}

void TestJson::resetEmptiesTree()
{
    Json json;
    QCOMPARE(parseText(json, "[1,2]"), 0);
    json.reset();
    QCOMPARE(json.root().type(), JsonType::None);
    QCOMPARE(json.status(), 0);
}

void TestJson::writer_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("failedAt");
    QTest::addColumn<QByteArray>("bytes");

    auto ok = [](const char* name, const QStringList& ops, const QByteArray& bytes) {
        QTest::newRow(name) << ops << 0 << -1 << bytes;
    };
    // Every failing row expects status 4. failedAt is the zero-based index of the operation that
    // first reports it, and the bytes are left empty because writer() does not compare them on
    // failure.
    auto bad = [](const char* name, const QStringList& ops, int failedAt) {
        QTest::newRow(name) << ops << 4 << failedAt << QByteArray();
    };

    ok("empty object", { "{", "}", "end" }, "{}");
    ok("empty array", { "[", "]", "end" }, "[]");
    // The operations carry no commas: the writer puts them between members and elements itself.
    ok("members", { "{", "k:a", "i:1", "m", "k:b", "s:x", "m", "}", "end" }, "{\"a\":1,\"b\":\"x\"}");
    ok("array", { "[", "i:1", "i:-2", "[", "]", "]", "end" }, "[1,-2,[]]");
    ok("objects in array", { "[", "{", "k:a", "[", "]", "m", "}", "{", "k:b", "i:0", "m", "}", "]", "end" },
        "[{\"a\":[]},{\"b\":0}]");
    ok("object member", { "{", "k:o", "{", "k:p", "i:1", "m", "}", "m", "k:q", "i:2", "m", "}", "end" },
        "{\"o\":{\"p\":1},\"q\":2}");
    ok("extreme integers", { "[", "i:-2147483648", "i:2147483647", "i:0", "]", "end" },
        "[-2147483648,2147483647,0]");
    ok("top-level string", { "s:hi", "end" }, "\"hi\"");
    ok("escapes", { "s:\t\"\\\n\r", "end" }, "\"\\t\\\"\\\\\\n\\r\"");
    // Bytes other than the quote, backslash, tab, line feed and return go out unescaped, control
    // bytes included. The parser refuses a raw 0x01 in a string, so such text does not read back.
    ok("other bytes raw", { "s:\x01/\xC3\xA9", "end" }, "\"\x01/\xC3\xA9\"");
    ok("escaped key", { "{", "k:a\"b", "i:1", "m", "}", "end" }, "{\"a\\\"b\":1}");
    // Ending without any value is accepted and yields an empty document.
    ok("nothing", { "end" }, "");
    bad("second value for a key", { "{", "k:a", "i:1", "i:2" }, 3);
    bad("value without key", { "{", "s:x" }, 1);
    bad("object without key", { "{", "{" }, 1);
    bad("member not ended", { "{", "k:a", "i:1", "k:b" }, 3);
    bad("bracket for brace", { "[", "}" }, 1);
    bad("brace for bracket", { "{", "]" }, 1);
    bad("object closed inside member", { "{", "k:a", "i:1", "}" }, 3);
    bad("end member without key", { "{", "m" }, 1);
    bad("second top-level element", { "i:1", "i:2" }, 1);
    bad("key at top level", { "k:a" }, 0);
    bad("key in array", { "[", "k:a" }, 1);
    bad("end without begin", { "]" }, 0);
    // Here the end operation itself fails, at index 4, whereas in the last row it succeeds at
    // index 1 and the write after it fails at index 2. writer() relies on this difference.
    bad("object still open", { "{", "k:a", "i:1", "m", "end" }, 4);
    bad("key still open", { "{", "k:a", "i:1", "end" }, 3);
    bad("writing after the end", { "i:1", "end", "i:2" }, 2);
}

void TestJson::writer()
{
    QFETCH(QStringList, ops);
    QFETCH(int, status);
    QFETCH(int, failedAt);
    QFETCH(QByteArray, bytes);

    CountingWriter sink;
    Json json;
    QCOMPARE(json.beginWrite(sink), 0);
    QCOMPARE(runWriter(json, ops), failedAt);
    QCOMPARE(json.status(), status);
    if (status == 0) {
        QCOMPARE(sink.bytes, bytes);
        QCOMPARE(sink.closeSizes.size(), 1);
        QCOMPARE(sink.aborts, 0);
    } else {
        // A failure gives the sink up instead of completing it, unless the
        // document had been completed before.
        const bool completedFirst = ops.indexOf("end") >= 0 && ops.indexOf("end") < failedAt;
        QCOMPARE(sink.closeSizes.size(), completedFirst ? 1 : 0);
        QCOMPARE(sink.aborts, completedFirst ? 0 : 1);
    }
}

void TestJson::writerStopsAfterFailure()
{
    CountingWriter sink;
    Json json;
    json.beginWrite(sink);
    // After the open brace both writeKey() and endObject() would be legal, so their status 4 below
    // can only come from the earlier failure.
    QCOMPARE(runWriter(json, { "{", "s:x" }), 1);
    QCOMPARE(json.writeKey("a"), 4);
    QCOMPARE(json.endObject(), 4);
    QCOMPARE(json.endWrite(), 4);
    QCOMPARE(sink.aborts, 1);
    // The brace was still waiting in the unfilled block, so the sink saw no bytes before it was
    // aborted.
    QCOMPARE(sink.writes.size() + sink.closeSizes.size(), 0);

    Json unopened;
    QCOMPARE(unopened.beginObject(), 4);
}

void TestJson::writerBlocks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("writes");
    QTest::addColumn<int>("last");

    // Full blocks of 128 bytes go to write() and the rest is handed over on closing, even when it
    // is empty: 300 bytes make 128 + 128 + 44, and 128 bytes make one block and a rest of 0.
    QTest::newRow("127") << 127 << QList<int>() << 127;
    QTest::newRow("128") << 128 << QList<int> { 128 } << 0;
    QTest::newRow("129") << 129 << QList<int> { 128 } << 1;
    QTest::newRow("256") << 256 << QList<int> { 128, 128 } << 0;
    QTest::newRow("300") << 300 << QList<int> { 128, 128 } << 44;
}

void TestJson::writerBlocks()
{
    QFETCH(int, size);
    QFETCH(QList<int>, writes);
    QFETCH(int, last);

    // A string of size - 2 bytes plus its two quotes.
    const QByteArray text(size - 2, 'x');
    CountingWriter sink;
    Json json;
    json.beginWrite(sink);
    json.writeString(text.constData());
    QCOMPARE(json.endWrite(), 0);
    QCOMPARE(sink.writes, writes);
    QCOMPARE(sink.closeSizes, QList<int> { last });
    QCOMPARE(sink.bytes, '"' + text + '"');
}

void TestJson::sinkFailures()
{
    CountingWriter closed;
    closed.failOpen = true;
    Json json;
    QCOMPARE(json.beginWrite(closed), 2);
    QCOMPARE(json.beginArray(), 2);
    QCOMPARE(json.endWrite(), 2);
    // A sink that never opened must not be written, closed or aborted.
    QCOMPARE(closed.writes.size() + closed.closeSizes.size() + closed.aborts, 0);

    CountingWriter failing;
    failing.failWrite = 2;
    // The same object is used again: beginWrite() clears the failure left by the first sink.
    QCOMPARE(json.beginWrite(failing), 0);
    json.beginArray();
    // The opening bracket and the seven digits make 8 bytes, and each later element adds a comma
    // and seven digits. After 16 elements the first block of 128 is full, after 32 the second,
    // whose write fails, so 31 calls succeed.
    int i = 0;
    while (json.writeInt(1000000) == 0)
        ++i;
    // Each element takes eight bytes; the second block fills within the 32nd.
    QCOMPARE(i, 31);
    QCOMPARE(json.status(), 2);
    QCOMPARE(failing.aborts, 1);
    QCOMPARE(json.endArray(), 2);
    QCOMPARE(json.endWrite(), 2);
    QCOMPARE(failing.writes, (QList<int> { 128, 128 }));
    QCOMPARE(failing.closeSizes.size(), 0);
}

// Regression: a document left unfinished was completed like a whole one, so
// a file sink replaced a good file with a broken one.
void TestJson::unfinishedDocumentIsNotCompleted()
{
    CountingWriter sink;
    Json json;
    json.beginWrite(sink);
    json.beginObject();
    json.writeKey("a");
    json.writeInt(1);
    json.endMember();
    // The member is properly ended and only the closing brace is missing, which is enough for the
    // sink to be aborted instead of closed.
    QCOMPARE(json.endWrite(), 4);
    QCOMPARE(sink.aborts, 1);
    QCOMPARE(sink.closeSizes.size(), 0);
}

void TestJson::writtenTextReadsBack()
{
    // The text ends in a backslash followed by u0041, not in an escape. The writer doubles the
    // backslash, so the characters must come back unchanged and not as a letter.
    const QByteArray text = "tab\t quote\" backslash\\ lf\n cr\r utf8 \xC3\xA9 \\u0041";
    QByteArray bytes;
    JsonByteArrayWriter sink(bytes);
    Json json;
    json.beginWrite(sink);
    json.beginObject();
    json.writeKey("Text");
    json.writeString(text.constData());
    json.endMember();
    json.writeKey("List");
    json.beginArray();
    // The products reach about 200 million either way, within the range of int, and bring both
    // signs and differing digit counts across many block borders.
    for (int i = -200; i < 200; ++i)
        json.writeInt(i * 1000003);
    json.endArray();
    json.endMember();
    json.endObject();
    QCOMPARE(json.endWrite(), 0);
    QVERIFY(bytes.size() > 3 * Json::BlockSize);
    // Compact: the only blanks and no line breaks are those inside the text.
    QCOMPARE(bytes.count(' '), text.count(' '));
    QVERIFY(!bytes.contains('\n'));

    Json reader;
    QCOMPARE(parseText(reader, bytes + " "), 0);
    const JsonObject* root = reader.root().asObject();
    QCOMPARE(QByteArray(jsonGetString("text", root)->text()), text);
    const JsonArray* list = jsonGetArray("list", root);
    QCOMPARE(list->count(), 400);
    for (int i = 0; i < 400; ++i)
        QCOMPARE(*jsonIntAt(i, list), qint32((i - 200) * 1000003));
}

// Starts the tests without creating an application object. The moc file included after it is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestJson)
#include "tst_json.moc"
