/*
 * Checks the arithmetic, the name lookup and the error reporting of ExprEvaluator, and the
 * evaluate() that DeviceSettings offers. A sample definition with three parameters stands behind
 * the names: its address goes to setCallback(), comes back to resolveName() as userData and is
 * passed on to DeviceSettings::resolveIdentifier(). The table in evaluates_data() feeds
 * evaluates() one expression per row, with a new definition and a new evaluator for each, so rows
 * cannot affect one another.
 */
#include "core/CString.h"
#include "devices/definitions/DeviceSettings.h"
#include "devices/definitions/ExprEvaluator.h"

#include <QtTest>

namespace {

// A definition with firmware 2.10: parameter 12 defined but never read,
// parameter 13 read as -5 (one byte), parameter 14 a loaded float 12.75.
DeviceSettings sampleDefinition()
{
    DeviceSettings settings;
    // ver() packs these as major * 256 + minor: 2 * 256 + 10 = 522, the number the version rows
    // expect.
    settings.versionMajor = 2;
    settings.versionMinor = 10;
    // Loaded is left unset while the value is 77, so a result of 0 from p(12) shows that a value
    // not yet read is not handed out.
    DevParamMap unread;
    unread.paramId = 12;
    unread.address = 1;
    unread.size = 2;
    unread.value = 77;
    DevParamMap read;
    read.paramId = 13;
    read.address = 3;
    read.size = 1;
    // As a signed byte 0xFB is 251 - 256 = -5, which is what p(13) must return.
    read.value = 0xFB;
    read.set(DevParamMap::Loaded);
    DevParamMap number;
    number.paramId = 14;
    number.address = 4;
    number.size = 4;
    number.set(DevParamMap::Float);
    number.set(DevParamMap::Loaded);
    number.setFloatValue(12.75f);
    settings.params.append(unread);
    settings.params.append(read);
    settings.params.append(number);
    // Sort first and index second, after the last append: an index built earlier could describe
    // positions that no longer hold.
    settings.sortParams();
    settings.buildParamIndex();
    return settings;
}

// The definition's names and one name of the longest length.
int resolveName(const char* name, int argumentCount, const int* arguments, bool* found, void* userData)
{
    // Compares the whole name, so one of 17 characters that was cut to 16 would be found here and
    // fail its error row.
    if (qstrcmp(name, "abcdefghijklmnop") == 0) {
        *found = true;
        return 16;
    }
    return DeviceSettings::resolveIdentifier(name, argumentCount, arguments, found, userData);
}

CString text(const QByteArray& expression)
{
    CString result;
    result.assign(expression.constData());
    return result;
}

} // namespace

// QtTest runs the private slots as tests, except that evaluates_data() supplies the rows for
// evaluates(). The pairing goes by the _data suffix, so rename both together.
class TestExprEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void evaluates_data();
    void evaluates();
    void textIsLeftAsItWas();
    void nothingLeftBehindBetweenEvaluations();
    void definitionEvaluatesToZeroOnError();
};

void TestExprEvaluator::evaluates_data()
{
    // These names and types must agree with the QFETCH calls in evaluates(). The value of an error
    // row is a filler that is not compared.
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("value");

    // Precedence and its quirks, as definition files rely on them.
    QTest::newRow("product first") << QByteArray("1 + 2 * 3") << false << 7;
    QTest::newRow("division truncates") << QByteArray("7 / 2") << false << 3;
    QTest::newRow("negative division") << QByteArray("-7 / 2") << false << -3;
    // Read as -(2 + 3) = -5, where C would give 1.
    QTest::newRow("minus takes the rest") << QByteArray("-2 + 3") << false << -5;
    // Read as !(0 && 0) = 1, where C's (!0) && 0 gives 0. The parentheses in the next row do not
    // stop it: !((0) && 0) is 1 as well.
    QTest::newRow("not takes the rest") << QByteArray("!0 && 0") << false << 1;
    QTest::newRow("not with parentheses") << QByteArray("!(0) && 0") << false << 1;
    // Taken left to right: (1 || 0) && 0 = 0. C binds && tighter and gets 1.
    QTest::newRow("or and and share a level") << QByteArray("1 || 0 && 0") << false << 0;
    // 5 & (3 == 1) = 5 & 0 = 0; grouping 5 & 3 first would give 1.
    QTest::newRow("bitwise looser than comparison") << QByteArray("5 & 3 == 1") << false << 0;
    QTest::newRow("sum before comparison") << QByteArray("1 + 2 == 3") << false << 1;
    QTest::newRow("comparison chain") << QByteArray("3 > 2 > 1") << false << 0;
    // 33 & 31 = 1, so this is 1 << 1.
    QTest::newRow("shift by low five bits") << QByteArray("1 << 33") << false << 2;
    QTest::newRow("shift keeps the sign") << QByteArray("-8 >> 1") << false << -4;
    QTest::newRow("hex and binary") << QByteArray("0x10 | 0b11") << false << 19;
    QTest::newRow("hex all ones") << QByteArray("0xFFFFFFFF") << false << -1;
    // The number is 2^32 + 1, which leaves 1 in the low 32 bits.
    QTest::newRow("decimal cut to 32 bits") << QByteArray("4294967297") << false << 1;
    // Zero without an error, unlike 0x without digits further down.
    QTest::newRow("0b alone") << QByteArray("0b") << false << 0;
    QTest::newRow("comparisons") << QByteArray("(2 <= 2) + (3 >= 4) + (1 != 2) + (1 < 0)") << false << 2;
    QTest::newRow("logical results are 0 or 1") << QByteArray("5 && 7 || 0") << false << 1;
    QTest::newRow("whitespace") << QByteArray("\t1\n+\r2 ") << false << 3;

    // Names resolved by the definition.
    QTest::newRow("min") << QByteArray("min(4, -2, 9)") << false << -2;
    QTest::newRow("max with trailing comma") << QByteArray("max(1,)") << false << 1;
    QTest::newRow("in found") << QByteArray("in(3, 1, 2, 3)") << false << 1;
    QTest::newRow("in not found") << QByteArray("in(4, 1, 2, 3)") << false << 0;
    QTest::newRow("unread parameter") << QByteArray("p(12)") << false << 0;
    QTest::newRow("signed byte parameter") << QByteArray("p(13)") << false << -5;
    QTest::newRow("float parameter truncated") << QByteArray("p(14)") << false << 12;
    // 65549 - 65536 = 13, so this reads the signed byte parameter.
    QTest::newRow("parameter id cut to 16 bits") << QByteArray("p(65549)") << false << -5;
    QTest::newRow("version") << QByteArray("ver()") << false << 522;
    QTest::newRow("version ignores arguments") << QByteArray("ver(1, 2)") << false << 522;
    QTest::newRow("eight arguments") << QByteArray("max(1,2,3,4,5,6,7,8)") << false << 8;
    QTest::newRow("name of 16 characters") << QByteArray("abcdefghijklmnop(1)") << false << 16;

    // Errors.
    QTest::newRow("division by zero") << QByteArray("1 / 0") << true << 0;
    QTest::newRow("division by zero in a product") << QByteArray("1 / 0 * 2") << true << 0;
    QTest::newRow("two numbers") << QByteArray("2 3") << true << 0;
    QTest::newRow("stray closing parenthesis") << QByteArray("(1))") << true << 0;
    QTest::newRow("missing closing parenthesis") << QByteArray("(1") << true << 0;
    QTest::newRow("single equals") << QByteArray("a = 1") << true << 0;
    QTest::newRow("equals between numbers") << QByteArray("1 = 1") << true << 0;
    QTest::newRow("bare name") << QByteArray("p") << true << 0;
    QTest::newRow("unknown function") << QByteArray("x(1)") << true << 0;
    QTest::newRow("float literal") << QByteArray("1.5") << true << 0;
    QTest::newRow("exponent literal") << QByteArray("1e3") << true << 0;
    QTest::newRow("exponent without digits") << QByteArray("1e") << true << 0;
    QTest::newRow("second point") << QByteArray("1.5.2") << true << 0;
    QTest::newRow("float followed by a letter") << QByteArray("1.5x") << true << 0;
    QTest::newRow("0x without digits") << QByteArray("0x") << true << 0;
    QTest::newRow("hex followed by a letter") << QByteArray("0x1g") << true << 0;
    QTest::newRow("decimal followed by a letter") << QByteArray("12ab") << true << 0;
    QTest::newRow("p with two arguments") << QByteArray("p(12, 13)") << true << 0;
    QTest::newRow("undefined parameter") << QByteArray("p(99)") << true << 0;
    QTest::newRow("min without arguments") << QByteArray("min()") << true << 0;
    QTest::newRow("in with one argument") << QByteArray("in(3)") << true << 0;
    QTest::newRow("nine arguments") << QByteArray("max(1,2,3,4,5,6,7,8,9)") << true << 0;
    QTest::newRow("name of 17 characters") << QByteArray("abcdefghijklmnopq(1)") << true << 0;
    // Refused for its length, not its size: 4294967297 above exceeds 32 bits too, yet is accepted
    // and cut.
    QTest::newRow("literal of 17 characters") << QByteArray("12345678901234567") << true << 0;
    QTest::newRow("hex of 16 digits") << QByteArray("0x1234567890123456") << true << 0;
    QTest::newRow("character of no token") << QByteArray("1 + $") << true << 0;
    QTest::newRow("letter beyond ASCII") << QByteArray("1 + \xc3\xa9") << true << 0;
    QTest::newRow("empty") << QByteArray("") << true << 0;
    QTest::newRow("operator only") << QByteArray("+") << true << 0;
    QTest::newRow("call without parenthesis close") << QByteArray("max(1, 2") << true << 0;

    // Arithmetic that overflows wraps around instead of trapping.
    QTest::newRow("INT_MIN / -1") << QByteArray("0x80000000 / -1") << false << INT_MIN;
    QTest::newRow("negation of INT_MIN") << QByteArray("-0x80000000") << false << INT_MIN;
    // 65536 * 65536 is 2^32, which wraps to 0 before 7 is added.
    QTest::newRow("product wraps") << QByteArray("65536 * 65536 + 7") << false << 7;
    QTest::newRow("sum wraps") << QByteArray("0x7FFFFFFF + 1") << false << INT_MIN;
    QTest::newRow("difference wraps") << QByteArray("0x80000000 - 1") << false << INT_MAX;
    QTest::newRow("shift into the sign") << QByteArray("1 << 31") << false << INT_MIN;
    QTest::newRow("minus over a shift") << QByteArray("-1 << 4") << false << -16;
    QTest::newRow("INT_MIN halved") << QByteArray("0x80000000 / 2") << false << -1073741824;

    // Nesting is refused past a fixed depth instead of running out of stack.
    QTest::newRow("32 parentheses") << QByteArray(32, '(') + "1" + QByteArray(32, ')') << false << 1;
    QTest::newRow("33 parentheses") << QByteArray(33, '(') + "1" + QByteArray(33, ')') << true << 0;
    QTest::newRow("deep parentheses") << QByteArray(100000, '(') + "1" << true << 0;
    QTest::newRow("deep negations") << QByteArray(100000, '!') + "0" << true << 0;
    QTest::newRow("deep minus signs") << QByteArray(100000, '-') + "1" << true << 0;
    QTest::newRow("deep calls") << QByteArray("max(").repeated(50000) + "1" << true << 0;
    // One 1 plus 100000 more. Operators in a row at the same level do not count toward the nesting
    // depth.
    QTest::newRow("long flat chain") << QByteArray("1").append(QByteArray("+1").repeated(100000)) << false
                                     << 100001;
}

void TestExprEvaluator::evaluates()
{
    QFETCH(QByteArray, expression);
    QFETCH(bool, error);
    QFETCH(int, value);

    const DeviceSettings settings = sampleDefinition();
    ExprEvaluator evaluator;
    // The definition must outlive the evaluator's use of this pointer. The cast is needed because
    // userData is a pointer to non-const, while settings is const.
    evaluator.setCallback(&resolveName, const_cast<DeviceSettings*>(&settings));
    const CString input = text(expression);
    const int result = evaluator.evaluate(input);
    QCOMPARE(evaluator.hasError(), error);
    if (!error)
        QCOMPARE(result, value);
}

void TestExprEvaluator::textIsLeftAsItWas()
{
    const DeviceSettings settings = sampleDefinition();
    ExprEvaluator evaluator;
    evaluator.setCallback(&DeviceSettings::resolveIdentifier, const_cast<DeviceSettings*>(&settings));
    CString input = text("1 + 1");
    // Cursor 3 lies past the plus sign. Evaluating from there would give 1, so the result 2 shows
    // that evaluation starts at the beginning of the text; the cursor must still be 3 afterwards.
    input.setCursor(3);
    QCOMPARE(evaluator.evaluate(input), 2);
    QCOMPARE(input.cursor(), 3u);
    QCOMPARE(QByteArray(input.text()), QByteArray("1 + 1"));
}

// One evaluator serves all the calls on purpose: failures alternate with good expressions, and
// each good one must give its own result, with hasError() cleared after a failure.
void TestExprEvaluator::nothingLeftBehindBetweenEvaluations()
{
    ExprEvaluator evaluator;
    // Without a resolver every name is an error.
    QCOMPARE(evaluator.evaluate(text("2 * 3")), 6);
    evaluator.evaluate(text("ver()"));
    QVERIFY(evaluator.hasError());
    // An error, or look-ahead left by one, does not reach the next.
    QCOMPARE(evaluator.evaluate(text("(4)")), 4);
    QVERIFY(!evaluator.hasError());
    evaluator.evaluate(text("1 + ("));
    QVERIFY(evaluator.hasError());
    QCOMPARE(evaluator.evaluate(text("8 >> 2")), 2);
    QVERIFY(!evaluator.hasError());
}

void TestExprEvaluator::definitionEvaluatesToZeroOnError()
{
    const DeviceSettings settings = sampleDefinition();
    QCOMPARE(settings.evaluate(text("")), 0);
    QCOMPARE(settings.evaluate(text("p(13) * 2")), -10);
    // ignoreMessage() must come before the call that warns. It fails the test if the warning never
    // appears, so it also checks the text, which quotes the whole expression and not just the part
    // that failed.
    QTest::ignoreMessage(QtWarningMsg, "Expression error: \"1 / 0\"");
    QCOMPARE(settings.evaluate(text("1 / 0")), 0);
    QTest::ignoreMessage(QtWarningMsg, "Expression error: \"p(99) + 1\"");
    QCOMPARE(settings.evaluate(text("p(99) + 1")), 0);
}

QTEST_GUILESS_MAIN(TestExprEvaluator)
#include "tst_exprevaluator.moc"
