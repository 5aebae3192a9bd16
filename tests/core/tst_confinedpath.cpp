#include "core/ConfinedPath.h"

#include <QtTest>

class TestConfinedPath : public QObject
{
    Q_OBJECT

private slots:
    void join_data();
    void join();
};

void TestConfinedPath::join_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("joined"); // empty: refused

    QTest::newRow("file at the root") << "file.bin"
                                      << "/mnt/tx/file.bin";
    QTest::newRow("nested") << "Apps/Foo/main.lua"
                            << "/mnt/tx/Apps/Foo/main.lua";
    QTest::newRow("dots inside a name") << "Log/..hidden/a..b"
                                        << "/mnt/tx/Log/..hidden/a..b";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "";
    QTest::newRow("climbs out") << "../outside.txt"
                                << "";
    QTest::newRow("climbs out later") << "Apps/../../outside.txt"
                                      << "";
    // Stays inside after resolution, yet a tree built from it would hold a
    // folder named "..": refused as well.
    QTest::newRow("climbs and returns") << "Apps/../Config/x.bin"
                                        << "";
    QTest::newRow("dot segment") << "./Config/x.bin"
                                 << "";
    QTest::newRow("trailing dot-dot") << "Config/.."
                                      << "";
    QTest::newRow("empty segment") << "Config//x.bin"
                                   << "";
    QTest::newRow("trailing slash") << "Config/"
                                    << "";
    QTest::newRow("backslash climb") << "..\\..\\x"
                                     << "";
    QTest::newRow("NUL byte") << QStringLiteral("Apps/x.lua") + QChar(0) + QStringLiteral(".txt")
                              << "";
}

void TestConfinedPath::join()
{
    QFETCH(QString, relative);
    QFETCH(QString, joined);

    QCOMPARE(ConfinedPath::isConfined(relative), !joined.isEmpty());
    QCOMPARE(ConfinedPath::join(QStringLiteral("/mnt/tx"), relative), joined);
    // A root given with a trailing separator gives the same path.
    QCOMPARE(ConfinedPath::join(QStringLiteral("/mnt/tx/"), relative), joined);
}

QTEST_GUILESS_MAIN(TestConfinedPath)
#include "tst_confinedpath.moc"
