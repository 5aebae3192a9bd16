/*
 * Lets the user pick a backup from the library or a zip file and checks the choice before the
 * restore begins. Selecting a library row shows its description and file tree. When the user
 * commits, validatePage hands over to the check for the open tab, which may ask about a different
 * transmitter model. A passed check emits backupSelected, and only then does the wizard move on.
 */
#include "wizard/RestoreSelectionPage.h"

#include "core/AppConfig.h"
#include "devices/disk/TransmitterModelTable.h"
#include "framework/UserPrompt.h"
#include "storage/DatabaseManager.h"
#include "transmitter/BackupArchiveCheck.h"
#include "transmitter/BackupsModel.h"
#include "wizard/BackupsView.h"
#include "wizard/PathTree.h"
#include "wizard/TransmitterWizard.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

RestoreSelectionPage::RestoreSelectionPage(QWidget* parent)
    : QWizardPage(parent)
    , tabs(new QTabWidget(this))
    , view(new BackupsView(this))
    , description(new QTextEdit(this))
    , contents(new QTreeWidget(this))
    , pathEdit(new QLineEdit(this))
{
    setTitle(tr("Corvex Transmitter Recovery"));
    // A commit page cannot be returned to with Back once it is left, which suits a step that
    // writes to the transmitter.
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("Recover"));
    description->setReadOnly(true);
    contents->setHeaderHidden(true);

    auto* detailsBox = new QGroupBox(tr("Backup details"), this);
    auto* detailsLayout = new QHBoxLayout(detailsBox);
    auto* descriptionColumn = new QVBoxLayout;
    descriptionColumn->addWidget(new QLabel(tr("Description"), detailsBox));
    descriptionColumn->addWidget(description);
    auto* contentsColumn = new QVBoxLayout;
    contentsColumn->addWidget(new QLabel(tr("Contents"), detailsBox));
    contentsColumn->addWidget(contents);
    detailsLayout->addLayout(descriptionColumn);
    detailsLayout->addLayout(contentsColumn);

    auto* databaseTab = new QWidget(this);
    auto* databaseLayout = new QVBoxLayout(databaseTab);
    databaseLayout->addWidget(view);
    databaseLayout->addWidget(detailsBox);

    auto* fileTab = new QWidget(this);
    auto* fileLayout = new QVBoxLayout(fileTab);
    fileLayout->addWidget(new QLabel(tr("Select your backup file:"), fileTab));
    auto* fileRow = new QHBoxLayout;
    auto* browse = new QPushButton(tr("Browse..."), fileTab);
    fileRow->addWidget(pathEdit);
    fileRow->addWidget(browse);
    fileLayout->addLayout(fileRow);
    fileLayout->addStretch();

    // The order matters: isComplete and validatePage take tab 0 for the library and the other one
    // for the file.
    tabs->addTab(databaseTab, tr("Library"));
    tabs->addTab(fileTab, tr("File"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select backup source:"), this));
    layout->addWidget(tabs);

    // This follows the current row, while validateDatabase later goes by the selected rows.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &RestoreSelectionPage::showDetails);
    // The wizard asks isComplete again only on this signal, so both things it depends on, the path
    // and the open tab, have to raise it.
    connect(pathEdit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(tabs, &QTabWidget::currentChanged, this, &QWizardPage::completeChanged);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen
            = UserPrompt::getOpenFileName(this, tr("Backup file"), pathEdit->text(), "*.zip");
        // A cancelled dialog returns an empty name, and the path typed before stays.
        if (!chosen.isEmpty())
            pathEdit->setText(chosen);
    });
}

void RestoreSelectionPage::showDetails(const QModelIndex& current)
{
    // An invalid index yields an empty text, so the description clears itself when no row is
    // current.
    description->setPlainText(current.siblingAtColumn(BackupsModel::Description).data().toString());
    contents->clear();
    // The view's row is a sorted one; backupId below needs the model's. It is -1 when nothing is
    // current, and then the contents stay empty.
    const int row = view->sourceRow(current);
    DatabaseManager* database = AppConfig::instance().database;
    if (row < 0 || !database)
        return;
    // The walk starts at the first path with an empty prefix. Having no parent item, the top-level
    // items are returned and handed to the tree, which takes ownership of them.
    int index = 0;
    contents->addTopLevelItems(buildPathTree(
        index, database->getBackupFileList(view->backups()->backupId(row)), QString(), nullptr));
}

void RestoreSelectionPage::initializePage()
{
    // The list is read anew on each entry, and the selection and details are emptied to match. The
    // path in the file tab is left as it was.
    view->backups()->refresh();
    view->clearSelection();
    description->clear();
    contents->clear();
}

bool RestoreSelectionPage::isComplete() const
{
    // The database tab explains a missing selection when Recover is pressed.
    return tabs->currentIndex() == 0 || !pathEdit->text().trimmed().isEmpty();
}

// Returns true at once when both hardware ids are equal, otherwise whatever the user answers. The
// wizard is used without a null check, which relies on validatePage having made it.
bool RestoreSelectionPage::confirmModel(int backupHwId)
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    const int transmitterHwId = wizard->device().hw;
    if (backupHwId == transmitterHwId)
        return true;
    return UserPrompt::question(this, tr("Confirmation"),
        RichText(tr("<b>This backup was made of another transmitter.</b><br><br>It is a backup of a %1, but "
                    "the connected transmitter is a %2. Do you want to restore it anyway?"))
            .arg(TransmitterModelTable::displayName(backupHwId),
                TransmitterModelTable::displayName(transmitterHwId)));
}

bool RestoreSelectionPage::validateDatabase()
{
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    // Exactly one row must be selected; with none the page explains itself and stays open.
    if (selected.size() != 1) {
        UserPrompt::information(this, tr("No backup selected"), tr("Please select backup."));
        return false;
    }
    // The selected index belongs to the sorting proxy. Used directly, its row could name another
    // backup: the newest is at the top of the view wherever it stands in the model.
    const int row = view->sourceRow(selected.first());
    if (!confirmModel(view->backups()->hardwareId(row)))
        return false;
    BackupSource source;
    source.type = BackupSource::DatabaseRow;
    // The source carries the database id as text, not the row, which changes with a refresh.
    source.value = QString::number(view->backups()->backupId(row));
    emit backupSelected(source);
    return true;
}

bool RestoreSelectionPage::validateFile()
{
    const QString path = pathEdit->text();
    // An empty path, a missing file and a folder all fail this test, so the archive check is given
    // an existing file.
    if (!QFileInfo(path).isFile()) {
        UserPrompt::information(this, tr("No file selected"), tr("Please select a valid file."));
        return false;
    }
    int backupHwId = 0;
    // inspect gets the connected transmitter's hardware id to compare with and has backupHwId to
    // fill in. That id is used below only for a settings backup.
    const BackupArchiveCheck::Kind kind
        = BackupArchiveCheck::inspect(path, TransmitterWizard::of(this)->device().hw, &backupHwId);
    if (kind == BackupArchiveCheck::Invalid) {
        UserPrompt::critical(this, tr("Invalid file"),
            tr("Selected file is not a valid backup. Please select a valid backup."));
        return false;
    }
    // A firmware package is the model's own by its file name.
    if (kind == BackupArchiveCheck::Settings && !confirmModel(backupHwId))
        return false;
    BackupSource source;
    source.type = BackupSource::ZipFile;
    // The flag is 1 for a firmware package and 0 for a settings backup; both travel as a zip file
    // with its path.
    source.isUpdatePackage = kind == BackupArchiveCheck::FirmwarePackage ? 1 : 0;
    source.value = path;
    // Emitted before true is returned, because the wizard enters the next page right after that
    // and the source must be in place.
    emit backupSelected(source);
    return true;
}

bool RestoreSelectionPage::validatePage()
{
    // The checks below read the device from the wizard without testing it again, so a page outside
    // a transmitter wizard is refused here.
    if (!TransmitterWizard::of(this))
        return false;
    return tabs->currentIndex() == 0 ? validateDatabase() : validateFile();
}
