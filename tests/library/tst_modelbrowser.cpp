/*
 * Drives the browser of models, folders and logs through keys, mouse, menus and dialogs, on a
 * library that is created and seeded anew for each test. The models list works on the library's
 * table directly, while the folder view shows the library's tree through a filter proxy that keeps
 * the rows of the current model, so tree indexes must be mapped before the view can use them. Each
 * test queues the answers to the coming prompts, acts, and compares the prompts asked, the signals
 * caught by the spies and the rows in the database. Library changes finish after the triggering
 * call has returned, so results are awaited before they are read.
 */
#include "core/Json.h"
#include "core/JsonStreams.h"
#include "library/DeletableTreeView.h"
#include "library/DialogEditLog.h"
#include "library/WidgetModel.h"
#include "tests/framework/Prompts.h"
#include "tests/online/ProgramWatch.h"
#include "tests/storage/LibraryFixture.h"

#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using Kind = UserPrompt::Kind;

namespace {

using Signal = QList<QVariant>;

// Empties the spy while copying it, so the next check on the same spy sees only the signals
// emitted since.
QList<Signal> take(QSignalSpy& spy)
{
    QList<Signal> signals_;
    while (!spy.isEmpty())
        signals_.append(spy.takeFirst());
    return signals_;
}

// Read from the program's resources, so the test of a new model follows the layout the program
// ships instead of repeating it.
QByteArray defaultLayout()
{
    QFile resource(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

} // namespace

// The expected numbers in the tests come from the seeded library: models Alpha (1) and beta (2),
// six folders and eight logs. Alpha has the top-level rows "Flights" (1), "empty" (9) and "top
// log" (log 7); "Flights" holds the folder "2018" (2), which leads through "March" to the log
// "deep" (1).
class TestModelBrowser : public QObject
{
    Q_OBJECT

    std::unique_ptr<Library> library;
    // Has to exist before the browser acts, since a question without a queued answer counts as
    // unexpected and fails the test in cleanup.
    std::unique_ptr<Prompts> prompts;
    std::unique_ptr<WidgetModel> browser;
    // Arguments are the model id and the folder id; 0 stands for none.
    std::unique_ptr<QSignalSpy> selected;
    // Carries the model id alone.
    std::unique_ptr<QSignalSpy> activated;
    // Carries the model id and the id of the log to open, despite the folder in the signal's name.
    std::unique_ptr<QSignalSpy> logActivated;
    // Carries model, folder and log id, of which only the deleted thing's is set: { 0, 2, 0 } is
    // folder 2.
    std::unique_ptr<QSignalSpy> deleted;

    // Looked up on every call because makeBrowser can replace the browser during a test, which
    // would leave a stored pointer dangling.
    DeletableTreeView* models() const
    {
        return browser->findChild<DeletableTreeView*>(QStringLiteral("modelList"));
    }
    DeletableTreeView* folders() const
    {
        return browser->findChild<DeletableTreeView*>(QStringLiteral("folderView"));
    }
    // The model the folder view really works on; its row count is that of the current model's
    // top-level rows.
    QSortFilterProxyModel* proxy() const { return qobject_cast<QSortFilterProxyModel*>(folders()->model()); }
    // Goes from names to an index of the folder view: the path is found in the source tree, moved
    // to the wanted column and mapped through the proxy. The result is invalid if the path does
    // not exist or the filter hides it.
    QModelIndex shown(const QStringList& path, int column = 0) const
    {
        return proxy()->mapFromSource(library->at(path).siblingAtColumn(column));
    }
    // Searches column 2, the name, from the first row on for one hit. MatchFixedString ignores
    // case, so "beta" and "Beta" find the same row. Without a hit, value(0) gives an invalid index
    // instead of reading past the list.
    QModelIndex modelRow(const QString& name) const
    {
        const QModelIndexList hits = library->table()->match(
            library->table()->index(0, 2), Qt::DisplayRole, name, 1, Qt::MatchFixedString);
        return hits.value(0);
    }
    // Makes the model current and drops the signal this causes, so that the test sees only the
    // signals of its own action.
    void selectModel(const QString& name)
    {
        QVERIFY(browser->setCurrentModel(name));
        selected->clear();
    }
    // Used where preparing the rows has itself emitted signals.
    void clearSpies()
    {
        for (QSignalSpy* spy : { selected.get(), activated.get(), logActivated.get(), deleted.get() })
            spy->clear();
    }
    // In viewport coordinates, as the mouse events and the menu signal need them. A row inside a
    // collapsed folder has an empty rectangle, so its parents must be expanded first if the
    // position matters.
    QPoint centre(QAbstractItemView* view, const QModelIndex& index) const
    {
        return view->visualRect(index).center();
    }
    // A double click after a first click, as a person makes it.
    void doubleClickRow(QAbstractItemView* view, const QModelIndex& index)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(view, index));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre(view, index));
    }
    // The names and details of every row of the tree, depth first, and the models.
    QStringList shownRows(const QModelIndex& parent = QModelIndex()) const
    {
        // Gives one list that can be compared before and after an attempted change. A log appears
        // as name and details, for example "top log|line one line two", and its parent folder
        // stands before it.
        QStringList rows;
        TreeModel* tree = library->tree();
        for (int row = 0; row < tree->rowCount(parent); ++row) {
            const QModelIndex index = tree->index(row, 0, parent);
            rows << index.data().toString() + QLatin1Char('|') + index.siblingAtColumn(1).data().toString();
            rows << shownRows(index);
        }
        // The recursive calls have a valid parent, so the models are added once, by the outermost
        // call.
        if (!parent.isValid()) {
            for (int row = 0; row < library->table()->rowCount(); ++row)
                rows << QStringLiteral("model ") + library->table()->index(row, 2).data().toString();
        }
        return rows;
    }
    // F2 on the row, the new name typed, Return.
    void renameWithKeys(QAbstractItemView* view, const QModelIndex& row, const QString& name)
    {
        view->setCurrentIndex(row);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F2);
        // The view creates its editor as a child of the viewport when F2 is pressed; none there
        // means the row could not be edited.
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Typing then replaces the old name instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The log's edit dialog, opened from the menu of "top log", with a new name.
    void openEditLogDialog()
    {
        // The answer picks the entry of the menu that the emitted signal opens. The dialog exists
        // as soon as the signal returns, so it can be looked up at once.
        prompts->queue(true, QStringLiteral("Edit"));
        emit folders()->customContextMenuRequested(centre(folders(), shown({ "top log" })));
        auto* dialog = browser->findChild<DialogEditLog*>();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("renamed"));
    }
    // Makes one of the changes of the browser as the user makes it, with the
    // answers to its questions queued; Alpha is shown, and the log's edit
    // dialog open for "edit log".
    void makeChange(const QString& change)
    {
        if (change == QLatin1String("delete folder") || change == QLatin1String("delete log")) {
            // "delete folder" takes the folder "empty", which is 9 in the table of checks, and
            // "delete log" takes "top log", which is 7.
            folders()->setCurrentIndex(
                shown({ change.endsWith(QLatin1String("folder")) ? "empty" : "top log" }));
            prompts->queue(true);
            folders()->setFocus();
            QTest::keyClick(folders(), Qt::Key_Delete);
        } else if (change == QLatin1String("rename folder")) {
            renameWithKeys(folders(), shown({ "Flights" }), QStringLiteral("Trips"));
        } else if (change == QLatin1String("move log")) {
            // As the view drops it, through the browser's own view of the tree.
            std::unique_ptr<QMimeData> drag(library->tree()->mimeData({ library->at({ "top log" }) }));
            // Row -1 with a valid parent means a drop onto that folder. The drop must report false
            // whether or not the library takes the move; the outcome shows later in the tree. A
            // view that is told a move succeeded removes the dragged rows itself.
            QVERIFY(!proxy()->dropMimeData(drag.get(), Qt::MoveAction, -1, 0, shown({ "empty" })));
        } else if (change == QLatin1String("new folder")) {
            // Without a current row the new folder goes to the top level, where the check looks
            // for it with "parentId is null".
            folders()->setCurrentIndex(QModelIndex());
            prompts->queue(true, QStringLiteral("Inner"));
            browser->newFolder();
        } else if (change == QLatin1String("new model")) {
            prompts->queue(true, QStringLiteral("Gamma"));
            browser->newModel();
        } else if (change == QLatin1String("rename model")) {
            renameWithKeys(models(), modelRow(QStringLiteral("beta")), QStringLiteral("Renamed"));
        } else if (change == QLatin1String("delete model")) {
            models()->setCurrentIndex(modelRow(QStringLiteral("beta")));
            prompts->queue(true);
            models()->setFocus();
            QTest::keyClick(models(), Qt::Key_Delete);
        } else if (change == QLatin1String("edit log")) {
            // Opened beforehand by openEditLogDialog. The second attempt finds the same dialog
            // again, so a refused change must have left it there with the new name still typed in.
            auto* dialog = browser->findChild<DialogEditLog*>();
            QVERIFY(dialog);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        } else {
            // Catches a mistyped name in the data table, which would otherwise test nothing.
            QFAIL(qPrintable(QStringLiteral("no such change: ") + change));
        }
    }

    // A point of the view below every row.
    QPoint emptyArea(QAbstractItemView* view) const { return QPoint(5, view->viewport()->height() - 5); }

    // Builds and shows a browser and then the spies, so signals from building it are not recorded.
    // A test may call it again to see what a new browser takes over from the library. With
    // openModelShown the current model chosen by the browser itself is kept.
    void makeBrowser(bool openModelShown = false)
    {
        browser = std::make_unique<WidgetModel>();
        browser->resize(500, 700);
        browser->show();
        // Clicks and row rectangles need a window that is really shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(browser.get()));
        // The list takes its first row as current when it first gets the focus.
        if (!openModelShown)
            models()->setCurrentIndex(QModelIndex());
        selected = std::make_unique<QSignalSpy>(browser.get(), &WidgetModel::modelSelected);
        activated = std::make_unique<QSignalSpy>(browser.get(), &WidgetModel::modelActivated);
        logActivated = std::make_unique<QSignalSpy>(browser.get(), &WidgetModel::folderActivated);
        deleted = std::make_unique<QSignalSpy>(browser.get(), &WidgetModel::modelFolderDeleted);
    }

private slots:
    // Registers the argument types of the models' layoutChanged signal by name, which spies and
    // queued connections need to carry them.
    void initTestCase()
    {
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    // The order matters: the browser reads the seeded library when it is built, and the prompts
    // must be ready before it can ask anything.
    void init()
    {
        library = std::make_unique<Library>();
        QVERIFY(library->opened);
        QVERIFY(library->seed());
        prompts = std::make_unique<Prompts>();
        makeBrowser();
    }

    // Takes things down in the reverse order of use: spies, browser, then the library it shows.
    // The unexpected prompts are counted after the browser is gone, so that a question asked while
    // closing is noticed too.
    void cleanup()
    {
        selected.reset();
        activated.reset();
        logActivated.reset();
        deleted.reset();
        browser.reset();
        QCOMPARE(prompts->unexpected, 0);
        prompts.reset();
        library.reset();
    }

    void showsNameAndDescriptionOfModels()
    {
        // Of the eleven columns just 2, the name, and 5, the description, may be visible. The
        // condition states when a column must be hidden.
        for (int column = 0; column < 11; ++column)
            QCOMPARE(models()->isColumnHidden(column), column != 2 && column != 5);
        QCOMPARE(library->table()->rowCount(), 2);
        // No model is current, so the filter lets no folder through although the tree is full.
        QCOMPARE(proxy()->rowCount(), 0);
        QCOMPARE(browser->findChild<QPushButton*>(QStringLiteral("newModelButton"))->isVisible(), false);
        browser->setButtonsVisible(true);
        QCOMPARE(browser->findChild<QPushButton*>(QStringLiteral("newModelButton"))->isVisible(), true);
        QCOMPARE(browser->findChild<QPushButton*>(QStringLiteral("newFolderButton"))->isVisible(), true);
    }

    // Follows the current row from the model to a folder and a log and checks the ids reported. A
    // log reports the folder it lies in, not itself: "l4" gives { 1, 1 } because it is in
    // "Flights".
    void selectingAModelFiltersTheTree()
    {
        // The name is found whatever its case.
        QVERIFY(browser->setCurrentModel(QStringLiteral("ALPHA")));
        QCOMPARE(take(*selected), QList<Signal>({ { 1, 0 } }));
        // "Flights", "empty" and "top log".
        QCOMPARE(proxy()->rowCount(), 3);
        folders()->setCurrentIndex(shown({ "Flights", "2018" }));
        QCOMPARE(take(*selected), QList<Signal>({ { 1, 2 } }));
        folders()->setCurrentIndex(shown({ "Flights", "l4" }, 2));
        QCOMPARE(take(*selected), QList<Signal>({ { 1, 1 } }));
        QVERIFY(browser->setCurrentModel(QStringLiteral("Beta")));
        QCOMPARE(proxy()->rowCount(), 1);
        QCOMPARE(proxy()->index(0, 0).data().toString(), QStringLiteral("Other"));
        // An unknown name returns false and must leave the current model as it was.
        QVERIFY(!browser->setCurrentModel(QStringLiteral("Gamma")));
        QCOMPARE(models()->currentIndex().data().toString(), QStringLiteral("beta"));
    }

    void newModel_data()
    {
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        // An empty answer that is accepted is stored under a default name, whereas a cancelled
        // question stores nothing.
        QTest::newRow("empty answer") << QString() << true << ""
                                      << "[New model]";
        QTest::newRow("named") << "Glider" << true << "Glider 2"
                               << "Glider 2";
        QTest::newRow("cancelled") << "Glider" << false << ""
                                   << "";
    }

    void newModel()
    {
        QFETCH(QString, proposal);
        QFETCH(bool, accepted);
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        prompts->queue(accepted, answer);
        browser->newModel(proposal);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).kind, Kind::TextInput);
        QCOMPARE(prompts->asked.at(0).title, QStringLiteral("New model"));
        QCOMPARE(prompts->asked.at(0).text, QStringLiteral("Model name:"));
        QCOMPARE(prompts->asked.at(0).proposal, proposal);
        // The two seeded models are all there is, and nothing was selected.
        if (stored.isEmpty()) {
            QCOMPARE(library->count(QStringLiteral("models")), 2);
            QCOMPARE(selected->count(), 0);
            return;
        }
        // The new model is selected once it is stored, so this signal is what tells that the write
        // is done.
        QTRY_COMPARE(selected->count(), 1);
        // The conditions also check that everything but the name and layout starts out empty or
        // zero.
        const QVariantList row = library->column(
            QStringLiteral(
                "select id from models where name = ? and filename = '' and rx1 = 0 and rx2 = 0 and "
                "description = '' and screenshot is null"),
            { stored });
        QCOMPARE(row.size(), 1);
        const int id = row.at(0).toInt();
        QCOMPARE(
            library->value(QStringLiteral("select layout from models where id = ?"), { id }).toByteArray(),
            defaultLayout());
        QCOMPARE(models()->currentIndex().data().toString(), stored);
        // One signal in all, with the id the database gave the model; the tree is then empty
        // because a new model has no folders.
        QCOMPARE(take(*selected), QList<Signal>({ { id, 0 } }));
        QCOMPARE(proxy()->rowCount(), 0);
    }

    void newFolder_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QString>("answer");
        // An invalid QVariant stands for the database's null, a folder at the top level, so
        // "nothing stored" needs a value of its own.
        QTest::addColumn<QVariant>("parent"); // stored parentId; -1: nothing stored
        QTest::newRow("top level") << "Alpha" << QStringList() << "" << QVariant();
        QTest::newRow("into current folder")
            << "Alpha" << QStringList { "Flights", "2018" } << "May" << QVariant(2);
        // A log cannot hold a folder, so the new one goes beside it: "l2" is in "Flights", hence
        // parent 1, and "top log" has no folder, hence none.
        QTest::newRow("beside current log")
            << "Alpha" << QStringList { "Flights", "l2" } << "x" << QVariant(1);
        QTest::newRow("beside top log") << "Alpha" << QStringList { "top log" } << "y" << QVariant();
        QTest::newRow("no model") << "" << QStringList() << "z" << QVariant(-1);
    }

    void newFolder()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, current);
        QFETCH(QString, answer);
        QFETCH(QVariant, parent);
        if (!model.isEmpty())
            selectModel(model);
        if (!current.isEmpty())
            folders()->setCurrentIndex(shown(current));
        prompts->queue(true, answer);
        browser->findChild<QPushButton*>(QStringLiteral("newFolderButton"))->click();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).title, QStringLiteral("New folder"));
        QCOMPARE(prompts->asked.at(0).text, QStringLiteral("Folder name:"));
        // An empty answer becomes this default name, which is then what the query must look for.
        const QString name = answer.isEmpty() ? QStringLiteral("[New Folder]") : answer;
        // Without a model the question is still asked, but the answer is dropped and the six
        // seeded folders remain.
        if (parent == QVariant(-1)) {
            QCOMPARE(library->count(QStringLiteral("folders")), 6);
            return;
        }
        // Comparing the whole column also checks that exactly one such folder was made, under
        // model 1.
        QTRY_COMPARE(
            library->column(
                QStringLiteral("select parentId from folders where name = ? and modelId = 1"), { name }),
            QVariantList({ parent }));
    }

    // Covers the state kept beside the rows: the model open in the main window and the marked log.
    // Both are reset to 0 when model 1, which owns them, is deleted, and stay at 1 when beta goes.
    void removeModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("current"); // the model open in the main window
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<int>("activeAfter"); // id of the marked log afterwards
        QTest::newRow("No keeps everything") << "Alpha" << false << 1 << 1 << 1;
        QTest::newRow("open model") << "Alpha" << true << 1 << 0 << 0;
        QTest::newRow("another model") << "beta" << true << 1 << 1 << 1;
    }

    void removeModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, yes);
        QFETCH(int, current);
        QFETCH(int, currentAfter);
        QFETCH(int, activeAfter);
        // Marks model and log on the shared models, as the main window would, before the deletion
        // that may have to clear them.
        library->table()->setCurrentModelId(current);
        library->tree()->setActiveIndex(library->tree()->findIndexById(1));
        selectModel(model);
        const int id = model == QLatin1String("Alpha") ? 1 : 2;
        prompts->queue(yes);
        models()->setFocus();
        QTest::keyClick(models(), Qt::Key_Delete);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).kind, Kind::Question);
        QCOMPARE(prompts->asked.at(0).title, QStringLiteral("Delete model"));
        QCOMPARE(
            prompts->asked.at(0).text, QStringLiteral("Really delete model and all its associated data?"));
        // For Yes this waits for the deletion to finish; for No the count is already 0 and the
        // checks below confirm that nothing changed.
        QTRY_COMPARE(deleted->count(), yes ? 1 : 0);
        QCOMPARE(library->table()->currentModelId(), currentAfter);
        QCOMPARE(library->tree()->fileId(library->tree()->activeIndex()), activeAfter);
        if (!yes) {
            QCOMPARE(library->count(QStringLiteral("models")), 2);
            QCOMPARE(deleted->count(), 0);
            return;
        }
        // Only the model's id is reported, not its folders and logs, although these go with it.
        QCOMPARE(take(*deleted), QList<Signal>({ { id, 0, 0 } }));
        // The last selection reported is none, whatever came before it.
        QCOMPARE(take(*selected).last(), Signal({ 0, 0 }));
        // The ids are 1 and 2, so 3 - id is the model that must remain.
        QCOMPARE(library->column(QStringLiteral("select id from models")), QVariantList({ 3 - id }));
        QCOMPARE(library->value(QStringLiteral("select count(*) from folders where modelId = ?"), { id }), 0);
        QCOMPARE(library->value(QStringLiteral("select count(*) from logs where modelId = ?"), { id }), 0);
        // The count expected is 0 once Alpha is gone and 1 once beta is, so comments must go with
        // their model but not with the other one.
        QCOMPARE(library->count(QStringLiteral("comments")), id == 1 ? 0 : 1);
        QCOMPARE(library->table()->rowCount(), 1);
        QCOMPARE(proxy()->rowCount(), 0);
    }

    void refusedModelDeletionIsReported()
    {
        // The trigger lets the deletion fail inside the database, as a violated rule would, while
        // the rows can still be read.
        QVERIFY(library->exec(QStringLiteral(
            "create trigger keep before delete on models begin select raise(abort, 'kept'); end")));
        selectModel(QStringLiteral("beta"));
        // The first answer confirms the deletion and the second closes the warning.
        prompts->queue(true);
        prompts->queue(true);
        models()->setFocus();
        QTest::keyClick(models(), Qt::Key_Delete);
        QTRY_COMPARE(prompts->asked.size(), 2);
        QCOMPARE(prompts->asked.at(1).kind, Kind::Warning);
        QCOMPARE(deleted->count(), 0);
        QCOMPARE(library->count(QStringLiteral("models")), 2);
        // The row must still be in the list as well as in the table.
        QCOMPARE(library->table()->rowCount(), 2);
    }

    // The last two columns are what remains of six folders and eight logs. Deleting "2018" takes
    // "March" and the log "deep" with it, so 4 folders and 7 logs are left; deleting one log
    // leaves 6 and 7.
    void deleteKeyInFolders_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QVariantList>("signal");
        QTest::addColumn<int>("folders");
        QTest::addColumn<int>("logs");
        const QString folderQuestion = QStringLiteral("Really delete folder and all its contents?");
        const QString fileQuestion = QStringLiteral("Really delete the log file?");
        QTest::newRow("folder") << QStringList { "Flights", "2018" } << true << true << "Delete folder"
                                << folderQuestion << QVariantList { 0, 2, 0 } << 4 << 7;
        QTest::newRow("log") << QStringList { "Flights", "l3" } << true << true << "Delete file"
                             << fileQuestion << QVariantList { 0, 0, 3 } << 6 << 7;
        QTest::newRow("answered No") << QStringList { "Flights" } << false << true << "Delete folder"
                                     << folderQuestion << QVariantList() << 6 << 8;
        // Deleting works with editing off too; that setting governs opening and renaming, not
        // removal.
        QTest::newRow("editing off") << QStringList { "top log" } << true << false << "Delete file"
                                     << fileQuestion << QVariantList { 0, 0, 7 } << 6 << 7;
    }

    void deleteKeyInFolders()
    {
        QFETCH(QStringList, path);
        QFETCH(bool, yes);
        QFETCH(bool, editing);
        QFETCH(QString, title);
        QFETCH(QString, question);
        QFETCH(QVariantList, signal);
        QFETCH(int, folders);
        QFETCH(int, logs);
        browser->setEditingEnabled(editing);
        selectModel(QStringLiteral("Alpha"));
        // Column 1 is made current on purpose: the key must act on the row, whichever of its cells
        // is current. The this-> is needed because the fetched number hides the method of the same
        // name.
        this->folders()->setCurrentIndex(shown(path, 1));
        prompts->queue(yes);
        this->folders()->setFocus();
        QTest::keyClick(this->folders(), Qt::Key_Delete);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).title, title);
        QCOMPARE(prompts->asked.at(0).text, question);
        QTRY_COMPARE(deleted->count(), signal.isEmpty() ? 0 : 1);
        // A refused question must emit nothing at all, not a signal with zeros.
        QCOMPARE(take(*deleted), signal.isEmpty() ? QList<Signal>() : QList<Signal>({ signal }));
        QCOMPARE(library->count(QStringLiteral("folders")), folders);
        QCOMPARE(library->count(QStringLiteral("logs")), logs);
        QCOMPARE(library->at(path).isValid(), !yes);
    }

    // The counterpart of refusedModelDeletionIsReported for the folder view: a warning, no signal,
    // and the log still in both tree and database.
    void refusedDeletionInFoldersIsReported()
    {
        QVERIFY(library->exec(QStringLiteral(
            "create trigger keep before delete on logs begin select raise(abort, 'kept'); end")));
        selectModel(QStringLiteral("Alpha"));
        folders()->setCurrentIndex(shown({ "top log" }));
        prompts->queue(true);
        prompts->queue(true);
        folders()->setFocus();
        QTest::keyClick(folders(), Qt::Key_Delete);
        QTRY_COMPARE(prompts->asked.size(), 2);
        QCOMPARE(prompts->asked.at(1).kind, Kind::Warning);
        QCOMPARE(deleted->count(), 0);
        QVERIFY(library->at({ "top log" }).isValid());
        QCOMPARE(library->count(QStringLiteral("logs")), 8);
    }

    // The double click on "l5" also expects its model and folder, { 1, 1 }, as a selection; "top
    // log" lies in no folder and expects none. Folders open nothing, and neither does a log with
    // editing off.
    void activation_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QList<Signal>>("selectedSignals");
        QTest::addColumn<QList<Signal>>("openedSignals");
        QTest::newRow("double-click log") << QStringList { "Flights", "l5" } << true << true
                                          << QList<Signal> { { 1, 1 } } << QList<Signal> { { 1, 5 } };
        QTest::newRow("Return on log")
            << QStringList { "top log" } << false << true << QList<Signal>() << QList<Signal> { { 1, 7 } };
        QTest::newRow("double-click folder")
            << QStringList { "Flights" } << true << true << QList<Signal>() << QList<Signal>();
        QTest::newRow("Return on folder")
            << QStringList { "Flights" } << false << true << QList<Signal>() << QList<Signal>();
        QTest::newRow("editing off") << QStringList { "top log" } << true << false << QList<Signal>()
                                     << QList<Signal>();
    }

    void activation()
    {
        QFETCH(QStringList, path);
        QFETCH(bool, doubleClick);
        QFETCH(bool, editing);
        QFETCH(QList<Signal>, selectedSignals);
        QFETCH(QList<Signal>, openedSignals);
        browser->setEditingEnabled(editing);
        selectModel(QStringLiteral("Alpha"));
        // A row in a collapsed folder has no place on the screen to click on, so its parent is
        // expanded.
        if (path.size() > 1)
            folders()->expand(shown(path.mid(0, 1)));
        const QModelIndex row = shown(path);
        folders()->setCurrentIndex(row);
        const bool expanded = folders()->isExpanded(row);
        // Making the row current has already emitted a selection, which is not part of what is
        // tested.
        clearSpies();
        if (doubleClick) {
            doubleClickRow(folders(), row);
        } else {
            folders()->setFocus();
            QTest::keyClick(folders(), Qt::Key_Return);
        }
        QCOMPARE(take(*selected), selectedSignals);
        QCOMPARE(take(*logActivated), openedSignals);
        // Checks that the browser's own handling of the double click does not stop the view from
        // opening or closing the folder. It applies to folders with contents, since others cannot
        // expand.
        if (doubleClick && path.size() == 1 && proxy()->hasChildren(row))
            QCOMPARE(folders()->isExpanded(row), !expanded); // the view's own double-click
    }

    // Both the double click and the Enter key of the keypad must open the model, once each. With
    // editing off the key does nothing.
    void modelActivation()
    {
        const QModelIndex alpha = modelRow(QStringLiteral("Alpha"));
        models()->setCurrentIndex(alpha);
        doubleClickRow(models(), alpha);
        models()->setFocus();
        QTest::keyClick(models(), Qt::Key_Enter);
        QCOMPARE(take(*activated), QList<Signal>({ { 1 }, { 1 } }));
        browser->setEditingEnabled(false);
        QTest::keyClick(models(), Qt::Key_Return);
        QCOMPARE(activated->count(), 0);
    }

    void returnWhileRenamingOnlyEndsTheRenaming()
    {
        selectModel(QStringLiteral("Alpha"));
        const QModelIndex log = shown({ "top log" });
        folders()->setCurrentIndex(log);
        folders()->setFocus();
        QTest::keyClick(folders(), Qt::Key_F2);
        auto* editor = folders()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // While this is true, Return belongs to the editor; the view must not take it as a wish to
        // open the log.
        QVERIFY(folders()->isEditing());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("renamed"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor is closed through the event loop, so its end is awaited before the signals
        // are counted.
        QTRY_VERIFY(!folders()->isEditing());
        QCOMPARE(logActivated->count(), 0);
        QTRY_COMPARE(library->value(QStringLiteral("select filename from logs where id = 7")).toString(),
            QStringLiteral("renamed"));
        // Now Return opens the log again.
        QTest::keyClick(folders(), Qt::Key_Return);
        QCOMPARE(take(*logActivated), QList<Signal>({ { 1, 7 } }));
    }

    // A rename the database refused used to show as if it had been stored.
    void refusedRenameIsReported()
    {
        // Every update of a folder is refused, so the rename reaches the database and fails there.
        QVERIFY(library->exec(QStringLiteral(
            "create trigger frozen before update on folders begin select raise(abort, 'frozen'); end")));
        selectModel(QStringLiteral("Alpha"));
        const QModelIndex folder = shown({ "Flights" });
        folders()->setCurrentIndex(folder);
        folders()->setFocus();
        QTest::keyClick(folders(), Qt::Key_F2);
        auto* editor = folders()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Trips"));
        // Queued before Return, since the warning may come at any time after the rename is sent.
        prompts->queue(true);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).kind, Kind::Warning);
        // The tree must show the old name again, not the one typed.
        QCOMPARE(library->at({ "Flights" }).isValid(), true);
        QCOMPARE(library->value(QStringLiteral("select name from folders where id = 1")).toString(),
            QStringLiteral("Flights"));
    }

    // Fault: with another program in the middle of a write on the library,
    // each change of the browser held the window for SQLite's busy timeout,
    // 5 s, and then did not say why it failed.
    void changesWhileAnotherProgramWrites_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refused"); // what the box says before the reason
        QTest::addColumn<QString>("check"); // statement reading what the change stores
        QTest::addColumn<QVariant>("stored"); // what it reads once the change is stored
        // A row the change takes away or makes; the name of a model for a change of one.
        QTest::addColumn<QStringList>("path");
        // The text every refusal starts with; %1 is the part that names the change. The reason is
        // added in the test, as it is the same for all.
        const QString browser
            = QStringLiteral("<b>%1</b><br>The library did not accept the change.");
        QTest::newRow("delete folder")
            << "delete folder" << browser.arg("Unable to delete")
            << "select count(*) from folders where id = 9" << QVariant(0) << QStringList { "empty" };
        QTest::newRow("delete log") << "delete log" << browser.arg("Unable to delete")
                                    << "select count(*) from logs where id = 7" << QVariant(0)
                                    << QStringList { "top log" };
        QTest::newRow("rename folder")
            << "rename folder" << browser.arg("Unable to rename") << "select name from folders where id = 1"
            << QVariant("Trips") << QStringList { "Trips" };
        // Folder 9 is "empty", so after the move the log is found below it and no longer at the
        // top level.
        QTest::newRow("move log") << "move log" << browser.arg("Unable to move")
                                  << "select folderId from logs where id = 7" << QVariant(9)
                                  << QStringList { "empty", "top log" };
        QTest::newRow("new folder")
            << "new folder" << browser.arg("Unable to create the folder")
            << "select count(*) from folders where name = 'Inner' and parentId is null" << QVariant(1)
            << QStringList { "Inner" };
        QTest::newRow("new model") << "new model" << browser.arg("Unable to create the model")
                                   << "select count(*) from models where name = 'Gamma'" << QVariant(1)
                                   << QStringList { "Gamma" };
        QTest::newRow("rename model")
            << "rename model" << browser.arg("Unable to rename") << "select name from models where id = 2"
            << QVariant("Renamed") << QStringList { "Renamed" };
        QTest::newRow("delete model")
            << "delete model" << browser.arg("Unable to delete the model")
            << "select count(*) from models where id = 2" << QVariant(0) << QStringList { "beta" };
        QTest::newRow("edit log") << "edit log" << browser.arg("Unable to change the log")
                                  << "select filename from logs where id = 7" << QVariant("renamed")
                                  << QStringList { "renamed" };
    }

    // Makes each change twice. The first time the library stays locked until the wait runs out,
    // and the browser must stay responsive, say why it failed and change nothing. The second time
    // the lock is released during the wait, and the change must go through without a warning.
    void changesWhileAnotherProgramWrites()
    {
        QFETCH(QString, change);
        QFETCH(QString, refused);
        QFETCH(QString, check);
        QFETCH(QVariant, stored);
        QFETCH(QStringList, path);
        const bool makes = !change.startsWith(QLatin1String("delete"));
        // Tells whether the row named by the path is visible in the models behind the views: a
        // model is looked up by name, anything else by its path in the tree.
        auto shows = [&] {
            return change.endsWith(QLatin1String("model")) ? modelRow(path.first()).isValid()
                                                           : library->at(path).isValid();
        };
        selectModel(QStringLiteral("Alpha"));
        // Taken before the attempt, to compare with what is shown after the refusal.
        const QStringList rows = shownRows();
        const QVariant before = library->value(check);
        // Its own cost aside from the wait, which is what is measured.
        if (change == QLatin1String("edit log"))
            openEditLogDialog();
        // The test's own connection to the file stands for the other program.
        QVERIFY(library->exec(QStringLiteral("BEGIN IMMEDIATE")));
        ProgramWatch window;
        makeChange(change);
        // Checked once after starting the change and again after the box, so a pause in either
        // part is caught.
        QVERIFY2(window.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(window.describe()));
        // The questions of the change are asked; the box comes once the write failed.
        const int asked = prompts->asked.size();
        prompts->queue(true);
        // The box comes after a wait of 5 s, as long as the default limit of QTRY_COMPARE, so a
        // longer limit is given.
        QTRY_COMPARE_WITH_TIMEOUT(prompts->asked.size(), asked + 1, 30000);
        QVERIFY2(window.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(window.describe()));
        QCOMPARE(prompts->asked.last().kind, Kind::Warning);
        QCOMPARE(prompts->asked.last().text,
            refused
                + QStringLiteral("<br><br>Another program is writing the library: this program waited 5 s for it "
                                 "to finish, in vain. Close the other program and try again."));
        QCOMPARE(shownRows(), rows);
        QCOMPARE(library->value(check), before);
        // After the refusal a row to be made is still absent and a row to be deleted still
        // present.
        QCOMPARE(shows(), !makes);

        // When the other program lets go within the wait, the change is made.
        QTimer::singleShot(0, [this] { library->exec(QStringLiteral("ROLLBACK")); });
        const int again = prompts->asked.size();
        makeChange(change);
        QTRY_COMPARE_WITH_TIMEOUT(shows(), makes, 30000);
        QCOMPARE(library->value(check), stored);
        // Looks only at the prompts of the second attempt; questions are expected, warnings are
        // not.
        for (int at = again; at < prompts->asked.size(); ++at)
            QVERIFY(prompts->asked.at(at).kind != Kind::Warning);
    }

    // Lists the entries by row and setting. With editing off a model loses "Edit model..." and a
    // log keeps nothing but its deletion, while a folder keeps its whole menu. A click beside the
    // rows offers only creation.
    void contextMenus_data()
    {
        QTest::addColumn<bool>("folderView");
        QTest::addColumn<QStringList>("path"); // empty: the empty area
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("model") << false << QStringList { "Alpha" } << true << "Models"
                               << QStringList { "Create model...", "Edit model...", "Delete model" };
        QTest::newRow("model, editing off") << false << QStringList { "Alpha" } << false << "Models"
                                            << QStringList { "Create model...", "Delete model" };
        QTest::newRow("no model") << false << QStringList() << true << "Models"
                                  << QStringList { "Create model..." };
        QTest::newRow("folder") << true << QStringList { "Flights" } << false << "Folders"
                                << QStringList { "Create folder...", "Edit", "Delete folder" };
        QTest::newRow("empty area") << true << QStringList() << true << "Folders"
                                    << QStringList { "Create folder..." };
        QTest::newRow("log") << true << QStringList { "top log" } << true << "Folders"
                             << QStringList { "Open", "Export log file", "Edit", "Delete file" };
        QTest::newRow("log, editing off")
            << true << QStringList { "top log" } << false << "Folders" << QStringList { "Delete file" };
    }

    void contextMenus()
    {
        QFETCH(bool, folderView);
        QFETCH(QStringList, path);
        QFETCH(bool, editing);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        browser->setEditingEnabled(editing);
        selectModel(QStringLiteral("Alpha"));
        QAbstractItemView* view = folderView ? static_cast<QAbstractItemView*>(folders()) : models();
        // An invalid row means the empty area here; the two views need different lookups because
        // only the folder view has a proxy.
        const QModelIndex row = path.isEmpty() ? QModelIndex()
            : folderView                       ? shown(path)
                                               : modelRow(path.first());
        const QPoint point = row.isValid() ? centre(view, row) : emptyArea(view);
        prompts->queue(false); // closed without a choice
        // Emitted directly instead of sending a mouse event, so the result does not depend on how
        // the platform asks for a context menu.
        emit view->customContextMenuRequested(point);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).kind, Kind::Menu);
        QCOMPARE(prompts->asked.at(0).title, title);
        QCOMPARE(prompts->asked.at(0).entries, entries);
    }

    // Runs the entries one after another on the same library, so the order counts: "top log" is
    // opened before it is deleted. The first answer queued picks the entry, and the next one
    // answers the question that entry asks.
    void menuCommands()
    {
        selectModel(QStringLiteral("Alpha"));
        auto menuAt = [this](const QStringList& path) {
            emit folders()->customContextMenuRequested(
                path.isEmpty() ? emptyArea(folders()) : centre(folders(), shown(path)));
        };
        prompts->queue(true, QStringLiteral("Open"));
        menuAt({ "top log" });
        QCOMPARE(take(*logActivated), QList<Signal>({ { 1, 7 } }));

        prompts->queue(true, QStringLiteral("Create folder..."));
        prompts->queue(true, QStringLiteral("Inner"));
        menuAt({ "Flights" });
        // The folder clicked becomes the parent, so "Inner" must be under "Flights", which is 1.
        QTRY_COMPARE(
            library->value(QStringLiteral("select parentId from folders where name = 'Inner'")), QVariant(1));

        prompts->queue(true, QStringLiteral("Create folder..."));
        prompts->queue(true, QStringLiteral("Outer"));
        // A click beside the rows makes a folder at the top level of the current model.
        menuAt({});
        QTRY_COMPARE(
            library->value(QStringLiteral("select modelId from folders where name = 'Outer' and parentId "
                                          "is null")),
            QVariant(1));

        prompts->queue(true, QStringLiteral("Delete file"));
        prompts->queue(true);
        menuAt({ "top log" });
        // Waiting for the signal also makes sure the deletion is finished before the next menu is
        // opened.
        QTRY_COMPARE(deleted->count(), 1);
        QCOMPARE(take(*deleted), QList<Signal>({ { 0, 0, 7 } }));

        prompts->queue(true, QStringLiteral("Delete folder"));
        prompts->queue(true);
        menuAt({ "empty" });
        QTRY_COMPARE(deleted->count(), 1);
        QCOMPARE(take(*deleted), QList<Signal>({ { 0, 9, 0 } }));
        QCOMPARE(library->value(QStringLiteral("select count(*) from folders where id = 9")), QVariant(0));

        prompts->queue(true, QStringLiteral("Delete model"));
        // Declining the question must leave both models in place.
        prompts->queue(false);
        emit models()->customContextMenuRequested(centre(models(), modelRow(QStringLiteral("beta"))));
        QCOMPARE(prompts->asked.last().title, QStringLiteral("Delete model"));
        QCOMPARE(library->count(QStringLiteral("models")), 2);
    }

    // The name is what the user types; a missing extension is added, so "export" and "export.log"
    // both end up as the same file.
    void exportLog_data()
    {
        QTest::addColumn<int>("logId"); // 0: the command runs without a menu row
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("name"); // as chosen; written as export.log
        QTest::addColumn<QString>("message"); // empty: no message
        QTest::newRow("stored log") << 1 << true << "export.log"
                                    << "";
        // The Open dialog's filter hid a log exported without an extension.
        QTest::newRow("no extension") << 1 << true << "export"
                                      << "";
        QTest::newRow("not a log") << 0 << true << "export.log"
                                   << "<b>Unable to export log file</b><br>Log file doesn't exist";
        QTest::newRow("folder missing") << 1 << false << "export.log"
                                        << "<b>Unable to export log file</b><br>Error writing to disk";
    }

    void exportLog()
    {
        QFETCH(int, logId);
        QFETCH(bool, writable);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Logs are stored compressed, and the exported file must hold the plain text again. Log 1
        // is the one reached below as "deep".
        QVERIFY(library->exec(
            QStringLiteral("update logs set data = ? where id = 1"), { qCompress("# log\n1;2\n") }));
        QTemporaryDir out;
        // A folder that does not exist makes the write fail whatever rights the test runs with.
        const QString folder = writable ? out.path() : out.filePath(QStringLiteral("missing"));
        const QString file = folder + QStringLiteral("/export.log");
        selectModel(QStringLiteral("Alpha"));
        if (logId != 0) {
            // The log lies three folders deep, and the menu is asked for at its position on the
            // screen.
            folders()->expandAll();
            prompts->queue(true, QStringLiteral("Export log file"));
        }
        // The answers are used in the order queued: the menu entry if there is a menu, then the
        // file name, then the error box if one is expected.
        prompts->queue(true, folder + QLatin1Char('/') + name);
        if (!message.isEmpty())
            prompts->queue(true);
        if (logId != 0)
            emit folders()->customContextMenuRequested(
                centre(folders(), shown({ "Flights", "2018", "March", "deep" })));
        else
            QVERIFY(QMetaObject::invokeMethod(browser.get(), "exportFile"));
        // The menu, when used, is prompt 0 and moves the file question to 1.
        const Prompts::Asked& fileQuestion = prompts->asked.at(logId != 0 ? 1 : 0);
        QCOMPARE(fileQuestion.kind, Kind::SaveFile);
        QCOMPARE(fileQuestion.title, QStringLiteral("Save as Log file"));
        QCOMPARE(fileQuestion.text, QStringLiteral("LOG files (*.log);;All files (*)"));
        // The chosen folder is remembered for the next file dialog even if the export then fails,
        // as the rows with a message show.
        QCOMPARE(AppConfig::instance().openDir, QFileInfo(file).absolutePath());
        if (message.isEmpty()) {
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), QByteArray("# log\n1;2\n"));
            // Exactly one file: no leftover of the writing and no second file without the
            // extension.
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({ "export.log" }));
        } else {
            QCOMPARE(prompts->asked.last().kind, Kind::Critical);
            QCOMPARE(prompts->asked.last().title, QStringLiteral("Error"));
            QCOMPARE(prompts->asked.last().text, message);
            QVERIFY(!QFile::exists(file));
        }
    }

    // Cancelling the file question must neither write, complain nor change the remembered folder.
    void exportCancelledDoesNothing()
    {
        const QString before = AppConfig::instance().openDir;
        prompts->queue(false);
        QVERIFY(QMetaObject::invokeMethod(browser.get(), "exportFile"));
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(AppConfig::instance().openDir, before);
    }

    void headerMenuHidesColumns()
    {
        // "Date" is column 2 of the tree; choosing its entry hides it and must leave the others
        // alone.
        prompts->queue(true, QStringLiteral("Date"));
        emit folders()->header()->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(prompts->asked.at(0).entries, QStringList({ "-File", "Details", "Date" }));
        QVERIFY(folders()->isColumnHidden(2));
        QVERIFY(!folders()->isColumnHidden(1));
        // Not stored: a new browser shows every column.
        makeBrowser();
        QVERIFY(!folders()->isColumnHidden(2));
        // The models list offers no such menu.
        emit models()->header()->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(prompts->asked.size(), 1);
    }

    // Log 1 is "deep", so the three folders above it must be open, while "2019", which is not on
    // the way to it, stays closed.
    void restoresShownModelAndOpenFolders()
    {
        // Set before the browser is made, because the browser takes over the open model and marked
        // log while it is built.
        library->table()->setCurrentModelId(1);
        library->tree()->setActiveIndex(library->tree()->findIndexById(1));
        // With true the helper does not clear the current model, which is what this test looks at.
        makeBrowser(true);
        QCOMPARE(models()->currentIndex().data().toString(), QStringLiteral("Alpha"));
        QCOMPARE(proxy()->rowCount(), 3);
        QVERIFY(folders()->isExpanded(shown({ "Flights" })));
        QVERIFY(folders()->isExpanded(shown({ "Flights", "2018" })));
        QVERIFY(folders()->isExpanded(shown({ "Flights", "2018", "March" })));
        QVERIFY(!folders()->isExpanded(shown({ "Flights", "2019" })));
    }

    void editLogDialog_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedComment");
        // The null strings mean that the fields are left untouched. The empty comment two rows
        // below is not null and is really typed in, to clear the stored one.
        QTest::newRow("unchanged") << true << QString() << QString() << "top log"
                                   << "line one\nline two";
        QTest::newRow("changed") << true << "renamed"
                                 << "new\ncomment"
                                 << "renamed"
                                 << "new\ncomment";
        QTest::newRow("comment cleared") << true << "top log"
                                         << ""
                                         << "top log"
                                         << "";
        QTest::newRow("cancelled") << false << "renamed"
                                   << "x"
                                   << "top log"
                                   << "line one\nline two";
    }

    void editLogDialog()
    {
        QFETCH(bool, ok);
        QFETCH(QString, name);
        QFETCH(QString, comment);
        QFETCH(QString, storedName);
        QFETCH(QString, storedComment);
        selectModel(QStringLiteral("Alpha"));
        prompts->queue(true, QStringLiteral("Edit"));
        // Asked for on column 2, so the dialog must find the name and comment from the row and not
        // from the cell clicked.
        emit folders()->customContextMenuRequested(centre(folders(), shown({ "top log" }, 2)));
        // The dialog may delete itself once closed; the guarded pointer then becomes null, and the
        // wait below accepts either state.
        QPointer<DialogEditLog> dialog = browser->findChild<DialogEditLog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("name"));
        auto* description = dialog->findChild<QTextEdit*>(QStringLiteral("description"));
        QCOMPARE(nameEdit->text(), QStringLiteral("top log"));
        QCOMPARE(description->toPlainText(), QStringLiteral("line one\nline two"));
        if (!name.isNull()) {
            nameEdit->setText(name);
            description->setPlainText(comment);
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(
            library->value(QStringLiteral("select filename from logs where id = 7")).toString(), storedName);
        QCOMPARE(library->value(QStringLiteral("select comment from logs where id = 7")).toString(),
            storedComment);
        // The tree shows the comment on one line: "line one\nline two" becomes "line one line
        // two".
        QCOMPARE(
            library->at({ storedName }).siblingAtColumn(1).data().toString(), storedComment.simplified());
    }

    // The dialog kept plain indexes that dangled once its row went.
    void editLogDialogClosesWhenItsRowGoes()
    {
        const QModelIndex deep = library->at({ "Flights", "2018", "March", "deep" });
        // Opened with an index of column 1 and still has to show the name. The guarded pointer
        // keeps the final delete harmless if the dialog has already gone.
        QPointer<DialogEditLog> dialog
            = new DialogEditLog(library->tree(), browser.get(), deep.siblingAtColumn(1));
        dialog->show();
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("name"))->text(), QStringLiteral("deep"));
        // A move keeps it open on the same row.
        std::unique_ptr<QMimeData> drag(library->tree()->mimeData({ deep }));
        library->tree()->dropMimeData(drag.get(), Qt::MoveAction, -1, 0, library->at({ "Flights" }));
        QVERIFY(dialog->isVisible());
        // Removes "Flights", where the log now lies, so the log's row goes along with its folder
        // without being removed by name.
        QVERIFY(library->tree()->removeRows(library->at({ "Flights" }).row(), 1, QModelIndex()));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        dialog->accept(); // writes nothing to a row that is gone
        // "Flights" held six of the eight logs, counting the one just moved, so two are left.
        QCOMPARE(library->count(QStringLiteral("logs")), 2);
        delete dialog;
    }

    // Accepts a changed name that the database refuses. The dialog must stay open with the typed
    // text, and the tree must still have the log under its old name.
    void editLogDialogReportsRefusal()
    {
        QVERIFY(library->exec(QStringLiteral(
            "create trigger frozen before update on logs begin select raise(abort, 'frozen'); end")));
        DialogEditLog dialog(library->tree(), nullptr, library->at({ "top log" }));
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("renamed"));
        prompts->queue(true);
        dialog.accept();
        QTRY_COMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).kind, Kind::Warning);
        QVERIFY(dialog.isVisible());
        QCOMPARE(library->at({ "top log" }).isValid(), true);
    }

    // The browser keeps no state of its own in a saved layout: with either value of the flag the
    // entry is its type alone, and loading accepts a null pointer because there is nothing to
    // read.
    void layoutEntryIsTheBareKind()
    {
        QByteArray text;
        JsonByteArrayWriter writer(text);
        Json json;
        json.beginWrite(writer);
        json.beginArray();
        browser->saveJson(json, false);
        browser->saveJson(json, true);
        json.endArray();
        QCOMPARE(json.endWrite(), JsonError::Ok);
        QCOMPARE(text, QByteArray(R"([{"Type":"Models"},{"Type":"Models"}])"));
        QCOMPARE(browser->loadJson(nullptr), 0);
    }
};

// The test class is defined in this source file, so its moc output is included at the end.
QTEST_MAIN(TestModelBrowser)
#include "tst_modelbrowser.moc"
