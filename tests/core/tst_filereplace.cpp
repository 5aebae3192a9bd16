/*
 * Tests two steps of writing a file by way of a temporary one: createNewFile() opens a fresh file
 * at a name, and replaceFile() moves a finished file over its target. Each test builds its own
 * temporary directory, makes one call, and then looks at both the result and the files around it.
 * On failure a reason must be given and whatever stood at the name must be left as it was.
 */
#include "core/FileReplace.h"
#include "tests/core/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

class TestFileReplace : public QObject
{
    Q_OBJECT

private slots:
    void replacesExistingTarget()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("new"));
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(writeFile(source, "new content"));
        // The old content is the longer one, so writing over it without cutting the file would
        // leave a visible tail.
        QVERIFY(writeFile(target, "old content, longer than the new one"));

        QString reason;
        QVERIFY(replaceFile(source, target, &reason));
        QVERIFY(reason.isEmpty());
        QCOMPARE(readFile(target), QByteArray("new content"));
        // The source is moved, not copied, so no temporary file remains.
        QVERIFY(!QFile::exists(source));
    }

    void createsMissingTarget()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("new"));
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(writeFile(source, "x"));
        // The reason argument is optional.
        QVERIFY(replaceFile(source, target));
        QCOMPARE(readFile(target), QByteArray("x"));
    }

    void failureLeavesTargetAlone_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        // Removing the target before the source is known to exist would lose "old" here.
        QTest::newRow("missing source") << "missing"
                                        << "target";
        QTest::newRow("target is a folder with content") << "new"
                                                         << "folder";
    }

    void failureLeavesTargetAlone()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("new")), "new"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("target")), "old"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder/inner")));

        QString reason;
        QVERIFY(!replaceFile(dir.filePath(source), dir.filePath(target), &reason));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(readFile(dir.filePath(QStringLiteral("target"))), QByteArray("old"));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder/inner"))).isDir());
    }

    // A download's temporary file followed a link planted at its name and
    // overwrote a file elsewhere on the disk.
    void newFileNeverTakesWhatIsThere_data()
    {
        QTest::addColumn<QString>("there"); // what stands at the name first
        QTest::addColumn<bool>("removeOwnFile");
        QTest::addColumn<bool>("created");
        QTest::newRow("nothing") << "nothing" << false << true;
        // The links and the folder are tried with removal allowed, the more permissive setting.
        // Even then only a plain file may be cleared away.
        QTest::newRow("link to a file") << "link" << true << false;
        QTest::newRow("dangling link") << "dangling link" << true << false;
        QTest::newRow("folder") << "folder" << true << false;
        // The same left-over file is used in this row and the next, so the flag alone decides
        // between refusing and replacing it.
        QTest::newRow("own file, kept") << "file" << false << false;
        QTest::newRow("own file left by a crash, removed") << "file" << true << true;
    }

    void newFileNeverTakesWhatIsThere()
    {
        QFETCH(QString, there);
        QFETCH(bool, removeOwnFile);
        QFETCH(bool, created);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("target.tmp"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(writeFile(elsewhere, "precious"));
        if (there == QLatin1String("link"))
            QVERIFY(QFile::link(elsewhere, name));
        else if (there == QLatin1String("dangling link"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), name));
        else if (there == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("target.tmp")));
        else if (there == QLatin1String("file"))
            QVERIFY(writeFile(name, "left over"));

        QFile file(name);
        QString reason;
        QCOMPARE(createNewFile(file, QIODevice::ReadWrite,
                     removeOwnFile ? LeftOver::RemoveOwnFile : LeftOver::Refuse, &reason),
            created);
        QCOMPARE(file.isOpen(), created);
        QCOMPARE(reason.isEmpty(), created);
        if (created) {
            QCOMPARE(file.write("new"), qint64(3));
            file.close();
            QCOMPARE(readFile(name), QByteArray("new"));
            QVERIFY(!QFileInfo(name).isSymLink());
        } else if (there == QLatin1String("file")) {
            QCOMPARE(readFile(name), QByteArray("left over"));
        } else {
            // Both link rows contain the word "link", so this expects a link to be still a link
            // and the folder to be none.
            QCOMPARE(QFileInfo(name).isSymLink(), there.contains(QLatin1String("link")));
            // Opening a dangling link for writing can create the file it points to, so its target
            // must still be missing.
            QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
        }
        QCOMPARE(readFile(elsewhere), QByteArray("precious"));
    }
};

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
#include "tests/core/TestFiles.h"
