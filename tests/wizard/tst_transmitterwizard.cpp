#include "tests/wizard/WizardFixture.h"
#include "wizard/IntroPage.h"
#include "wizard/TransmitterPages.h"
#include "wizard/WorkerProgressPage.h"

#include <QCommandLinkButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A progress page whose task runs until the test lets it go.
class HeldWorker : public AbstractFileWorker
{
public:
    ~HeldWorker() override { stop(); }

protected:
    void work() override
    {
        waitForAnswer();
        if (!isAborted())
            emit finished();
    }
};

class HeldPage : public WorkerProgressPage
{
public:
    explicit HeldPage(QWidget* parent)
        : WorkerProgressPage(QStringLiteral("Cancel the task?"), parent)
    {
    }
    void initializePage() override { runWorker(new HeldWorker); }

protected:
    void announceSuccess() override {}
};

// A task of one page, whose work runs until it is stopped.
class HeldPages : public TransmitterPages
{
public:
    HeldPages()
        : TransmitterPages(QStringLiteral("Held"), QStringLiteral("Runs until stopped."))
    {
    }
    int firstPage() override { return 0; }
    int lastPage() override { return 0; }
    QVector<QWizardPage*> createPages(QWidget* wizard) override { return { new HeldPage(wizard) }; }
};

const QString Disconnected
    = QStringLiteral("The transmitter was disconnected. Nothing is written to it until it is connected again.");

} // namespace

class TestTransmitterWizard : public QObject
{
    Q_OBJECT

    std::unique_ptr<WizardFixture> f;
    HeldPages held;

    // Whether the wizard says its disk is away.
    bool saysDisconnected() const
    {
        for (QLabel* label : f->wizard->findChildren<QLabel*>()) {
            if (label->text() == Disconnected && label->isVisible())
                return true;
        }
        return false;
    }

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
    QList<int> expected { 1, 10, 11, 12, 13, 14, 20, 30, 31, 32, 33, 40, 41, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60 };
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
    QPointer<TransmitterWizard> opened = TransmitterWizard::forDisk(WizardFixture::lumo(other), other, nullptr);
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
    QFETCH(QString, change);
    f->open();
    const int heldId = f->wizard->pageIds().last() / 10 * 10 + 10;
    f->wizard->addPages(&held);
    f->wizard->setStartId(heldId);
    f->wizard->restart();
    auto* page = qobject_cast<WorkerProgressPage*>(f->wizard->currentPage());
    QVERIFY(page && page->isRunning());
    QVERIFY(!saysDisconnected());

    fixture::DiskChange mountPath(f->disk, change);
    QVERIFY(mountPath.apply());
    QTRY_VERIFY(!page->isRunning());
    QVERIFY(saysDisconnected());
    QVERIFY(!page->isEnabled());
    QVERIFY(!f->wizard->page(TransmitterWizard::IntroPageId)->isEnabled());
    QVERIFY(f->prompts.asked.isEmpty());

    // The same transmitter back at its place.
    QVERIFY(mountPath.restore());
    QTRY_VERIFY(!saysDisconnected());
    QVERIFY(page->isEnabled());
    QVERIFY(f->wizard->page(TransmitterWizard::IntroPageId)->isEnabled());
    // The stopped task leaves without a question.
    f->wizard->reject();
    QTRY_VERIFY(f->wizard.isNull());
    QVERIFY(f->prompts.asked.isEmpty());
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

QTEST_MAIN(TestTransmitterWizard)
#include "tst_transmitterwizard.moc"
