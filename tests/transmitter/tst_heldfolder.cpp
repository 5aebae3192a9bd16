#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/HeldFolder.h"

#include <QtTest>

#include <cerrno>

class TestHeldFolder : public QObject
{
    Q_OBJECT

private slots:
    void listing_data();
    void listing();
};

void TestHeldFolder::listing_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("names"); // empty: refused
    QTest::addColumn<int>("error");
    QTest::newRow("a folder") << "Model" << QStringList({ ".hidden", "Sub", "glider.bin", "link" }) << 0;
    QTest::newRow("an empty folder") << "Export" << QStringList() << 0;
    QTest::newRow("a folder behind a link") << "Elsewhere" << QStringList() << ELOOP;
    QTest::newRow("a link on the way") << "Elsewhere/inside" << QStringList() << ELOOP;
    QTest::newRow("a file") << "Model/glider.bin" << QStringList() << ENOTDIR;
    QTest::newRow("missing") << "Nothing" << QStringList() << ENOENT;
    QTest::newRow("out of the folder") << "../disk" << QStringList() << EINVAL;
}

// The names of a folder below the one held, read through it and through no link.
void TestHeldFolder::listing()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, names);
    QFETCH(int, error);
    const fixture::Disk disk;
    QVERIFY(fixture::write(disk.file(QStringLiteral("Model/.hidden")), "h"));
    QVERIFY(QFile::link(disk.file(QStringLiteral("Config")), disk.file(QStringLiteral("Model/link"))));
    QVERIFY(fixture::write(disk.outside(QStringLiteral("elsewhere/inside/file")), "outside"));
    QVERIFY(QFile::link(disk.outside(QStringLiteral("elsewhere")), disk.file(QStringLiteral("Elsewhere"))));
    const HeldFolder on = HeldFolder::open(disk.root());
    QStringList listed { QStringLiteral("stale") };
    errno = 0;
    const bool read = on.list(folder, &listed);
    QCOMPARE(read, error == 0);
    if (!read) {
        QCOMPARE(errno, error);
        return;
    }
    listed.sort();
    QCOMPARE(listed, names);
}

QTEST_GUILESS_MAIN(TestHeldFolder)
#include "tst_heldfolder.moc"
