/*
 * Drives a real MainWindow through log playback and recording, and checks that slider, time edit,
 * buttons, menu and the cursor signal agree. For each test row init builds a new window and looks
 * up its controls by name. openLog then writes and loads a log and empties the cursor spy, so a
 * test sees just the signals its own steps cause. Many tests call playTimerTick directly to get
 * exact positions, while playsToTheEnd leaves the ticking to the timer. cleanup takes the spy down
 * before the window it watches, and the prompt recorder last.
 */
#include "MainWindowTestTools.h"

#include "app/AppServices.h"
#include "core/TelemetryFrame.h"
#include "framework/WidgetManager.h"
#include "library/DialogLoadLog.h"
#include "simulator/BusSimulator.h"

#include <QDateTime>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// A bus device that sends in clear.
constexpr quint32 deviceId = 0x00024D07;

// Builds one received frame: the source byte goes in front of the record, and both together become
// the payload that is stamped with receiveMs.
QByteArray liveFrame(qint64 receiveMs, const QByteArray& record)
{
    const QByteArray bytes = char(TelemetryFrame::BusSource) + record;
    return TelemetryFrame::make(receiveMs, bytes.constData(), bytes.size());
}

} // namespace

// One object serves the whole run. The ports, the services and the temporary folder stay from test
// to test, while the window, its prompts and the spy are replaced for each row. ports and services
// are declared ahead of the window, so they are built before it and destroyed after it.
class TestPlayback : public QObject
{
    Q_OBJECT

    NoSerialPorts ports;
    // The program's services, as start-up creates them.
    AppServices services;

    // Has to outlive the window, so that a prompt raised while the window is built or torn down
    // still meets the recorder.
    std::unique_ptr<PromptRecorder> prompts;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir files;
    // Owned by the window, like the control pointers that follow, so it may be used only between
    // init and cleanup.
    QToolBar* toolbar = nullptr;
    QSlider* slider = nullptr;
    QTimeEdit* time = nullptr;
    QDoubleSpinBox* rate = nullptr;
    QToolButton* play = nullptr;
    QToolButton* stop = nullptr;
    QTimer* timer = nullptr;
    // Argument 0 of a recorded signal is the timestamp in milliseconds, argument 1 the override
    // flag.
    std::unique_ptr<QSignalSpy> cursor;

    // Opens a log of samples values stepMs apart; its duration is (samples - 1) * stepMs.
    bool openLog(int samples, int stepMs)
    {
        const QString path = files.filePath(QStringLiteral("flight.log"));
        if (!writeFile(path, nativeLog("Glider", samples, stepMs)))
            return false;
        window->openLogFile(path);
        // Drops what loading itself sent, so that later counts start from zero.
        cursor->clear();
        // With 256 samples 100 ms apart this expects 255 * 100 = 25500 ms, since the gaps count
        // and not the samples.
        return window->telemetryData().package().duration() == (samples - 1) * stepMs;
    }

    // Closes the save prompts that opening a log brought up; they go away on closing.
    void dismissSavePrompts()
    {
        for (DialogLoadLog* dialog : window->findChildren<DialogLoadLog*>())
            dialog->close();
        // Callers count the dialogs right afterwards, so the closing has to be worked off first.
        settle();
    }

    // This is the time within the day. A position of 89995 s in a log longer than 24 hours gives
    // 3595000, so such tests take the full position from the cursor or the slider.
    int shownMs() const { return time->time().msecsSinceStartOfDay(); }

    // The last cursor the windows were sent.
    QPair<long, bool> lastCursor() const
    {
        // Playback sends -1 to hide the cursor, so -2 keeps "nothing was sent" apart from
        // "hidden".
        if (cursor->isEmpty())
            return { -2, false };
        return { long(cursor->last().at(0).value<long>()), cursor->last().at(1).toBool() };
    }

    // Gives start, pause and stop in that order as words, so that a failed comparison shows which
    // button is wrong.
    QStringList recordingState()
    {
        QStringList state;
        for (const char* name : { "startRecordButton", "pauseRecordButton", "stopRecordButton" })
            state << (named<QToolButton>(window.get(), name)->isEnabled() ? "on" : "off");
        return state;
    }

    // The Playback menu without Start Real-Time Recording.
    bool playbackMenuEnabled()
    {
        // If the actions agree, exactly one of the two flags stays true. A mixed menu turns both
        // false, which is how the comparison after the loop notices it.
        bool all = true;
        bool none = true;
        for (const char* name : { "actionPlay_Pause", "actionStop", "actionNext_Step", "actionPrevious_Step",
                 "actionIncrease_Rate", "actionDecrease_Rate", "actionReset_Rate" }) {
            const bool on = action(window.get(), name)->isEnabled();
            all = all && on;
            none = none && !on;
        }
        if (all == none)
            qWarning("the Playback menu is partly enabled");
        return all;
    }

private slots:
    void initTestCase()
    {
        qputenv("VOLTRIM_NEWS_FEED", "");
        // A failure here keeps the test functions from running, as the logs could not be written.
        QVERIFY(files.isValid());
    }

    void init()
    {
        // Must come before the window is built, so that nothing an earlier row stored shapes the
        // new one.
        forgetSettings();
        prompts = std::make_unique<PromptRecorder>();
        window = std::make_unique<MainWindow>();
        toolbar = named<QToolBar>(window.get(), "Playback-Toolbar");
        slider = named<QSlider>(window.get(), "positionSlider");
        time = named<QTimeEdit>(window.get(), "timeEdit");
        rate = named<QDoubleSpinBox>(window.get(), "rateBox");
        play = named<QToolButton>(window.get(), "playButton");
        stop = named<QToolButton>(window.get(), "stopPlayButton");
        // The timer is recognised by its interval of 40 ms, the same step that ticks() expects at
        // rate 1. Timers deeper in the widget tree are left out by searching direct children.
        for (QTimer* candidate : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (candidate->interval() == 40)
                timer = candidate;
        }
        QVERIFY(timer);
        // Connected last, so signals sent while the window was being built are not counted.
        cursor = std::make_unique<QSignalSpy>(
            window->widgetManager(), &WidgetManager::mouseOverTimestampRequest);
    }

    void cleanup()
    {
        cursor.reset();
        window.reset();
        // Pending work of the destroyed window is finished while the prompt recorder is still
        // there.
        settle();
        prompts.reset();
    }

    void loadingEnablesPlayback_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("stepMs");
        // The slider's end is the duration in whole seconds, rounded down: 255 * 100 = 25500 ms
        // gives 25, 3 * 333 = 999 ms gives 0, and 3 * 1000 = 3000 ms gives 3.
        QTest::addColumn<int>("lastSecond");
        QTest::newRow("25.5 s") << 256 << 100 << 25;
        QTest::newRow("under a second") << 4 << 333 << 0;
        QTest::newRow("exactly 3 s") << 4 << 1000 << 3;
    }

    void loadingEnablesPlayback()
    {
        QFETCH(int, samples);
        QFETCH(int, stepMs);
        QFETCH(int, lastSecond);
        QVERIFY(!toolbar->isEnabled());
        QVERIFY(!playbackMenuEnabled());
        QVERIFY(openLog(samples, stepMs));
        QVERIFY(toolbar->isEnabled());
        QVERIFY(playbackMenuEnabled());
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), lastSecond);
        QCOMPARE(time->minimumTime(), QTime(0, 0));
        // Unlike the slider, the time edit keeps the milliseconds: in the first row it ends at
        // 25500 ms where the slider ends at 25.
        QCOMPARE(time->maximumTime().msecsSinceStartOfDay(), (samples - 1) * stepMs);
        QCOMPARE(shownMs(), 0);
        QVERIFY(!stop->isEnabled());
        QVERIFY(!play->isChecked());
        QVERIFY(action(window.get(), "actionExport_log_file")->isEnabled());
    }

    // A log without devices leaves playback off.
    void emptyLogLeavesPlaybackOff()
    {
        // A usable log comes first, so that the empty package has an enabled state to switch off.
        QVERIFY(openLog(11, 100));
        window->LogItemsLoaded(0, { TelemetryDataPackage() });
        QVERIFY(!toolbar->isEnabled());
        QVERIFY(!playbackMenuEnabled());
        QCOMPARE(slider->maximum(), 0);
        // A timestamp of -1 without override is the request that hides the cursor.
        QCOMPARE(lastCursor(), qMakePair(-1L, false));
    }

    void ticks_data()
    {
        QTest::addColumn<double>("speed");
        // The expected step is speed * 40: 2.3 gives 92 and 0.7 gives 28. Neither factor has an
        // exact binary form, so cutting off the product instead of rounding it could lose a
        // millisecond.
        QTest::addColumn<int>("stepMs");
        QTest::newRow("1x") << 1.0 << 40;
        QTest::newRow("0.1x") << 0.1 << 4;
        QTest::newRow("50x") << 50.0 << 2000;
        QTest::newRow("2.3x") << 2.3 << 92;
        QTest::newRow("0.7x") << 0.7 << 28;
    }

    // Each tick moves the time by the rate times 40 ms and sends the cursor along.
    void ticks()
    {
        QFETCH(double, speed);
        QFETCH(int, stepMs);
        QVERIFY(openLog(301, 100)); // 30 s
        rate->setValue(speed);
        // Just before a whole second, so that the slider's move must not round the time down.
        const int start = 990;
        time->setTime(QTime(0, 0).addMSecs(start));
        for (int tick = 1; tick <= 3; ++tick) {
            // At 1x the time goes 990, 1030, 1070, 1110 while the slider moves to 1 and stays. If
            // the slider's move wrote its whole second back, the first tick would show 1000
            // instead of 1030.
            window->playTimerTick();
            QCOMPARE(shownMs(), start + tick * stepMs);
            QCOMPARE(slider->value(), (start + tick * stepMs) / 1000);
            QCOMPARE(lastCursor(), qMakePair(long(start + tick * stepMs), true));
        }
    }

    // A log of 24 hours or more never ended: the time wrapped at midnight,
    // and the slider stopped at the first day's end.
    void logOfMoreThanADay()
    {
        // 90000 s, one hour more than a day. In milliseconds that is 90000000, which still fits an
        // int.
        constexpr int lastSecond = 25 * 3600;
        QVERIFY(openLog(2, lastSecond * 1000));
        QCOMPARE(slider->maximum(), lastSecond);
        rate->setValue(50.0);
        slider->setSliderPosition(lastSecond - 5);
        QCOMPARE(lastCursor(), qMakePair(long(lastSecond - 5) * 1000, true));
        // The time edit shows the time within the day.
        QCOMPARE(shownMs(), 3600 * 1000 - 5000);

        play->click();
        // At 50x a tick is worth 2000 ms: from 89995 s the cursor reaches 89997 and 89999, and the
        // third tick would pass the end at 90000, so it stops. The limit of five turns makes a
        // playback that never ends fail instead of hang.
        for (int tick = 0; tick < 5 && timer->isActive(); ++tick)
            window->playTimerTick();
        QVERIFY(!timer->isActive());
        QCOMPARE(lastCursor(), qMakePair(-1L, false));
        // The last signal hides the cursor, so the last position reached is the one before it.
        QCOMPARE(cursor->at(cursor->size() - 2).at(0).value<long>(), long(lastSecond - 1) * 1000);
        QCOMPARE(slider->value(), lastSecond - 1);

        // Editing the time keeps the day.
        time->setTime(QTime(0, 30));
        // The position was on the second day, so 00:30 means 86400 + 1800 = 88200 s and not 1800
        // s.
        QCOMPARE(lastCursor(), qMakePair(long(24 * 3600 + 1800) * 1000, true));
        QCOMPARE(slider->value(), 24 * 3600 + 1800);
    }

    void rateCommands_data()
    {
        QTest::addColumn<double>("before");
        QTest::addColumn<QString>("command");
        // The expected rates fit a move by 1 with the fraction dropped, held between 0.1 and 50.
        // So 1.7 up is 2.7 and becomes 2, while 1.7 down is 0.7, becomes 0 and is raised to 0.1.
        QTest::addColumn<double>("after");
        QTest::newRow("0.5 up") << 0.5 << "actionIncrease_Rate" << 1.0;
        QTest::newRow("1.7 up") << 1.7 << "actionIncrease_Rate" << 2.0;
        QTest::newRow("49.5 up, at most 50") << 49.5 << "actionIncrease_Rate" << 50.0;
        QTest::newRow("1.7 down, at least 0.1") << 1.7 << "actionDecrease_Rate" << 0.1;
        QTest::newRow("5 down") << 5.0 << "actionDecrease_Rate" << 4.0;
        QTest::newRow("reset") << 12.3 << "actionReset_Rate" << 1.0;
    }

    void rateCommands()
    {
        QFETCH(double, before);
        QFETCH(QString, command);
        QFETCH(double, after);
        QVERIFY(openLog(11, 100));
        rate->setValue(before);
        // The bytes behind qPrintable last until the end of this statement, long enough for the
        // lookup by name.
        action(window.get(), qPrintable(command))->trigger();
        QCOMPARE(rate->value(), after);
    }

    void steps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("command");
        // A step is 10 s, held to the slider's range: from 20 the target 30 becomes 25, and from 3
        // the target -7 becomes 0.
        QTest::addColumn<int>("to");
        QTest::newRow("ten seconds on") << 5 << "actionNext_Step" << 15;
        QTest::newRow("five before the end") << 20 << "actionNext_Step" << 25;
        QTest::newRow("ten seconds back") << 17 << "actionPrevious_Step" << 7;
        QTest::newRow("near the start") << 3 << "actionPrevious_Step" << 0;
    }

    // The slider moves in whole seconds within the log, and the time follows.
    void steps()
    {
        QFETCH(int, from);
        QFETCH(QString, command);
        QFETCH(int, to);
        QVERIFY(openLog(256, 100)); // 25.5 s
        time->setTime(QTime(0, 0).addSecs(from));
        QCOMPARE(slider->value(), from);
        action(window.get(), qPrintable(command))->trigger();
        QCOMPARE(slider->value(), to);
        // At the upper limit this is 25000 ms, the slider's last whole second, though the log goes
        // on to 25500.
        QCOMPARE(shownMs(), to * 1000);
        QCOMPARE(lastCursor(), qMakePair(long(to * 1000), true));
        // Nothing is playing, but a cursor is shown, and Stop is the way to hide it.
        QVERIFY(stop->isEnabled());
    }

    // Playing ends on its own before the log's end and keeps the last time;
    // playing again from there stops at once.
    void playsToTheEnd()
    {
        QVERIFY(openLog(5, 100)); // 400 ms: ten ticks
        action(window.get(), "actionPlay_Pause")->trigger();
        QVERIFY(play->isChecked());
        QVERIFY(timer->isActive());
        QVERIFY(stop->isEnabled());
        // Here the real timer ticks; the 5 s are just the limit for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 5000);
        QVERIFY(!play->isChecked());
        QVERIFY(!stop->isEnabled());
        // Nine ticks of 40 ms give 360. The tenth would reach 400, the end itself, and stops
        // playback without moving the time.
        QCOMPARE(shownMs(), 360);
        QCOMPARE(lastCursor(), qMakePair(-1L, false));
        QCOMPARE(cursor->at(cursor->size() - 2).at(0).value<long>(), 360L);

        cursor->clear();
        play->click();
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 5000);
        QCOMPARE(shownMs(), 360);
        // From 360 the first tick already reaches the end, so no new position is sent, just the
        // request that hides the cursor.
        QCOMPARE(cursor->size(), 1);
        QCOMPARE(lastCursor(), qMakePair(-1L, false));
    }

    // Stopping keeps the position and hides the cursor; a second play continues from there.
    void stopAndResume()
    {
        QVERIFY(openLog(301, 100));
        play->click();
        window->playTimerTick();
        window->playTimerTick();
        const int reached = shownMs();
        // Two forced ticks of 40 ms make 80; ticks of the running timer could only add to that.
        QVERIFY(reached >= 80);
        action(window.get(), "actionStop")->trigger();
        QVERIFY(!timer->isActive());
        QVERIFY(!play->isChecked());
        QVERIFY(!stop->isEnabled());
        QCOMPARE(shownMs(), reached);
        QCOMPARE(lastCursor(), qMakePair(-1L, false));

        action(window.get(), "actionPlay_Pause")->trigger();
        QVERIFY(timer->isActive());
        action(window.get(), "actionPlay_Pause")->trigger();
        QVERIFY(!timer->isActive());
        // Pausing leaves the cursor shown, so Stop stays available, unlike after Stop itself.
        QVERIFY(stop->isEnabled());
    }

    void cursorRequests_data()
    {
        QTest::addColumn<bool>("logOpen");
        QTest::addColumn<bool>("override");
        QTest::addColumn<int>("shown");
        QTest::newRow("moved with override") << true << true << 12345;
        QTest::newRow("hover only") << true << false << 0;
        QTest::newRow("no log") << false << true << 0;
    }

    // A window's cursor moves the time edit and the slider only with the
    // override flag and while playback is available.
    void cursorRequests()
    {
        QFETCH(bool, logOpen);
        QFETCH(bool, override);
        QFETCH(int, shown);
        if (logOpen)
            QVERIFY(openLog(301, 100));
        // Sent through the widget manager, the way a window reports its cursor. 12345 ms shows in
        // full in the time edit and as 12 on the slider.
        window->widgetManager()->mouseOverTimestampMoved(12345, override);
        QCOMPARE(shownMs(), shown);
        QCOMPARE(slider->value(), shown / 1000);
        // The time edit re-sends the same time once, which ends there.
        QCOMPARE(cursor->size(), shown ? 2 : 1);
    }

    // The buttons and the menu follow idle, recording and paused; a recording
    // with data offers to save it and can be played when it stops.
    void recording()
    {
        QVERIFY(openLog(301, 100));
        dismissSavePrompts();
        QVERIFY(window->findChildren<DialogLoadLog*>().isEmpty());
        const QStringList idle { "on", "off", "off" };
        QCOMPARE(recordingState(), idle);
        // Playback is running when the recording starts, so the later check of the timer shows
        // that recording ends it.
        play->click();

        // Connected before the recording starts, so that the count of one covers start and pause
        // as well as stop.
        QSignalSpy stopped(window->widgetManager(), &WidgetManager::setLoggingStoppedRequest);
        action(window.get(), "actionStartRecord")->trigger();
        QCOMPARE(recordingState(), QStringList({ "off", "on", "on" }));
        QVERIFY(!action(window.get(), "actionStartRecord")->isEnabled());
        QVERIFY(!action(window.get(), "actionExport_log_file")->isEnabled());
        QVERIFY(!toolbar->isEnabled());
        QVERIFY(!playbackMenuEnabled());
        QVERIFY(!timer->isActive());
        QVERIFY(window->telemetryData().package().isLogging());

        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        // The text record names value 1 and its unit before the first measurement of it arrives.
        window->readResponse(liveFrame(start, BusSimulator::textRecord(deviceId, 1, "Volt", "V")));
        // Receive times are start, start + 1000 and start + 2000, which is where the minimum
        // duration of 2000 ms checked below comes from.
        for (int i = 0; i < 3; ++i)
            window->readResponse(
                liveFrame(start + 1000 * i, BusSimulator::dataRecord(deviceId, { { 1, 1, 0, i } })));

        named<QToolButton>(window.get(), "pauseRecordButton")->click();
        QCOMPARE(recordingState(), QStringList({ "on", "off", "on" }));
        QVERIFY(action(window.get(), "actionStartRecord")->isEnabled());
        // A paused recording can still go on, so playback remains off until Stop.
        QVERIFY(!toolbar->isEnabled());

        // Shows that pausing offers nothing to save, so the one dialog found later comes from
        // Stop.
        QVERIFY(window->findChildren<DialogLoadLog*>().isEmpty());
        named<QToolButton>(window.get(), "stopRecordButton")->click();
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(recordingState(), idle);
        QVERIFY(action(window.get(), "actionExport_log_file")->isEnabled());
        QVERIFY(toolbar->isEnabled());
        QVERIFY(playbackMenuEnabled());
        QCOMPARE(window->telemetryData().package().sensors().size(), 1);
        QVERIFY(window->telemetryData().package().duration() >= 2000);
        const QList<DialogLoadLog*> dialogs = window->findChildren<DialogLoadLog*>();
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(dialogs.first()->isVisible());
    }

    // Stopping a recording that got no data leaves nothing to play or save.
    void emptyRecording()
    {
        QVERIFY(openLog(301, 100));
        dismissSavePrompts();
        named<QToolButton>(window.get(), "startRecordButton")->click();
        named<QToolButton>(window.get(), "stopRecordButton")->click();
        QCOMPARE(recordingState(), QStringList({ "on", "off", "off" }));
        // The log opened at the start was playable, so this also shows that starting a recording
        // gives up the earlier data.
        QVERIFY(!toolbar->isEnabled());
        QVERIFY(!action(window.get(), "actionExport_log_file")->isEnabled());
        QVERIFY(window->findChildren<DialogLoadLog*>().isEmpty());
    }
};

// Creates the application object before the test object, whose members need it. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"
