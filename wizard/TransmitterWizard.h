#pragma once

#include "devices/base/Device.h"
#include "transmitter/TargetDisk.h"

#include <QList>
#include <QVector>
#include <QWizard>

class DiskWatch;
class QLabel;
class TransmitterPages;

// The window for a transmitter plugged in as a USB disk: an intro page that
// offers the tasks (back up, view backups, restore, synchronise logs, update
// the firmware, manage Lua apps), each a set of pages. Closing the window in
// any way asks the current page first, so that a page running a task can ask
// the user before the task is cancelled. While its disk is away (unplugged,
// emptied, or another one in its place) the wizard says so, its pages are
// disabled (a dialog open on one can still be answered) and it moves on to no
// page, until a transmitter of its model is back; going back and closing stay
// possible. The same transmitter back has its pages read the disk again;
// another one (DiskIdentity tells them apart) is followed from then on, and
// sends the wizard to its start, with a line that says why, once no question
// is open and no step is still stopping; a question asked before, answered
// after, writes nothing to it. What steps left on a transmitter is taken
// away whenever the wizard finds that transmitter. Each step onward looks at
// the disk first.
class TransmitterWizard : public QWizard
{
    Q_OBJECT

public:
    static constexpr int IntroPageId = 1;
    static constexpr int FirstSetBase = 10;

    // mountPath is the disk's full mount path; the record's description holds
    // at most 31 bytes of it, which may name another disk, and is never used.
    TransmitterWizard(const Device& device, const QString& mountPath, QWidget* parent = nullptr);

    // A wizard for the disk, for the caller to show; without its full mount
    // path (a disk that is no longer mounted) it tells the user so and makes none.
    static TransmitterWizard* forDisk(const Device& device, const QString& mountPath, QWidget* parent);

    void addPages(TransmitterPages* pages);

    // The record the wizard was opened for; it does not follow later changes.
    const Device& device() const { return record; }
    QString mountPath() const { return diskPath; }
    // The transmitter the wizard works on: the one it was opened for, or
    // the one that took its place since. Steps and questions keep the one of
    // their start.
    TargetDisk transmitter() const;
    // The record's name (the transmitter's model).
    QString transmitterName() const;
    // The row of buttons the wizard was built with; a page that changes the row puts this back.
    QList<QWizard::WizardButton> standardButtonLayout() const { return buttonLayout; }

    // The wizard a page belongs to; null when the page is in another wizard.
    static TransmitterWizard* of(const QWizardPage* page);

    bool validateCurrentPage() override;
    bool isDiskAway() const { return diskAway; }
    // Looks at the disk now rather than at the watch's next look, so that a
    // disk gone, and another one in its place already, are both taken in.
    // Starting again with another one waits for the event loop.
    void lookAtDisk();
    // What the banner says while the disk is away.
    static QString disconnectedText();
    // What it says once the wizard has started again with another transmitter:
    // what becomes of what steps left on the one that went.
    QString replacedText() const;

signals:
    // The disk went away or changed: a page running a step stops it now.
    void diskLost();
    // The same transmitter is back: a page that shows what is on it reads it again.
    void diskBack();
    // What steps left on the transmitter followed has been taken away, as far as it could be.
    void leftoversTakenAway();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // While the disk is away, enables each dialog that opens on a page.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onDiskLost(const QString& reason);
    void onDiskBack();
    void onDiskReplaced();
    // Starts again with the other transmitter once no question is open and no step is stopping.
    void startAgainWhenSettled();
    void showDiskPresent();
    // Takes away, in the background, what steps left on the transmitter followed.
    void cleanUpLeftovers();
    void setPagesEnabled(bool enabled);
    // A dialog's window whose parent is one of the pages.
    bool isPageDialog(const QWidget* widget) const;
    // The line at the top, above the pages, in that style.
    void showBanner(const QString& style, const QString& text, const QString& toolTip);
    void hideBanner();
    void placeBanner();

    // The process's page sets in the order of the intro page's buttons.
    static const QVector<TransmitterPages*>& taskSets();

    int nextGroupBase = FirstSetBase;
    QVector<TransmitterPages*> sets;
    Device record;
    QString diskPath;
    QList<QWizard::WizardButton> buttonLayout;
    DiskWatch* watch;
    TargetDisk first; // the transmitter that went last
    bool diskAway = false;
    bool startingAgain = false;
    QLabel* banner;
};
