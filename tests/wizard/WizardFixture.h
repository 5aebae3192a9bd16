#pragma once

// A transmitter wizard opened on a fixture disk, with a library database of
// its own and every prompt answered by the test.

#include "core/AppConfig.h"
#include "tests/framework/Prompts.h"
#include "tests/storage/LibraryFixture.h"
#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/AbstractFileWorker.h"
#include "transmitter/DiskWatch.h"
#include "wizard/TransmitterWizard.h"

#include <QAbstractButton>
#include <QCommandLinkButton>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTreeWidgetItem>
#include <QtTest>

#include <atomic>

// Holds a worker's thread at a point of its job until the test lets it go.
// Shared with the worker's connection by value: the thread may outlive the
// test function that set it up.
struct WorkerHold
{
    std::atomic_bool reached { false };
    std::atomic_bool passed { false };
    QSemaphore release;
    // On the worker's thread.
    void stop()
    {
        reached = true;
        passed = release.tryAcquire(1, 20000);
    }
};

class WizardFixture
{
public:
    // Nothing reaches the real update server: a test that needs one serves it itself.
    WizardFixture()
    {
        AppConfig& config = AppConfig::instance();
        config.updateServer = QStringLiteral("http://127.0.0.1:1/");
        // The window's downloads share one manager for the program's run, as
        // the program's services give them. A manager of a download's own
        // ends its HTTP thread on the window's thread as the download goes,
        // waiting up to 5 s while the thread still reads what a server sent
        // (a status line of megabytes): a pause the program never makes.
        if (!config.network) {
            config.network = new QNetworkAccessManager(QCoreApplication::instance());
            QObject::connect(config.network, &QObject::destroyed, [] { AppConfig::instance().network = nullptr; });
        }
    }
    ~WizardFixture() { close(); }

    static Device lumo(const QString& mountPath)
    {
        Device device;
        device.id = 0xFFFF0000;
        device.setName("ZARN Corvex Lumo");
        device.hw = fixture::LumoHw;
        device.versionMajor = 4;
        device.versionMinor = 23;
        device.setDescription(mountPath.toLatin1());
        device.kind = Device::TransmitterDisk;
        device.state = Device::Present;
        return device;
    }

    TransmitterWizard* open()
    {
        wizard = new TransmitterWizard(lumo(disk.root()), disk.root());
        wizard->show();
        return wizard;
    }
    // The wizard of this test, built now if it has none yet. A test that
    // times what a server's answer costs the window builds it first, as
    // building it is not part of what it times.
    TransmitterWizard* openOnce() { return wizard ? wizard.data() : open(); }
    // Closes the wizard without asking, whatever page it shows; the workers
    // it let go are waited for, so that none runs on into the next test.
    void close()
    {
        if (!wizard)
            return;
        delete wizard.data();
        AbstractFileWorker::finishReleased();
    }

    // Clicks the intro page's link of the task at that place (0 for backup).
    void openTask(int task)
    {
        wizard->page(TransmitterWizard::IntroPageId)->findChildren<QCommandLinkButton*>().at(task)->click();
    }
    // Clicks the push button of the page with that text.
    static void click(QWidget* page, const QString& text)
    {
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            if (button->text() == text)
                button->click();
        }
    }
    // Whether a label of the page shows exactly that text.
    static bool shows(QWidget* page, const QString& text)
    {
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->text() == text)
                return true;
        }
        return false;
    }
    // The texts of the items below item as paths, in tree order.
    static QStringList treeTexts(QTreeWidgetItem* item, const QString& prefix = QString())
    {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i) {
            const QString name = prefix + item->child(i)->text(0);
            texts.append(name);
            texts += treeTexts(item->child(i), name + QLatin1Char('/'));
        }
        return texts;
    }

    // Whether the wizard shows that its disk is away.
    bool saysDisconnected() const
    {
        for (QLabel* label : wizard->findChildren<QLabel*>()) {
            if (label->text() == TransmitterWizard::disconnectedText() && label->isVisible())
                return true;
        }
        return false;
    }

    // The same, once the wizard has looked at its disk: a test need not wait
    // for the half second to the watch's own next look.
    bool looksDisconnected() const
    {
        wizard->findChild<DiskWatch*>()->look();
        return saysDisconnected();
    }

    // Waits until the wizard follows another transmitter than the one recorded first.
    bool followsAnother(const TargetDisk& first) const
    {
        return QTest::qWaitFor(
            [&] {
                const TargetDisk followed = wizard->transmitter();
                return followed.identity.isValid() && !followed.isSameTransmitter(first);
            },
            20000);
    }

    // Whether a box the test holds open has been closed by the window, or is
    // within 20 s, as a question about a step that ends goes with it. The
    // box's result is what done() left: none until then.
    static bool closedByTheWindow(QMessageBox* box)
    {
        return QTest::qWaitFor([box] { return box->result() != 0; }, 20000);
    }

    QAbstractButton* button(QWizard::WizardButton which) const { return wizard->button(which); }
    // Shown and enabled, as a user would find it.
    bool usable(QWizard::WizardButton which) const
    {
        return button(which)->isVisible() && button(which)->isEnabled();
    }

    fixture::Disk disk;
    Library library;
    Prompts prompts;
    QPointer<TransmitterWizard> wizard;
};
