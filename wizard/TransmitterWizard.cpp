#include "wizard/TransmitterWizard.h"

#include "framework/UserPrompt.h"
#include "transmitter/DiskWatch.h"
#include "transmitter/TemporaryFiles.h"
#include "wizard/AppManagerPages.h"
#include "wizard/BackupPages.h"
#include "wizard/IntroPage.h"
#include "wizard/ManageBackupsPages.h"
#include "wizard/RestorePages.h"
#include "wizard/SyncLogsPages.h"
#include "wizard/SyncLogsSyncPage.h"
#include "wizard/UpdaterPages.h"
#include "wizard/WizardLog.h"
#include "wizard/WorkerProgressPage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

const QString AwayStyle
    = QStringLiteral("QLabel { background-color: #c62828; color: white; font-weight: bold; }");
const QString NoticeStyle
    = QStringLiteral("QLabel { background-color: #fff3c4; color: black; border-bottom: 1px solid #c9a227; }");
// How often a wizard that must start again looks whether it can.
constexpr int SettleCheckMs = 100;

} // namespace

TransmitterWizard::TransmitterWizard(const Device& device, const QString& mountPath, QWidget* parent)
    : QWizard(parent)
    , record(device)
    , diskPath(mountPath)
    , watch(new DiskWatch(TargetDisk::at(mountPath, device.hw), this))
    , banner(new QLabel(this))
{
    Q_INIT_RESOURCE(wizard);
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask & ~Qt::WindowContextHelpButtonHint) | Qt::Window
        | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setWizardStyle(QWizard::ModernStyle);
    setOptions(QWizard::NoBackButtonOnLastPage | QWizard::NoCancelButtonOnLastPage);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/Program/Resources/transmitter32x32.png")));
    setMinimumSize(680, 510);
    setWindowTitle(tr("ZARN Transmitter Wizard"));

    for (TransmitterPages* set : taskSets())
        addPages(set);

    setPage(IntroPageId, new IntroPage(sets, FirstSetBase, this));
    setStartId(IntroPageId);
    adjustSize();
    buttonLayout = { QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton,
        QWizard::FinishButton, QWizard::CancelButton };
    setButtonLayout(buttonLayout);

    banner->setWordWrap(true);
    banner->setMargin(8);
    banner->setAutoFillBackground(true);
    banner->hide();
    connect(watch, &DiskWatch::lost, this, &TransmitterWizard::onDiskLost);
    connect(watch, &DiskWatch::back, this, &TransmitterWizard::onDiskBack);
    connect(watch, &DiskWatch::replaced, this, &TransmitterWizard::onDiskReplaced);
    // The line about another transmitter stays until the user moves on.
    connect(this, &QWizard::currentIdChanged, this, [this] {
        if (!startingAgain && !diskAway)
            hideBanner();
    });
    cleanUpLeftovers();
}

TargetDisk TransmitterWizard::transmitter() const
{
    return watch->followed();
}

void TransmitterWizard::cleanUpLeftovers()
{
    const TargetDisk disk = watch->followed();
    if (!disk.identity.isValid())
        return;
    // Told on the application's thread, where the pointer is looked at; the wizard may have gone by then.
    QThreadPool::globalInstance()->start([disk, wizard = QPointer<TransmitterWizard>(this)] {
        TemporaryFiles::program().cleanUp(disk);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [wizard] {
                if (wizard)
                    emit wizard->leftoversTakenAway();
            },
            Qt::QueuedConnection);
    });
}

QString TransmitterWizard::disconnectedText()
{
    return tr("The transmitter was disconnected. Nothing is written to it until it is connected again.");
}

QString TransmitterWizard::replacedText() const
{
    const QStringList left = TemporaryFiles::program().leftOn(first);
    // A disk that nothing tells from others may be the first one back: it
    // cannot be known again, and what a step left on it is never taken away.
    if (!first.identity.isDistinct())
        return left.isEmpty()
            ? tr("A transmitter of the same model was connected where the one this wizard was working on "
                 "had been. Nothing tells the two apart, so the wizard started again with it as with "
                 "another one, and nothing is written to the first one.")
            : tr("A transmitter of the same model was connected where the one this wizard was working on "
                 "had been. Nothing tells the two apart, so the wizard started again with it as with "
                 "another one, and nothing is written to the first one. What a step left on the first "
                 "one for these files stays there: %1")
                  .arg(left.join(QStringLiteral(", ")));
    return left.isEmpty()
        ? tr("Another transmitter of the same model was connected in place of the one this wizard was "
             "working on, and the wizard started again with it. Nothing is written to the first one.")
        : tr("Another transmitter of the same model was connected in place of the one this wizard was working "
             "on, and the wizard started again with it. Nothing is written to the first one, and what a step "
             "left on it is taken away when it is connected again.");
}

TransmitterWizard* TransmitterWizard::forDisk(const Device& device, const QString& mountPath, QWidget* parent)
{
    if (mountPath.isEmpty()) {
        const QString name = QString::fromLatin1(device.name, int(qstrnlen(device.name, Device::NameSize)));
        UserPrompt::warning(parent, tr("ZARN Transmitter Wizard"),
            tr("The disk of %1 is no longer mounted, so the wizard cannot work on it. Plug the transmitter "
               "in "
               "again and open the wizard once it is listed.")
                .arg(name));
        return nullptr;
    }
    return new TransmitterWizard(device, mountPath, parent);
}

const QVector<TransmitterPages*>& TransmitterWizard::taskSets()
{
    // Made at the first wizard, with the texts of the language then, and kept
    // for the process.
    static std::vector<std::unique_ptr<TransmitterPages>> owned;
    static QVector<TransmitterPages*> list;
    if (list.isEmpty()) {
        owned.emplace_back(new BackupPages);
        owned.emplace_back(new ManageBackupsPages);
        owned.emplace_back(new RestorePages);
        owned.emplace_back(new SyncLogsPages);
        owned.emplace_back(new UpdaterPages);
        owned.emplace_back(new AppManagerPages);
        for (const auto& set : owned)
            list.append(set.get());
    }
    return list;
}

void TransmitterWizard::addPages(TransmitterPages* pages)
{
    sets.append(pages);
    const QVector<QWizardPage*> created = pages->createPages(this);
    for (int i = pages->firstPage(); i <= pages->lastPage(); ++i)
        setPage(nextGroupBase + i, created.at(i - pages->firstPage()));
    nextGroupBase += 10;
}

QString TransmitterWizard::transmitterName() const
{
    return QString::fromLatin1(record.name, int(qstrnlen(record.name, Device::NameSize)));
}

TransmitterWizard* TransmitterWizard::of(const QWizardPage* page)
{
    // Pages live inside their wizard's window.
    return qobject_cast<TransmitterWizard*>(page->window());
}

bool TransmitterWizard::validateCurrentPage()
{
    // Every step onward may write to the disk, so the disk is looked at now
    // rather than at the watch's next look; a final page may still close.
    QWizardPage* page = currentPage();
    if (!page || page->nextId() == -1)
        return QWizard::validateCurrentPage();
    watch->look();
    // Another transmitter has sent the wizard back to its start, or is about to.
    if (diskAway || startingAgain || currentPage() != page)
        return false;
    // A question the page asks may be answered after the disk went, or after
    // another transmitter came: the step it leads to is not taken then.
    const TargetDisk asked = transmitter();
    if (!QWizard::validateCurrentPage() || diskAway || startingAgain || currentPage() != page)
        return false;
    // Asked of the disk itself: the answer may come before the watch's next
    // look. Without a transmitter then, none may have come since.
    const TargetDisk now = TargetDisk::at(diskPath, record.hw);
    return asked.identity.isValid() ? now.isSameTransmitter(asked) : !now.identity.isValid();
}

void TransmitterWizard::lookAtDisk()
{
    watch->look();
    // The watch tells a disk's going at one look and another's coming at the next.
    if (diskAway)
        watch->look();
}

void TransmitterWizard::onDiskLost(const QString& reason)
{
    first = watch->followed();
    qCWarning(lcWizard).noquote() << "Transmitter disconnected:" << reason;
    // Said first, so that whatever a page then tells about its stopped step
    // comes under the banner.
    diskAway = true;
    showBanner(AwayStyle, disconnectedText(), reason);
    setPagesEnabled(false);
    emit diskLost();
}

void TransmitterWizard::onDiskBack()
{
    qCInfo(lcWizard).noquote() << "Transmitter connected again.";
    showDiskPresent();
    cleanUpLeftovers();
    emit diskBack();
    // The other transmitter went and came back before the wizard could start again with it.
    if (startingAgain)
        QTimer::singleShot(0, this, &TransmitterWizard::startAgainWhenSettled);
}

void TransmitterWizard::onDiskReplaced()
{
    qCInfo(lcWizard).noquote() << "Another transmitter of the same model connected:" << replacedText();
    showDiskPresent();
    cleanUpLeftovers();
    startingAgain = true;
    // Never under whoever looked: a page that looks goes on with its pages as they are.
    QTimer::singleShot(0, this, &TransmitterWizard::startAgainWhenSettled);
}

void TransmitterWizard::startAgainWhenSettled()
{
    // What the pages read came from the other transmitter: they start over,
    // but only once a question asked about the first one has been answered
    // (and refused) and a step stopped on it has said what it left there.
    // Another round of looks has started the wizard again already.
    if (!startingAgain)
        return;
    const QWizardPage* page = currentPage();
    const auto* progress = qobject_cast<const WorkerProgressPage*>(page);
    const auto* sync = qobject_cast<const SyncLogsSyncPage*>(page);
    if (UserPrompt::isPromptOpen() || (progress && progress->isRunning()) || (sync && sync->isBusy())) {
        QTimer::singleShot(SettleCheckMs, this, &TransmitterWizard::startAgainWhenSettled);
        return;
    }
    if (diskAway)
        return;
    restart();
    startingAgain = false;
    showBanner(NoticeStyle, replacedText(), QString());
}

void TransmitterWizard::showDiskPresent()
{
    diskAway = false;
    hideBanner();
    setPagesEnabled(true);
}

void TransmitterWizard::setPagesEnabled(bool enabled)
{
    const QList<int> ids = pageIds();
    for (int id : ids)
        page(id)->setEnabled(enabled);
    if (enabled) {
        qApp->removeEventFilter(this);
        return;
    }
    // A dialog open on a page can still be answered, and so can one opened
    // while the disk is away; what it would write is refused then.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isPageDialog(window))
            window->setEnabled(true);
    }
    qApp->installEventFilter(this);
}

bool TransmitterWizard::isPageDialog(const QWidget* widget) const
{
    if (!widget || !widget->isWindow() || widget == this)
        return false;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QWizardPage*>(parent))
            return parent->window() == this;
    }
    return false;
}

bool TransmitterWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (isPageDialog(widget))
            widget->setEnabled(true);
    }
    return QWizard::eventFilter(watched, event);
}

void TransmitterWizard::showBanner(const QString& style, const QString& text, const QString& toolTip)
{
    banner->setStyleSheet(style);
    banner->setText(text);
    banner->setToolTip(toolTip);
    banner->show();
    banner->raise();
    placeBanner();
}

void TransmitterWizard::hideBanner()
{
    banner->hide();
    placeBanner();
}

void TransmitterWizard::placeBanner()
{
    const int height = banner->isHidden() ? 0 : banner->heightForWidth(width());
    banner->setGeometry(0, 0, width(), height);
    // It lies over a page's header; a page without one moves down below it,
    // so that it covers nothing the page offers.
    const QList<int> ids = pageIds();
    for (int id : ids) {
        QWizardPage* shown = page(id);
        shown->setContentsMargins(0, shown->title().isEmpty() ? height : 0, 0, 0);
    }
}

void TransmitterWizard::resizeEvent(QResizeEvent* event)
{
    QWizard::resizeEvent(event);
    placeBanner();
}

void TransmitterWizard::closeEvent(QCloseEvent* event)
{
    // The page decides first: a page running a task may refuse to go.
    if (QWizardPage* page = currentPage()) {
        if (!page->close()) {
            event->ignore();
            return;
        }
    }
    QWizard::closeEvent(event);
}

void TransmitterWizard::reject()
{
    // An accepted close has rejected the wizard already, through the dialog's
    // own close handling.
    if (close() && isVisible())
        QWizard::reject();
}
