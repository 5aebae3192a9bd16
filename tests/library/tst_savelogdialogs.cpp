/*
 * Works the dialogs that store a log, several logs or a layout in the library through their own
 * widgets, and checks the outcome in the database, the library tree and the recorded prompts. init
 * seeds a new library for each test, and cleanup fails a test during which an unexpected prompt
 * came up. Logs are written as files to a temporary directory and loaded through TelemetryData, so
 * the dialogs get packages made by the real loader. A store may finish after the click on OK has
 * returned, so most tests poll for its result. Answers to prompts and signal spies must be in
 * place before the step that needs them.
 */
#include "library/DialogLoadLog.h"
#include "library/DialogLoadLogs.h"
#include "library/DialogSaveLayout.h"
#include "library/WidgetModel.h"
#include "telemetry/TelemetryData.h"
#include "tests/framework/Prompts.h"
#include "tests/online/ProgramWatch.h"
#include "tests/storage/LibraryFixture.h"
#include "tests/telemetry/TelemetryTestTools.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

// Figures in the tests rest on the seeded library: two models, Alpha with id 1 and beta with id 2,
// and eight logs, one of them "b log" under beta. A change of the seed changes the expected
// counts, such as 9 logs after one store.
class TestSaveLogDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<Library> library;
    std::unique_ptr<Prompts> prompts;
    // Lives as long as the test object, not one test. Tests that use the same file name, such as
    // first.log, overwrite each other's file, which is harmless as load writes it anew each time.
    QTemporaryDir files;

    // The open log, loaded from a file of the given name.
    bool load(TelemetryData& data, const QString& fileName, const QByteArray& title, int samples)
    {
        QFile file(files.filePath(fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(nativeLog(title, samples)) < 0)
            return false;
        // The file must be closed before it is loaded by name: QFile buffers what it writes, and
        // the loader could otherwise read a file that is still empty.
        file.close();
        return data.loadLogFile(file.fileName());
    }

    // The log of a file of the given name, as a save dialog takes it.
    TelemetryDataPackage log(const QString& fileName, const QByteArray& title)
    {
        TelemetryData data;
        // data ends with this function, so the caller gets a snapshot by value. A failed load
        // gives a default package instead.
        return load(data, fileName, title, 4) ? data.package().snapshot() : TelemetryDataPackage();
    }

    // A dialog ready for OK, as the user left it.
    QDialog* open(const QString& what)
    {
        // No dialog made here has a parent, so the caller owns what it gets and must delete it.
        // Any name other than "layout" and "log" gives the dialog for several logs.
        if (what == QLatin1String("layout")) {
            QPixmap picture(40, 30);
            picture.fill(Qt::darkGreen);
            auto* dialog = new DialogSaveLayout(picture, "{\"a\":1}", nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("layoutName"))->setText(QStringLiteral("Mine"));
            dialog->findChild<QTextEdit*>(QStringLiteral("textDescription"))
                ->setPlainText(QStringLiteral("two\nlines"));
            dialog->show();
            return dialog;
        }
        if (what == QLatin1String("log")) {
            // The title "Alpha" names a seeded model, so showDialog chooses it without a prompt
            // and OK is enabled.
            auto* dialog = new DialogLoadLog(log(QStringLiteral("one.log"), "Alpha"), nullptr);
            dialog->showDialog();
            // Replaces the name the dialog proposed. dialogGoneWhileStoring later looks for the
            // stored row under "Mine".
            dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Mine"));
            return dialog;
        }
        // Both logs have the title "T", and this dialog does not choose a model by itself: OK
        // stays disabled until one is set in the browser.
        auto* dialog = new DialogLoadLogs(
            { log(QStringLiteral("first.log"), "T"), log(QStringLiteral("second.log"), "T") }, nullptr);
        dialog->show();
        dialog->findChild<WidgetModel*>(QStringLiteral("widgetModels"))
            ->setCurrentModel(QStringLiteral("beta"));
        return dialog;
    }

    static WidgetModel* browser(QDialog& dialog)
    {
        return dialog.findChild<WidgetModel*>(QStringLiteral("widgetModels"));
    }
    static QPushButton* ok(QDialog& dialog)
    {
        return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    }
    static QString hint(QDialog& dialog)
    {
        // A dialog without the label gives a text of its own, so that a missing label cannot pass
        // for an empty hint.
        const auto* label = dialog.findChild<QLabel*>(QStringLiteral("hintLabel"));
        return label ? label->text() : QStringLiteral("(no hint)");
    }

    // What the user typed, which a refusal keeps.
    static QString typed(QDialog& dialog)
    {
        // Line edits come first, then text edits, joined with a bar. The result only serves to
        // compare the same dialog before and after a step.
        QStringList texts;
        for (const QLineEdit* line : dialog.findChildren<QLineEdit*>())
            texts.append(line->text());
        for (const QTextEdit* text : dialog.findChildren<QTextEdit*>())
            texts.append(text->toPlainText());
        return texts.join(QLatin1Char('|'));
    }

private slots:
    void init()
    {
        library = std::make_unique<Library>();
        QVERIFY(library->opened);
        QVERIFY(library->seed());
        prompts = std::make_unique<Prompts>();
    }

    void cleanup()
    {
        // severalLogs sets German as the default locale. It is set back here and not at the end of
        // that test, because a failed check returns from the test function at once, while cleanup
        // still runs.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(prompts->unexpected, 0);
        prompts.reset();
        library.reset();
    }

    void savesTheOpenLog()
    {
        // Renames beta so that the log's title "Glider" differs from the model's name in letter
        // case only.
        QVERIFY(library->exec(QStringLiteral("update models set name = 'glider' where id = 2")));
        // The update went straight to the database, so the table model must read its rows again
        // before the dialog looks for a model by name.
        library->table()->select();
        TelemetryData data;
        QVERIFY(load(data, QStringLiteral("track1.log"), "Glider", 5));
        const TelemetryDataPackage& log = data.package();
        DialogLoadLog dialog(log, nullptr);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("name"));
        // The proposed name is the log's title, a colon and the file's name without its suffix:
        // "Glider" and track1.log give "Glider: track1".
        QCOMPARE(name->text(), QStringLiteral("Glider: track1"));
        // The whole name is selected, so the first key the user types replaces it.
        QCOMPARE(name->selectedText(), name->text());
        QCOMPARE(dialog.findChild<QTextEdit*>(QStringLiteral("description"))->toPlainText(),
            QStringLiteral("notes\n\n") + log.date().toString(QStringLiteral("d-M-yyyy hh:mm:ss")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save log file to the library"));
        // The constructor fills in the texts, but the model is matched in showDialog only. Until
        // then OK is disabled.
        QVERIFY(!ok(dialog)->isEnabled());

        dialog.showDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(ok(dialog)->isEnabled()); // the title names a model, in other letter case
        QCOMPARE(hint(dialog), QString());
        QCOMPARE(prompts->asked.size(), 0);

        // Without a current folder the log is stored with a null folderId, which the query below
        // turns into "top".
        browser(dialog)
            ->findChild<QAbstractItemView*>(QStringLiteral("folderView"))
            ->setCurrentIndex(QModelIndex()); // the model's top level
        QSignalSpy stored(&dialog, &DialogLoadLog::modelActivated);
        name->setText(QStringLiteral("Evening flight"));
        ok(dialog)->click();
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(stored.count(), 1);
        QCOMPARE(stored.at(0).at(0).toInt(), 2);
        const int id = stored.at(0).at(1).toInt();
        // Joins four columns into one text, such as 2/top/Evening flight/ and the length. The
        // duration is cut to whole milliseconds, as qint64 drops the fraction.
        QCOMPARE(
            library
                ->value(QStringLiteral("select modelId||'/'||ifnull(folderId,'top')||'/'||filename||'/'||"
                                       "lengthms from logs where id = ?"),
                    { id })
                .toString(),
            QStringLiteral("2/top/Evening flight/%1").arg(qint64(log.duration())));
        QCOMPARE(library->value(QStringLiteral("select comment from logs where id = ?"), { id }).toString(),
            dialog.findChild<QTextEdit*>(QStringLiteral("description"))->toPlainText());
        // The library holds the samples as the log's CSV text, so a stored log can be compared
        // byte for byte with its package.
        QCOMPARE(library->database()->getLogData(id), log.toCSVLog());
        QDateTime storedDate;
        library->database()->getLogData(id, &storedDate);
        QCOMPARE(storedDate, log.date());
        // Looks the new id up in the tree and back again: the tree has to show the log without a
        // reload by the test.
        QCOMPARE(library->tree()->fileId(library->tree()->findIndexById(id)), id);
    }

    void commentOfADownload_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("lead"); // before the date
        QTest::newRow("with notes") << "notes"
                                    << "notes\n\n";
        // Fault: a download, which has no notes, began its comment with two blank lines.
        QTest::newRow("without notes") << QString() << QString();
    }

    void commentOfADownload()
    {
        QFETCH(QString, description);
        QFETCH(QString, lead);
        TelemetryData data;
        QVERIFY(load(data, QStringLiteral("download.log"), "Glider", 5));
        TelemetryDataPackage log = data.package();
        // Replaces the "notes" that the loaded file brought. An empty description must leave the
        // date alone in the comment, without the blank line that otherwise parts the two.
        log.setDescription(description);
        DialogLoadLog dialog(log, nullptr);
        QCOMPARE(dialog.findChild<QTextEdit*>(QStringLiteral("description"))->toPlainText(),
            lead + log.date().toString(QStringLiteral("d-M-yyyy hh:mm:ss")));
    }

    void titleWithoutModel_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("model created") << true;
        QTest::newRow("prompt cancelled") << false;
    }

    void titleWithoutModel()
    {
        QFETCH(bool, create);
        TelemetryData data;
        QVERIFY(load(data, QStringLiteral("a.log"), "Heli", 2));
        DialogLoadLog dialog(data.package(), nullptr);
        // Queued before showDialog, because the question for a new model comes while the dialog
        // opens.
        prompts->queue(create, QStringLiteral("Heli"));
        dialog.showDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).title, QStringLiteral("New model"));
        // The log's title is proposed as the name of the new model.
        QCOMPARE(prompts->asked.at(0).proposal, QStringLiteral("Heli"));
        // One model on top of the two seeded ones makes 3; a cancelled prompt leaves 2.
        QTRY_COMPARE(library->count(QStringLiteral("models")), create ? 3 : 2);
        // The created model is also chosen, so the user need not look for it before OK.
        QTRY_COMPARE(ok(dialog)->isEnabled(), create);
        QCOMPARE(hint(dialog), create ? QString() : QStringLiteral("Hint: Select a model first."));
    }

    void untitledLogWaitsForAModel()
    {
        TelemetryData data;
        QVERIFY(load(data, QStringLiteral("b.log"), "", 2));
        DialogLoadLog dialog(data.package(), nullptr);
        // Without a title there is nothing to put before the file's name.
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("name"))->text(), QStringLiteral("b"));
        dialog.showDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // An untitled log names no model to look for or to create. The dialog therefore opens
        // without a prompt, and none is queued.
        QVERIFY(!ok(dialog)->isEnabled());
        QCOMPARE(hint(dialog), QStringLiteral("Hint: Select a model first."));
        QVERIFY(browser(dialog)->setCurrentModel(QStringLiteral("Alpha")));
        QVERIFY(ok(dialog)->isEnabled());
        QCOMPARE(hint(dialog), QString());
        // Taking the current row away withdraws the choice, and both OK and the hint must follow
        // it back.
        browser(dialog)
            ->findChild<QAbstractItemView*>(QStringLiteral("modelList"))
            ->setCurrentIndex(QModelIndex());
        QVERIFY(!ok(dialog)->isEnabled());
        QCOMPARE(hint(dialog), QStringLiteral("Hint: Select a model first."));
    }

    void choosingAModel_data()
    {
        QTest::addColumn<int>("openModel");
        QTest::addColumn<QString>("how");
        // Three open models times three ways make nine rows. 0 matches no seeded model. With 1,
        // the user picks the model that is open already, which must count as a choice too.
        for (const int open : { 0, 1, 2 }) {
            for (const char* how : { "click", "double-click", "keyboard" })
                QTest::newRow(qPrintable(QStringLiteral("%1 open, %2").arg(open).arg(how))) << open << how;
        }
    }

    // Choosing a model in the browser left OK disabled until a click in the
    // folder list.
    void choosingAModel()
    {
        QFETCH(int, openModel);
        QFETCH(QString, how);
        library->table()->setCurrentModelId(openModel);
        TelemetryData data;
        QVERIFY(load(data, QStringLiteral("d.log"), "", 2));
        DialogLoadLog dialog(data.package(), nullptr);
        // Set up before the dialog opens, so signals from opening it may be recorded as well. That
        // is why the last signal is checked below, and not their number.
        QSignalSpy selected(browser(dialog), &WidgetModel::modelSelected);
        dialog.showDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A model open in the program is not taken as the choice for the log: OK waits for the
        // user in each of the nine rows.
        QVERIFY(!ok(dialog)->isEnabled());
        auto* models = browser(dialog)->findChild<QAbstractItemView*>(QStringLiteral("modelList"));
        // This index comes from the library's table, not from the list. The click hits Alpha only
        // if the list has it in the same row, the first.
        const QModelIndex alpha
            = library->table()->index(0, library->table()->fieldIndex(QStringLiteral("name")));
        QCOMPARE(alpha.data().toString(), QStringLiteral("Alpha"));
        const QPoint at = models->visualRect(alpha).center();
        if (how == QLatin1String("click")) {
            // The viewport of an item view receives the mouse events, and visualRect gives its
            // position in viewport coordinates.
            QTest::mouseClick(models->viewport(), Qt::LeftButton, {}, at);
        } else if (how == QLatin1String("double-click")) {
            QTest::mouseDClick(models->viewport(), Qt::LeftButton, {}, at);
        } else {
            models->setFocus();
            // Home goes to the first row, Alpha. If that row is current already, Home changes
            // nothing, and the Space that follows has to select it.
            QTest::keyClick(models, Qt::Key_Home);
            QTest::keyClick(models, Qt::Key_Space);
        }
        QVERIFY(ok(dialog)->isEnabled());
        QCOMPARE(hint(dialog), QString());
        QVERIFY(!selected.isEmpty());
        QCOMPARE(selected.last().at(0).toInt(), 1);
    }

    // OK used to store whatever log was open at that moment.
    void storesTheLogItWasOpenedFor()
    {
        TelemetryData data;
        QVERIFY(load(data, QStringLiteral("first.log"), "Alpha", 3));
        // Text and duration are taken before the second load, after which data.package() describes
        // the other log.
        const QByteArray first = data.package().toCSVLog();
        const double firstDuration = data.package().duration();
        DialogLoadLog dialog(data.package(), nullptr);
        dialog.showDialog();
        QVERIFY(load(data, QStringLiteral("second.log"), "beta", 9));
        // Makes sure that the two logs differ. If they were equal, the comparison with the stored
        // text would pass whichever of them was stored.
        QVERIFY(data.package().toCSVLog() != first);
        QSignalSpy stored(&dialog, &DialogLoadLog::modelActivated);
        ok(dialog)->click();
        QTRY_COMPARE(stored.count(), 1);
        const int id = stored.at(0).at(1).toInt();
        QCOMPARE(library->database()->getLogData(id), first);
        QCOMPARE(
            library->value(QStringLiteral("select lengthms from logs where id = ?"), { id }).toLongLong(),
            qint64(firstDuration));
    }

    // The dialog keeps a snapshot that shares the samples with the open log.
    // Samples stored in the open log meanwhile, as a recording does, neither
    // reach the stored log nor move the open log's parameters, to which the
    // windows hold pointers: a plain copy made them point into the dialog's
    // copy, and to freed memory once the dialog was gone.
    void openLogChangesBesideTheSnapshot()
    {
        TelemetryData data;
        QVERIFY(load(data, QStringLiteral("live.log"), "Alpha", 4));
        const QByteArray before = data.package().toCSVLog();
        // The address of this variable matters as much as its content: it stands for the pointers
        // that windows hold while the dialog is open.
        const TelemetryVar* shown = data.package().findVar(TelemetrySimplePair(7, 1));
        QVERIFY(shown);
        const qint64 lastBefore = shown->lastTimestamp();
        // Made with new, so that it can be deleted halfway through the test, while the open log
        // lives on.
        auto* dialog = new DialogLoadLog(data.package(), nullptr);
        dialog->showDialog();

        // Access for writing is the point where shared data could be copied. The variable must
        // still be at the address found before the dialog took its snapshot.
        TelemetryVar* volts = data.package().sensorById(7)->varByParam(1);
        QCOMPARE(volts, shown);
        // Adds a fifth sample, 100 after the last one, while the dialog holds the four it was
        // opened with.
        volts->addValue(TelemetryValue(1, 0, 99, lastBefore + 100), true);
        QCOMPARE(data.package().findVar(TelemetrySimplePair(7, 1)), shown);
        QCOMPARE(shown->lastTimestamp(), lastBefore + 100);

        QSignalSpy stored(dialog, &DialogLoadLog::modelActivated);
        ok(*dialog)->click();
        QTRY_COMPARE(stored.count(), 1);
        QCOMPARE(library->database()->getLogData(stored.at(0).at(1).toInt()), before);
        delete dialog;
        // Read through the old pointer after the dialog is gone: four loaded samples and the added
        // one make five.
        QCOMPARE(shown->values().size(), 5);
        QCOMPARE(shown->values().constLast().raw(), 99);
    }

    // A failed store left an empty logs row behind, and each retry another.
    void failedStoreLeavesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        // The store inserts a row and then updates it. The first trigger lets the insert pass and
        // stops the update, so the row already written must be taken back; the second stops the
        // insert itself.
        QTest::newRow("text refused") << "create trigger refuse before update on logs begin select "
                                         "raise(abort, 'no'); end";
        QTest::newRow("row refused") << "create trigger refuse before insert on logs begin select "
                                        "raise(abort, 'no'); end";
    }

    void failedStoreLeavesNothing()
    {
        QFETCH(QString, trigger);
        TelemetryData data;
        QVERIFY(load(data, QStringLiteral("c.log"), "Alpha", 3));
        DialogLoadLog dialog(data.package(), nullptr);
        dialog.showDialog();
        // Set only once the dialog is open with Alpha chosen, so that nothing but the store meets
        // the trigger.
        QVERIFY(library->exec(trigger));
        QSignalSpy stored(&dialog, &DialogLoadLog::modelActivated);
        const QStringList shownBefore = library->names();
        prompts->queue(true);
        ok(dialog)->click();
        QTRY_COMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.at(0).kind, UserPrompt::Warning);
        // The user reads why.
        QCOMPARE(prompts->asked.at(0).text,
            QStringLiteral("<b>Unable to save the log</b><br>The library did not accept it.<br><br>The change does "
                           "not fit what the library holds."));
        QCOMPARE(stored.count(), 0);
        QVERIFY(dialog.isVisible());
        // The eight seeded logs and no more. The retry below, from the same dialog, brings them to
        // 9.
        QCOMPARE(library->count(QStringLiteral("logs")), 8);
        QCOMPARE(library->names(), shownBefore);

        QVERIFY(library->exec(QStringLiteral("drop trigger refuse")));
        ok(dialog)->click();
        QTRY_COMPARE(stored.count(), 1);
        QCOMPARE(library->count(QStringLiteral("logs")), 9);
        // The seeded logs have no data, so the one row with data is the log just stored. This also
        // shows that the refused attempt left no second one.
        QCOMPARE(
            library->value(QStringLiteral("select count(*) from logs where data is not null")), QVariant(1));
    }

    void severalLogs()
    {
        // Fault: the comments were dated in the system's language, not in the
        // one the program was started in.
        QLocale::setDefault(QLocale(QLocale::German));
        QVector<TelemetryDataPackage> packages;
        TelemetryData data;
        for (const char* name : { "first", "second", "third" }) {
            QVERIFY(load(data, QString::fromLatin1(name) + QStringLiteral(".log"), "T", 2));
            // append takes a copy of the package, as the next round loads another file into data.
            packages.append(data.package());
        }
        DialogLoadLogs dialog(packages, nullptr);
        dialog.show();
        // Fault: the title spoke of one log file, and nothing said why OK was off.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save log files to the library"));
        QVERIFY(!ok(dialog)->isEnabled());
        QCOMPARE(hint(dialog), QStringLiteral("Hint: Select a model first."));
        QVERIFY(browser(dialog)->setCurrentModel(QStringLiteral("beta")));
        QVERIFY(ok(dialog)->isEnabled());
        QCOMPARE(hint(dialog), QString());
        // Refuses the middle log only. The first is stored before the error, and the third is not
        // tried after it.
        QVERIFY(
            library->exec(QStringLiteral("create trigger refuse before insert on logs when new.filename = "
                                         "'second' begin select raise(abort, 'no'); end")));
        QSignalSpy stored(&dialog, &DialogLoadLogs::modelActivated);
        prompts->queue(true);
        ok(dialog)->click();
        QTRY_COMPARE(prompts->asked.size(), 1);
        QCOMPARE(stored.count(), 0);
        QVERIFY(dialog.isVisible());
        const QString names = QStringLiteral("select filename from logs where modelId = 2 order by id");
        QCOMPARE(library->column(names), QVariantList({ "b log", "first" }));

        // A retry stores the rest, and the first only once.
        QVERIFY(library->exec(QStringLiteral("drop trigger refuse")));
        ok(dialog)->click();
        QTRY_COMPARE(stored.count(), 1);
        // The second value is 0 here, where the dialog for one log passes the id of the stored
        // log.
        QCOMPARE(stored.at(0), QVariantList({ 2, 0 }));
        QCOMPARE(library->column(names), QVariantList({ "b log", "first", "second", "third" }));
        const QVariant comment
            = library->value(QStringLiteral("select comment from logs where filename = 'third'"));
        // The comment is the log's date in the long format of the default locale, which this test
        // set to German.
        QCOMPARE(comment.toString(),
            QLocale(QLocale::German).toString(packages.at(2).date(), QLocale::LongFormat));
        QCOMPARE(
            library->database()->getLogData(library
                                                ->value(QStringLiteral("select id from logs where filename = "
                                                                       "'third'"))
                                                .toInt()),
            packages.at(2).toCSVLog());
    }

    // Fault: the dialog for several logs opened 247 px wide, and the title
    // bar cut its title.
    void severalLogsShowTheirTitleWhole()
    {
        // The title and the width do not depend on the logs, so an empty list will do.
        DialogLoadLogs dialog({}, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Asks for the font of the title bar of an MDI subwindow, which can differ from the
        // dialog's own. A title 200 pixels wide in that font calls for a dialog of at least 320.
        const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
        // An icon and three buttons of a title bar take well over 100 pixels.
        const int wanted = metrics.horizontalAdvance(dialog.windowTitle()) + 120;
        QVERIFY2(dialog.width() >= wanted,
            qPrintable(QStringLiteral("%1 px for %2").arg(dialog.width()).arg(wanted)));
        // Nor can the user make it narrower, nor narrower than its form.
        QVERIFY(dialog.minimumWidth() >= wanted);
        QVERIFY(dialog.minimumWidth() >= browser(dialog)->parentWidget()->minimumSizeHint().width());
    }

    void noLogs()
    {
        DialogLoadLogs dialog({}, nullptr);
        QVERIFY(browser(dialog)->setCurrentModel(QStringLiteral("Alpha")));
        QSignalSpy stored(&dialog, &DialogLoadLogs::modelActivated);
        // With no logs to store the signal comes before accept returns, so it is checked without
        // polling. The dialog need not be shown for this.
        dialog.accept();
        QCOMPARE(stored.count(), 1);
        QCOMPARE(stored.at(0), QVariantList({ 1, 0 }));
        QCOMPARE(library->count(QStringLiteral("logs")), 8);
    }

    // The library's dialogs that store what the user made, while another
    // program is in the middle of a write on the library. Fault: each held
    // the window for SQLite's busy timeout, 5 s, and then either said nothing
    // of why, or showed the reason of another statement.
    void saveWhileAnotherProgramWrites_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows"); // what OK stores
        QTest::addColumn<QString>("refusal");
        const QString locked
            = QStringLiteral("Another program is writing the library: this program waited 5 s for it to "
                             "finish, in vain. Close the other program and try again.");
        // Each refusal wraps the same reason in the words of its dialog. The rows also give what a
        // later, successful OK adds: one layout, one log or two logs.
        QTest::newRow("layout")
            << "layout"
            << "layouts" << 1
            << QStringLiteral("<b>Unable to save layout:</b><ul><li>%1</li></ul>").arg(locked);
        QTest::newRow("log") << "log"
                             << "logs" << 1
                             << QStringLiteral(
                                    "<b>Unable to save the log</b><br>The library did not accept "
                                    "it.<br><br>%1")
                                    .arg(locked);
        // "first" is the name taken from first.log. The lock stops the very first log, so neither
        // of the two is stored.
        QTest::newRow("several logs") << "logs"
                                      << "logs" << 2
                                      << QStringLiteral("<b>Unable to save the log first</b><br>The library "
                                                        "did not accept it. The logs before it are "
                                                        "saved.<br><br>%1")
                                             .arg(locked);
    }

    void saveWhileAnotherProgramWrites()
    {
        QFETCH(QString, what);
        QFETCH(QString, table);
        QFETCH(int, rows);
        QFETCH(QString, refusal);
        const std::unique_ptr<QDialog> dialog(open(what));
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(ok(*dialog)->isEnabled());
        const int before = library->count(table);
        const QStringList shown = library->names();
        const QString kept = typed(*dialog);
        // The test's own connection to the file stands for the other program.
        QVERIFY(library->exec(QStringLiteral("BEGIN IMMEDIATE")));
        prompts->queue(true);
        // Started just before the click, so that it measures the pauses of the window during the
        // store and its wait, not the setup.
        ProgramWatch window;
        ok(*dialog)->click();
        // The store gives up after 5 s, which is also the default limit of QTRY_COMPARE. The
        // longer limit lets the prompt arrive first.
        QTRY_COMPARE_WITH_TIMEOUT(prompts->asked.size(), 1, 30000);
        QVERIFY2(window.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(window.describe()));
        QCOMPARE(prompts->asked.at(0).text, refusal);
        // Nothing half-stored, and the dialog stays as the user left it.
        QVERIFY(dialog->isVisible());
        // Rejected is 0, the value a QDialog starts with. Together with the visible window it
        // means that the dialog has not finished.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(typed(*dialog), kept);
        QVERIFY(ok(*dialog)->isEnabled());
        QCOMPARE(library->count(table), before);
        QCOMPARE(library->names(), shown);

        // Once the other program is done, OK stores it.
        QVERIFY(library->exec(QStringLiteral("ROLLBACK")));
        ok(*dialog)->click();
        QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), 30000);
        QCOMPARE(library->count(table), before + rows);
        // Still the one prompt from the refusal: the second attempt succeeds without a word.
        QCOMPARE(prompts->asked.size(), 1);
    }

    // A dialog closed while its log waits for another program: the log is
    // stored once the other program is done, and the tree shows it.
    void dialogGoneWhileStoring()
    {
        std::unique_ptr<QDialog> dialog(open(QStringLiteral("log")));
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(library->exec(QStringLiteral("BEGIN IMMEDIATE")));
        ok(*dialog)->click();
        // Deletes the dialog while its store waits for the lock, so the answer comes back to a
        // library whose dialog is gone.
        dialog.reset();
        QVERIFY(library->exec(QStringLiteral("ROLLBACK")));
        // Polls because the store continues only after the rollback. Until the row exists the
        // query has no id to give, and the check is repeated.
        QTRY_VERIFY(
            library->tree()
                ->findIndexById(
                    library->value(QStringLiteral("select id from logs where filename = 'Mine'")).toInt())
                .isValid());
        QCOMPARE(prompts->asked.size(), 0);
    }

    // While the library stores, the dialog waits for its answer: a second OK
    // stores nothing twice, and Cancel does not take the dialog away.
    void whileStoringTheDialogWaits_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::newRow("layout") << "layout"
                                << "layouts" << 1;
        QTest::newRow("log") << "log"
                             << "logs" << 1;
        QTest::newRow("several logs") << "logs"
                                      << "logs" << 2;
    }

    void whileStoringTheDialogWaits()
    {
        QFETCH(QString, what);
        QFETCH(QString, table);
        QFETCH(int, rows);
        const std::unique_ptr<QDialog> dialog(open(what));
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const int before = library->count(table);
        // Calls accept itself instead of clicking OK. The button is disabled by the first call and
        // would swallow a second click, so only a direct call reaches the dialog's own guard.
        dialog->accept();
        QVERIFY(!ok(*dialog)->isEnabled());
        dialog->accept();
        dialog->reject();
        // Nothing since the first accept has run the event loop, so the dialog is still waiting
        // for the library's answer when both accept and reject are turned down.
        QVERIFY(dialog->isVisible());
        QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
        // The count rises by rows once, not twice: two logs give before + 2, not before + 4.
        QCOMPARE(library->count(table), before + rows);
        QCOMPARE(prompts->asked.size(), 0);
    }
};

// The test class has Q_OBJECT and is declared in a source file, so the output of moc is included
// below it; without that the build would fail to link.
QTEST_MAIN(TestSaveLogDialogs)
#include "tst_savelogdialogs.moc"
