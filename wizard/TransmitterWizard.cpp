#include "wizard/TransmitterWizard.h"

#include "framework/UserPrompt.h"
#include "transmitter/DiskWatch.h"
#include "wizard/AppManagerPages.h"
#include "wizard/BackupPages.h"
#include "wizard/IntroPage.h"
#include "wizard/ManageBackupsPages.h"
#include "wizard/RestorePages.h"
#include "wizard/SyncLogsPages.h"
#include "wizard/UpdaterPages.h"
#include "wizard/WizardLog.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>

#include <memory>
#include <vector>

TransmitterWizard::TransmitterWizard(const Device& device, const QString& mountPath, QWidget* parent)
    : QWizard(parent)
    , transmitter(device)
    , diskPath(mountPath)
    , watch(new DiskWatch(mountPath, device.hw, this))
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
    banner->setStyleSheet(QStringLiteral("QLabel { background-color: #c62828; color: white; font-weight: bold; }"));
    banner->hide();
    connect(watch, &DiskWatch::lost, this, &TransmitterWizard::onDiskLost);
    connect(watch, &DiskWatch::back, this, &TransmitterWizard::onDiskBack);
}

TransmitterWizard* TransmitterWizard::forDisk(const Device& device, const QString& mountPath, QWidget* parent)
{
    if (mountPath.isEmpty()) {
        const QString name = QString::fromLatin1(device.name, int(qstrnlen(device.name, Device::NameSize)));
        UserPrompt::warning(parent, tr("ZARN Transmitter Wizard"),
            tr("The disk of %1 is no longer mounted, so the wizard cannot work on it. Plug the transmitter in "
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
    return QString::fromLatin1(transmitter.name, int(qstrnlen(transmitter.name, Device::NameSize)));
}

TransmitterWizard* TransmitterWizard::of(const QWizardPage* page)
{
    // Pages live inside their wizard's window.
    return qobject_cast<TransmitterWizard*>(page->window());
}

bool TransmitterWizard::validateCurrentPage()
{
    // Every step onward may write to the disk; a final page may still close.
    QWizardPage* page = currentPage();
    if (diskAway && page && page->nextId() != -1)
        return false;
    return QWizard::validateCurrentPage();
}

void TransmitterWizard::onDiskLost(const QString& reason)
{
    qCWarning(lcWizard).noquote() << "Transmitter disconnected:" << reason;
    diskAway = true;
    emit diskLost();
    banner->setText(tr("The transmitter was disconnected. Nothing is written to it until it is connected "
                       "again."));
    banner->setToolTip(reason);
    placeBanner();
    banner->show();
    banner->raise();
    setPagesEnabled(false);
}

void TransmitterWizard::onDiskBack()
{
    qCInfo(lcWizard).noquote() << "Transmitter connected again.";
    diskAway = false;
    banner->hide();
    setPagesEnabled(true);
}

void TransmitterWizard::setPagesEnabled(bool enabled)
{
    const QList<int> ids = pageIds();
    for (int id : ids)
        page(id)->setEnabled(enabled);
}

void TransmitterWizard::placeBanner()
{
    banner->setGeometry(0, 0, width(), banner->heightForWidth(width()));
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
