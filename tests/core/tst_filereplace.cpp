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
        QVERIFY(writeFile(target, "old content, longer than the new one"));

        QString reason;
        QVERIFY(replaceFile(source, target, &reason));
        QVERIFY(reason.isEmpty());
        QCOMPARE(readFile(target), QByteArray("new content"));
        QVERIFY(!QFile::exists(source));
    }

    void createsMissingTarget()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("new"));
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(writeFile(source, "x"));
        QVERIFY(replaceFile(source, target));
        QCOMPARE(readFile(target), QByteArray("x"));
    }

    void failureLeavesTargetAlone_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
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
};

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
#include "tests/core/TestFiles.h"
