/*
 * Runs the two layout dialogs against a fresh library for every test and checks both what they
 * show and what the layouts table holds afterwards. The save dialog turns a picture, a JSON text
 * and two typed fields into a row; the load dialog lists such rows, previews one, deletes it or
 * hands it back as the selected layout. Answers to message boxes are queued before the action that
 * raises them, and the recorded questions are compared afterwards. Library writes can finish after
 * the triggering call has returned, so their results are mostly awaited with the QTRY macros.
 */
#include "library/DialogLoadLayout.h"
#include "library/DialogSaveLayout.h"
#include "tests/framework/Prompts.h"
#include "tests/online/ProgramWatch.h"
#include "tests/storage/LibraryFixture.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QtTest>

#include <ctime>

namespace {

// Makes a plain filled pixmap. Most tests care about its size or just need some picture to store;
// the colour matters to none of the checks.
QPixmap picture(int width, int height, QColor color = Qt::darkGreen)
{
    QPixmap pixmap(width, height);
    pixmap.fill(color);
    return pixmap;
}

// Encodes the picture to PNG bytes in memory, so that a test can bind them to an insert statement
// of its own instead of going through insertLayout.
QByteArray pngOf(const QPixmap& pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return bytes;
}

// Finds the list by object name. The result is null if the name in the dialog changes, and the
// callers use it unchecked.
QListWidget* list(DialogLoadLayout& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("layoutList"));
}

// The button is recognised by its visible text, so a changed label makes this return null and the
// callers, which don't check, would crash.
QPushButton* deleteButton(DialogLoadLayout& dialog)
{
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
        if (button->text() == QLatin1String("Delete layout"))
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

// Reads the names in row order, so comparing the result checks the sorting as well as the
// contents.
QStringList names(DialogLoadLayout& dialog)
{
    QStringList result;
    for (int row = 0; row < list(dialog)->count(); ++row)
        result.append(list(dialog)->item(row)->text());
    return result;
}

} // namespace

class TestLayoutDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<Library> library;
    // Declared after the library, so it is destroyed before it if cleanup did not reset both.
    std::unique_ptr<Prompts> prompts;

private slots:
    void initTestCase()
    {
        // Fourteen hours ahead of UTC, so that a date shown in UTC differs
        // from the local date for most of the day.
        qputenv("TZ", "XYZ-14");
        // The C library may keep the old zone until it is told to read TZ again. In a POSIX zone
        // string the sign counts hours west of Greenwich, so -14 means fourteen hours ahead.
        tzset();
    }

    void init()
    {
        library = std::make_unique<Library>();
        QVERIFY(library->opened);
        prompts = std::make_unique<Prompts>();
    }

    void cleanup()
    {
        // A box that no test queued an answer for fails the test here, even if all its own checks
        // passed.
        QCOMPARE(prompts->unexpected, 0);
        prompts.reset();
        library.reset();
    }

    // The stored picture fills a box of 320 x 240 and keeps its proportions. 1280 x 800 is scaled
    // by 1/4 to 320 x 200; 300 x 600 is limited by its height, 240/600 = 0.4, giving 120 x 240; 32
    // x 12 is enlarged tenfold to 320 x 120.
    void savedPictureFitsTheBox_data()
    {
        QTest::addColumn<QSize>("screenshot");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("wide window") << QSize(1280, 800) << QSize(320, 200);
        QTest::newRow("tall window") << QSize(300, 600) << QSize(120, 240);
        QTest::newRow("small window") << QSize(32, 12) << QSize(320, 120);
    }

    void savedPictureFitsTheBox()
    {
        QFETCH(QSize, screenshot);
        QFETCH(QSize, stored);
        DialogSaveLayout dialog(picture(screenshot.width(), screenshot.height()), "{\"a\":1}", nullptr);
        // The picture is already scaled when the dialog opens; the last check of this test expects
        // the same size in the database, so what is previewed is what is stored.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labelImage"))->pixmap(Qt::ReturnByValue).size(),
            stored);
        dialog.findChild<QLineEdit*>(QStringLiteral("layoutName"))->setText(QStringLiteral("Wide"));
        dialog.findChild<QTextEdit*>(QStringLiteral("textDescription"))
            ->setPlainText(QStringLiteral("two\nlines"));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // The dialog accepts itself once the layout is stored, which may be after click() has
        // returned.
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
        const QVector<LayoutRecord> layouts = library->database()->getLayouts();
        QCOMPARE(layouts.size(), 1);
        QCOMPARE(layouts.at(0).name, QStringLiteral("Wide"));
        QCOMPARE(layouts.at(0).description, QStringLiteral("two\nlines"));
        QCOMPARE(layouts.at(0).data, QByteArray("{\"a\":1}"));
        QCOMPARE(layouts.at(0).screenshot.size(), stored);
    }

    void saveNeedsAName()
    {
        DialogSaveLayout dialog(picture(10, 10), "{}", nullptr);
        dialog.show();
        // The answer must be queued first: the box is raised inside accept(), as the check right
        // after it, made without waiting, shows.
        prompts->queue(true);
        dialog.accept();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).kind, UserPrompt::Information);
        QCOMPARE(prompts->asked.at(0).title, QStringLiteral("Info"));
        QCOMPARE(prompts->asked.at(0).text, QStringLiteral("Please set the layout name"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(library->count(QStringLiteral("layouts")), 0);
        // Blanks are a name.
        dialog.findChild<QLineEdit*>(QStringLiteral("layoutName"))->setText(QStringLiteral("  "));
        // No answer is queued this time, so a second complaint about the name would be caught in
        // cleanup.
        dialog.accept();
        QTRY_COMPARE(library->count(QStringLiteral("layouts")), 1);
    }

    void failedSaveStaysOpen()
    {
        // The trigger aborts every insert into layouts but leaves reading alone, so the dialog
        // meets a failure of the write itself.
        QVERIFY(library->exec(QStringLiteral(
            "create trigger refuse before insert on layouts begin select raise(abort, 'no'); end")));
        DialogSaveLayout dialog(picture(10, 10), "{}", nullptr);
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("layoutName"))->setText(QStringLiteral("L"));
        prompts->queue(true);
        dialog.accept();
        QTRY_COMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).kind, UserPrompt::Critical);
        QCOMPARE(prompts->asked.at(0).title, QStringLiteral("Layout error"));
        QCOMPARE(
            prompts->asked.at(0).text, QStringLiteral("<b>Unable to save layout:</b><ul><li>The change does not fit what the library "
                           "holds.</li></ul>"));
        // The dialog must stay open after the failure, so that the typed name and description are
        // not lost.
        QVERIFY(dialog.isVisible());
        QCOMPARE(library->count(QStringLiteral("layouts")), 0);
    }

    // Fault: with no layout in the library the dialog showed an empty list
    // whose OK did nothing, without a word.
    void noLayoutIsSaid()
    {
        DialogLoadLayout dialog(nullptr);
        dialog.show();
        QCOMPARE(names(dialog), QStringList());
        QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
        QCOMPARE(dialog.findChild<QTextBrowser*>(QStringLiteral("description"))->toPlainText(),
            QStringLiteral("The library holds no layout yet. Layout > Save layout stores the window's layout "
                           "under a name."));
        // A layout in the list: OK waits for a choice, and then takes it.
        QVERIFY(library->database()->insertLayout(picture(40, 30), "{}", QStringLiteral("one"), QString()));
        // The dialog was filled before the layout was inserted and does not notice the new row by
        // itself.
        dialog.fillList();
        QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(dialog.findChild<QTextBrowser*>(QStringLiteral("description"))->toPlainText().isEmpty());
        list(dialog)->setCurrentRow(0);
        QVERIFY(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    }

    void listPreviewAndChoice()
    {
        auto* db = library->database();
        // Inserted first, so it gets id 1, yet it must be listed last: the rows are ordered by
        // name and not by id. The two spellings of alpha differ only in case, so the test looks up
        // their row instead of assuming it.
        QVERIFY(db->insertLayout(
            picture(40, 30, Qt::red), "{\"z\":1}", QStringLiteral("zeta"), QStringLiteral("z")));
        QVERIFY(
            db->insertLayout(picture(40, 30), "{\"a\":1}", QStringLiteral("Alpha"), QStringLiteral("first")));
        QVERIFY(db->insertLayout(picture(40, 30), "{\"a\":2}", QStringLiteral("alpha"),
            QStringLiteral("<i>second</i> & <script>")));
        DialogLoadLayout dialog(nullptr);
        dialog.show();
        QCOMPARE(names(dialog).size(), 3);
        QCOMPARE(names(dialog).at(2), QStringLiteral("zeta"));
        QVERIFY(!deleteButton(dialog)->isEnabled());
        QCOMPARE(list(dialog)->item(2)->data(Qt::UserRole).toInt(), 1);
        // An exact comparison: the item may be selected but neither edited, dragged nor checked.
        QCOMPARE(list(dialog)->item(2)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(list(dialog)->iconSize(), QSize(320, 240));

        // OK without a current row does nothing.
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.selectedLayout().id, 0);

        // Markup in a name or description is shown as text.
        const int markupRow = names(dialog).indexOf(QStringLiteral("alpha"));
        list(dialog)->setCurrentRow(markupRow);
        QVERIFY(deleteButton(dialog)->isEnabled());
        auto* preview = dialog.findChild<QTextBrowser*>(QStringLiteral("description"));
        QVERIFY(preview->toPlainText().startsWith(
            QStringLiteral("alpha\n<i>second</i> & <script>\n\nCreated: ")));
        // The tooltip is rich text, so the description has to be escaped there, while the preview
        // above holds the same characters as plain text.
        QVERIFY(
            list(dialog)->item(markupRow)->toolTip().contains(QStringLiteral("&lt;i&gt;second&lt;/i&gt;")));
        QVERIFY(list(dialog)->item(markupRow)->toolTip().startsWith(
            QStringLiteral("Date: ") + QDate::currentDate().toString(QStringLiteral("d-M-yyyy"))));

        // A double click is preceded by a click, as with a real mouse. Row 2 was not current
        // before, so the dialog must take the row clicked and not the earlier choice.
        QTest::mouseClick(list(dialog)->viewport(), Qt::LeftButton, {},
            list(dialog)->visualItemRect(list(dialog)->item(2)).center());
        QTest::mouseDClick(list(dialog)->viewport(), Qt::LeftButton, {},
            list(dialog)->visualItemRect(list(dialog)->item(2)).center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedLayout().name, QStringLiteral("zeta"));
        QCOMPARE(dialog.selectedLayout().data, QByteArray("{\"z\":1}"));
    }

    // Dates are stored as UTC and shown in local time; the test that set no
    // time zone and compared only today's date could not tell them apart.
    void datesInLocalTime()
    {
        // Inserted by a statement of its own because the creation time must be fixed. 20:30 UTC on
        // the 5th plus the fourteen hours of initTestCase is 10:30 on the 6th, the day both the
        // tooltip and the preview must show.
        QVERIFY(
            library->exec(QStringLiteral("insert into layouts (name,description,screenshot,data,dateCreated) "
                                         "values ('evening','',?,'{}','2020-03-05 20:30:00')"),
                { pngOf(picture(4, 4)) }));
        DialogLoadLayout dialog(nullptr);
        QCOMPARE(names(dialog), QStringList({ "evening" }));
        QCOMPARE(list(dialog)->item(0)->toolTip(), QStringLiteral("Date: 6-3-2020<br>"));
        list(dialog)->setCurrentRow(0);
        QVERIFY(dialog.findChild<QTextBrowser*>(QStringLiteral("description"))
                    ->toPlainText()
                    .endsWith(QStringLiteral("Created: 6-3-2020")));
    }

    void deleting_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void deleting()
    {
        QFETCH(bool, yes);
        QVERIFY(library->database()->insertLayout(picture(4, 4), "{}", QStringLiteral("one"), QString()));
        QVERIFY(library->database()->insertLayout(picture(4, 4), "{}", QStringLiteral("two"), QString()));
        DialogLoadLayout dialog(nullptr);
        dialog.show();
        // Row 1 is "two". After Yes only "one" is left and no row is current, so the delete button
        // is disabled; after No the choice, and with it the button, stays.
        list(dialog)->setCurrentRow(1);
        prompts->queue(yes);
        deleteButton(dialog)->click();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).title, QStringLiteral("Confirmation"));
        QCOMPARE(prompts->asked.at(0).text, QStringLiteral("Really delete layout?"));
        QTRY_COMPARE(names(dialog), yes ? QStringList({ "one" }) : QStringList({ "one", "two" }));
        QCOMPARE(library->count(QStringLiteral("layouts")), yes ? 1 : 2);
        QCOMPARE(deleteButton(dialog)->isEnabled(), !yes);
    }

    // Fault: with another program in the middle of a write on the library,
    // deleting a layout held the window for SQLite's busy timeout, 5 s, and
    // then said nothing of the layout it kept.
    void deletingWhileAnotherProgramWrites()
    {
        QVERIFY(library->database()->insertLayout(picture(4, 4), "{}", QStringLiteral("one"), QString()));
        DialogLoadLayout dialog(nullptr);
        dialog.show();
        list(dialog)->setCurrentRow(0);
        // The test's own connection to the file stands for the other program.
        QVERIFY(library->exec(QStringLiteral("BEGIN IMMEDIATE")));
        // Two answers: the first confirms the deletion, the second closes the error box that
        // follows.
        prompts->queue(true);
        prompts->queue(true);
        ProgramWatch window;
        deleteButton(dialog)->click();
        // The box comes after a wait of 5 s, which is also the default limit of QTRY_COMPARE,
        // hence the longer limit.
        QTRY_COMPARE_WITH_TIMEOUT(prompts->asked.size(), 2, 30000);
        QVERIFY2(window.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(window.describe()));
        QCOMPARE(prompts->asked.at(1).kind, UserPrompt::Kind::Critical);
        QCOMPARE(prompts->asked.at(1).text,
            QStringLiteral("The layout could not be deleted.\n\nAnother program is writing the library: "
                           "this program waited 5 s for it to finish, in vain. Close the other program and "
                           "try again."));
        QCOMPARE(names(dialog), QStringList({ "one" }));
        // Once the other program is done, the deletion goes through.
        QVERIFY(library->exec(QStringLiteral("ROLLBACK")));
        // The row is chosen again, so that the second attempt does not depend on what the failed
        // one left selected.
        list(dialog)->setCurrentRow(0);
        prompts->queue(true);
        deleteButton(dialog)->click();
        QTRY_COMPARE(names(dialog), QStringList());
        QCOMPARE(library->count(QStringLiteral("layouts")), 0);
    }

    // A layout whose picture did not decode was never listed, so it could
    // neither be loaded nor deleted.
    void brokenPictureIsListed()
    {
        // The first row holds two bytes that are no image, the second no picture at all. The one
        // placeholder is the data of the first row.
        QVERIFY(
            library->exec(QStringLiteral("insert into layouts (name,description,screenshot,data,dateCreated) "
                                         "values ('broken','',x'00ff',?,datetime('now')),"
                                         "('none','',null,'{}',datetime('now'))"),
                { QByteArray("{\"b\":1}") }));
        DialogLoadLayout dialog(nullptr);
        dialog.show();
        QCOMPARE(names(dialog), QStringList({ "broken", "none" }));
        const QIcon icon = list(dialog)->item(0)->icon();
        QVERIFY(!icon.isNull());
        // The substitute icon has the full size of the list's icons, so the row is laid out like
        // the others.
        QCOMPARE(icon.availableSizes().value(0), QSize(320, 240));

        list(dialog)->setCurrentRow(0);
        dialog.accept();
        QCOMPARE(dialog.selectedLayout().data, QByteArray("{\"b\":1}"));

        // The first dialog has been accepted, so the deletion is tried in a new one.
        DialogLoadLayout again(nullptr);
        again.show();
        list(again)->setCurrentRow(0);
        prompts->queue(true);
        deleteButton(again)->click();
        QTRY_COMPARE(names(again), QStringList({ "none" }));
    }

    // With nothing to choose, accept() must leave the dialog open, and closing it must leave the
    // selected layout at id 0, which stands for none.
    void emptyLibrary()
    {
        DialogLoadLayout dialog(nullptr);
        dialog.show();
        QCOMPARE(list(dialog)->count(), 0);
        dialog.accept();
        QVERIFY(dialog.isVisible());
        dialog.reject();
        QCOMPARE(dialog.selectedLayout().id, 0);
    }
};

// The class with Q_OBJECT lies in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestLayoutDialogs)
#include "tst_layoutdialogs.moc"
