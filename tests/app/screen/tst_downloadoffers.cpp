#include "tests/app/MainWindowTestTools.h"

#include "app/AppServices.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/DeviceRecordsDialog.h"
#include "framework/SelectableTableView.h"
#include "library/DialogLoadLog.h"
#include "library/DialogLoadLogs.h"
#include "library/WidgetModel.h"
#include "simulator/BusSimulator.h"
#include "simulator/PoslogSimulator.h"
#include "simulator/QuomaxSimulator.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/storage/LibraryFixture.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace {

// Generous: the window manager of a busy machine takes its time.
constexpr int patience = 20000;

SerialPortWrapper* worker()
{
    return AppConfig::instance().serial;
}

// The recordings FLIGHT1 and FLIGHT2 of a power box.
QuomaxFlashImage twoRecordings()
{
    constexpr quint32 PowerId = 0x00071234;
    const auto sample = [](qint32 volts, quint32 time) {
        return QuomaxFlashImage::record(0xB0,
            BusSimulator::recordBody(
                PowerId, BusSimulator::DataKind, BusSimulator::dataPayload({ { 1, 1, 2, volts } })),
            time);
    };
    QuomaxFlashImage image;
    image.addSensorBlock(PowerId, { { 0, "Power box", "" }, { 1, "Voltage", "V" } });
    QByteArray first;
    QByteArray second;
    for (int i = 0; i < 20; ++i) {
        first += sample(840 - i, quint32(1000 * i));
        second += sample(820 - i, quint32(500 * i));
    }
    image.addFile(4, QuomaxFile { "FLIGHT1", first, QuomaxFlashImage::dosDateTime(2026, 5, 17, 14, 3, 22) });
    image.addFile(4, QuomaxFile { "FLIGHT2", second, QuomaxFlashImage::dosDateTime(2026, 5, 18, 9, 30, 0) });
    image.build();
    return image;
}

// Sees every "Save log file to database" dialog that shows, and tells when
// one that is not answered yet leaves the screen.
class OfferWatch : public QObject
{
public:
    OfferWatch() { qApp->installEventFilter(this); }
    ~OfferWatch() override { qApp->removeEventFilter(this); }

    QStringList withdrawn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* offer = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Hide && offer && isOffer(offer) && offer->result() != QDialog::Accepted)
            withdrawn << offer->objectName();
        return false;
    }

private:
    static bool isOffer(const QDialog* dialog)
    {
        return qobject_cast<const DialogLoadLog*>(dialog) || qobject_cast<const DialogLoadLogs*>(dialog);
    }
};

} // namespace

// Recordings downloaded from a device, through the device's own window and
// its stand-in on a pseudo-terminal, are offered for saving in "Save log
// file to database" while the window manager does its part: the offer of
// the first is on the screen until it is answered, the next waits for it,
// and both can be saved.
class TestDownloadOffers : public QObject
{
    Q_OBJECT

    AppServices services;
    std::unique_ptr<Library> library;
    std::unique_ptr<PromptRecorder> prompts;
    std::unique_ptr<MainWindow> window;

    QList<QDialog*> offers() const
    {
        QList<QDialog*> found;
        for (QDialog* dialog : window->findChildren<QDialog*>()) {
            if (qobject_cast<DialogLoadLog*>(dialog) || qobject_cast<DialogLoadLogs*>(dialog))
                found << dialog;
        }
        return found;
    }

    // The offers on the screen: shown, and mapped by the windowing system.
    QList<QDialog*> offersOnScreen() const
    {
        QList<QDialog*> shown;
        for (QDialog* offer : offers()) {
            if (offer->isVisible() && offer->windowHandle() && offer->windowHandle()->isExposed())
                shown << offer;
        }
        return shown;
    }

    // Opens the device's dialog from its menu entry, downloads the recording
    // of the row and waits for the dialog to close, as it does once the
    // download succeeded; false when that did not happen.
    bool download(const char* entry, int row)
    {
        bool downloaded = false;
        QTimer::singleShot(0, window.get(), [&] {
            QPointer<DeviceRecordsDialog> dialog = window->findChild<DeviceRecordsDialog*>();
            auto* table = dialog ? dialog->findChild<SelectableTableView*>() : nullptr;
            if (table && BusSimulator::waitFor([&] { return table->model()->rowCount() == 2; }, patience)) {
                table->selectRow(row);
                for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                    if (button->text() == QLatin1String("Load"))
                        button->click();
                }
                downloaded = BusSimulator::waitFor([&] { return !dialog || !dialog->isVisible(); }, patience);
            }
            if (dialog && dialog->isVisible())
                dialog->close();
        });
        action(window.get(), entry)->trigger();
        return downloaded;
    }

    // Saves what the offer holds into the model "Glider".
    static bool save(QDialog* offer)
    {
        if (!offer->findChild<WidgetModel*>(QStringLiteral("widgetModels"))
                 ->setCurrentModel(QStringLiteral("Glider")))
            return false;
        QPushButton* ok
            = offer->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        if (!ok->isEnabled())
            return false;
        ok->click();
        return true;
    }

    // Under a window manager: a click on the main window, which the window
    // manager answers by raising and activating it, leaves the offer above
    // it. False, with what the screen shows there, when it does not.
    bool staysAbove(QDialog* offer, QString* shownInstead)
    {
        if (!qEnvironmentVariableIsSet("VOLTRIM_WM_STATUS"))
            return true;
        const QPoint point = offer->geometry().center();
        if (!BusSimulator::waitFor([&] { return QApplication::topLevelAt(point) == offer; }, patience)) {
            *shownInstead = QStringLiteral("the offer was not on top before the click");
            return false;
        }
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, window->mapFromGlobal(point));
        // Asked again while not granted: a window manager may pass over a
        // request that comes right after the focus moved.
        QElapsedTimer clock;
        clock.start();
        bool active = false;
        while (!active && !clock.hasExpired(patience)) {
            window->raise();
            window->activateWindow();
            active = BusSimulator::waitFor([&] { return window->isActiveWindow(); }, 1000);
        }
        if (!active) {
            *shownInstead = QStringLiteral("the main window never became active");
            return false;
        }
        settle();
        QWidget* top = QApplication::topLevelAt(point);
        *shownInstead = top ? top->windowTitle() : QStringLiteral("nothing");
        return top == offer;
    }

private slots:
    void initTestCase()
    {
        qputenv("VOLTRIM_NEWS_FEED", "");
        // The program finds the terminal and the logger by the silence of the line.
        ProtocolTiming timing = testTiming();
        timing.silenceLimitMs = 1500;
        setWorkerTiming(worker(), timing);
    }

    void init()
    {
        forgetSettings();
        library = std::make_unique<Library>();
        QVERIFY(library->opened);
        QVERIFY(
            library->exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description,layout) "
                                         "values (1,'','Glider',0,0,'','')")));
        library->table()->select();
        library->tree()->reload();
        prompts = std::make_unique<PromptRecorder>();
        window = std::make_unique<MainWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), patience));
    }

    void cleanup()
    {
        AppConfig::instance().setSerialPort(QString());
        QVERIFY(BusSimulator::waitFor([] { return !worker()->isPortOpen(); }, patience));
        window.reset();
        settle();
        prompts.reset();
        library.reset();
    }

    void twoDownloads_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("Quomax") << QStringLiteral("Quomax");
        QTest::newRow("Poslog") << QStringLiteral("Poslog");
    }

    // Fault: the offer of a download opened over the device's modal dialog
    // and was moved back over the main window when that dialog closed, by a
    // change of parent, which hides a window and shows it again at once: the
    // window manager left it off the screen, an X window that stayed
    // unmapped. A second download waited for its answer, which could no
    // longer be given, and neither recording could be saved.
    void twoDownloads()
    {
        QFETCH(QString, device);
        const bool quomax = device == QLatin1String("Quomax");
        std::unique_ptr<PseudoTerminalPeer> standIn;
        if (quomax) {
            standIn = std::make_unique<QuomaxSimulator>(twoRecordings());
        } else {
            auto logger = std::make_unique<PoslogSimulator>();
            logger->setTracks({ SimulatedTrack::make(0, 1, QDate(2026, 6, 1), QTime(10, 15, 0), 20),
                SimulatedTrack::make(20, 2, QDate(2026, 6, 2), QTime(16, 40, 0), 30) });
            standIn = std::move(logger);
        }
        QVERIFY(standIn->open());
        const char* entry = quomax ? "actionQuomax" : "actionPoslog_Import";
        AppConfig::instance().setSerialPort(standIn->portName());
        QVERIFY(BusSimulator::waitFor([&] { return action(window.get(), entry)->isEnabled(); }, patience));
        OfferWatch watch;

        QVERIFY(download(entry, 0));
        QCOMPARE(offers().size(), 1);
        QDialog* first = offers().first();
        QTRY_COMPARE_WITH_TIMEOUT(offersOnScreen(), QList<QDialog*>({ first }), patience);
        // Moved aside by the user, unanswered.
        first->move(first->pos() + QPoint(40, 40));
        QString shown;
        QVERIFY2(staysAbove(first, &shown), qPrintable(shown));

        QVERIFY(download(entry, 1));
        QCOMPARE(offers().size(), 2);
        settle();
        QTRY_COMPARE_WITH_TIMEOUT(offersOnScreen(), QList<QDialog*>({ first }), patience);
        QVERIFY2(watch.withdrawn.isEmpty(), qPrintable(watch.withdrawn.join(QLatin1Char(' '))));
        // Fault: kept over the device's dialog while that was open, the offer
        // stayed the window manager's window of it once it closed, stacked as
        // a window of its own: a click on the main window hid it.
        QVERIFY2(staysAbove(first, &shown), qPrintable(shown));

        QVERIFY(save(first));
        QTRY_COMPARE_WITH_TIMEOUT(offers().size(), 1, patience);
        QDialog* second = offers().first();
        QTRY_COMPARE_WITH_TIMEOUT(offersOnScreen(), QList<QDialog*>({ second }), patience);
        QVERIFY(save(second));
        QTRY_VERIFY_WITH_TIMEOUT(offers().isEmpty(), patience);
        QVERIFY2(watch.withdrawn.isEmpty(), qPrintable(watch.withdrawn.join(QLatin1Char(' '))));

        const QVariantList stored
            = library->column(QStringLiteral("select filename from logs where modelId = 1 order by id"));
        QCOMPARE(stored.size(), 2);
        const QStringList names = quomax ? QStringList { "FLIGHT1", "FLIGHT2" }
                                         : QStringList { "2026-06-01_1015_001", "2026-06-02_1640_002" };
        for (int i = 0; i < 2; ++i)
            QVERIFY2(stored.at(i).toString().endsWith(names.at(i)), qPrintable(stored.at(i).toString()));
    }
};

QTEST_MAIN(TestDownloadOffers)
#include "tst_downloadoffers.moc"
