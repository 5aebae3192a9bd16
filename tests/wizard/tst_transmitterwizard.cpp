#include "framework/MessageBox.h"
#include "tests/devices/fixtures/MountFixture.h"
#include "tests/online/ProgramWatch.h"
#include "tests/wizard/WizardFixture.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/SideFileWriter.h"
#include "wizard/IntroPage.h"
#include "wizard/TransmitterPages.h"
#include "wizard/WorkerProgressPage.h"
#include "wizard/WorkerRun.h"

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QSemaphore>
#include <QCommandLinkButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// A progress page whose task runs until the test lets it go. Given a disk,
// it first begins the new copy of a file there, as a restore would. Given a
// gate, it ends only once the gate lets it, however it was answered: a
// worker slow to end after Abort.
class HeldWorker : public AbstractFileWorker
{
public:
    HeldWorker(const TargetDisk& disk, QSemaphore* gate)
        : disk(disk)
        , gate(gate)
    {
    }
    ~HeldWorker() override { stop(); }

protected:
    void work() override
    {
        DiskGuard guard(disk);
        QString reason;
        SideFileWriter copy(disk.root + QStringLiteral("/Img/logo.png"), guard);
        if (!disk.root.isEmpty() && !(guard.check(&reason) && copy.open() && copy.write("half", 4)))
            return;
        waitForAnswer();
        if (gate)
            gate->acquire();
        if (!isAborted())
            emit finished();
    }

private:
    TargetDisk disk;
    QSemaphore* gate;
};

// Says one line, and waits until it is let go.
class SayingWorker : public AbstractFileWorker
{
public:
    explicit SayingWorker(std::shared_ptr<QSemaphore> said)
        : said(std::move(said))
    {
    }
    ~SayingWorker() override { stop(); }

protected:
    void work() override
    {
        emit processedFile(QStringLiteral("said"));
        said->release();
        waitForAnswer();
    }

private:
    std::shared_ptr<QSemaphore> said;
};

class HeldPage : public WorkerProgressPage
{
public:
    HeldPage(bool writing, QWidget* parent)
        : WorkerProgressPage(QStringLiteral("Cancel the task?"), parent)
        , writing(writing)
    {
    }
    void initializePage() override
    {
        const TargetDisk disk = writing ? transmitter() : TargetDisk();
        newRun(new HeldWorker(disk, gates.isEmpty() ? nullptr : gates.takeFirst()), disk)->start();
    }

    // The gates of the workers the page makes next, in their order.
    QList<QSemaphore*> gates;

protected:
    void announceSuccess() override { }

private:
    bool writing;
};

// A task of one page, whose work runs until it is stopped.
class HeldPages : public TransmitterPages
{
public:
    explicit HeldPages(bool writing = false)
        : TransmitterPages(QStringLiteral("Held"), QStringLiteral("Runs until stopped."))
        , writing(writing)
    {
    }
    int firstPage() override { return 0; }
    int lastPage() override { return 0; }
    QVector<QWizardPage*> createPages(QWidget* wizard) override { return { new HeldPage(writing, wizard) }; }

private:
    bool writing;
};

} // namespace

class TestTransmitterWizard : public QObject
{
    Q_OBJECT

    std::unique_ptr<WizardFixture> f;
    HeldPages held;
    HeldPages writing { true };

    // Opens the wizard on a task of one held page.
    WorkerProgressPage* openHeld(HeldPages& pages)
    {
        f->open();
        const int heldId = f->wizard->pageIds().last() / 10 * 10 + 10;
        f->wizard->addPages(&pages);
        f->wizard->setStartId(heldId);
        f->wizard->restart();
        return qobject_cast<WorkerProgressPage*>(f->wizard->currentPage());
    }

    bool saysDisconnected() const { return f->saysDisconnected(); }

    QList<QCommandLinkButton*> links() const
    {
        return f->wizard->page(TransmitterWizard::IntroPageId)->findChildren<QCommandLinkButton*>();
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        QVERIFY(f->library.opened);
    }
    void cleanup() { f.reset(); }

    void introPage();
    void pageIds();
    void linksLeadToTheirTasks_data();
    void linksLeadToTheirTasks();
    void tasksDoNotRunIntoEachOther();
    void fullMountPathBeyondTheRecord();
    void refusedWithoutTheFullMountPath();
    void exitCloses();
    void diskGoingAwayStopsTheStep_data();
    void diskGoingAwayStopsTheStep();
    void noStepOnwardUntilTheDiskIsBack();
    void sameTransmitterOrAnother_data();
    void sameTransmitterOrAnother();
    void stepOnwardLooksFirst_data();
    void stepOnwardLooksFirst();
    void temporariesGoWhenTheSameDiskIsBack_data();
    void temporariesGoWhenTheSameDiskIsBack();
    void dialogsStayUsableWhileAway_data();
    void dialogsStayUsableWhileAway();
    void lateEndOfAStoppedWorker_data();
    void lateEndOfAStoppedWorker();
    void stoppingShownUntilTheWorkerEnds();
    void sameTransmitterBackBeforeTheReport();
    void replugOfADiskThatTellsNothing();
    void notesHeldByAnotherProgram();
    void releasedRunHearsNothingMore();
};

void TestTransmitterWizard::introPage()
{
    f->open();
    QCOMPARE(f->wizard->currentId(), int(TransmitterWizard::IntroPageId));
    QCOMPARE(f->wizard->windowTitle(), QStringLiteral("ZARN Transmitter Wizard"));
    QVERIFY(f->wizard->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(f->wizard->windowModality(), Qt::ApplicationModal);
    QStringList titles;
    QStringList descriptions;
    for (QCommandLinkButton* link : links()) {
        titles.append(link->text());
        descriptions.append(link->description());
        QVERIFY(!link->icon().isNull());
    }
    QCOMPARE(titles,
        QStringList({ "Transmitter Backup", "View backups", "Recover the Transmitter",
            "Synchronize log files", "Transmitter Update", "Lua App Manager" }));
    QCOMPARE(descriptions.first(), QStringLiteral("Helps you to create a backup of your transmitter."));
    // A single way out.
    QVERIFY(f->usable(QWizard::FinishButton));
    QCOMPARE(f->button(QWizard::FinishButton)->text(), QStringLiteral("Exit"));
    QVERIFY(!f->usable(QWizard::BackButton));
    QVERIFY(!f->usable(QWizard::NextButton));
    QVERIFY(!f->usable(QWizard::CancelButton));
}

void TestTransmitterWizard::pageIds()
{
    f->open();
    QList<int> expected { 1, 10, 11, 12, 13, 14, 20, 30, 31, 32, 33, 40, 41, 50, 51, 52, 53, 54, 55, 56, 57,
        58, 60 };
    QCOMPARE(f->wizard->pageIds(), expected);
}

void TestTransmitterWizard::linksLeadToTheirTasks_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("page");
    QTest::newRow("backup") << 0 << 10;
    QTest::newRow("view backups") << 1 << 20;
    QTest::newRow("recover") << 2 << 30;
    QTest::newRow("synchronise") << 3 << 40;
    QTest::newRow("update") << 4 << 50;
    QTest::newRow("apps") << 5 << 60;
}

void TestTransmitterWizard::linksLeadToTheirTasks()
{
    QFETCH(int, link);
    QFETCH(int, page);

    f->open();
    QTest::mouseClick(links().at(link), Qt::LeftButton);
    QCOMPARE(f->wizard->currentId(), page);
    QVERIFY(f->usable(QWizard::BackButton));
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(TransmitterWizard::IntroPageId));
    // The intro page is final again: Exit, no Next.
    QVERIFY(f->usable(QWizard::FinishButton));
    QVERIFY(!f->usable(QWizard::NextButton));
}

void TestTransmitterWizard::tasksDoNotRunIntoEachOther()
{
    f->open();
    for (int last : { 14, 20, 33, 41, 58, 60 })
        QCOMPARE(f->wizard->page(last)->nextId(), -1);
}

void TestTransmitterWizard::fullMountPathBeyondTheRecord()
{
    // Regression: the record's 31 bytes cut a long mount path short.
    const QString longPath = f->disk.root() + QStringLiteral("/../disk/./../disk");
    QVERIFY(longPath.size() > Device::DescriptionSize);
    TransmitterWizard wizard(WizardFixture::lumo(longPath), longPath);
    QCOMPARE(wizard.mountPath(), longPath);
}

// Fault: without the full mount path (a disk the scan had just dropped) the
// wizard worked on the record's 31 bytes of it, which may name another disk.
void TestTransmitterWizard::refusedWithoutTheFullMountPath()
{
    const QString other = f->disk.root();
    QVERIFY(QDir(other).exists());
    f->prompts.queue(true);
    QVERIFY(!TransmitterWizard::forDisk(WizardFixture::lumo(other), QString(), nullptr));
    QCOMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, UserPrompt::Warning);
    QCOMPARE(f->prompts.asked.first().title, QStringLiteral("ZARN Transmitter Wizard"));
    QVERIFY2(f->prompts.asked.first().text.startsWith("The disk of ZARN Corvex Lumo is no longer mounted"),
        qPrintable(f->prompts.asked.first().text));
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TransmitterWizard*>(widget));

    // With its full path the wizard opens on it.
    QPointer<TransmitterWizard> opened
        = TransmitterWizard::forDisk(WizardFixture::lumo(other), other, nullptr);
    QVERIFY(opened);
    opened->show();
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->mountPath(), other);
    delete opened.data();
}

void TestTransmitterWizard::exitCloses()
{
    f->open();
    f->button(QWizard::FinishButton)->click();
    QTRY_VERIFY(f->wizard.isNull());
}

void TestTransmitterWizard::diskGoingAwayStopsTheStep_data()
{
    // A disk given another model's configuration in place is still the same
    // disk (a restore of that model's backup does so).
    fixture::DiskChange::rows({ "removed", "emptied", "cleared", "another disk" });
}

// Fault: the open wizard did not notice its disk going away or changing:
// its task ran on and its pages stayed open for writes.
void TestTransmitterWizard::diskGoingAwayStopsTheStep()
{
    QCOMPARE(TransmitterWizard::disconnectedText(),
        QStringLiteral(
            "The transmitter was disconnected. Nothing is written to it until it is connected again."));
    QFETCH(QString, change);
    WorkerProgressPage* page = openHeld(held);
    QVERIFY(page && page->isRunning());
    QVERIFY(!saysDisconnected());

    fixture::DiskChange mountPath(f->disk, change);
    QVERIFY(mountPath.apply());
    QTRY_VERIFY(!page->isRunning());
    QVERIFY(saysDisconnected());
    QVERIFY(!page->isEnabled());
    QVERIFY(!f->wizard->page(TransmitterWizard::IntroPageId)->isEnabled());
    // The step ends saying so, not as cancelled.
    QTRY_COMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().kind, UserPrompt::Critical);
    QCOMPARE(f->prompts.asked.first().text,
        QStringLiteral(
            "The transmitter was disconnected.\n\nConnect the transmitter again, then go back to start "
            "again."));
    QVERIFY(!page->findChild<QPlainTextEdit*>()->toPlainText().contains(QStringLiteral("Canceled.")));

    // The same transmitter back at its place.
    QVERIFY(mountPath.restore());
    QTRY_VERIFY(!saysDisconnected());
    QVERIFY(page->isEnabled());
    QVERIFY(f->wizard->page(TransmitterWizard::IntroPageId)->isEnabled());
    // The stopped task leaves without a question.
    f->wizard->reject();
    QTRY_VERIFY(f->wizard.isNull());
    QCOMPARE(f->prompts.asked.size(), 1);
}

void TestTransmitterWizard::noStepOnwardUntilTheDiskIsBack()
{
    f->open();
    f->openTask(0);
    const int first = f->wizard->currentId();
    QVERIFY(f->wizard->currentPage()->nextId() != -1);
    fixture::DiskChange mountPath(f->disk, QStringLiteral("emptied"));
    QVERIFY(mountPath.apply());
    QTRY_VERIFY(saysDisconnected());
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), first);
    // Back to the start is fine; no task starts from there.
    f->button(QWizard::BackButton)->click();
    QCOMPARE(f->wizard->currentId(), int(TransmitterWizard::IntroPageId));
    QTest::mouseClick(links().at(0), Qt::LeftButton);
    QCOMPARE(f->wizard->currentId(), int(TransmitterWizard::IntroPageId));
    QVERIFY(QDir(f->disk.root()).isEmpty());

    QVERIFY(mountPath.restore());
    QTRY_VERIFY(!saysDisconnected());
    QTest::mouseClick(links().at(0), Qt::LeftButton);
    QCOMPARE(f->wizard->currentId(), first);
    QVERIFY(f->prompts.asked.isEmpty());
}

void TestTransmitterWizard::sameTransmitterOrAnother_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("another");
    QTest::newRow("the same back") << "emptied" << false;
    QTest::newRow("another of the model") << "another transmitter" << true;
}

// Fault: whatever disk of the right model came to the mount folder counted
// as the transmitter back, and the pages kept what they had read of the first.
void TestTransmitterWizard::sameTransmitterOrAnother()
{
    QFETCH(QString, change);
    QFETCH(bool, another);
    f->open();
    f->openTask(0);
    f->wizard->next();
    const int selection = f->wizard->currentId();
    QVERIFY(selection != TransmitterWizard::IntroPageId);
    QSignalSpy back(f->wizard.data(), &TransmitterWizard::diskBack);
    fixture::DiskChange mountPath(f->disk, change);
    QVERIFY(mountPath.apply());
    if (another) {
        QTRY_VERIFY_WITH_TIMEOUT(
            f->wizard->currentId() == TransmitterWizard::IntroPageId && !saysDisconnected(), 20000);
        QCOMPARE(back.count(), 0);
        QVERIFY(f->wizard->currentPage()->isEnabled());
        // Fault: the line that says so lay over the first of the tasks, whose
        // link then took no click. It stands above the pages.
        QLabel* notice = nullptr;
        for (QLabel* label : f->wizard->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == f->wizard->replacedText())
                notice = label;
        }
        QVERIFY(notice);
        auto* backup = f->wizard->currentPage()->findChildren<QCommandLinkButton*>().value(0);
        QVERIFY(backup);
        QRect link;
        QTRY_VERIFY((link = QRect(backup->mapTo(f->wizard.data(), QPoint(0, 0)), backup->size()),
            !link.intersects(notice->geometry())));
        QCOMPARE(f->wizard->childAt(link.center()), backup);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(saysDisconnected(), 20000);
        QVERIFY(mountPath.restore());
        QVERIFY(back.wait(20000));
        QVERIFY(!saysDisconnected());
        QCOMPARE(f->wizard->currentId(), selection);
    }
    QVERIFY(f->prompts.asked.isEmpty());
}

void TestTransmitterWizard::stepOnwardLooksFirst_data()
{
    fixture::DiskChange::rows({ "emptied", "another transmitter" });
}

// Fault: a step onward taken in the half second before the watch looked
// again went on with what the pages had read of a disk no longer there.
void TestTransmitterWizard::stepOnwardLooksFirst()
{
    QFETCH(QString, change);
    f->open();
    f->openTask(0);
    f->wizard->next();
    const int selection = f->wizard->currentId();
    QTRY_VERIFY(f->wizard->currentPage()->isComplete());
    fixture::DiskChange mountPath(f->disk, change);
    QVERIFY(mountPath.apply());
    f->wizard->next();
    QCOMPARE(f->wizard->currentId(), selection);
    QVERIFY(saysDisconnected());
    if (change == QLatin1String("another transmitter"))
        QTRY_COMPARE_WITH_TIMEOUT(f->wizard->currentId(), int(TransmitterWizard::IntroPageId), 20000);
    QVERIFY(f->prompts.asked.isEmpty());
}

void TestTransmitterWizard::temporariesGoWhenTheSameDiskIsBack_data()
{
    fixture::DiskChange::rows({ "removed", "emptied" });
}

// Fault: the new copy of a file that a step was writing when the disk went
// stayed on the disk once it was back, for the transmitter to find.
void TestTransmitterWizard::temporariesGoWhenTheSameDiskIsBack()
{
    QFETCH(QString, change);
    const QByteArray logo = fixture::readFile(f->disk.file(QStringLiteral("Img/logo.png")));
    WorkerProgressPage* page = openHeld(writing);
    QVERIFY(page);
    const QString copy = QStringLiteral("/Img/logo.png.vtnew");
    QTRY_VERIFY(QFileInfo::exists(f->disk.root() + copy));
    fixture::DiskChange mountPath(f->disk, change);
    QVERIFY(mountPath.apply());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRunning(), 20000);
    // Taken away where the disk went, through the folder the step held.
    QVERIFY(!QFileInfo::exists(mountPath.where() + copy));

    QSignalSpy back(f->wizard.data(), &TransmitterWizard::diskBack);
    QVERIFY(mountPath.restore());
    QVERIFY(back.wait(20000));
    // Taken away in the background, once the wizard has found the transmitter.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(f->disk.root() + copy), 20000);
    QCOMPARE(fixture::readFile(f->disk.file(QStringLiteral("Img/logo.png"))), logo);
}

void TestTransmitterWizard::dialogsStayUsableWhileAway_data()
{
    QTest::addColumn<bool>("openFirst"); // else the dialog opens while the disk is away
    QTest::newRow("open when the disk goes") << true;
    QTest::newRow("opened while it is away") << false;
}

// Fault: a dialog open on a page (or opened on one) while the disk was away
// turned grey with its page and could not be answered; only the window
// manager's close button got out of it.
void TestTransmitterWizard::dialogsStayUsableWhileAway()
{
    QFETCH(bool, openFirst);
    f->open();
    f->openTask(0);
    QWizardPage* page = f->wizard->currentPage();
    fixture::DiskChange mountPath(f->disk, QStringLiteral("emptied"));
    if (!openFirst) {
        QVERIFY(mountPath.apply());
        QTRY_VERIFY_WITH_TIMEOUT(saysDisconnected(), 20000);
    }
    // A real box, as the user gets it.
    UserPrompt::setHandler({});
    bool enabled = false;
    bool away = false;
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        const bool gone
            = !openFirst || (mountPath.apply() && QTest::qWaitFor([&] { return saysDisconnected(); }, 20000));
        away = gone && saysDisconnected() && !page->isEnabled();
        enabled = box && box->isEnabled();
        if (box)
            QTest::keyClick(box, Qt::Key_Escape);
        // A box that took no key is closed for the test to go on.
        if (box && box->isVisible())
            static_cast<QDialog*>(box)->done(QMessageBox::Yes);
    });
    MessageBox box(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Go on?"),
        QMessageBox::Yes | QMessageBox::No, page);
    const int answer = UserPrompt::exec(box);
    QVERIFY(away);
    QVERIFY(enabled);
    QCOMPARE(answer, int(QMessageBox::No));
    QVERIFY(mountPath.restore());
}

void TestTransmitterWizard::lateEndOfAStoppedWorker_data()
{
    QTest::addColumn<bool>("closed"); // the page is closed with the wizard, else left by Back
    QTest::newRow("left and started again") << false;
    QTest::newRow("wizard closed") << true;
}

// Fault: a stopped worker that outlived the page's 10 s wait for it (a large
// fsync on a slow stick) ended later and, through the page's handler for any
// worker's end, let go of the step started again meanwhile: that one ended
// with no success, no error and no worker. And the window waited the 10 s,
// painting nothing.
void TestTransmitterWizard::lateEndOfAStoppedWorker()
{
    QFETCH(bool, closed);
    QSemaphore slowEnd;
    auto* page = static_cast<HeldPage*>(openHeld(held));
    QVERIFY(page && page->isRunning());
    QPointer<AbstractFileWorker> stopped = page->currentWorker();
    // The first worker ends late; the first was made before the gate was set, so the page starts again.
    page->gates.append(&slowEnd);
    f->wizard->restart();
    QPointer<AbstractFileWorker> slow = page->currentWorker();
    QVERIFY(slow && slow != stopped);
    QTRY_VERIFY(stopped.isNull());

    QElapsedTimer clock;
    clock.start();
    if (closed) {
        f->prompts.queue(true, QStringLiteral("Yes"));
        f->wizard->reject();
        QVERIFY(f->wizard.isNull() || !f->wizard->isVisible());
    } else {
        // Started again at once, while the slow one still runs.
        f->wizard->restart();
    }
    // The window went on at once, the worker still ending.
    QVERIFY2(clock.elapsed() < AbstractFileWorker::FinishTimeoutMs / 2,
        qPrintable(QString::number(clock.elapsed())));
    QVERIFY(slow && slow->workerThread()->isRunning());
    if (closed) {
        slowEnd.release();
        QTRY_VERIFY(slow.isNull());
        return;
    }
    QPointer<AbstractFileWorker> again = page->currentWorker();
    QVERIFY(again && again != slow);
    // The old one ends now: nothing of it reaches the page, which runs the new one to its end.
    slowEnd.release();
    QTRY_VERIFY(slow.isNull());
    QCoreApplication::processEvents();
    QCOMPARE(page->currentWorker(), again.data());
    QVERIFY(page->isRunning());
    again->Continue();
    QTRY_VERIFY(page->isComplete());
    QVERIFY(page->findChild<QPlainTextEdit*>()->toPlainText().endsWith(QStringLiteral("Finished.")));
    QCOMPARE(f->prompts.asked.size(), 0);
}

// Fault: the page waited for a worker stopped by the disk's going on the
// window's own thread, up to 10 s, painting nothing and answering nothing.
// It now says that the task is stopping, and reports once the worker ended.
void TestTransmitterWizard::stoppingShownUntilTheWorkerEnds()
{
    QSemaphore slowEnd;
    auto* page = static_cast<HeldPage*>(openHeld(held));
    page->gates.append(&slowEnd);
    f->wizard->restart();
    QPointer<AbstractFileWorker> slow = page->currentWorker();
    // How long the window's thread went without looking at its events: a
    // check after a blocking wait would see only what came after it.
    QElapsedTimer sinceLook;
    qint64 longestPause = 0;
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, [&] {
        longestPause = qMax(longestPause, sinceLook.restart());
    });
    sinceLook.start();
    look.start();
    fixture::DiskChange mountPath(f->disk, QStringLiteral("removed"));
    QVERIFY(mountPath.apply());
    QTRY_VERIFY(saysDisconnected());
    auto* bar = page->findChild<QProgressBar*>();
    QTRY_COMPARE(bar->text(), QStringLiteral("Stopping..."));
    QVERIFY(slow && slow->workerThread()->isRunning());
    QVERIFY(f->prompts.asked.isEmpty());
    // The window answers meanwhile.
    QSignalSpy answered(f->wizard.data(), &QObject::objectNameChanged);
    QTimer::singleShot(
        0, f->wizard.data(), [this] { f->wizard->setObjectName(QStringLiteral("answering")); });
    QVERIFY(answered.wait(5000));
    QVERIFY2(longestPause < 3000, qPrintable(QStringLiteral("the window waited %1 ms").arg(longestPause)));
    slowEnd.release();
    QTRY_COMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().text,
        QStringLiteral(
            "The transmitter was disconnected.\n\nConnect the transmitter again, then go back to start "
            "again."));
    QVERIFY(bar->text() != QStringLiteral("Stopping..."));
    QVERIFY(mountPath.restore());
}

// The advice of a stopped step follows the disk there when the step has
// ended: the same transmitter back by then is not another one that the
// wizard starts again with.
void TestTransmitterWizard::sameTransmitterBackBeforeTheReport()
{
    QSemaphore slowEnd;
    auto* page = static_cast<HeldPage*>(openHeld(writing));
    QPointer<AbstractFileWorker> stopped = page->currentWorker();
    page->gates.append(&slowEnd);
    f->wizard->restart();
    // Once the first has taken its file away and the second has begun.
    QTRY_VERIFY(stopped.isNull());
    QTRY_VERIFY(!QDir(f->disk.file(QStringLiteral("Img"))).entryList({ QStringLiteral("*.vtnew") }).isEmpty());
    fixture::DiskChange mountPath(f->disk, QStringLiteral("removed"));
    QVERIFY(mountPath.apply());
    QTRY_VERIFY(saysDisconnected());
    QSignalSpy back(f->wizard.data(), &TransmitterWizard::diskBack);
    QVERIFY(mountPath.restore());
    QVERIFY(back.wait(20000));
    QVERIFY2(f->prompts.asked.isEmpty(), qPrintable(f->prompts.asked.value(0).text));
    slowEnd.release();
    QTRY_COMPARE(f->prompts.asked.size(), 1);
    QCOMPARE(f->prompts.asked.first().text,
        QStringLiteral("The transmitter was disconnected.\n\nThe transmitter is connected again: go back to "
                       "start again."));
}

// Fault: a disk that nothing tells from others, unplugged while a step wrote
// and plugged in again, counts as another transmitter; the wizard then said
// that what the step left on the first one is taken away when it is
// connected again, while it stays there for good.
void TestTransmitterWizard::replugOfADiskThatTellsNothing()
{
    QTemporaryDir images;
    MountFixture mount;
    const QString image = images.filePath(QStringLiteral("tx.img"));
    // Nothing of the fixture's disk under the mount: the folder is empty while it is unplugged.
    QVERIFY(QDir(f->disk.root()).removeRecursively());
    if (!mount.makeImage(image) || !mount.mountImage(image, f->disk.root()))
        QSKIP(qPrintable(mount.whatMissing()));
    QVERIFY(fixture::write(f->disk.file(QStringLiteral("Config/Config.jsn")), fixture::LumoConfig));
    QVERIFY(fixture::write(f->disk.file(QStringLiteral("Img/logo.png")), "logo"));
    QVERIFY(!TargetDisk::at(f->disk.root(), fixture::LumoHw).identity.isDistinct());
    WorkerProgressPage* page = openHeld(writing);
    QVERIFY(page);
    const QString copy = f->disk.file(QStringLiteral("Img/logo.png.vtnew"));
    QTRY_VERIFY(QFileInfo::exists(copy));
    // Unplugged, and plugged in again once the step has ended.
    QVERIFY2(mount.pullOut(), qPrintable(mount.whatMissing()));
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 1, 20000);
    QVERIFY(saysDisconnected());
    QVERIFY2(mount.mountImage(image, f->disk.root()), qPrintable(mount.whatMissing()));
    // The wizard starts again with it, and says so.
    const auto said = [this] {
        for (QLabel* label : f->wizard->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(QLatin1String("connected")))
                return label->text();
        }
        return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!said().isEmpty() && !saysDisconnected(), 20000);
    QCOMPARE(said(), f->wizard->replacedText());
    // The step held its folder on the disk it was on, unmounted lazily,
    // and took its copy back there: nothing is said to stay.
    QVERIFY2(!said().contains(QStringLiteral("What a step left")), qPrintable(said()));
    f->close();
}

// Fault: a cleanup waited for another program's lock on the notes folder
// holding the notes, and the window, asking what a stopped step left,
// waited with it for as long as that program (stopped perhaps) held it.
void TestTransmitterWizard::notesHeldByAnotherProgram()
{
    const QString notes = AppConfig::dataFolder() + QStringLiteral("/transmitter-leftovers");
    QVERIFY(QDir().mkpath(notes));
    // A lock belongs to an open file: another open of it stands for another program.
    const int other
        = ::open(QFile::encodeName(notes + QStringLiteral("/.lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(other >= 0 && ::flock(other, LOCK_EX) == 0);
    const auto release = qScopeGuard([other] { ::close(other); });
    WorkerProgressPage* page = openHeld(writing);
    QVERIFY(page);
    QTRY_VERIFY(QFileInfo::exists(f->disk.file(QStringLiteral("Img/logo.png.vtnew"))));
    ProgramWatch window;
    fixture::DiskChange mountPath(f->disk, QStringLiteral("removed"));
    QVERIFY(mountPath.apply());
    // The stopped step says what happened, while the other still holds the notes.
    QTRY_COMPARE_WITH_TIMEOUT(f->prompts.asked.size(), 1, 20000);
    QVERIFY2(window.longestPauseMs() < 500, qPrintable(window.describe()));
    QVERIFY2(f->prompts.asked.first().text.startsWith(QStringLiteral("The transmitter was disconnected")),
        qPrintable(f->prompts.asked.first().text));
    ::flock(other, LOCK_UN);
    QVERIFY(mountPath.restore());
}

// What a worker sent before its run was let go, and that had not reached
// the page yet, never reaches it.
void TestTransmitterWizard::releasedRunHearsNothingMore()
{
    QObject page;
    const auto said = std::make_shared<QSemaphore>();
    auto* run = new WorkerRun(new SayingWorker(said), &page);
    QStringList heard;
    connect(run->worker(), &AbstractFileWorker::processedFile, run, [&heard](const QString& line) {
        heard.append(line);
    });
    QPointer<WorkerRun> gone(run);
    run->start();
    QVERIFY(said->tryAcquire(1, 20000));
    // The line waits in the window's events now.
    run->release();
    QTRY_VERIFY(gone.isNull());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(heard, QStringList());
    AbstractFileWorker::finishReleased();
}

QTEST_MAIN(TestTransmitterWizard)
#include "tst_transmitterwizard.moc"
