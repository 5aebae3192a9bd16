/*
 * Collects the backup's target and checks it before the run starts. The paths must have arrived
 * through setBackupPaths() before initializePage(), which fills the fields and shows size and
 * contents. While the page is in use, the wizard's diskBack signal has the selection collected and
 * shown again. validatePage() checks just the chosen target, then sends a BackupInfo out through
 * saveLocationChanged.
 */
#include "wizard/BackupInformationPage.h"

#include "core/Checksum.h"
#include "core/DateFormats.h"
#include "framework/MessageBox.h"
#include "framework/UserPrompt.h"
#include "transmitter/BackupFileNames.h"
#include "wizard/PathTree.h"
#include "wizard/TransmitterWizard.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString now()
{
    return QDateTime::currentDateTime().toString(longYearDateTimeFormat(QLocale()));
}

} // namespace

// Builds the widgets and brings them into a consistent state with the library as the preselected
// target. The texts that depend on the transmitter are filled in later by initializePage().
BackupInformationPage::BackupInformationPage(QWidget* parent)
    : QWizardPage(parent)
    , summary(new QLabel(this))
    , toDatabase(new QRadioButton(tr("Save backup to the library"), this))
    , nameLabel(new QLabel(tr("Backup name"), this))
    , nameEdit(new QLineEdit(this))
    , descriptionLabel(new QLabel(tr("Description"), this))
    , descriptionEdit(new QPlainTextEdit(this))
    , toFile(new QRadioButton(tr("Save backup to a file"), this))
    , pathEdit(new QLineEdit(this))
    , browse(new QPushButton(tr("Browse..."), this))
    , contents(new QTreeWidget(this))
{
    setTitle(tr("Corvex Transmitter Backup"));
    // A commit page shows the Commit button in place of Next, and QWizard does not let the user go
    // back past it.
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("Back up"));
    nameLabel->setBuddy(nameEdit);
    descriptionLabel->setBuddy(descriptionEdit);
    // Typing is off, so the path changes only through initializePage() or the file dialog.
    pathEdit->setReadOnly(true);
    contents->setHeaderHidden(true);
    contents->setColumnCount(1);

    auto* location = new QGroupBox(tr("Backup location"), this);
    auto* locationLayout = new QVBoxLayout(location);
    locationLayout->addWidget(toDatabase);
    auto* fields = new QGridLayout;
    fields->setColumnMinimumWidth(0, 20);
    fields->addWidget(nameLabel, 0, 1);
    fields->addWidget(nameEdit, 0, 2);
    fields->addWidget(descriptionLabel, 1, 1, Qt::AlignTop);
    fields->addWidget(descriptionEdit, 1, 2);
    locationLayout->addLayout(fields);
    locationLayout->addSpacing(20);
    // Both radio buttons end up as children of the same group box. Qt makes radio buttons
    // exclusive among siblings, so moving one to another parent would let both be checked.
    locationLayout->addWidget(toFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addSpacing(20);
    fileRow->addWidget(pathEdit);
    fileRow->addWidget(browse);
    locationLayout->addLayout(fileRow);

    auto* held = new QGroupBox(tr("Backup contents"), this);
    auto* heldLayout = new QVBoxLayout(held);
    heldLayout->addWidget(contents);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(location);
    splitter->addWidget(held);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(splitter, 1);

    connect(toDatabase, &QRadioButton::toggled, this, &BackupInformationPage::saveToDbChecked);
    connect(toFile, &QRadioButton::toggled, this, &BackupInformationPage::saveToFileChecked);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen
            = UserPrompt::getSaveFileName(this, tr("Backup file"), pathEdit->text(), "*.zip", "zip");
        // An empty result means the dialog was cancelled; the path shown before then stays.
        if (!chosen.isEmpty())
            pathEdit->setText(chosen);
    });
    // Radio buttons start unchecked and toggled comes only on a change, so both handlers are
    // called by hand to disable their fields. Checking toDatabase afterwards emits toggled and
    // enables the name and description again.
    saveToDbChecked(false);
    saveToFileChecked(false);
    toDatabase->setChecked(true);
}

// Runs for both directions of the toggle: choosing the file target unchecks this button, which
// disables the library fields. completeChanged makes the wizard ask isComplete() again.
void BackupInformationPage::saveToDbChecked(bool checked)
{
    for (QWidget* widget : { static_cast<QWidget*>(nameLabel), static_cast<QWidget*>(nameEdit),
             static_cast<QWidget*>(descriptionLabel), static_cast<QWidget*>(descriptionEdit) })
        widget->setEnabled(checked);
    emit completeChanged();
}

void BackupInformationPage::saveToFileChecked(bool checked)
{
    pathEdit->setEnabled(checked);
    browse->setEnabled(checked);
    emit completeChanged();
}

// Asks only whether a target is chosen. Name, size and path are checked in validatePage(), where
// the user can be told what is wrong.
bool BackupInformationPage::isComplete() const
{
    return toDatabase->isChecked() || toFile->isChecked();
}

qint64 BackupInformationPage::totalSize() const
{
    // Only what the archive takes from the disk: a folder's own size is its
    // file system's bookkeeping, and links are not followed.
    qint64 total = 0;
    // The list is flat and names the files inside a selected folder too, so no folder is walked
    // here: a folder entry followed by files of 3 MiB and 4 MiB gives 7 MiB.
    for (const QString& path : selection) {
        const QFileInfo info(path);
        // isFile() looks through a link at its target, hence the separate test for links.
        if (info.isFile() && !info.isSymLink())
            total += info.size();
    }
    return total;
}

void BackupInformationPage::initializePage()
{
    TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return;
    // The selection page connects to diskBack when it is entered, before this page, and Qt calls
    // slots in the order of connection. Its tree is therefore replaced before this page asks for
    // the paths again. The unique connection keeps a second entry from doubling the call.
    connect(wizard, &TransmitterWizard::diskBack, this, &BackupInformationPage::readSelectionAgain,
        Qt::UniqueConnection);
    const Device& device = wizard->device();
    const QString name = wizard->transmitterName();
    pathEdit->setText(
        BackupFileNames::defaultBackupFile(QDir::homePath(), name, device.versionMajor, device.versionMinor));
    // Taken once per entry and kept, so the summary still shows the same time after the disk came
    // back.
    started = now();
    nameEdit->setText(name);
    descriptionEdit->setPlainText(started);
    showSelection();
}

// Called when the user goes back. Without the disconnect, a returning disk would make a page that
// was left collect the selection.
void BackupInformationPage::cleanupPage()
{
    if (TransmitterWizard* wizard = TransmitterWizard::of(this))
        disconnect(wizard, &TransmitterWizard::diskBack, this, &BackupInformationPage::readSelectionAgain);
    QWizardPage::cleanupPage();
}

// selectionWanted is connected directly, so the new paths are in place when emit returns and
// showSelection() can use them at once. If the selection page has no disk to read, it sends
// nothing and the earlier paths stay.
void BackupInformationPage::readSelectionAgain()
{
    emit selectionWanted();
    showSelection();
}

void BackupInformationPage::showSelection()
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return;
    summary->setText(
        QStringLiteral("%1, %2, %3").arg(wizard->transmitterName(), started, byteSizeText(totalSize())));
    // The list is filled again after the disk came back, so the old rows have to go first.
    contents->clear();
    QString prefix = QDir(wizard->mountPath()).absolutePath();
    // absolutePath() ends without a slash except for a root directory. "/media/tx" becomes
    // "/media/tx/", while "/" stays as it is and does not turn into "//".
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    int index = 0;
    contents->addTopLevelItems(buildPathTree(index, selection, prefix, nullptr));
}

// Both limits are still within bounds: exactly 8388608 bytes pass without a question, 20 MiB ask
// first, and 33554433 bytes are refused. The refusal is tested first, so nobody is asked about a
// size that cannot be stored.
bool BackupInformationPage::validateDatabase(qint64 total)
{
    if (nameEdit->text().isEmpty()) {
        UserPrompt::information(this, tr("Information"), tr("Please enter the backup name."));
        return false;
    }
    if (total > DatabaseLimit) {
        UserPrompt::information(this, tr("Backup too large."),
            tr("Size of selected files is more than %1. A backup in the library may take at most %2. "
               "Deselect unnecessary files or save backup to a file.")
                .arg(byteSizeText(total), byteSizeText(DatabaseLimit)));
        return false;
    }
    if (total > DatabaseAdvice) {
        MessageBox box(QMessageBox::Warning, tr("Large backup."),
            tr("The selected files take %1; backups kept in the library should stay under %2. Do you want "
               "to continue?")
                .arg(byteSizeText(total), byteSizeText(DatabaseAdvice)),
            QMessageBox::Yes | QMessageBox::No, this);
        // Any answer other than Yes keeps the user on the page.
        return UserPrompt::exec(box) == QMessageBox::Yes;
    }
    return true;
}

bool BackupInformationPage::validateFile()
{
    const QFileInfo target(pathEdit->text());
    const QString folder = target.path();
    // A bare file name has the path ".", which is not absolute and is refused here. The folder
    // must also exist at this moment.
    if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) {
        UserPrompt::information(this, tr("Information"), tr("Invalid file location entered."));
        return false;
    }
    // At least one character has to stand before the extension: "My backup-1.zip" and "A.ZIP"
    // pass, ".zip" and "Käfer.zip" do not. Being static, the expression is built once.
    static const QRegularExpression allowed(
        QStringLiteral("^[0-9A-Za-z_. -]+\\.zip$"), QRegularExpression::CaseInsensitiveOption);
    if (!allowed.match(target.fileName()).hasMatch()) {
        UserPrompt::information(this, tr("Information"), tr("Invalid file name entered."));
        return false;
    }
    return true;
}

bool BackupInformationPage::validatePage()
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return false;
    BackupInfo info;
    info.hwId = wizard->device().hw;
    if (toDatabase->isChecked()) {
        // The size is measured again here, since files may have changed after the summary was
        // shown.
        if (!validateDatabase(totalSize()))
            return false;
        info.location = BackupInfo::Database;
        info.name = nameEdit->text();
        info.description = descriptionEdit->toPlainText();
    } else {
        if (!validateFile())
            return false;
        info.location = BackupInfo::ZipFile;
        info.filePath = pathEdit->text();
    }
    // Sent before returning true, because the wizard then enters the progress page, which builds
    // its worker from this info.
    emit saveLocationChanged(info);
    return true;
}
