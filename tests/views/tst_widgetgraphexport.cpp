/*
 * Drives the image export dialog of one chart through its named child widgets and checks the
 * picture written, the prompts raised, the settings kept and the URL handed to the desktop. The
 * chart, with a single red curve, is built once and shared by the tests, as are the temporary
 * folder and the global AppConfig, so init() resets the proposed path and size before each test
 * and data row. Prompts stands in for the user's answers while it is in scope, and Viewer catches
 * the file URLs. Dialogs delete themselves once closed, so the tests hold them in a QPointer and
 * flush the pending deletions before looking at it.
 */
#include "core/AppConfig.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"
#include "tests/views/ChartTestTools.h"
#include "views/WidgetGraph.h"
#include "views/WidgetGraphExport.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Records what the desktop would have opened.
class Viewer : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by name, so it has to stay a slot taking a QUrl, and its name
    // must match the string given in initTestCase().
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

// Answers the prompts of the dialog and remembers them.
class Prompts
{
public:
    Prompts()
    {
        // The handler holds this object's address, so the destructor must take it out again;
        // otherwise a later prompt would write into a dead object.
        UserPrompt::setHandler([this](const UserPrompt::Request& request) {
            asked << request;
            UserPrompt::Reply reply;
            // A file dialog counts as cancelled while chosenFile is empty. Other prompts take
            // their answer from answerYes, which is no unless a test sets it.
            reply.accepted = request.kind == UserPrompt::SaveFile ? !chosenFile.isEmpty() : answerYes;
            reply.text = chosenFile;
            return reply;
        });
    }
    ~Prompts() { UserPrompt::setHandler({}); }

    // Kept in the order asked, so first() and last() tell which prompt came when.
    QList<UserPrompt::Request> asked;
    bool answerYes = false;
    QString chosenFile;
};

bool writeOld(const QString& path)
{
    QFile file(path);
    // The QFile destructor flushes and closes, so the three bytes are on disk when the caller goes
    // on.
    return file.open(QIODevice::WriteOnly) && file.write("old") == 3;
}

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void deleteClosedDialogs()
{
    // A deleteLater() is only carried out by an event loop, and none runs between the steps of a
    // test. Naming the event type delivers these deletions at once, for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestWidgetGraphExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void writesThePicture();
    void proposesTheLastExport();
    void sizeLimits_data();
    void sizeLimits();
    void existingFileIsConfirmed_data();
    void existingFileIsConfirmed();
    void pickedFileIsNotAskedAgain();
    void failedSaveStaysOpen();

private:
    // Replaces the spy as well, so finished counts only for the dialog opened last.
    WidgetGraphExport* open()
    {
        auto* dialog = new WidgetGraphExport(chart.get());
        // The spy keeps its recorded signals after the dialog is gone, so they can be read once it
        // has deleted itself.
        finished = std::make_unique<QSignalSpy>(dialog, &QDialog::finished);
        return dialog;
    }
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    // Destruction runs from the bottom up: the chart goes before the hub it was built on, and the
    // hub before the data it points to.
    TelemetryData data;
    std::unique_ptr<WidgetManager> hub;
    std::unique_ptr<WidgetGraph> chart;
    Viewer viewer;
    std::unique_ptr<QSignalSpy> finished;
};

void TestWidgetGraphExport::initTestCase()
{
    QVERIFY(folder.isValid());
    // Without this an export would start the real image viewer. The registration refers to the
    // viewer member and is undone in cleanupTestCase().
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
    hub = std::make_unique<WidgetManager>(&data);
    chart = std::make_unique<WidgetGraph>(hub.get());
    hub->registerWidget(chart.get());

    loadLevelLog(data);
    chart->sensorsUpdated(&data.package().sensors());
    chart->addData(data.package().findVar(TelemetrySimplePair(LevelSensor, 1)));
    // Guards the properties[0] accesses below, which need the curve to exist.
    QCOMPARE(chart->renderer().curves.size(), 1);
    // Red and 4 wide so that writesThePicture() can find the curve by colour. The black theme
    // makes the white background of the picture a real check.
    chart->renderer().properties[0].color = Qt::red;
    chart->renderer().properties[0].lineWidth = 4;
    chart->renderer().theme.setTheme(GraphTheme::Black);
}

void TestWidgetGraphExport::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestWidgetGraphExport::init()
{
    viewer.opened.clear();
    AppConfig::instance().setBitmapExport(path("chart.png"), 640, 480);
}

void TestWidgetGraphExport::writesThePicture()
{
    Prompts prompts;
    QPointer<WidgetGraphExport> dialog = open();
    dialog->findChild<QSpinBox*>("widthSpin")->setValue(800);
    dialog->findChild<QSpinBox*>("heightSpin")->setValue(300);
    dialog->findChild<QLineEdit*>("pathEdit")->setText(path("wide.png"));
    // The export runs inside accept(), so the result can be checked on the next line without
    // waiting.
    dialog->accept();
    QCOMPARE(finished->count(), 1);
    QCOMPARE(finished->first().at(0).toInt(), int(QDialog::Accepted));
    deleteClosedDialogs();
    QVERIFY(dialog.isNull());
    QVERIFY(prompts.asked.isEmpty());

    QImage image;
    QVERIFY(image.load(path("wide.png"), "PNG"));
    QCOMPARE(image.size(), QSize(800, 300));
    // White whatever the theme, and the curve on it.
    QCOMPARE(QColor(image.pixel(798, 2)), QColor(Qt::white));
    int red = 0;
    // Counts the strongly red pixels in column 500. The curve is 4 wide, but pixels blended at its
    // edges can miss the thresholds, so 3 are enough.
    for (int y = 0; y < image.height(); ++y)
        red += qRed(image.pixel(500, y)) > 200 && qGreen(image.pixel(500, y)) < 80 ? 1 : 0;
    QVERIFY(red >= 3);
    QCOMPARE(viewer.opened, QList<QUrl>({ QUrl::fromLocalFile(path("wide.png")) }));
    const AppConfig& config = AppConfig::instance();
    QCOMPARE(config.bmpExportPath, path("wide.png"));
    QCOMPARE(config.bmpExportWidth, 800);
    QCOMPARE(config.bmpExportHeight, 300);
}

void TestWidgetGraphExport::proposesTheLastExport()
{
    // Differs from the values of init() in path, width and height, so leftovers of the reset would
    // show.
    AppConfig::instance().setBitmapExport(path("last.png"), 1024, 768);
    QPointer<WidgetGraphExport> dialog = open();
    QCOMPARE(dialog->findChild<QLineEdit*>("pathEdit")->text(), path("last.png"));
    QCOMPARE(dialog->findChild<QSpinBox*>("widthSpin")->value(), 1024);
    QCOMPARE(dialog->findChild<QSpinBox*>("heightSpin")->value(), 768);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Export image"));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    dialog->reject();
    deleteClosedDialogs();
    QVERIFY(dialog.isNull());
    QVERIFY(!QFile::exists(path("last.png")));
}

void TestWidgetGraphExport::sizeLimits_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("shownWidth");
    QTest::addColumn<int>("shownHeight");
    // The limits are 200 to 2000 for the width and 150 to 2000 for the height, each applied on its
    // own: 10 x 100 becomes 200 x 150, and 5000 x 3000 becomes 2000 x 2000.
    QTest::newRow("too small") << 10 << 100 << 200 << 150;
    QTest::newRow("too large") << 5000 << 3000 << 2000 << 2000;
    QTest::newRow("inside") << 200 << 150 << 200 << 150;
}

void TestWidgetGraphExport::sizeLimits()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, shownWidth);
    QFETCH(int, shownHeight);
    AppConfig::instance().setBitmapExport(path("limits.png"), width, height);
    std::unique_ptr<WidgetGraphExport> dialog(open());
    // The unique_ptr owns this dialog; deleting itself on close as well would free it twice.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(dialog->findChild<QSpinBox*>("widthSpin")->value(), shownWidth);
    QCOMPARE(dialog->findChild<QSpinBox*>("heightSpin")->value(), shownHeight);
    // The same numbers now go in as if typed, so the limits are checked for input as well as for
    // stored settings.
    dialog->findChild<QSpinBox*>("widthSpin")->setValue(width);
    dialog->findChild<QSpinBox*>("heightSpin")->setValue(height);
    Prompts prompts;
    prompts.answerYes = true; // the file of the row before
    dialog->accept();
    QImage image;
    QVERIFY(image.load(path("limits.png"), "PNG"));
    QCOMPARE(image.size(), QSize(shownWidth, shownHeight));
}

void TestWidgetGraphExport::existingFileIsConfirmed_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps the file and the dialog") << false;
    QTest::newRow("yes overwrites") << true;
}

void TestWidgetGraphExport::existingFileIsConfirmed()
{
    QFETCH(bool, yes);
    // The flag becomes part of the name, existing-0.png or existing-1.png, so the rows do not
    // share a file.
    const QString target = path(QStringLiteral("existing-%1.png").arg(yes));
    QVERIFY(writeOld(target));
    Prompts prompts;
    prompts.answerYes = yes;
    QPointer<WidgetGraphExport> dialog = open();
    dialog->findChild<QLineEdit*>("pathEdit")->setText(target);
    dialog->accept();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Question);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("File exists"));
    QCOMPARE(prompts.asked.first().text, QStringLiteral("File exists. Overwrite?"));
    QCOMPARE(finished->count(), yes ? 1 : 0);
    // The old bytes must survive exactly when the answer was no.
    QCOMPARE(contents(target) == "old", !yes);
    deleteClosedDialogs();
    QCOMPARE(dialog.isNull(), yes);
    // After a no the dialog is still open and has to be freed here; after a yes the pointer is
    // null and this does nothing.
    delete dialog;
}

void TestWidgetGraphExport::pickedFileIsNotAskedAgain()
{
    // The file exists beforehand, so a second question would be asked if the choice in the file
    // dialog did not count as consent to overwrite.
    const QString target = path("picked.png");
    QVERIFY(writeOld(target));
    Prompts prompts;
    // A name typed without an extension gets ".png".
    prompts.chosenFile = path("picked");
    QPointer<WidgetGraphExport> dialog = open();
    dialog->findChild<QPushButton*>("fileButton")->click();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.first().kind, UserPrompt::SaveFile);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Export PNG image"));
    QCOMPARE(prompts.asked.first().text, QStringLiteral("PNG images (*.png)"));
    // The file dialog starts from the path in the edit field, which is still the one set by
    // init().
    QCOMPARE(prompts.asked.first().proposal, path("chart.png"));
    QCOMPARE(dialog->findChild<QLineEdit*>("pathEdit")->text(), target);
    dialog->accept();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(finished->count(), 1);
    // A PNG file begins with these four bytes, so the old text has been replaced.
    QVERIFY(contents(target).startsWith("\x89PNG"));

    // A cancelled file dialog changes nothing.
    prompts.chosenFile.clear();
    // The first export stored its path in AppConfig, so this dialog proposes picked.png, but the
    // consent given earlier does not carry over to it.
    QPointer<WidgetGraphExport> second = open();
    second->findChild<QPushButton*>("fileButton")->click();
    QCOMPARE(second->findChild<QLineEdit*>("pathEdit")->text(), target);
    second->accept(); // the typed path of an existing file is asked for
    QCOMPARE(prompts.asked.last().kind, UserPrompt::Question);
    // The question was answered no, so the dialog did not close and must be freed by hand.
    delete second;
}

void TestWidgetGraphExport::failedSaveStaysOpen()
{
    // Regression: a failed save closed the dialog as accepted without a word.
    const QString target = path("missing-folder/chart.png");
    // The folder does not exist, so the file cannot be created. Nothing is there to overwrite
    // either, which leaves the error as the only prompt.
    Prompts prompts;
    QPointer<WidgetGraphExport> dialog = open();
    dialog->findChild<QLineEdit*>("pathEdit")->setText(target);
    dialog->findChild<QSpinBox*>("widthSpin")->setValue(333);
    dialog->accept();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Critical);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Error"));
    QVERIFY(prompts.asked.first().text.startsWith(QStringLiteral("<b>Unable to save image:</b>")));
    QVERIFY(prompts.asked.first().text.contains(target));
    QCOMPARE(finished->count(), 0);
    // Would carry out a deletion if one were pending, so the pointer check after it proves that
    // the dialog really stayed.
    deleteClosedDialogs();
    QVERIFY(!dialog.isNull());
    QVERIFY(viewer.opened.isEmpty());
    QVERIFY(!QFile::exists(target));
    // Path and size are remembered all the same.
    QCOMPARE(AppConfig::instance().bmpExportPath, target);
    QCOMPARE(AppConfig::instance().bmpExportWidth, 333);

    // Another file saves from the same dialog.
    dialog->findChild<QLineEdit*>("pathEdit")->setText(path("retry.png"));
    dialog->accept();
    // The spy has watched both attempts, so a count of 1 means that only the second one closed the
    // dialog.
    QCOMPARE(finished->count(), 1);
    QVERIFY(QFile::exists(path("retry.png")));
    deleteClosedDialogs();
}

QTEST_MAIN(TestWidgetGraphExport)
#include "tst_widgetgraphexport.moc"
