/*
 * Exercises the folder and log tree, its per-model proxy and the model list against a seeded
 * database, checking both what the views would show and what SQL then reads back. A fixture object
 * supplies the open database, the tree, the table and path lookup by names. Tests drive the
 * item-model interface directly, as a view would, and compare signals, returned values and stored
 * rows, so a change that reaches only one side is noticed. Model testers run alongside most tree
 * tests and must be detached where they would themselves load rows and hide lazy fetching.
 */
#include "LibraryFixture.h"

#include "storage/ModelFolderTree.h"
#include "storage/ModelProxyModel.h"
#include "storage/TreeNode.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QFont>
#include <QMimeData>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Builds the drag payload for one row. The caller owns the result and wraps it in a unique_ptr; a
// null result means that the tree refused to start a drag.
QMimeData* dragOf(TreeModel* tree, const QModelIndex& index)
{
    return tree->mimeData({ index });
}

// Every fetched row with its bold flag, by name.
QStringList boldNames(TreeModel* tree, const QModelIndex& parent = QModelIndex())
{
    // The result holds names of bold rows only, in depth-first order with a parent before its
    // children, so a marked path reads from the top down, such as Flights, 2018, March, deep.
    QStringList bold;
    for (int row = 0; row < tree->rowCount(parent); ++row) {
        for (int column = 0; column < tree->columnCount(); ++column) {
            const QModelIndex index = tree->index(row, column, parent);
            if (index.data(Qt::FontRole).value<QFont>().bold() && column == 0)
                bold.append(index.data().toString());
            // The font must agree across the whole row. A column that differs from column 0 adds
            // an entry that matches no row name, so the caller's list comparison fails and shows
            // which column it was.
            if (index.data(Qt::FontRole).value<QFont>().bold()
                != tree->index(row, 0, parent).data(Qt::FontRole).value<QFont>().bold())
                bold.append(QStringLiteral("column %1 differs").arg(column));
        }
        // Children hang below column 0, so the recursion goes through that column; a row without
        // children returns an empty list and ends it.
        bold += boldNames(tree, tree->index(row, 0, parent));
    }
    return bold;
}

// The invalid QVariant a model answers with when it has nothing for a role or section, given a
// name so that the comparisons read clearly.
QVariant nullValue()
{
    return QVariant();
}

} // namespace

// Qt Test runs init and cleanup around every test function and around every row of its _data
// table. Edits, triggers and deletions made by one row therefore do not reach the next, and the
// ids and names used below can be relied on at the start of each.
class TestLibraryTree : public QObject
{
    Q_OBJECT

    std::unique_ptr<Library> library;
    // Watches the library's tree, so it has to go before the library does. Declaring it second
    // gives the same order when the members are destroyed.
    std::unique_ptr<QAbstractItemModelTester> treeTester;

    // Asks the library each time instead of keeping a pointer, so it gives the right tree after a
    // test has replaced the library. It must not be called while the library is reset.
    TreeModel* tree() const { return library->tree(); }

private slots:
    // Seeds before attaching the tester, so the tester starts on a filled database. A failed check
    // here returns early, and Qt Test then skips the test function itself.
    void init()
    {
        library = std::make_unique<Library>();
        QVERIFY(library->opened);
        QVERIFY(library->seed());
        treeTester = std::make_unique<QAbstractItemModelTester>(
            tree(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The tester is released first because it is connected to the tree that the library owns.
    void cleanup()
    {
        treeTester.reset();
        library.reset();
    }

    void topLevelHoldsEveryModel()
    {
        // Folders come before logs, and within the folders capitals sort before small letters,
        // which is why "empty" follows "Other". The proxy test expects a different order for the
        // same rows.
        QCOMPARE(library->names(), QStringList({ "Flights", "Other", "empty", "top log" }));
        QCOMPARE(tree()->columnCount(), 3);
        QCOMPARE(tree()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("File"));
        QCOMPARE(tree()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Date"));
        // Column 3 is the first one past the end, so it has no title; neither do vertical headers
        // or roles other than display.
        QCOMPARE(tree()->headerData(3, Qt::Horizontal), nullValue());
        QCOMPARE(tree()->headerData(0, Qt::Vertical), nullValue());
        QCOMPARE(tree()->headerData(0, Qt::Horizontal, Qt::ToolTipRole), nullValue());
    }

    void itemValues_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        // The counts cover direct children only: Flights holds the folders 2018 and 2019, while
        // March, one level deeper, is not counted.
        QTest::newRow("folder counts")
            << QStringList { "Flights" } << 1 << int(Qt::DisplayRole) << QVariant("(2 folders, 5 logs)");
        QTest::newRow("empty folder")
            << QStringList { "empty" } << 1 << int(Qt::DisplayRole) << QVariant("(0 folders, 0 logs)");
        QTest::newRow("folder has no date")
            << QStringList { "Flights" } << 2 << int(Qt::DisplayRole) << QVariant("");
        QTest::newRow("comment on one line")
            << QStringList { "top log" } << 1 << int(Qt::DisplayRole) << QVariant("line one line two");
        // Under the user role the columns carry raw values instead of text: 0 the id, 1 the folder
        // flag, 2 the model id, 3 the comment with its line break kept. Column 1 shows the same
        // comment with the break turned into a space.
        QTest::newRow("comment as stored")
            << QStringList { "top log" } << 3 << int(Qt::UserRole) << QVariant("line one\nline two");
        QTest::newRow("date text") << QStringList { "Flights", "2018", "March", "deep" } << 2
                                   << int(Qt::DisplayRole) << QVariant("2018.03.05 14:07");
        QTest::newRow("edit value") << QStringList { "Flights", "2018", "March", "deep" } << 0
                                    << int(Qt::EditRole) << QVariant("deep");
        QTest::newRow("log id") << QStringList { "Flights", "2018", "March", "deep" } << 0
                                << int(Qt::UserRole) << QVariant(1);
        QTest::newRow("folder flag") << QStringList { "Other" } << 1 << int(Qt::UserRole) << QVariant(true);
        QTest::newRow("model id") << QStringList { "Other", "b log" } << 2 << int(Qt::UserRole)
                                  << QVariant(2);
        QTest::newRow("no tool tip") << QStringList { "Other" } << 0 << int(Qt::ToolTipRole) << QVariant();
        QTest::newRow("no icon in column 1")
            << QStringList { "Other" } << 1 << int(Qt::DecorationRole) << QVariant();
    }

    void itemValues()
    {
        QFETCH(QStringList, path);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        // The path lookup gives the row's index, and the column under test is reached from it as a
        // sibling.
        const QModelIndex row = library->at(path);
        QVERIFY(row.isValid());
        // Column 3 exists only for the item's user values.
        const QVariant value
            = column < 3 ? row.siblingAtColumn(column).data(role) : tree()->item(row)->userData(column);
        QCOMPARE(value, expected);
    }

    void folderIsFetchedWhenItsTextIsRead()
    {
        treeTester.reset(); // the tester would fetch everything itself
        // Drops the fetched nodes, so that the reads below decide when a folder loads its
        // children.
        tree()->reload();
        const QModelIndex flights = tree()->index(0, 1);
        QCOMPARE(flights.siblingAtColumn(0).data().toString(), QStringLiteral("Flights"));
        // Rows added now are not seen: the folder was fetched by the read above.
        QVERIFY(library->exec(QStringLiteral("insert into logs (modelId,folderId,filename,lengthms,comment) "
                                             "values (1,1,'late',0,'')")));
        // Still five logs although a sixth is now stored: reading the name in column 0 loaded the
        // children, and the count in column 1 comes from those loaded rows.
        QCOMPARE(flights.data().toString(), QStringLiteral("(2 folders, 5 logs)"));
        // Not yet fetched: it sees the database as it is now.
        QVERIFY(
            library->exec(QStringLiteral("insert into folders (parentId,modelId,name) values (4,1,'new')")));
        // The new folder was stored under id 4, which is 2019, before anything had read that row.
        // Its first read comes after the insert and therefore counts one folder.
        QCOMPARE(library->at({ "Flights", "2019" }).siblingAtColumn(1).data().toString(),
            QStringLiteral("(1 folders, 0 logs)"));
    }

    // Rows whose name is null or whose model id is not a number must be skipped while their
    // neighbours still load, so one bad row does not cost the user the rest of the tree.
    void unreadableRowsAreLeftOut()
    {
        treeTester.reset();
        library.reset();
        // A file whose folders and logs tables allow what the program never writes.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.sqlite"));
        {
            // The inner block ends the lifetime of the connection object and its query before
            // removeDatabase is called. Qt requires that no such object still uses a connection
            // when it is removed.
            QSqlDatabase setup
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            setup.setDatabaseName(path);
            QVERIFY(setup.open());
            QSqlQuery query(setup);
            QVERIFY(query.exec(QStringLiteral("create table folders (id integer not null, parentId integer, "
                                              "modelId integer, name text, primary key (id))")));
            QVERIFY(
                query.exec(QStringLiteral("create table logs (id integer not null, modelId integer, folderId "
                                          "integer, filename text, dateCreated datetime, lengthms integer, "
                                          "comment text, data blob, primary key (id))")));
            // SQLite keeps the text 'x' in an integer column because it cannot be converted, so
            // folder 3 really has a model id that is not a number. Folder 2 fails on its null
            // name.
            QVERIFY(query.exec(QStringLiteral("insert into folders values (1,null,1,'good'),(2,null,1,null),"
                                              "(3,null,'x',  'bad model')")));
            // The first log leaves its date, length and data null and must still appear; only the
            // null filename of the second one rules a log out.
            QVERIFY(
                query.exec(QStringLiteral("insert into logs (id,modelId,folderId,filename,comment) values "
                                          "(1,1,null,'good log',''),(2,1,null,null,'')")));
            setup.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
        DatabaseManager db;
        QVERIFY(db.open(path));
        QVERIFY(db.initDatabase());
        QStringList names;
        for (int row = 0; row < db.treeModel()->rowCount(); ++row)
            names.append(db.treeModel()->index(row, 0).data().toString());
        // One folder and one log survive out of three folders and two logs.
        QCOMPARE(names, QStringList({ "good", "good log" }));
    }

    void edits_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("check"); // statement reading the stored value
        QTest::newRow("rename folder")
            << QStringList { "Flights" } << 0 << true << "select name from folders where id = 1";
        QTest::newRow("rename log") << QStringList { "top log" } << 0 << true
                                    << "select filename from logs where id = 7";
        QTest::newRow("log comment") << QStringList { "top log" } << 1 << true
                                     << "select comment from logs where id = 7";
        // A folder's second column shows counts and takes no edit. The check statement reads the
        // folder's name, to show that the refused text did not end up there instead.
        QTest::newRow("folder comment")
            << QStringList { "Flights" } << 1 << false << "select name from folders where id = 1";
        QTest::newRow("date column") << QStringList { "top log" } << 2 << false
                                     << "select dateCreated from logs where id = 7";
    }

    // Sends one edit through setData and compares three things with the expected outcome: the
    // returned flag, the number of dataChanged signals and the value in the database.
    void edits()
    {
        QFETCH(QStringList, path);
        QFETCH(int, column);
        QFETCH(bool, stored);
        QFETCH(QString, check);
        // The path finds column 0; the edited cell is its sibling in the same row.
        const QModelIndex index = library->at(path).siblingAtColumn(column);
        const QVariant before = library->value(check);
        const QVariant shownBefore = index.data();
        // Created after the lookup, so it counts only what the edit itself emits.
        QSignalSpy changed(tree(), &QAbstractItemModel::dataChanged);
        QCOMPARE(tree()->setData(index, QStringLiteral("new\ntext"), Qt::EditRole), stored);
        QCOMPARE(changed.count(), stored ? 1 : 0);
        QCOMPARE(library->value(check), stored ? QVariant("new\ntext") : before);
        // The line break is stored in both columns. A name gives it back unchanged for editing,
        // while a comment is shown on one line, so "new\ntext" comes back as "new text" from
        // column 1.
        if (stored)
            QCOMPARE(index.data(Qt::EditRole).toString(),
                column == 1 ? QStringLiteral("new text") : QStringLiteral("new\ntext"));
        else
            QCOMPARE(index.data(), shownBefore);
        // Only edits are taken.
        QVERIFY(!tree()->setData(index, QStringLiteral("x"), Qt::DisplayRole));
    }

    // The name used to change before the update ran, whatever its outcome.
    void refusedEditChangesNothing()
    {
        // The trigger makes SQLite abort every update of a logs row, so setData meets a real
        // database failure after it has accepted the index and the role.
        QVERIFY(library->exec(QStringLiteral(
            "create trigger frozen before update on logs begin select raise(abort, 'frozen'); end")));
        const QModelIndex log = library->at({ "top log" });
        QSignalSpy changed(tree(), &QAbstractItemModel::dataChanged);
        QVERIFY(!tree()->setData(log, QStringLiteral("renamed")));
        QVERIFY(!tree()->setData(log.siblingAtColumn(1), QStringLiteral("comment")));
        // No signal may go out for a refused edit, and the checks after it make sure that neither
        // the tree's text nor the stored name has moved.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(log.data().toString(), QStringLiteral("top log"));
        QCOMPARE(log.siblingAtColumn(1).data().toString(), QStringLiteral("line one line two"));
        QCOMPARE(library->value(QStringLiteral("select filename from logs where id = 7")).toString(),
            QStringLiteral("top log"));
    }

    void moves_data()
    {
        QTest::addColumn<QStringList>("moved");
        QTest::addColumn<QStringList>("destination"); // empty: the top level
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QVariant>("stored");
        // A null parent in the database means the top level, so the expected stored value for a
        // move to the top is an invalid QVariant.
        QTest::newRow("folder to the top") << QStringList { "Flights", "2019" } << QStringList() << true
                                           << "select parentId from folders where id = 4" << QVariant();
        QTest::newRow("folder into folder")
            << QStringList { "empty" } << QStringList { "Flights", "2018" } << true
            << "select parentId from folders where id = 9" << QVariant(2);
        QTest::newRow("log into folder") << QStringList { "top log" } << QStringList { "Flights" } << true
                                         << "select folderId from logs where id = 7" << QVariant(1);
        QTest::newRow("log to the top") << QStringList { "Flights", "2018", "March", "deep" } << QStringList()
                                        << true << "select folderId from logs where id = 1" << QVariant();
        // The folder "empty" belongs to model 1 and "Other" to model 2; a move may not carry a row
        // from one model into another.
        QTest::newRow("into another model") << QStringList { "empty" } << QStringList { "Other" } << false
                                            << "select parentId from folders where id = 9" << QVariant();
        // Allowing this would make Flights its own ancestor and cut the whole branch off from the
        // top level.
        QTest::newRow("into its own subfolder")
            << QStringList { "Flights" } << QStringList { "Flights", "2018" } << false
            << "select parentId from folders where id = 1" << QVariant();
        QTest::newRow("onto itself") << QStringList { "Flights" } << QStringList { "Flights" } << false
                                     << "select parentId from folders where id = 1" << QVariant();
        // Dropping a row on the folder that already holds it counts as no move, so no rowsMoved
        // signal is expected and the stored parent stays 1.
        QTest::newRow("where it is") << QStringList { "Flights", "l2" } << QStringList { "Flights" } << false
                                     << "select folderId from logs where id = 2" << QVariant(1);
        QTest::newRow("onto a log") << QStringList { "Flights", "l2" } << QStringList { "top log" } << false
                                    << "select folderId from logs where id = 2" << QVariant(1);
    }

    // Moves a row the way a view does, through a drag payload and a drop on the target with row
    // -1, then checks the signal, the stored parent and the new position.
    void moves()
    {
        QFETCH(QStringList, moved);
        QFETCH(QStringList, destination);
        QFETCH(bool, done);
        QFETCH(QString, check);
        QFETCH(QVariant, stored);
        // A persistent index is followed by the model through the move, so afterwards it tells the
        // row's new parent and position. A plain index would still hold the old row.
        const QPersistentModelIndex source = library->at(moved);
        const QModelIndex target = destination.isEmpty() ? QModelIndex() : library->at(destination);
        QVERIFY(source.isValid());
        const QModelIndex oldParent = source.parent();
        std::unique_ptr<QMimeData> drag(dragOf(tree(), source));
        QVERIFY(drag);
        QSignalSpy movedSpy(tree(), &QAbstractItemModel::rowsMoved);
        // A successful drop still says false, so that the view removes nothing.
        QVERIFY(!tree()->dropMimeData(drag.get(), Qt::MoveAction, -1, 0, target));
        QCOMPARE(movedSpy.count(), done ? 1 : 0);
        QCOMPARE(library->value(check), stored);
        QVERIFY(source.isValid());
        // The target is a plain index taken before the move. It still compares equal because none
        // of the accepted cases removes a row above the target on the target's own level.
        QCOMPARE(source.parent(), done ? QModelIndex(target) : oldParent);
        // A dropped row is placed after the last child of its new parent, for example at row 7 of
        // Flights, which held rows 0 to 6 before.
        if (done)
            QCOMPARE(source.row(), tree()->rowCount(target) - 1);
    }

    void dropChecks()
    {
        const QModelIndex log = library->at({ "top log" });
        const QModelIndex flights = library->at({ "Flights" });
        std::unique_ptr<QMimeData> drag(dragOf(tree(), log));
        QCOMPARE(tree()->mimeTypes(), QStringList({ "application/x-voltrim-treeview" }));
        QVERIFY(drag->hasFormat(QStringLiteral("application/x-voltrim-treeview")));
        QCOMPARE(tree()->supportedDropActions(), Qt::DropActions(Qt::MoveAction));

        // An ignored drop is reported as handled but must do nothing; the two comparisons at the
        // end of this test confirm that the log is still at the top level.
        QVERIFY(tree()->dropMimeData(drag.get(), Qt::IgnoreAction, -1, 0, flights));
        // Drops are taken in column 0 only; the same payload aimed at column 1 is refused.
        QVERIFY(!tree()->dropMimeData(drag.get(), Qt::MoveAction, -1, 1, flights));
        QMimeData other;
        other.setData(QStringLiteral("text/plain"), "x");
        QVERIFY(!tree()->dropMimeData(&other, Qt::MoveAction, -1, 0, flights));

        // Two rows at once start no drag; nor does an invalid index.
        QVERIFY(!tree()->mimeData({ log, flights }));
        QVERIFY(!tree()->mimeData({ QModelIndex() }));

        // Node addresses that are not nodes of this tree: refused.
        TreeModel otherTree(
            ModelFolderTree::headers(),
            [this](TreeNode* parent) { return ModelFolderTree::loadChildren(library->database(), parent); },
            [](QObject*, const QString&, TreeItemData::Write, TreeModel::Said) {});
        // Loading the top level gives the second tree nodes of its own. They are read from the
        // same database and describe the same rows, but live at other addresses.
        QVERIFY(otherTree.rowCount() > 0);
        // This payload is well formed and points at a living node, so only a check that the node
        // belongs to the receiving tree can refuse it.
        std::unique_ptr<QMimeData> foreignDrag(otherTree.mimeData({ otherTree.index(0, 0) }));
        QVERIFY(!tree()->dropMimeData(foreignDrag.get(), Qt::MoveAction, -1, 0, flights));
        // None of these numbers is the address of a node in this tree. The drop has to compare the
        // number with the nodes it knows before following it, since reading through it would be
        // undefined behaviour.
        for (const qint64 address : { qint64(0), qint64(0x1234), qint64(-1) }) {
            QByteArray payload;
            QDataStream stream(&payload, QIODevice::WriteOnly);
            stream << address;
            QMimeData forged;
            forged.setData(QStringLiteral("application/x-voltrim-treeview"), payload);
            QVERIFY(!tree()->dropMimeData(&forged, Qt::MoveAction, -1, 0, flights));
        }
        // The payload is one qint64, which takes eight bytes in a QDataStream. Three bytes cannot
        // fill it, so reading the address fails.
        QMimeData truncated;
        truncated.setData(QStringLiteral("application/x-voltrim-treeview"), "abc");
        QVERIFY(!tree()->dropMimeData(&truncated, Qt::MoveAction, -1, 0, flights));
        // After all the refused drops, the top level and the log's stored parent are as they were
        // seeded.
        QCOMPARE(library->names(), QStringList({ "Flights", "Other", "empty", "top log" }));
        QCOMPARE(library->value(QStringLiteral("select folderId from logs where id = 7")), nullValue());
    }

    void flags_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("flags");
        const int base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // The invalid index stands for the top level. It accepts drops, which is how a row is
        // moved out of its folder, but cannot be selected or edited.
        QTest::newRow("root") << QStringList() << 0 << int(Qt::ItemIsDropEnabled);
        QTest::newRow("folder") << QStringList {
            "Flights"
        } << 0 << (base | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        // A log has the same flags as a folder except that nothing can be dropped on it.
        QTest::newRow("log") << QStringList { "top log" } << 0
                             << (base | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
        QTest::newRow("folder details") << QStringList { "Flights" } << 1 << base;
        QTest::newRow("log date") << QStringList { "top log" } << 2 << base;
    }

    void flags()
    {
        QFETCH(QStringList, path);
        QFETCH(int, column);
        QFETCH(int, flags);
        const QModelIndex index = path.isEmpty() ? QModelIndex() : library->at(path).siblingAtColumn(column);
        QCOMPARE(int(tree()->flags(index)), flags);
    }

    // Deleting a folder has to take its whole branch out of the database, not only the row seen in
    // the tree.
    void removingAFolderCascades()
    {
        const QModelIndex flights = library->at({ "Flights" });
        // Flights is row 0 and the top level has four rows, so a range of five runs past the end
        // and is refused as a whole. A negative start is refused too.
        QVERIFY(!tree()->removeRows(flights.row(), 5, QModelIndex()));
        QVERIFY(!tree()->removeRows(-1, 1, QModelIndex()));
        // An empty range succeeds without removing anything, as the unchanged count of six folders
        // shows.
        QVERIFY(tree()->removeRows(0, 0, QModelIndex()));
        QCOMPARE(library->count(QStringLiteral("folders")), 6);

        QVERIFY(tree()->removeRows(flights.row(), 1, QModelIndex()));
        QCOMPARE(library->names(), QStringList({ "Other", "empty", "top log" }));
        // Folders 1 to 4 were Flights and what lay below it; only 5 and 9 stay. The logs and
        // comments checks cover the rows that hung on those folders.
        QCOMPARE(
            library->column(QStringLiteral("select id from folders order by id")), QVariantList({ 5, 9 }));
        QCOMPARE(library->column(QStringLiteral("select id from logs order by id")), QVariantList({ 7, 8 }));
        QCOMPARE(library->count(QStringLiteral("comments")), 0);
    }

    // Rows used to leave the tree even when the database kept them.
    void refusedRemovalKeepsTheRow()
    {
        // The trigger aborts deletions from folders, so the tree has to learn of the refusal
        // before it takes the row out.
        QVERIFY(library->exec(QStringLiteral(
            "create trigger keep before delete on folders begin select raise(abort, 'kept'); end")));
        QSignalSpy removed(tree(), &QAbstractItemModel::rowsRemoved);
        const QModelIndex flights = library->at({ "Flights" });
        QVERIFY(!tree()->removeRows(flights.row(), 1, QModelIndex()));
        QCOMPARE(removed.count(), 0);
        QCOMPARE(library->names(), QStringList({ "Flights", "Other", "empty", "top log" }));
        QCOMPARE(library->count(QStringLiteral("folders")), 6);
        // The item still knows its row: once the database lets go, it goes.
        QVERIFY(library->exec(QStringLiteral("drop trigger keep")));
        QVERIFY(tree()->removeRows(flights.row(), 1, QModelIndex()));
        // With the trigger gone the same index removes Flights and its three subfolders, leaving
        // two of the six.
        QCOMPARE(library->count(QStringLiteral("folders")), 2);
    }

    void inserts_data()
    {
        QTest::addColumn<QStringList>("parent");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("modelId");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("position");
        // Row -1 means append. Flights has seven children in rows 0 to 6, so the new folder lands
        // at row 7.
        QTest::newRow("folder appended") << QStringList { "Flights" } << -1 << true << 1 << true << 7;
        QTest::newRow("folder at the top") << QStringList() << 0 << true << 2 << true << 0;
        QTest::newRow("log in between") << QStringList { "Flights" } << 2 << false << 1 << true << 2;
        QTest::newRow("log after the last")
            << QStringList { "Flights", "2019" } << 0 << false << 1 << true << 0;
        // Row 7 would still be valid as the place after the last child; 8 leaves a gap and is
        // refused.
        QTest::newRow("row past the end") << QStringList { "Flights" } << 8 << true << 1 << false << -1;
        // Model id 0 stands for no model, and a row without a model is not stored.
        QTest::newRow("no model") << QStringList { "Flights" } << -1 << false << 0 << false << -1;
        QTest::newRow("below a log") << QStringList { "top log" } << -1 << true << 1 << false << -1;
    }

    // Inserts one item and checks its place in the tree and its database row. The counts taken
    // beforehand show that just the right table grew by one, or that neither did after a refusal.
    void inserts()
    {
        QFETCH(QStringList, parent);
        QFETCH(int, row);
        QFETCH(bool, folder);
        QFETCH(int, modelId);
        QFETCH(bool, done);
        QFETCH(int, position);
        const QModelIndex parentIndex = parent.isEmpty() ? QModelIndex() : library->at(parent);
        const int folders = library->count(QStringLiteral("folders"));
        const int logs = library->count(QStringLiteral("logs"));
        const QDateTime date(QDate(2020, 1, 2), QTime(3, 4));
        auto* item
            = new ModelFolderTree(0, folder, modelId, QStringLiteral("new"), QStringLiteral("note"), date);
        QCOMPARE(tree()->insertItem(row, item, parentIndex), done);
        QCOMPARE(library->count(QStringLiteral("folders")), folders + (done && folder ? 1 : 0));
        QCOMPARE(library->count(QStringLiteral("logs")), logs + (done && !folder ? 1 : 0));
        // A refused insert has no new row to look up; its expected position of -1 is only a
        // filler.
        if (!done)
            return;
        // The item was built with id 0. A successful insert writes the id of the new database row
        // back into it, and the queries below depend on that.
        QVERIFY(item->id != 0);
        const QModelIndex inserted = tree()->index(position, 0, parentIndex);
        QCOMPARE(inserted.data().toString(), QStringLiteral("new"));
        QCOMPARE(inserted.data(Qt::UserRole).toInt(), item->id);
        // At the top level the database holds null rather than 0, although folderId answers 0
        // there.
        const QVariant parentId = parent.isEmpty() ? QVariant() : QVariant(tree()->folderId(parentIndex));
        if (folder) {
            QCOMPARE(
                library->value(QStringLiteral("select parentId from folders where id = ?"), { item->id }),
                parentId);
        } else {
            QCOMPARE(library->value(QStringLiteral("select folderId from logs where id = ?"), { item->id }),
                parentId);
            // In SQL, joining with || gives null as soon as one part is null, so this single
            // comparison also proves that comment, length and date were all stored. The date is
            // kept as text to the minute.
            QCOMPARE(library
                         ->value(QStringLiteral("select comment||'/'||lengthms||'/'||dateCreated from logs "
                                                "where id = ?"),
                             { item->id })
                         .toString(),
                QStringLiteral("note/0/2020.01.02 03:04"));
        }
    }

    void activeLogIsBoldWithItsFolders()
    {
        // Nothing is marked until a log is made active. This call also loads the whole tree, so
        // the later lists depend on the mark alone.
        QCOMPARE(boldNames(tree()), QStringList());
        const QModelIndex deep = library->at({ "Flights", "2018", "March", "deep" });
        QSignalSpy layout(tree(), &QAbstractItemModel::layoutChanged);
        tree()->setActiveIndex(deep.siblingAtColumn(0));
        // Marking changes the font of several rows on different levels; one layoutChanged signal
        // covers them all.
        QCOMPARE(layout.count(), 1);
        QCOMPARE(boldNames(tree()), QStringList({ "Flights", "2018", "March", "deep" }));

        // The mark follows a move.
        std::unique_ptr<QMimeData> drag(dragOf(tree(), deep));
        // The return value is left aside because a successful drop answers false; the new active
        // index shows whether the move took place.
        tree()->dropMimeData(drag.get(), Qt::MoveAction, -1, 0, library->at({ "Flights", "2019" }));
        QCOMPARE(tree()->activeIndex(), library->at({ "Flights", "2019", "deep" }));
        QCOMPARE(boldNames(tree()), QStringList({ "Flights", "2019", "deep" }));

        // A proxy's index is not one of the tree's.
        ModelProxyModel proxy;
        proxy.setSourceModel(tree());
        // Without a model filter the proxy has no rows and its index would be invalid, which would
        // not test the case of a valid index from another model.
        proxy.setModelIdFilter(1);
        tree()->setActiveIndex(proxy.index(0, 0));
        // An index of another model clears the mark instead of leaving the previous log active.
        QCOMPARE(tree()->activeIndex(), QModelIndex());

        tree()->setActiveIndex(library->at({ "top log" }));
        QCOMPARE(boldNames(tree()), QStringList({ "top log" }));
        // Reloading replaces the nodes, so the mark is dropped and has to be set again by whoever
        // needs it.
        tree()->reload();
        QCOMPARE(tree()->activeIndex(), QModelIndex());
        QCOMPARE(boldNames(tree()), QStringList());
    }

    // The mark was a plain index that dangled once its row or folder went.
    void activeMarkGoesWithItsRow()
    {
        tree()->setActiveIndex(library->at({ "Flights", "2018", "March", "deep" }));
        // Removes an ancestor three levels above the active log, so the mark must be cleared for a
        // row deep inside the removed branch.
        QVERIFY(tree()->removeRows(library->at({ "Flights" }).row(), 1, QModelIndex()));
        QCOMPARE(tree()->activeIndex(), QModelIndex());
        QCOMPARE(tree()->fileId(tree()->activeIndex()), 0);
        QCOMPARE(boldNames(tree()), QStringList());

        // Second case: the marked row itself is removed.
        tree()->setActiveIndex(library->at({ "top log" }));
        QVERIFY(tree()->removeRows(library->at({ "top log" }).row(), 1, QModelIndex()));
        QCOMPARE(boldNames(tree()), QStringList());
    }

    void findById_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("zero") << 0 << QString();
        // Folders and logs number their rows separately. Id 9 exists only as a folder, so a search
        // for a log must come back empty.
        QTest::newRow("only a folder's id") << 9 << QString();
        QTest::newRow("no such id") << 99 << QString();
        QTest::newRow("deep log") << 1 << "deep";
        // Id 5 is both the folder "Other" and the log "l5"; the search has to pass over the
        // folder.
        QTest::newRow("log beside a folder of that id") << 5 << "l5";
        QTest::newRow("other model") << 8 << "b log";
    }

    void findById()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        // With the tester gone and the tree reloaded, nothing below the top is loaded. Finding the
        // log "deep" then requires the search to fetch Flights, 2018 and March on its way.
        treeTester.reset();
        tree()->reload();
        const QModelIndex found = tree()->findIndexById(id);
        QCOMPARE(found.data().toString(), name);
        // Reading the id back from the found index shows that it is a log; an invalid index gives
        // 0.
        QCOMPARE(tree()->fileId(found), name.isEmpty() ? 0 : id);
    }

    void idsOfRows_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<int>("folderId");
        QTest::addColumn<int>("fileId");
        QTest::addColumn<bool>("folder");
        // The invalid index counts as a folder with id 0, so callers can treat the top level like
        // any other parent.
        QTest::newRow("root") << QStringList() << 0 << 0 << true;
        QTest::newRow("folder") << QStringList { "Flights", "2018" } << 2 << 0 << true;
        // For a log, folderId gives the folder that holds it, here 1 for Flights, and fileId its
        // own id. For a folder, folderId is its own id and fileId is 0.
        QTest::newRow("log in a folder") << QStringList { "Flights", "l3" } << 1 << 3 << false;
        QTest::newRow("log at the top") << QStringList { "top log" } << 0 << 7 << false;
    }

    void idsOfRows()
    {
        QFETCH(QStringList, path);
        QFETCH(int, folderId);
        QFETCH(int, fileId);
        QFETCH(bool, folder);
        const QModelIndex index = path.isEmpty() ? QModelIndex() : library->at(path);
        QCOMPARE(tree()->folderId(index), folderId);
        QCOMPARE(tree()->fileId(index), fileId);
        QCOMPARE(tree()->isFolder(index), folder);
    }

    void proxyShowsOneModel()
    {
        ModelProxyModel proxy;
        // Attached before the source model is set, so the tester also follows the change of
        // source, the sorting and the filter changes.
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(tree());
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy.sort(0, Qt::AscendingOrder);
        auto topNames = [&proxy] {
            QStringList names;
            for (int row = 0; row < proxy.rowCount(); ++row)
                names.append(proxy.index(row, 0).data().toString());
            return names;
        };
        // Filter 0 matches no model, so the proxy stays empty until one is chosen, and becomes
        // empty again when 0 is set at the end.
        QCOMPARE(proxy.rowCount(), 0);
        proxy.setModelIdFilter(1);
        QCOMPARE(proxy.modelIdFilter(), 1);
        // Folders first, each group without regard to case.
        QCOMPARE(topNames(), QStringList({ "empty", "Flights", "top log" }));
        const QModelIndex flights = proxy.index(1, 0);
        // The two subfolders and five logs pass the filter together; l2 follows the folders at row
        // 2.
        QCOMPARE(proxy.rowCount(flights), 7);
        QCOMPARE(proxy.index(0, 0, flights).data().toString(), QStringLiteral("2018"));
        QCOMPARE(proxy.index(2, 0, flights).data().toString(), QStringLiteral("l2"));
        proxy.sort(0, Qt::DescendingOrder);
        // Descending order turns the whole list round, so logs then stand before folders.
        QCOMPARE(topNames(), QStringList({ "top log", "Flights", "empty" }));
        proxy.setModelIdFilter(2);
        QCOMPARE(topNames(), QStringList({ "Other" }));
        proxy.setModelIdFilter(0);
        QCOMPARE(proxy.rowCount(), 0);
    }

    void modelList()
    {
        ModelTableModel* table = library->table();
        QAbstractItemModelTester tester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Written straight to the database, so the table does not know the row until select runs.
        // The name differs from the seeded "Alpha" only in case, to test the sorting.
        QVERIFY(
            library->exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description) values "
                                         "(3,'','ALPHA',0,0,'third')")));
        QVERIFY(table->select());
        QCOMPARE(table->columnCount(), 11);
        QCOMPARE(table->columnCount(table->index(0, 0)), 11);
        const QStringList titles { "ID", "Filename", "Model", "Rx1", "Rx2", "Description", "Screenshot",
            "Model Data", "Layout", "Created", "Modified" };
        for (int section = 0; section < titles.size(); ++section)
            QCOMPARE(table->headerData(section, Qt::Horizontal).toString(), titles.at(section));
        QCOMPARE(table->headerData(11, Qt::Horizontal), nullValue());
        QCOMPARE(table->headerData(0, Qt::Vertical), nullValue());

        const int name = table->fieldIndex(QStringLiteral("name"));
        QStringList names;
        for (int row = 0; row < table->rowCount(); ++row)
            names.append(table->index(row, name).data().toString());
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.at(2), QStringLiteral("beta")); // both Alphas before it, without regard to case
        // The two names are equal to a sort that ignores case, so their order is not fixed and
        // they are compared as a set.
        QCOMPARE(QSet<QString>(names.begin(), names.begin() + 2), QSet<QString>({ "Alpha", "ALPHA" }));

        // The picture belongs to the name column; other columns, such as the description, have no
        // decoration.
        QCOMPARE(table->data(table->index(0, name), Qt::DecorationRole).userType(), int(QMetaType::QPixmap));
        QCOMPARE(table->data(table->index(0, 5), Qt::DecorationRole), nullValue());
        QCOMPARE(
            table->flags(table->index(0, 3)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        QCOMPARE(table->flags(QModelIndex()), Qt::NoItemFlags);
        QCOMPARE(table->modelId(QModelIndex()), 0);

        auto boldRows = [table] {
            QList<int> rows;
            for (int row = 0; row < table->rowCount(); ++row) {
                // Looks at the name and one further column, to show that the whole row turns bold.
                // A hit is written as row * 10 + column, so row 2 gives 22 and 25.
                for (int column : { 2, 5 }) {
                    if (table->index(row, column).data(Qt::FontRole).value<QFont>().bold())
                        rows.append(row * 10 + column);
                }
            }
            return rows;
        };
        QCOMPARE(boldRows(), QList<int>());
        const int betaRow = 2;
        QSignalSpy layout(table, &QAbstractItemModel::layoutChanged);
        // The mark is set by model id, not by row. Id 2 is "beta", which sorts to row 2; id 0
        // removes the mark again.
        table->setCurrentModelId(table->modelId(table->index(betaRow, 0)));
        QCOMPARE(table->currentModelId(), 2);
        QCOMPARE(layout.count(), 1);
        QCOMPARE(boldRows(), QList<int>({ 22, 25 }));
        table->setCurrentModelId(0);
        QCOMPARE(boldRows(), QList<int>());
    }

    // The tree's and the model list's writes take their turns as every write
    // of the program does: each waits, in the order it came, for another
    // thread's write to end, instead of meeting the file locked and polling.
    void writesTakeTheirTurn_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("rename a folder") << "rename folder"
                                         << "select name from folders where id = 4" << QVariant("Renamed");
        QTest::newRow("create a folder") << "create folder"
                                         << "select count(*) from folders where name = 'New'" << QVariant(1);
        QTest::newRow("move a log") << "move log"
                                    << "select folderId from logs where id = 7" << QVariant(9);
        QTest::newRow("delete a log") << "delete log"
                                      << "select count(*) from logs where id = 7" << QVariant(0);
        QTest::newRow("create a model") << "create model"
                                        << "select count(*) from models where name = 'Gamma'" << QVariant(1);
        QTest::newRow("rename a model") << "rename model"
                                        << "select name from models where id = 2" << QVariant("Renamed");
        QTest::newRow("delete a model") << "delete model"
                                        << "select count(*) from models where id = 2" << QVariant(0);
    }

    // Runs one kind of write while another thread is writing. The helper's return value tells
    // whether the change waited, and done receives the change's own result, so a write that waited
    // and then failed is caught as well.
    void writesTakeTheirTurn()
    {
        QFETCH(QString, change);
        QFETCH(QString, check);
        QFETCH(QVariant, expected);
        ModelTableModel* table = library->table();
        const int nameColumn = table->fieldIndex(QStringLiteral("name"));
        const QModelIndex topLog = library->at({ QStringLiteral("top log") });
        // The order must match the names list below, since the position of a name there picks the
        // function here. The functions hold references to locals and are run before this test
        // returns.
        const std::function<bool()> changes[] = {
            [&] {
                return tree()->setData(library->at({ "Flights", "2019" }), "Renamed");
            },
            [&] {
                return tree()->insertItem(-1,
                    new ModelFolderTree(0, true, 1, QStringLiteral("New"), QString(), QDateTime()),
                    library->at({ "Flights" }));
            },
            [&] { return tree()->moveRows(QModelIndex(), topLog.row(), 1, library->at({ "empty" }), 0); },
            [&] { return tree()->removeRows(topLog.row(), 1); },
            [&] {
                // Leaving the id out of the generated insert statement lets SQLite assign it.
                QSqlRecord record = table->record();
                record.setGenerated(QStringLiteral("id"), false);
                for (const char* field : { "filename", "description" })
                    record.setValue(QLatin1String(field), QStringLiteral(""));
                record.setValue(QStringLiteral("name"), QStringLiteral("Gamma"));
                record.setValue(QStringLiteral("rx1"), 0);
                record.setValue(QStringLiteral("rx2"), 0);
                return table->insertRecord(-1, record);
            },
            [&] { return table->setData(table->index(1, nameColumn), "Renamed") && table->submit(); },
            [&] { return table->removeRow(1) && table->submitAll(); },
        };
        // The two model entries work on row 1, which is "beta" with id 2, since the seeded list is
        // sorted by name.
        const QStringList names { "rename folder", "create folder", "move log", "delete log", "create model",
            "rename model", "delete model" };
        // An unknown name would give index -1 and read before the array.
        QVERIFY(names.contains(change));
        bool done = false;
        QVERIFY(library->waitedForAnotherWriter(changes[names.indexOf(change)], done));
        QVERIFY(done);
        QCOMPARE(library->value(check), expected);
    }

    // With the write-ahead log the tree's and the model list's reads wait for
    // nobody. Where the file keeps its rollback journal a writer's lock would
    // make them wait for it in SQLite, so there they take their turns too.
    void readsTakeTheirTurnOnlyWithTheRollbackJournal_data()
    {
        QTest::addColumn<bool>("sharedMemory");
        QTest::addColumn<bool>("tree");
        QTest::newRow("tree, write-ahead log") << true << true;
        QTest::newRow("model list, write-ahead log") << true << false;
        QTest::newRow("tree, rollback journal") << false << true;
        QTest::newRow("model list, rollback journal") << false << false;
    }

    void readsTakeTheirTurnOnlyWithTheRollbackJournal()
    {
        QFETCH(bool, sharedMemory);
        QFETCH(bool, tree);
        // The library made by init is closed first, and another is opened in the wanted journal
        // mode. The tester is not attached again, so its own reads do not mix with the measured
        // one.
        treeTester.reset();
        library.reset();
        library = std::make_unique<Library>(sharedMemory);
        QVERIFY(library->opened);
        QVERIFY(library->seed());
        bool done = false;
        const bool waited = library->waitedForAnotherWriter(
            [&] {
                // The fetched flag named tree hides the method of that name here, which is why the
                // tree is reached through the library below. Two rows are the two seeded models.
                if (!tree)
                    return library->table()->select() && library->table()->rowCount() == 2;
                library->tree()->reload();
                return library->names() == QStringList({ "Flights", "Other", "empty", "top log" });
            },
            done);
        QVERIFY(done);
        // Both directions are checked: with the write-ahead log a wait is an error, and with the
        // rollback journal a missing wait is.
        QCOMPARE(waited, !sharedMemory);
    }
};

// Supplies a main function with a Qt application object, which the fonts and pixmaps used here
// need. The moc file is included because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestLibraryTree)
#include "tst_librarytree.moc"
