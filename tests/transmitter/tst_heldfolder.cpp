#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/FreeName.h"
#include "transmitter/HeldFolder.h"
#include "transmitter/LogRemover.h"

#include <QtTest>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

class TestHeldFolder : public QObject
{
    Q_OBJECT

private slots:
    void listing_data();
    void listing();
    void renamesNeverOverWhatIsThere();
    void noWayOut_data();
    void noWayOut();
    void freeNames_data();
    void freeNames();
    void nameSearchHasABound();
    void withoutOpenat2();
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
    QTest::newRow("out of the folder") << "../disk" << QStringList() << EXDEV;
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

// Renamed with RENAME_NOREPLACE: a file put at the name meanwhile keeps
// its content, and the step learns that something is there.
void TestHeldFolder::renamesNeverOverWhatIsThere()
{
    const fixture::Disk disk;
    QVERIFY(fixture::write(disk.file(QStringLiteral("Model/new.bin")), "new"));
    QVERIFY(fixture::write(disk.file(QStringLiteral("Model/user.bin")), "the user's"));
    const HeldFolder on = HeldFolder::open(disk.root());
    errno = 0;
    QVERIFY(!on.rename(QStringLiteral("Model/new.bin"), QStringLiteral("Model/user.bin")));
    QCOMPARE(errno, EEXIST);
    QCOMPARE(fixture::readFile(disk.file(QStringLiteral("Model/user.bin"))), QByteArray("the user's"));
    QCOMPARE(fixture::readFile(disk.file(QStringLiteral("Model/new.bin"))), QByteArray("new"));
    QVERIFY(on.replace(QStringLiteral("Model/new.bin"), QStringLiteral("Model/user.bin")));
    QCOMPARE(fixture::readFile(disk.file(QStringLiteral("Model/user.bin"))), QByteArray("new"));
}

void TestHeldFolder::noWayOut_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name"); // "<outside>" stands for the absolute path of the folder outside the disk
    QTest::addColumn<int>("error");
    const QList<QPair<const char*, QString>> ways { { "climbing out", QStringLiteral("../outside") },
        { "climbing out from below", QStringLiteral("Model/../../outside") },
        { "from the system's root", QStringLiteral("<outside>") }, { "through a link", QStringLiteral("Out") } };
    const QStringList operations { "read", "create", "list", "make a folder", "remove", "rename out", "rename in",
        "look" };
    for (const auto& way : ways) {
        for (const QString& operation : operations) {
            QTest::addRow("%s, %s", qPrintable(operation), way.first)
                << operation << way.second << (way.second == QLatin1String("Out") ? ELOOP : EXDEV);
        }
    }
}

// Whatever its name holds, an operation of a step reaches nothing outside
// the folder held: the kernel refuses a way out by "..", from the system's
// root, or through a link, and nothing there is read, made, changed or moved.
void TestHeldFolder::noWayOut()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(int, error);
    const fixture::Disk disk;
    QVERIFY(fixture::write(disk.outside(QStringLiteral("outside/file.txt")), "not the disk's"));
    QVERIFY(QFile::link(disk.outside(QStringLiteral("outside")), disk.file(QStringLiteral("Out"))));
    name.replace(QLatin1String("<outside>"), disk.outside(QStringLiteral("outside")));
    const QMap<QString, QByteArray> outside = fixture::tree(disk.outside(QStringLiteral("outside")));
    const QMap<QString, QByteArray> inside = fixture::tree(disk.root());
    const HeldFolder on = HeldFolder::open(disk.root());
    const QString file = name + QStringLiteral("/file.txt");
    errno = 0;
    bool done = true;
    if (operation == QLatin1String("read") || operation == QLatin1String("create")) {
        const bool read = operation == QLatin1String("read");
        const int fd = on.openFile(read ? file : name + QStringLiteral("/new.txt"),
            read ? O_RDONLY : O_WRONLY | O_CREAT | O_EXCL);
        done = fd >= 0;
        if (done)
            ::close(fd);
    } else if (operation == QLatin1String("list")) {
        QStringList names;
        done = on.list(name, &names);
    } else if (operation == QLatin1String("make a folder")) {
        done = on.makeFolder(name + QStringLiteral("/made"));
    } else if (operation == QLatin1String("remove")) {
        done = on.removeFile(file);
    } else if (operation == QLatin1String("rename out")) {
        done = on.rename(QStringLiteral("Model/glider.bin"), name + QStringLiteral("/glider.bin"));
    } else if (operation == QLatin1String("rename in")) {
        done = on.rename(file, QStringLiteral("Model/file.txt"));
    } else {
        struct statx info;
        done = on.stat(file, info);
    }
    QVERIFY(!done);
    QCOMPARE(errno, error);
    QCOMPARE(fixture::tree(disk.outside(QStringLiteral("outside"))), outside);
    QCOMPARE(fixture::tree(disk.root()), inside);
}

void TestHeldFolder::freeNames_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name"); // relative; empty: none
    QTest::addColumn<int>("error");
    QTest::newRow("taken in the folder held, free at its path") << "Model/glider.bin" << "Model/glider.bin.1.vtnew" << 0;
    QTest::newRow("free") << "Model/plane.bin" << "Model/plane.bin.vtnew" << 0;
    QTest::newRow("a link on the way") << "Linked/glider.bin" << QString() << ELOOP;
    QTest::newRow("a file on the way") << "Model/glider.bin/inner" << QString() << ENOTDIR;
}

// The names beside a file are looked for in the folder held, not at its
// path, where another disk may be by then; a link on the way ends the
// search instead of making every name look taken.
void TestHeldFolder::freeNames()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    QFETCH(int, error);
    const fixture::Disk disk;
    QVERIFY(fixture::write(disk.file(QStringLiteral("Model/glider.bin.vtnew")), "a side copy"));
    QVERIFY(QFile::link(disk.file(QStringLiteral("Model")), disk.file(QStringLiteral("Linked"))));
    const HeldFolder on = HeldFolder::open(disk.root());
    // Another disk at the path, where no name is taken.
    QVERIFY(QDir().rename(disk.root(), disk.outside(QStringLiteral("held"))));
    QVERIFY(QDir().mkpath(disk.file(QStringLiteral("Model"))));
    errno = 0;
    const QString found = TemporaryFiles::freeName(on, on.pathOf(target), QStringLiteral(".vtnew"));
    QCOMPARE(found, name.isEmpty() ? QString() : on.pathOf(name));
    if (name.isEmpty())
        QCOMPARE(errno, error);
}

// Fault: a look that said "taken" for ever made the search spin.
void TestHeldFolder::nameSearchHasABound()
{
    int looks = 0;
    errno = 0;
    const QString found = freeName(QStringLiteral("/nowhere/a"), QStringLiteral(".vtnew"), [&looks](const QString&) {
        ++looks;
        return NameLook::Taken;
    });
    QVERIFY(found.isEmpty());
    QCOMPARE(errno, EEXIST);
    QCOMPARE(looks, MaxFreeNameTries);
}

// A kernel before 5.6, or a sandbox whose filter refuses openat2, fails it
// with ENOSYS: a step says what the system lacks, not only "Function not
// implemented". The call is refused here by a seccomp filter on the
// step's own thread.
void TestHeldFolder::withoutOpenat2()
{
    const fixture::Disk disk;
    const QString log = QStringLiteral("Log/20240501/10-00-00.log");
    bool removed = true;
    QString said;
    bool filtered = false;
    std::thread step([&] {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program = { sizeof filter / sizeof filter[0], filter };
        filtered = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
            && ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
        if (filtered)
            removed = LogRemover::remove(disk.target(), log, false, &said);
    });
    step.join();
    QVERIFY(filtered);
    QVERIFY(!removed);
    QVERIFY2(said.contains(QStringLiteral("openat2 is missing: Linux 5.6 or later is needed")), qPrintable(said));
    QVERIFY(QFileInfo::exists(disk.file(log)));
}

QTEST_GUILESS_MAIN(TestHeldFolder)
#include "tst_heldfolder.moc"
