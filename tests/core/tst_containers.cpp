/*
 * Pins down the exact behaviour of CString and Vector, including capacities, return codes and
 * ownership. Calls that add something return 0 on success and 1 on refusal, and a refusal must
 * leave the old content in place. The CString tests cover fixed and growing buffers, sources that
 * lie inside the string's own buffer, number formatting and reading UTF-8 through a cursor. The
 * Vector tests cover growth, limits and the sorted flag, then use CString elements to show that
 * moving, copying and releasing elements keeps each heap buffer with one owner.
 */
#include "core/CString.h"
#include "core/Vector.h"

#include <QtTest>

#include <cstdio>

namespace {
// A record like the bus engine's device entries: a default it must start with.
struct Record
{
    quint32 id;
    // A non-zero default tells a properly constructed element from one whose memory was merely
    // zeroed.
    int pollIntervalMs = 3000;
    char name[16];
};

// Appends "text 0", "text 1" ... as strings that own their heap buffers.
void appendNumberedTexts(Vector<CString>& texts, int count)
{
    for (int i = 0; i < count; ++i) {
        CString text;
        text.append("text ");
        text.appendInt(i);
        // The local string is destroyed at the end of each pass, so the vector needs a buffer of
        // its own. A failed QCOMPARE returns from this helper only; the calling test carries on
        // with a shorter list.
        QCOMPARE(texts.append(text), 0);
    }
}
} // namespace

class TestContainers : public QObject
{
    Q_OBJECT

private slots:
    void fixedCapacityRefusesOverflow();
    void byteAppendGrowsByEight();
    void textAppendGrowsExactly();
    void appendOwnText();
    void assign();
    void assignFromOwnText_data();
    void assignFromOwnText();
    void copyIsExactAndGrowable();
    void appendInt_data();
    void appendInt();
    void appendIntFailsWhenFixedBufferIsFull();
    void appendHex_data();
    void appendHex();
    void nextChar_data();
    void nextChar();

    void vectorLimitAndFixedBuffer();
    void vectorGrowsByEight();
    void vectorLimitCapsGrowth();
    void vectorCountIsSixteenBit();
    void vectorAtInitialisesNewRecords();
    void vectorAtRefusesWhatItCannotServe();
    void vectorRemoveAt();
    void vectorInsertionClearsSorted();
    void vectorOfStringsSurvivesGrowth();
    void vectorCopyKeepsShape_data();
    void vectorCopyKeepsShape();
    void vectorCopyOwnsItsElements();
};

void TestContainers::fixedCapacityRefusesOverflow()
{
    // The capacity includes the terminating NUL, so 15 leaves room for 14 characters.
    CString text(15);
    QVERIFY(text.isFixed());
    for (int i = 0; i < 14; ++i)
        QCOMPARE(text.append(char('a' + i)), 0);
    QCOMPARE(text.append('x'), 1);
    QCOMPARE(text.append("y"), 1);
    QCOMPARE(text.length(), 14u);
    QCOMPARE(text.capacity(), 15u);
    QCOMPARE(QByteArray(text.text()), QByteArray("abcdefghijklmn"));
}

void TestContainers::byteAppendGrowsByEight()
{
    CString text;
    QCOMPARE(text.capacity(), 8u);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(text.append('x'), 0);
    QCOMPARE(text.capacity(), 8u);
    QCOMPARE(text.append('y'), 0);
    // The eighth character needs nine bytes with its terminator. The new capacity is the 7
    // characters in use plus 8, not the old capacity plus 8, which would be 16.
    QCOMPARE(text.capacity(), 15u);
    QCOMPARE(QByteArray(text.text()), QByteArray("xxxxxxxy"));
}

void TestContainers::textAppendGrowsExactly()
{
    CString text;
    QCOMPARE(text.append("0123456789"), 0);
    // Appending a text reserves just what it needs: 10 characters and the terminator make 11. The
    // two characters added below bring it to 13.
    QCOMPARE(text.capacity(), 11u);
    // A null pointer counts as an empty text and succeeds.
    QCOMPARE(text.append(nullptr), 0);
    CString other;
    other.append("ab");
    QCOMPARE(text.append(other), 0);
    QCOMPARE(text.capacity(), 13u);
    QCOMPARE(text.length(), 12u);
    QCOMPARE(QByteArray(text.text()), QByteArray("0123456789ab"));
}

void TestContainers::appendOwnText()
{
    // The source moves when the buffer grows.
    CString text;
    text.append("abcdefg");
    QCOMPARE(text.append(text), 0);
    QCOMPARE(QByteArray(text.text()), QByteArray("abcdefgabcdefg"));
    // Index 10 of the 14 characters is the second "d", so the source is "defg" within the very
    // buffer that may be replaced during the call.
    QCOMPARE(text.append(text.text() + 10), 0);
    QCOMPARE(QByteArray(text.text()), QByteArray("abcdefgabcdefgdefg"));
}

void TestContainers::assign()
{
    CString text;
    text.append("hello");
    // Moves the cursor off the start, so that a later reset to 0 can be noticed.
    text.nextChar();
    QCOMPARE(text.cursor(), 1u);
    QCOMPARE(text.assign(nullptr), 0);
    QCOMPARE(text.length(), 0u);
    QCOMPARE(QByteArray(text.text()), QByteArray());

    QCOMPARE(text.assign("a longer text than eight"), 0);
    // 24 characters plus the terminator.
    QCOMPARE(text.capacity(), 25u);
    QCOMPARE(text.cursor(), 0u);

    CString fixed(6);
    QCOMPARE(fixed.assign("12345"), 0);
    // Six characters need seven bytes. The size has to be checked before anything is written, as
    // the old "12345" must survive the refusal.
    QCOMPARE(fixed.assign("123456"), 1);
    QCOMPARE(QByteArray(fixed.text()), QByteArray("12345"));
    QCOMPARE(fixed.assign(text), 1);
    QCOMPARE(QByteArray(fixed.text()), QByteArray("12345"));

    CString copy;
    QCOMPARE(copy.assign(fixed), 0);
    QCOMPARE(QByteArray(copy.text()), QByteArray("12345"));
    QCOMPARE(copy.assign(copy), 0);
    QCOMPARE(QByteArray(copy.text()), QByteArray("12345"));
}

void TestContainers::assignFromOwnText_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("whole text") << 0 << QByteArray("hello");
    QTest::newRow("its tail") << 2 << QByteArray("llo");
    // Offset 5 points at the terminator, which makes the source a valid empty string.
    QTest::newRow("its end") << 5 << QByteArray();
}

// Regression: assigning a string its own text cleared the first byte before
// copying, so the text came out empty.
void TestContainers::assignFromOwnText()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    CString text;
    text.append("hello");
    text.nextChar();
    // With offset 2 source and destination overlap: "llo" moves two places down within one buffer,
    // so the copy must cope with overlapping ranges.
    QCOMPARE(text.assign(text.text() + offset), 0);
    QCOMPARE(QByteArray(text.text()), expected);
    QCOMPARE(text.length(), quint32(expected.size()));
    QCOMPARE(text.cursor(), 0u);
}

void TestContainers::copyIsExactAndGrowable()
{
    CString fixed(40);
    fixed.append("name");
    CString copy(fixed);
    // The copy takes the text and not the shape: 4 characters plus the terminator instead of 40,
    // and the fixed flag is dropped so that it can grow.
    QCOMPARE(copy.capacity(), 5u);
    QVERIFY(!copy.isFixed());
    QCOMPARE(copy.append("-more"), 0);
    QCOMPARE(QByteArray(copy.text()), QByteArray("name-more"));
    QCOMPARE(QByteArray(fixed.text()), QByteArray("name"));
}

void TestContainers::appendInt_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("width");
    QTest::addColumn<char>("separator");
    QTest::addColumn<bool>("zeroFill");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("plain") << 1234 << 0 << 0 << '.' << false << QByteArray("1234");
    QTest::newRow("zero") << 0 << 0 << 0 << '.' << false << QByteArray("0");
    QTest::newRow("decimals") << 1234 << 2 << 0 << '.' << false << QByteArray("12.34");
    // The digits are padded until one stands before the separator: 5 with two decimals becomes 005
    // and then 0.05.
    QTest::newRow("leading zero before separator") << 5 << 2 << 0 << '.' << false << QByteArray("0.05");
    QTest::newRow("negative fraction") << -5 << 1 << 0 << '.' << false << QByteArray("-0.5");
    QTest::newRow("zero with decimal") << 0 << 1 << 0 << '.' << false << QByteArray("0.0");
    QTest::newRow("zero fill") << 42 << 0 << 5 << '.' << true << QByteArray("00042");
    // Zeros in front of the sign would give "00-42", so a negative number is filled with blanks
    // even when zero fill is asked for.
    QTest::newRow("negative never zero filled") << -42 << 0 << 5 << '.' << true << QByteArray("  -42");
    QTest::newRow("blank fill") << 42 << 0 << 5 << '.' << false << QByteArray("   42");
    // The width covers the whole number: three zeros, the comma and the 7 make five characters.
    QTest::newRow("width counts separator") << 7 << 1 << 5 << ',' << true << QByteArray("000,7");
    // The positive counterpart, 2147483648, does not fit in an int, so simply negating the value
    // would overflow.
    QTest::newRow("smallest") << int(0x80000000) << 0 << 0 << '.' << false << QByteArray("-2147483648");
    QTest::newRow("largest with decimals")
        << 2147483647 << 3 << 0 << '.' << false << QByteArray("2147483.647");
    QTest::newRow("width limited to 21") << 1 << 0 << 30 << '.' << true << QByteArray(20, '0') + "1";
    // The width is a minimum; a longer number is not cut.
    QTest::newRow("wider than width") << 123456 << 0 << 3 << '.' << true << QByteArray("123456");
}

void TestContainers::appendInt()
{
    QFETCH(int, value);
    QFETCH(int, decimals);
    QFETCH(int, width);
    QFETCH(char, separator);
    QFETCH(bool, zeroFill);
    QFETCH(QByteArray, expected);

    CString text;
    // The leading character shows that the number is added to existing text and that the width is
    // counted from the number's own start.
    text.append("<");
    QCOMPARE(text.appendInt(value, quint8(decimals), quint8(width), separator, zeroFill), 0);
    QCOMPARE(QByteArray(text.text()), "<" + expected);
}

void TestContainers::appendIntFailsWhenFixedBufferIsFull()
{
    CString text(5);
    text.append("ab");
    // "ab" and its terminator take three of the five bytes, leaving room for two characters. Five
    // decimal digits or three hex digits are refused as a whole, with no part written, while "12"
    // fits exactly.
    QCOMPARE(text.appendInt(12345), 1);
    QCOMPARE(QByteArray(text.text()), QByteArray("ab"));
    QCOMPARE(text.appendHex(0xABC), 1);
    QCOMPARE(text.appendInt(12), 0);
    QCOMPARE(QByteArray(text.text()), QByteArray("ab12"));
}

void TestContainers::appendHex_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("zeroFill");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("zero") << 0u << 0 << false << QByteArray("0");
    QTest::newRow("zero filled") << 255u << 4 << true << QByteArray("00FF");
    QTest::newRow("blank filled") << 255u << 4 << false << QByteArray("  FF");
    QTest::newRow("full word") << 0xDEADBEEFu << 0 << false << QByteArray("DEADBEEF");
    // Only leading zeros are dropped; those between other digits stay.
    QTest::newRow("inner zeros") << 0x10203u << 0 << false << QByteArray("10203");
    QTest::newRow("width limited to 21") << 1u << 40 << true << QByteArray(20, '0') + "1";
}

void TestContainers::appendHex()
{
    QFETCH(uint, value);
    QFETCH(int, width);
    QFETCH(bool, zeroFill);
    QFETCH(QByteArray, expected);

    CString text;
    QCOMPARE(text.appendHex(value, quint8(width), zeroFill), 0);
    QCOMPARE(QByteArray(text.text()), expected);
}

void TestContainers::nextChar_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each entry is the result of one nextChar() call, and the cursor entry beside it is the
    // position after that call. A result of -1 means that no character could be read.
    QTest::addColumn<QList<int>>("chars");
    QTest::addColumn<QList<int>>("cursors");
    QTest::addColumn<int>("firstSize");

    QTest::newRow("ascii") << QByteArray("aZ") << QList<int> { 'a', 'Z', -1 } << QList<int> { 1, 2, 2 } << 1;
    // The lead byte C3 gives 3 and the continuation A9 gives 29 hex: 3 * 64 + 0x29 = 0xE9.
    QTest::newRow("two bytes") << QByteArray("\xC3\xA9x") << QList<int> { 0xE9, 'x', -1 }
                               << QList<int> { 2, 3, 3 } << 2;
    // Characters of three or four bytes come out as a single '?', but the cursor passes the whole
    // sequence, so the next read starts at "!".
    QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC!") << QList<int> { '?', '!' }
                                 << QList<int> { 3, 4 } << 3;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << QList<int> { '?', -1 }
                                << QList<int> { 4, 4 } << 4;
    // The cursor does not move here, so a loop over the text has to stop at -1 rather than wait
    // for the cursor to reach the end.
    QTest::newRow("lone continuation")
        << QByteArray("\xA9") << QList<int> { -1, -1 } << QList<int> { 0, 0 } << 0;
    QTest::newRow("cut two bytes") << QByteArray("a\xC3") << QList<int> { 'a', -1, -1 }
                                   << QList<int> { 1, 2, 2 } << 1;
    // The size comes from the lead byte alone and says 3, although two bytes are left. nextChar()
    // must stop at the end, 2, and not step over the terminator.
    QTest::newRow("cut three bytes") << QByteArray("\xE2\x82") << QList<int> { -1 } << QList<int> { 2 } << 3;
    // The second byte is not checked to be a continuation; its low six bits are used as they are:
    // 0xC0 + (0x41 & 0x3F) = 0xC1.
    QTest::newRow("continuation taken unseen")
        << QByteArray("\xC3\x41") << QList<int> { 0xC1 } << QList<int> { 2 } << 2;
}

void TestContainers::nextChar()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, chars);
    QFETCH(QList<int>, cursors);
    QFETCH(int, firstSize);

    CString text;
    QCOMPARE(text.assign(bytes.constData()), 0);
    for (int i = 0; i < chars.size(); ++i) {
        QCOMPARE(text.nextChar(), chars.at(i));
        QCOMPARE(int(text.cursor()), cursors.at(i));
    }
    // charSizeAtCursor() looks at the current position, so the cursor goes back to the first
    // character.
    text.setCursor(0);
    QCOMPARE(text.charSizeAtCursor(), firstSize);
}

void TestContainers::vectorLimitAndFixedBuffer()
{
    Vector<Record> devices(16);
    devices.setLimit(16);
    devices.setFixedBuffer(true);
    for (quint32 i = 0; i < 16; ++i) {
        Record record {};
        record.id = i;
        QCOMPARE(devices.append(record), 0);
    }
    // The seventeenth record meets both the limit and the fixed buffer; count and capacity must
    // stay at 16.
    QCOMPARE(devices.append(Record {}), 1);
    QCOMPARE(devices.count(), quint16(16));
    QCOMPARE(devices.capacity(), quint16(16));
    QCOMPARE(devices[15].id, 15u);
}

void TestContainers::vectorGrowsByEight()
{
    Vector<int> numbers(8);
    for (int i = 0; i < 8; ++i)
        numbers.append(i);
    QCOMPARE(numbers.capacity(), quint16(8));
    QCOMPARE(numbers.append(8), 0);
    QCOMPARE(numbers.capacity(), quint16(16));
    for (int i = 0; i < 9; ++i)
        QCOMPARE(numbers[i], i);

    Vector<int> empty;
    QCOMPARE(empty.capacity(), quint16(0));
    QCOMPARE(empty.append(1), 0);
    // A vector made without a capacity holds no room at first, and its first append makes space
    // for eight.
    QCOMPARE(empty.capacity(), quint16(8));
}

void TestContainers::vectorLimitCapsGrowth()
{
    Vector<int> numbers(8);
    numbers.setLimit(10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(numbers.append(i), 0);
    // Growing by eight would give 16, but the limit cuts the step to 10.
    QCOMPARE(numbers.capacity(), quint16(10));
    QCOMPARE(numbers.append(10), 1);
    QCOMPARE(numbers.count(), quint16(10));
}

void TestContainers::vectorCountIsSixteenBit()
{
    Vector<quint8> bytes;
    // Growth in steps of eight would go from 65528 to 65536, which wraps to 0 in sixteen bits. The
    // last step must therefore be cut short for all 65535 appends to succeed.
    for (int i = 0; i < 0xFFFF; ++i)
        QCOMPARE(bytes.append(quint8(i)), 0);
    QCOMPARE(bytes.count(), quint16(0xFFFF));
    QCOMPARE(bytes.append(0), 1);
    QCOMPARE(bytes.count(), quint16(0xFFFF));
    // Index 65535 would need a count of 65536, so no element can be created for it.
    QVERIFY(bytes.at(0xFFFF) == nullptr);
    QCOMPARE(bytes[0xFFFE], quint8(0xFE));
}

void TestContainers::vectorAtInitialisesNewRecords()
{
    Vector<Record> devices;
    // at() extends the list when the index lies past the end: index 3 on an empty vector makes
    // four elements, and room for exactly four rather than eight.
    Record* record = devices.at(3);
    QVERIFY(record);
    QCOMPARE(devices.count(), quint16(4));
    QCOMPARE(devices.capacity(), quint16(4));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(devices[i].pollIntervalMs, 3000);
        QCOMPARE(devices[i].id, 0u);
        QCOMPARE(devices[i].name[15], '\0');
    }
    // The pointer is still good because nothing has grown the vector since; a later growth may
    // move the elements and leave it dangling.
    record->id = 7;
    QCOMPARE(devices.at(3)->id, 7u);
    QCOMPARE(devices.count(), quint16(4));
}

void TestContainers::vectorAtRefusesWhatItCannotServe()
{
    Vector<int> fixed(4);
    fixed.setFixedBuffer(true);
    // There is room for four, but with a fixed buffer at() does not create elements; it serves
    // those already appended.
    QVERIFY(fixed.at(0) == nullptr);

    Vector<int> limited;
    limited.setLimit(3);
    QVERIFY(limited.at(3) == nullptr);
    QVERIFY(limited.at(2) != nullptr);
    QCOMPARE(limited.count(), quint16(3));
    QVERIFY(limited.at(-1) == nullptr);
}

void TestContainers::vectorRemoveAt()
{
    Vector<int> numbers;
    numbers.append(10);
    numbers.append(20);
    numbers.append(30);
    numbers.removeAt(0);
    QCOMPARE(numbers.count(), quint16(2));
    QCOMPARE(numbers[0], 20);
    QCOMPARE(numbers[1], 30);
    // An index past the end is ignored.
    numbers.removeAt(5);
    QCOMPARE(numbers.count(), quint16(2));
}

void TestContainers::vectorInsertionClearsSorted()
{
    Vector<int> numbers;
    numbers.append(1);
    numbers.setSorted(true);
    numbers.append(2);
    // The flag is the caller's word and the vector does not compare values: 1, 2 is still in
    // order, yet any insertion drops it.
    QVERIFY(!numbers.isSorted());
    numbers.setSorted(true);
    // Called only for its side effect: it adds elements 2 to 5, which counts as an insertion.
    numbers.at(5);
    QVERIFY(!numbers.isSorted());
    numbers.setSorted(true);
    numbers.clear();
    QVERIFY(!numbers.isSorted());
    QCOMPARE(numbers.count(), quint16(0));
}

void TestContainers::vectorOfStringsSurvivesGrowth()
{
    // Elements move bytewise on growth and are released by the vector.
    Vector<CString> texts;
    appendNumberedTexts(texts, 40);
    // The source lies in the vector's own buffer. With 40 elements that buffer is full, so this
    // append moves it while the source is still needed.
    QCOMPARE(texts.append(texts[0]), 0);
    QCOMPARE(texts.at(45)->length(), 0u);
    texts.removeAt(1);
    QCOMPARE(QByteArray(texts[0].text()), QByteArray("text 0"));
    QCOMPARE(QByteArray(texts[1].text()), QByteArray("text 2"));
    // The copy of "text 0" went in at index 40 and moved down by one when element 1 was removed.
    QCOMPARE(QByteArray(texts[39].text()), QByteArray("text 0"));
}

void TestContainers::vectorCopyKeepsShape_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("sorted");

    // A limit of 0 means no limit, as the append at the end of the test must succeed for this row.
    QTest::newRow("empty, no buffer") << 0 << 0 << 0 << false << false;
    QTest::newRow("fixed device list, partly filled") << 16 << 3 << 16 << true << false;
    QTest::newRow("fixed device list, full") << 16 << 16 << 16 << true << false;
    QTest::newRow("growable, sorted, limited") << 16 << 9 << 20 << false << true;
}

void TestContainers::vectorCopyKeepsShape()
{
    QFETCH(int, capacity);
    QFETCH(int, count);
    QFETCH(int, limit);
    QFETCH(bool, fixed);
    QFETCH(bool, sorted);

    // Braces are needed: with parentheses the line would declare a function taking a quint16 named
    // capacity.
    Vector<Record> original { quint16(capacity) };
    original.setLimit(quint16(limit));
    for (int i = 0; i < count; ++i) {
        Record record {};
        record.id = quint32(100 + i);
        std::snprintf(record.name, sizeof record.name, "dev %d", i);
        QCOMPARE(original.append(record), 0);
    }
    original.setFixedBuffer(fixed);
    // Set after the filling loop, because each append clears the flag.
    original.setSorted(sorted);

    Vector<Record> copy(original);
    Vector<Record> assigned;
    // Gives the target an element of its own, so the assignment has to replace content and not
    // just fill an empty list.
    assigned.append(Record {});
    assigned = original;
    for (const Vector<Record>* v : { &copy, &assigned }) {
        QCOMPARE(v->count(), original.count());
        QCOMPARE(v->capacity(), original.capacity());
        QCOMPARE(v->limit(), original.limit());
        QCOMPARE(v->isFixedBuffer(), fixed);
        QCOMPARE(v->isSorted(), sorted);
        // An empty list may have no buffer at all, in which case both pointers can be equal.
        QVERIFY(count == 0 || v->data() != original.data());
        for (int i = 0; i < count; ++i) {
            QCOMPARE((*v)[i].id, quint32(100 + i));
            QCOMPARE(QByteArray((*v)[i].name), QByteArray("dev ") + QByteArray::number(i));
        }
    }

    // The copy is a list of its own: it changes without touching the original,
    // and a fixed buffer still refuses to grow.
    if (count > 0) {
        copy[0].id = 7;
        QCOMPARE(original[0].id, 100u);
    }
    const int appended = copy.append(Record {});
    // Of the four rows only the full fixed list, 16 of 16, refuses. The one with 3 of 16 still has
    // room in the buffer it copied.
    QCOMPARE(appended, fixed && count == capacity ? 1 : 0);
    QCOMPARE(original.count(), quint16(count));
}

void TestContainers::vectorCopyOwnsItsElements()
{
    // Elements with heap data are copy-constructed: each list frees its own.
    Vector<CString> texts;
    appendNumberedTexts(texts, 10);
    Vector<CString> copy(texts);
    QVERIFY(copy[3].text() != texts[3].text());
    copy[3].clear();
    copy[3].append("changed");
    QCOMPARE(QByteArray(texts[3].text()), QByteArray("text 3"));

    Vector<CString> other;
    CString old;
    old.append("old");
    other.append(old);
    other = copy; // the old element is released, the new ones copied
    // Assigning a list to itself must not release the elements before they are copied.
    other = other;
    QCOMPARE(other.count(), quint16(10));
    QCOMPARE(QByteArray(other[3].text()), QByteArray("changed"));
    QCOMPARE(QByteArray(other[9].text()), QByteArray("text 9"));
    copy.clear();
    QCOMPARE(QByteArray(other[0].text()), QByteArray("text 0"));
}

QTEST_APPLESS_MAIN(TestContainers)
#include "tst_containers.moc"
