/*
 * Drives the wizard's backup list through its widgets and compares what the page shows with what
 * the backups table holds. Rows go straight into the table through the fixture's connection before
 * open() takes the wizard to the page. menuAt() then raises the context menu; the menu, the
 * question and the error box take their answers from f->prompts, so these have to be queued before
 * it is called. What was asked is read back from f->prompts.asked.
 */
#include "tests/online/ProgramWatch.h"
#include "tests/wizard/WizardFixture.h"
#include "transmitter/BackupsModel.h"

#include <QHeaderView>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

using Kind = UserPrompt::Kind;

class TestBackupsViewer : public QObject
{
    Q_OBJECT

    std::unique_ptr<WizardFixture> f;

    // Looks on the page shown now and gives null when that page has no tree, so open() comes
    // first.
    QTreeView* list() const { return f->wizard->currentPage()->findChild<QTreeView*>(); }
    QTextEdit* description() const { return f->wizard->currentPage()->findChild<QTextEdit*>(); }
    void open()
    {
        f->open();
        f->openTask(1);
        // A failed check returns from this helper only; the test that called it runs on.
        QCOMPARE(f->wizard->currentId(), 20);
    }
    // The description is made from the name, so its text tells which row the page shows. The file
    // list and data stay empty, as no backup is unpacked here.
    void insert(int id, const QString& name, const QString& created)
    {
        QVERIFY(
            f->library.exec(QStringLiteral("insert into backups (id,hwid,name,description,dateCreated,size,"
                                           "fileList,data) values (?,677,?,?,?,1,'','')"),
                { id, name, QStringLiteral("about ") + name, created }));
    }
    QStringList names() const
    {
        QStringList result;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            result.append(list()->model()->index(row, BackupsModel::Name).data().toString());
        return result;
    }
    // The context menu at a row (-1: below the rows).
    void menuAt(int row)
    {
        // The point is in viewport coordinates, as this signal carries them for scroll areas.
        // Column 1 has to be a shown one, since a hidden column has an empty rectangle. The point
        // for -1 is below the rows only while they do not fill the view.
        const QPoint point = row < 0 ? QPoint(5, list()->viewport()->height() - 5)
                                     : list()->visualRect(list()->model()->index(row, 1)).center();
        emit list()->customContextMenuRequested(point);
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        QVERIFY(f->library.opened);
    }
    void cleanup() { f.reset(); }

    void page();
    void columnsWhole();
    void emptyListHasNoMenu();
    void deleteTopRow();
    void answerNoKeepsIt();
    void failedDeletion();
    void anotherProgramHoldsTheLibrary();
};

void TestBackupsViewer::page()
{
    insert(1, QStringLiteral("a"), QStringLiteral("2020-01-01 10:00:00"));
    open();
    QCOMPARE(f->wizard->currentPage()->title(), QStringLiteral("Backups viewer"));
    QCOMPARE(f->button(QWizard::FinishButton)->text(), QStringLiteral("Close"));
    // The viewer offers Back; the intro page after it does not.
    QVERIFY(f->usable(QWizard::BackButton));
    QVERIFY(!f->usable(QWizard::CancelButton));
    QCOMPARE(names(), QStringList({ "a" }));
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(TransmitterWizard::IntroPageId));
    QVERIFY(f->wizard->testOption(QWizard::NoBackButtonOnLastPage));
}

// Fault: the date and the transmitter's type were cut ("Erstellungsda…")
// beside the name's blank room.
void TestBackupsViewer::columnsWhole()
{
    insert(1, QStringLiteral("a"), QStringLiteral("2020-01-01 10:00:00"));
    open();
    QHeaderView* header = static_cast<QTreeView*>(list())->header();
    QTRY_VERIFY(list()->isVisible());
    int checked = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || column == BackupsModel::Name)
            continue;
        ++checked;
        // QTreeView makes sizeHintForColumn() protected while QAbstractItemView has it public,
        // hence the cast; the call is virtual, so the tree's own version still runs. A header
        // needing 120 px over contents needing 90 asks for 120.
        const int least = qMax(header->sectionSizeHint(column), static_cast<QAbstractItemView*>(list())->sizeHintForColumn(column));
        QTRY_VERIFY2(header->sectionSize(column) >= least,
            qPrintable(QStringLiteral("column %1: %2 of %3 px")
                           .arg(column)
                           .arg(header->sectionSize(column))
                           .arg(least)));
    }
    // Keeps the loop from passing with nothing looked at, should the columns be hidden.
    QCOMPARE(checked, 3);
}

void TestBackupsViewer::emptyListHasNoMenu()
{
    open();
    menuAt(-1);
    QCOMPARE(f->prompts.asked.size(), 0);
}

void TestBackupsViewer::deleteTopRow()
{
    // The ids do not follow the dates: newest first is 2, 3, 1, which neither order of the ids
    // gives.
    insert(1, QStringLiteral("oldest"), QStringLiteral("2019-01-01 10:00:00"));
    insert(2, QStringLiteral("newest"), QStringLiteral("2021-01-01 10:00:00"));
    insert(3, QStringLiteral("middle"), QStringLiteral("2020-01-01 10:00:00"));
    open();
    QCOMPARE(names(), QStringList({ "newest", "middle", "oldest" }));
    list()->setCurrentIndex(list()->model()->index(0, 1));
    QCOMPARE(description()->toPlainText(), QStringLiteral("about newest"));
    // The first answer picks the menu's entry, the second says yes to the question.
    f->prompts.queue(true, QStringLiteral("Delete backup"));
    f->prompts.queue(true);
    menuAt(0);
    QCOMPARE(f->prompts.asked.size(), 2);
    QCOMPARE(f->prompts.asked.at(0).entries, QStringList({ "Delete backup" }));
    QCOMPARE(f->prompts.asked.at(1).kind, Kind::Question);
    QCOMPARE(
        f->prompts.asked.at(1).text, QStringLiteral("Do you really want to permanently remove the backup?"));
    QTRY_COMPARE(names(), QStringList({ "middle", "oldest" }));
    // Row 0 held id 2, so 1 and 3 must be left; taking the row number for an id would not give
    // this.
    QCOMPARE(f->library.column(QStringLiteral("select id from backups order by id")), QVariantList({ 1, 3 }));
    // The next row moved up and is shown.
    QCOMPARE(description()->toPlainText(), QStringLiteral("about middle"));
}

void TestBackupsViewer::answerNoKeepsIt()
{
    insert(1, QStringLiteral("kept"), QStringLiteral("2019-01-01 10:00:00"));
    open();
    f->prompts.queue(true, QStringLiteral("Delete backup"));
    f->prompts.queue(false);
    menuAt(0);
    QCOMPARE(names(), QStringList({ "kept" }));
    QCOMPARE(f->library.count(QStringLiteral("backups")), 1);
}

void TestBackupsViewer::failedDeletion()
{
    insert(1, QStringLiteral("kept"), QStringLiteral("2019-01-01 10:00:00"));
    // SQLite reports raise(abort) as a constraint error, which the reason in the box below puts
    // into words. The trigger is stored in the library itself, so it also stops a delete made over
    // another connection.
    QVERIFY(f->library.exec(QStringLiteral(
        "create trigger keep before delete on backups begin select raise(abort, 'kept'); end")));
    open();
    f->prompts.queue(true, QStringLiteral("Delete backup"));
    f->prompts.queue(true);
    f->prompts.queue(true);
    menuAt(0);
    QTRY_COMPARE(f->prompts.asked.size(), 3);
    QCOMPARE(f->prompts.asked.at(2).kind, Kind::Critical);
    // The user reads why.
    QCOMPARE(
        f->prompts.asked.at(2).text, QStringLiteral("There was an error while removing the backup.\n\nThe change does not fit "
                                                     "what the library holds."));
    QCOMPARE(names(), QStringList({ "kept" }));
}

// Fault: with another program in the middle of a write on the library, the
// deletion held the window's thread for SQLite's busy timeout, 5 s, and then
// said that it failed without saying why.
void TestBackupsViewer::anotherProgramHoldsTheLibrary()
{
    insert(1, QStringLiteral("kept"), QStringLiteral("2019-01-01 10:00:00"));
    open();
    // The test's own connection to the file stands for the other program.
    QVERIFY(f->library.exec(QStringLiteral("BEGIN IMMEDIATE")));
    f->prompts.queue(true, QStringLiteral("Delete backup"));
    f->prompts.queue(true);
    f->prompts.queue(true);
    // Started before the menu, so that the pauses it measures include the deletion.
    ProgramWatch window;
    menuAt(0);
    // The default 5 s of QTRY_COMPARE would end about when the wait for the lock does.
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 3, 30000);
    QVERIFY2(window.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(window.describe()));
    QCOMPARE(f->prompts.asked.at(2).kind, Kind::Critical);
    QCOMPARE(f->prompts.asked.at(2).text,
        QStringLiteral("There was an error while removing the backup.\n\nAnother program is writing the "
                       "library: this program waited 5 s for it to finish, in vain. Close the other program "
                       "and try again."));
    QCOMPARE(names(), QStringList({ "kept" }));
    // Once the other program is done, the deletion goes through.
    QVERIFY(f->library.exec(QStringLiteral("ROLLBACK")));
    // Two answers are enough this time, as no error box follows: 3 asked before and 2 now make the
    // 5 below.
    f->prompts.queue(true, QStringLiteral("Delete backup"));
    f->prompts.queue(true);
    menuAt(0);
    QTRY_COMPARE(names(), QStringList());
    QCOMPARE(f->library.count(QStringLiteral("backups")), 0);
    QCOMPARE(f->prompts.asked.size(), 5);
}

QTEST_MAIN(TestBackupsViewer)
#include "tst_backupsviewer.moc"
