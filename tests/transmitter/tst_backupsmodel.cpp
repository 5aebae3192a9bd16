/*
 * Checks the list model over the library's backups table against a real database: what it lists,
 * how its values show and sort, and what removing rows does to the table. init gives each test
 * function, and each row of its data, a new Library, so backups put in by one never reach the
 * next. A test first writes its rows with insert, then has the model read them with refresh, and
 * looks at the result directly or through ids. Tests of the order put a sorting proxy on the
 * model, and tests of removal look at the model and at the table, which have to agree.
 */
#include "core/DateFormats.h"
#include "tests/storage/LibraryFixture.h"
#include "transmitter/BackupsModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QtTest>

class TestBackupsModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<Library> library;

    // Binds a value for each of the eight columns. The description is made from the name, and the
    // file list and data are one byte each, as they play no part in the list. The text of created
    // goes in as given, so a test can choose how the date is written.
    bool insert(int id, int hwid, const QString& name, const QString& created, qint64 size)
    {
        return library->exec(QStringLiteral("insert into backups (id,hwid,name,description,dateCreated,size,"
                                            "fileList,data) values (?,?,?,?,?,?,?,?)"),
            { id, hwid, name, QStringLiteral("about ") + name, created, size, QByteArray("l"),
                QByteArray("d") });
    }
    // Reads the Id column from top to bottom in the order the given model shows its rows, so it
    // serves the model and a sorting proxy over it alike.
    static QList<int> ids(const QAbstractItemModel& model)
    {
        QList<int> result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.append(model.index(row, BackupsModel::Id).data().toInt());
        return result;
    }

private slots:
    void init();
    void cleanup();

    void empty();
    void allRowsBeyondTheFirstBlock();
    void shownValues();
    void sortsByValueNotText_data();
    void sortsByValueNotText();
    void removeTopRowOfSortedView();
    void removeRefused_data();
    void removeRefused();
    void removalStoppedMidRange();
    void listTakesItsTurn_data();
    void listTakesItsTurn();
};

void TestBackupsModel::init()
{
    library = std::make_unique<Library>();
    // When this fails, Qt Test skips the test function, so no test runs on a library that did not
    // open.
    QVERIFY(library->opened);
}

void TestBackupsModel::cleanup()
{
    // The models are locals of the test functions and are gone by now, so none of them outlives
    // the library it reads.
    library.reset();
}

void TestBackupsModel::empty()
{
    BackupsModel model;
    // The tester follows the model's signals and fails the test when they and the model's contents
    // disagree. It is made before refresh so that it sees the reset too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.refresh();
    QCOMPARE(model.rowCount(), 0);
    // The columns do not depend on the rows: a view of an empty library still has its headers.
    QCOMPARE(model.columnCount(), 6);
}

void TestBackupsModel::allRowsBeyondTheFirstBlock()
{
    // Regression: the count was taken after the first block of 256 rows.
    library->exec(QStringLiteral("begin"));
    // 600 rows take three blocks: 256, another 256, and 88 more. The transaction around the loop
    // spares a commit for each row.
    for (int id = 1; id <= 600; ++id)
        QVERIFY(insert(id, 674, QStringLiteral("b%1").arg(id), QStringLiteral("2021-05-01 10:00:00"), id));
    library->exec(QStringLiteral("commit"));
    BackupsModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.refresh();
    // The whole refresh is one reset, so a view rebuilds once and not once for each block.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 600);
    QCOMPARE(model.index(599, BackupsModel::Name).data().toString(), QStringLiteral("b600"));
}

void TestBackupsModel::shownValues()
{
    QVERIFY(insert(1, 677, QStringLiteral("Lumo"), QStringLiteral("2020-01-31 23:30:00"), 1500));
    // This row differs from the first in two ways: a T stands between date and time, which has to
    // be read like the blank, and 1234 is a hardware id without a transmitter name.
    QVERIFY(insert(2, 1234, QStringLiteral("Odd"), QStringLiteral("2020-02-01T08:00:00"), 8388608));
    BackupsModel model;
    model.refresh();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, BackupsModel::Name).data().toString(), QStringLiteral("Lumo"));
    QCOMPARE(model.index(0, BackupsModel::Transmitter).data().toString(), QStringLiteral("ZARN Corvex Lumo"));
    QCOMPARE(
        model.index(1, BackupsModel::Transmitter).data().toString(), QStringLiteral("Unknown Transmitter"));
    // The number itself stays within reach by row, even where the list can only show that the
    // transmitter is unknown.
    QCOMPARE(model.hardwareId(1), 1234);
    QCOMPARE(model.backupId(1), 2);
    QCOMPARE(model.index(0, BackupsModel::Description).data().toString(), QStringLiteral("about Lumo"));
    // Stored in UTC by the database's clock, shown in local time with four-digit years.
    const QDateTime created = QDateTime(QDate(2020, 1, 31), QTime(23, 30), Qt::UTC).toLocalTime();
    QCOMPARE(model.index(0, BackupsModel::DateCreated).data().toString(),
        created.toString(longYearDateTimeFormat(QLocale())));
    // The comparison above would also hold if the format gave two digits for the year; this line
    // rules that out.
    QVERIFY(model.index(0, BackupsModel::DateCreated).data().toString().contains(QLatin1String("2020")));
    QCOMPARE(model.index(0, BackupsModel::DateCreated).data(BackupsModel::SortRole).toDateTime(), created);
    QCOMPARE(model.index(1, BackupsModel::DateCreated).data(BackupsModel::SortRole).toDateTime(),
        QDateTime(QDate(2020, 2, 1), QTime(8, 0), Qt::UTC).toLocalTime());
    // The text is rounded to whole units, 1500 bytes to 2 kB, while SortRole below gives the exact
    // number, so sizes that look alike still sort apart.
    QCOMPARE(model.index(0, BackupsModel::Size).data().toString(), QStringLiteral("2 kB"));
    QCOMPARE(model.index(1, BackupsModel::Size).data().toString(), QStringLiteral("8 MB"));
    QCOMPARE(model.index(0, BackupsModel::Size).data(BackupsModel::SortRole).toLongLong(), 1500);
    // Alignment is a set of flags, so the bit is tested and a vertical flag beside it does no
    // harm.
    QVERIFY(model.index(0, BackupsModel::Size).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    QCOMPARE(model.headerData(BackupsModel::Name, Qt::Horizontal).toString(), QStringLiteral("Backup name"));
    QCOMPARE(model.headerData(BackupsModel::Transmitter, Qt::Horizontal).toString(),
        QStringLiteral("Transmitter"));
    QCOMPARE(model.headerData(BackupsModel::DateCreated, Qt::Horizontal).toString(),
        QStringLiteral("Creation date"));
    QCOMPARE(model.headerData(BackupsModel::Size, Qt::Horizontal).toString(), QStringLiteral("Size"));
}

void TestBackupsModel::sortsByValueNotText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("ascending");
    // By date, backup 2 is from the end of 2019, 3 from January 2020 and 1 from March 2021.
    QTest::newRow("creation date") << int(BackupsModel::DateCreated) << QList<int> { 2, 3, 1 };
    // By size, 900, 9000 and 20000 bytes give 3, 1, 2. Sorted by the shown text the order would be
    // 2, 3, 1.
    QTest::newRow("size") << int(BackupsModel::Size) << QList<int> { 3, 1, 2 };
}

void TestBackupsModel::sortsByValueNotText()
{
    QFETCH(int, column);
    QFETCH(QList<int>, ascending);

    // Texts sort otherwise: "20 kB" < "900 B" < "9 kB"; "1/2/2020"-like dates before "12/31/2019".
    QVERIFY(insert(1, 674, QStringLiteral("a"), QStringLiteral("2021-03-01 00:00:00"), 9000));
    QVERIFY(insert(2, 674, QStringLiteral("b"), QStringLiteral("2019-12-31 12:00:00"), 20000));
    QVERIFY(insert(3, 674, QStringLiteral("c"), QStringLiteral("2020-01-02 12:00:00"), 900));
    BackupsModel model;
    model.refresh();
    QSortFilterProxyModel proxy;
    // Without this the proxy compares the display texts, which is its default.
    proxy.setSortRole(BackupsModel::SortRole);
    proxy.setSourceModel(&model);
    proxy.sort(column, Qt::AscendingOrder);
    QCOMPARE(ids(proxy), ascending);
}

void TestBackupsModel::removeTopRowOfSortedView()
{
    QVERIFY(insert(1, 674, QStringLiteral("old"), QStringLiteral("2020-01-01 00:00:00"), 1));
    QVERIFY(insert(2, 675, QStringLiteral("newest"), QStringLiteral("2022-01-01 00:00:00"), 2));
    QVERIFY(insert(3, 676, QStringLiteral("middle"), QStringLiteral("2021-01-01 00:00:00"), 3));
    BackupsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.refresh();
    QSortFilterProxyModel proxy;
    proxy.setSortRole(BackupsModel::SortRole);
    proxy.setSourceModel(&model);
    proxy.sort(BackupsModel::DateCreated, Qt::DescendingOrder);
    QItemSelectionModel selection(&proxy);
    selection.setCurrentIndex(proxy.index(0, 0), QItemSelectionModel::SelectCurrent);
    QCOMPARE(ids(proxy), QList<int>({ 2, 3, 1 }));

    // The view's row 0 is backup 2, which is row 1 of the model. Removing by the view's row number
    // without this mapping would delete backup 1.
    const QModelIndex top = proxy.mapToSource(proxy.index(0, 0));
    QVERIFY(model.removeRow(top.row()));
    // The table is asked as well: a row that had gone from the model alone would be back at the
    // next refresh.
    QCOMPARE(library->column(QStringLiteral("select id from backups order by id")), QVariantList({ 1, 3 }));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(ids(proxy), QList<int>({ 3, 1 }));
    // The next row moved up and is current now.
    QCOMPARE(selection.currentIndex().siblingAtColumn(BackupsModel::Id).data().toInt(), 3);
}

void TestBackupsModel::removeRefused_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withParent");
    QTest::newRow("negative row") << -1 << 1 << false;
    QTest::newRow("no rows") << 0 << 0 << false;
    // Rows 1 and 2 are asked for and only row 1 exists. The range is refused as a whole, so that
    // row stays too.
    QTest::newRow("past the end") << 1 << 2 << false;
    // The index given as parent is a cell of the table, and a cell has no rows below it.
    QTest::newRow("valid parent") << 0 << 1 << true;
}

void TestBackupsModel::removeRefused()
{
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, withParent);

    QVERIFY(insert(1, 674, QStringLiteral("a"), QStringLiteral("2020-01-01 00:00:00"), 1));
    QVERIFY(insert(2, 674, QStringLiteral("b"), QStringLiteral("2020-01-01 00:00:00"), 1));
    BackupsModel model;
    model.refresh();
    QVERIFY(!model.removeRows(row, count, withParent ? model.index(0, 0) : QModelIndex()));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(library->count(QStringLiteral("backups")), 2);
}

void TestBackupsModel::removalStoppedMidRange()
{
    // The database refuses to delete backup 2. Rows go last to first, so
    // backup 3 is deleted, 2 is refused and 1 is never tried.
    for (int id = 1; id <= 4; ++id)
        QVERIFY(insert(id, 674, QStringLiteral("b%1").arg(id), QStringLiteral("2020-01-01 00:00:00"), id));
    // raise(abort) fails the one statement that set it off and takes back only that statement's
    // changes, so the deletion of backup 3 before it stands.
    QVERIFY(library->exec(QStringLiteral("create trigger keep before delete on backups when old.id = 2 "
                                         "begin select raise(abort, 'kept'); end")));
    BackupsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.refresh();
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Rows 0 to 2 are backups 1 to 3; backup 4 lies outside the range. The result is false
    // although one row went, so a caller cannot take false to mean that nothing changed.
    QVERIFY(!model.removeRows(0, 3));
    // Regression: the removal was begun and never ended.
    QCOMPARE(removed.count(), 1);
    // The signal carries parent, first and last row. Both are 2, the row of backup 3: views are
    // told of what was really deleted, not of the range asked for.
    QCOMPARE(removed.first().at(1).toInt(), 2);
    QCOMPARE(removed.first().at(2).toInt(), 2);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(ids(model), QList<int>({ 1, 2, 4 }));
    QCOMPARE(
        library->column(QStringLiteral("select id from backups order by id")), QVariantList({ 1, 2, 4 }));
}

// The list's statements follow the rule of every statement on the library:
// a deletion waits for its turn behind another thread's write; the list's
// reading waits for nobody with the write-ahead log, and takes its turn where
// the file keeps its rollback journal, whose writer's lock would stop it.
void TestBackupsModel::listTakesItsTurn_data()
{
    QTest::addColumn<bool>("sharedMemory");
    QTest::addColumn<bool>("deletion");
    QTest::addColumn<bool>("waits");
    QTest::newRow("list, write-ahead log") << true << false << false;
    QTest::newRow("deletion, write-ahead log") << true << true << true;
    QTest::newRow("list, rollback journal") << false << false << true;
    QTest::newRow("deletion, rollback journal") << false << true << true;
}

void TestBackupsModel::listTakesItsTurn()
{
    QFETCH(bool, sharedMemory);
    QFETCH(bool, deletion);
    QFETCH(bool, waits);
    // The library from init goes first, and one in the wanted journal mode takes its place.
    library.reset();
    library = std::make_unique<Library>(sharedMemory);
    QVERIFY(library->opened);
    QVERIFY(insert(1, 674, QStringLiteral("a"), QStringLiteral("2020-01-01 00:00:00"), 1));
    QVERIFY(insert(2, 675, QStringLiteral("b"), QStringLiteral("2020-01-02 00:00:00"), 2));
    BackupsModel model;
    // A removal needs the rows loaded beforehand. For the list the refresh is itself the statement
    // under test, so it is left to the action below.
    if (deletion)
        model.refresh();
    bool done = false;
    const bool waited = library->waitedForAnotherWriter(
        [&] {
            if (deletion)
                return model.removeRows(0, 1);
            model.refresh();
            return ids(model) == QList<int>({ 1, 2 });
        },
        done);
    // done holds what the action returned, so waiting, or not waiting, counts only together with a
    // right result.
    QVERIFY(done);
    QCOMPARE(waited, waits);
    QCOMPARE(library->count(QStringLiteral("backups")), deletion ? 1 : 2);
}

QTEST_GUILESS_MAIN(TestBackupsModel)
#include "tst_backupsmodel.moc"
