/*
 * Parses an array of 65536 elements and checks that the parse gives 5, that the callback ran 65536
 * times and that the tree parsed before is still there.
 */
#include "tests/core/JsonTestTools.h"

#include "core/Json.h"

#include <QtTest>

class TestJsonFullArray : public QObject
{
    Q_OBJECT

private slots:
    void fullArrayGivesFive();
};

void TestJsonFullArray::fullArrayGivesFive()
{
    // One element more than the 16-bit count can hold.
    QByteArray text = "[";
    for (int i = 0; i < 0xFFFF; ++i)
        text += "1,";
    Json json;
    // A tree for the failing parse to leave alone.
    QCOMPARE(parseText(json, "{\"sentinel\":1}"), 0);
    int offered = 0;
    auto count = [](JsonValue*, int*, void* user) {
        ++*static_cast<int*>(user);
        return true;
    };
    JsonByteArrayReader reader(text + "2]");
    QCOMPARE(json.parse(reader, count, &offered), 5);
    QCOMPARE(offered, 0x10000);
    QCOMPARE(describe(json.root()), QByteArray("{sentinel:1}"));
}

QTEST_APPLESS_MAIN(TestJsonFullArray)
#include "tst_jsonfullarray.moc"
