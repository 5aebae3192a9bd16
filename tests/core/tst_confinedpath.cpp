/*
 * Checks how a relative name is kept below a root folder and how raw bytes become a name. The
 * first table sends each name through isConfined(), join() and clean() with a root the test never
 * creates, so the strict rule and the resolving rule can be compared on the same input. resolve()
 * runs against real folders and links in a temporary directory, because a name that looks confined
 * as text can still lead out through a link. In both path tables an empty expectation means a
 * refusal.
 */
#include "core/ConfinedPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestConfinedPath : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void resolve_data();
    void resolve();
    void resolveWithoutRoot();
    void decodeName_data();
    void decodeName();
};

void TestConfinedPath::names_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("joined"); // catalogue names, strictly plain; empty: refused
    QTest::addColumn<QString>("cleaned"); // archive names, dot segments resolved; empty: refused

    QTest::newRow("file at the root") << "file.bin"
                                      << "/mnt/tx/file.bin"
                                      << "file.bin";
    QTest::newRow("nested") << "Apps/Foo/main.lua"
                            << "/mnt/tx/Apps/Foo/main.lua"
                            << "Apps/Foo/main.lua";
    // Two dots climb only when they are a whole segment. Here they are part of longer names, so a
    // plain search for ".." would refuse too much.
    QTest::newRow("dots inside a name") << "Log/..hidden/a..b"
                                        << "/mnt/tx/Log/..hidden/a..b"
                                        << "Log/..hidden/a..b";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << ""
                              << "";
    QTest::newRow("climbs out") << "../outside.txt"
                                << ""
                                << "";
    // Depth has to be followed segment by segment: Apps goes to 1, the first ".." back to 0, the
    // second to -1, which is outside.
    QTest::newRow("climbs out later") << "Apps/../../outside.txt"
                                      << ""
                                      << "";
    // Stays inside after resolution, yet a tree built from it would hold a
    // folder named "..": refused as a catalogue name.
    QTest::newRow("climbs and returns") << "Apps/../Config/x.bin"
                                        << ""
                                        << "Config/x.bin";
    QTest::newRow("dot segment") << "./Config/./x.bin"
                                 << ""
                                 << "Config/x.bin";
    // Resolves to the root itself, which leaves no name to return, so clean() refuses it just like
    // "." below.
    QTest::newRow("only the start") << "Config/.."
                                    << ""
                                    << "";
    QTest::newRow("dot") << "."
                         << ""
                         << "";
    QTest::newRow("empty segment") << "Config//x.bin"
                                   << ""
                                   << "Config/x.bin";
    // A folder entry of an archive.
    QTest::newRow("trailing slash") << "Config/"
                                    << ""
                                    << "Config";
    // Refused on every platform, even where a backslash is an ordinary character in a file name.
    QTest::newRow("backslash climb") << "..\\..\\x"
                                     << ""
                                     << "";
    // The name is put together from QString parts because a plain char literal would end at the
    // NUL and the row would test only "Apps/x.lua".
    QTest::newRow("NUL byte") << QStringLiteral("Apps/x.lua") + QChar(0) + QStringLiteral(".txt") << ""
                              << "";
}

void TestConfinedPath::names()
{
    QFETCH(QString, relative);
    QFETCH(QString, joined);
    QFETCH(QString, cleaned);

    // isConfined() has no column of its own: it must accept exactly the names for which join()
    // returns a path.
    QCOMPARE(ConfinedPath::isConfined(relative), !joined.isEmpty());
    QCOMPARE(ConfinedPath::join(QStringLiteral("/mnt/tx"), relative), joined);
    // A root given with a trailing separator gives the same path.
    QCOMPARE(ConfinedPath::join(QStringLiteral("/mnt/tx/"), relative), joined);
    QCOMPARE(ConfinedPath::clean(relative), cleaned);
}

void TestConfinedPath::resolve_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("resolved"); // below the root; empty: refused

    QTest::newRow("existing file") << "Config/Config.jsn"
                                   << "Config/Config.jsn";
    // Neither folder exists beforehand, so resolve() must accept a path whose last parts are still
    // to be created.
    QTest::newRow("new file in a new folder") << "New/Deeper/x.bin"
                                              << "New/Deeper/x.bin";
    QTest::newRow("dot-dot inside") << "Config/../Model/m.bin"
                                    << "Model/m.bin";
    QTest::newRow("escape") << "../outside"
                            << "";
    QTest::newRow("absolute") << "/tmp/x"
                              << "";
    QTest::newRow("through a linked folder") << "Linked/x.bin"
                                             << "";
    QTest::newRow("the link itself") << "Linked"
                                     << "";
    // The link's target is missing, so an existence check that follows links reports nothing
    // there. It must still be refused, since creating a file through it would write outside the
    // root.
    QTest::newRow("dangling link") << "Dangling"
                                   << "";
}

void TestConfinedPath::resolve()
{
    QFETCH(QString, relative);
    QFETCH(QString, resolved);

    QTemporaryDir outside;
    QTemporaryDir dir;
    QVERIFY(dir.isValid() && outside.isValid());
    // The root is a subfolder of the temporary directory, so that the alias can lie beside it and
    // not inside the tree under test.
    const QString root = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/Config")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/Model")));
    QVERIFY(QFile::link(outside.path(), root + QStringLiteral("/Linked")));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("gone")), root + QStringLiteral("/Dangling")));
    // The root reached through a link of its own is taken by its real place.
    const QString alias = dir.filePath(QStringLiteral("alias"));
    QVERIFY(QFile::link(root, alias));

    QString reason;
    const QString path = ConfinedPath::resolve(alias + QLatin1Char('/'), relative, &reason);
    // The temporary directory may itself be reached through a link, so the expected path starts
    // from the canonical root. canonicalFilePath() returns an empty string for a missing path,
    // hence the call after mkpath().
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    QCOMPARE(path, resolved.isEmpty() ? QString() : canonicalRoot + QLatin1Char('/') + resolved);
    QCOMPARE(reason.isEmpty(), !resolved.isEmpty());
}

void TestConfinedPath::resolveWithoutRoot()
{
    QTemporaryDir dir;
    QString reason;
    QCOMPARE(ConfinedPath::resolve(dir.filePath(QStringLiteral("unplugged")), QStringLiteral("a"), &reason),
        QString());
    QCOMPARE(reason, QStringLiteral("the folder does not exist"));
}

void TestConfinedPath::decodeName_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << QByteArray("Config/Config.jsn") << true << "Config/Config.jsn";
    QTest::newRow("UTF-8") << QByteArray("Model/\xc5\xa0koda.bin") << true
                           << QString::fromUtf8("Model/Škoda.bin");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xef\xbb\xbfx") << true << QChar(0xFEFF) + QStringLiteral("x");
    // In UTF-8 the byte E9 opens a three-byte sequence, but "t" is no continuation byte.
    QTest::newRow("Latin-1") << QByteArray("Model/\xe9t\xe9.bin") << false << "";
    QTest::newRow("CP437") << QByteArray("Model/\x82t\x82.bin") << false << "";
    // C0 AF carries the bits of 2F, a slash, in two bytes. Decoding it leniently would give
    // "../../x" after a check on the raw bytes had seen no separator.
    QTest::newRow("overlong slash") << QByteArray("..\xc0\xaf..\xc0\xafx") << false << "";
    // ED A0 80 works out to U+D800, half of a surrogate pair, which UTF-8 does not allow.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false << "";
    QTest::newRow("cut short") << QByteArray("x\xe2\x82") << false << "";
}

void TestConfinedPath::decodeName()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, valid);
    QFETCH(QString, text);

    // The preset text shows that a failed decode leaves the output alone, so a caller can't
    // mistake a partial result for a name.
    QString decoded = QStringLiteral("unchanged");
    QCOMPARE(ConfinedPath::decodeName(raw, &decoded), valid);
    QCOMPARE(decoded, valid ? text : QStringLiteral("unchanged"));
}

QTEST_GUILESS_MAIN(TestConfinedPath)
#include "tst_confinedpath.moc"
