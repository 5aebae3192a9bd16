/*
 * Builds a tree of the installed apps and the update's files, lets the user check what to install,
 * and hands the checked files on by signal when Update is pressed. Each leaf carries its File or
 * LuaApp in Qt::UserRole, and the later steps read from there. The type box and the checks drive
 * each other: choosing a type sets the checks, and a check changed by hand turns the type to
 * Custom. Code that sets checks itself therefore blocks the tree's signals first. While the page
 * is current it also replaces the wizard's Back.
 */
#include "wizard/UpdateUpdateOverviewPage.h"

#include "core/Checksum.h"
#include "core/ConfinedPath.h"
#include "core/ServerLine.h"
#include "framework/FileIcons.h"
#include "framework/UserPrompt.h"
#include "online/LuaApp.h"
#include "wizard/QFSTreeWidgetItem.h"
#include "wizard/TransmitterWizard.h"
#include "wizard/UpdateBackupSettingsPromptPage.h"
#include "wizard/UpdateType.h"
#include "wizard/WizardBusy.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr Qt::ItemFlags LeafFlags
    = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;

// The texts from the top of the tree down to the item.
QString pathOf(const QTreeWidgetItem* item)
{
    QStringList names;
    for (; item; item = item->parent())
        names.prepend(item->text(0));
    return names.join(QLatin1Char('/'));
}

void setSize(QTreeWidgetItem* item, qint64 bytes)
{
    item->setText(1, byteSizeText(bytes));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

UpdateUpdateOverviewPage::UpdateUpdateOverviewPage(QWidget* parent)
    : QWizardPage(parent)
    , typeBox(new QComboBox(this))
    , tree(new QTreeWidget(this))
    , description(new QTextEdit(this))
{
    setTitle(tr("Corvex Transmitter Update"));
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("Update"));
    // The type is stored as item data and read from there, so the order of the entries is free.
    // Filling comes before the connections below, as adding the first entry already changes the
    // current index.
    for (UpdateType::Type type : { UpdateType::Standard, UpdateType::RestoreDefault, UpdateType::Custom })
        typeBox->addItem(UpdateType::text(type), int(type));
    tree->setColumnCount(2);
    tree->setHeaderLabels({ tr("File"), tr("Size") });
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    description->setReadOnly(true);
    const QMargins margins = description->contentsMargins();
    // Room for three lines of text: with a line spacing of 16, no margins, a frame of 1 and a
    // document margin of 4, the height is 48 + 2 * 5 = 58.
    const int frame = description->frameWidth() + int(description->document()->documentMargin());
    description->setFixedHeight(
        3 * description->fontMetrics().lineSpacing() + margins.top() + margins.bottom() + 2 * frame);
    auto* descriptionLabel = new QLabel(tr("File description"), this);
    descriptionLabel->setBuddy(description);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select the update type:"), this));
    layout->addWidget(typeBox);
    layout->addWidget(tree);
    layout->addSpacing(10);
    layout->addWidget(descriptionLabel);
    layout->addWidget(description);

    connect(tree, &QTreeWidget::itemSelectionChanged, this, &UpdateUpdateOverviewPage::showDescription);
    connect(typeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &UpdateUpdateOverviewPage::onUpdateTypeChanged);
    connect(tree, &QTreeWidget::itemChanged, this, &UpdateUpdateOverviewPage::onUpdateCheckStateChanged);
}

void UpdateUpdateOverviewPage::initializePage()
{
    TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return;
    connect(wizard, &TransmitterWizard::diskBack, this, &UpdateUpdateOverviewPage::onDiskBack,
        Qt::UniqueConnection);
    connect(wizard, &QWizard::currentIdChanged, this, &UpdateUpdateOverviewPage::followCurrentPage,
        Qt::UniqueConnection);
    // Filled before the type is set: if the box already shows Standard, no change is signalled,
    // and the checks fillTree gives are the Standard ones anyway.
    fillTree();
    typeBox->setCurrentText(UpdateType::text(UpdateType::Standard));
    setBackHooked(true);
}

void UpdateUpdateOverviewPage::followCurrentPage()
{
    // Runs after every page change, so other pages get the wizard's own Back and this one gets its
    // own again when it is returned to.
    setBackHooked(wizard()->currentPage() == this);
}

void UpdateUpdateOverviewPage::cleanupPage()
{
    if (TransmitterWizard* wizard = TransmitterWizard::of(this)) {
        disconnect(wizard, &TransmitterWizard::diskBack, this, &UpdateUpdateOverviewPage::onDiskBack);
        disconnect(wizard, &QWizard::currentIdChanged, this, &UpdateUpdateOverviewPage::followCurrentPage);
    }
    setBackHooked(false);
    QWizardPage::cleanupPage();
}

void UpdateUpdateOverviewPage::fillTree()
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    tree->clear();
    description->clear();
    {
        // Setting text and checks would otherwise emit itemChanged and turn the type to Custom
        // before the user touched anything.
        const QSignalBlocker blocker(tree);
        addAppItems(wizard->mountPath());
        addFileItems(*selected.getRoot(), nullptr, wizard->mountPath());
    }
    tree->sortItems(0, Qt::AscendingOrder);
}

void UpdateUpdateOverviewPage::onDiskBack()
{
    // The box keeps its entry through the refill, so setting it again would signal nothing; the
    // index is kept to apply the type by a direct call below.
    const int type = typeBox->currentIndex();
    // fillTree deletes the items, so the checks are kept by path and not by pointer. Leaves with
    // the same path share one entry, the last one's state.
    QHash<QString, Qt::CheckState> states;
    for (QTreeWidgetItem* item : leaves())
        states.insert(pathOf(item), item->checkState(0));
    fillTree();
    if (UpdateType::Type(typeBox->itemData(type).toInt()) != UpdateType::Custom) {
        onUpdateTypeChanged(type);
        return;
    }
    // The user's own checks, where the items are still offered.
    const QSignalBlocker blocker(tree);
    // A leaf that was not there before keeps its default check, and one that is gone is passed
    // over. Fixed files are not checkable by the user and stay as fillTree set them.
    for (QTreeWidgetItem* item : leaves()) {
        const auto kept = states.constFind(pathOf(item));
        if (kept != states.constEnd() && (item->flags() & Qt::ItemIsUserCheckable))
            item->setCheckState(0, kept.value());
    }
}

void UpdateUpdateOverviewPage::setBackHooked(bool hooked)
{
    // The wizard connects its Back button by name; this page takes it over
    // while it is shown, so Back leads to the backup prompt.
    QAbstractButton* back = wizard()->button(QWizard::BackButton);
    // Both connections are dropped before one is made, so repeated calls with the same value never
    // leave Back acting twice.
    disconnect(back, SIGNAL(clicked()), wizard(), SLOT(back()));
    disconnect(back, &QAbstractButton::clicked, this, &UpdateUpdateOverviewPage::onBackClicked);
    if (hooked)
        connect(back, &QAbstractButton::clicked, this, &UpdateUpdateOverviewPage::onBackClicked);
    else
        connect(back, SIGNAL(clicked()), wizard(), SLOT(back()));
}

void UpdateUpdateOverviewPage::addAppItems(const QString& rootPath)
{
    QTreeWidgetItem* folder = nullptr;
    for (const LuaApp& app : qAsConst(selected.apps)) {
        if (!app.isInstalled(rootPath))
            continue;
        // Created at the first installed app and named after that app's folder, so no empty folder
        // appears when none is installed. All installed apps share it.
        if (!folder) {
            folder = new QFSTreeWidgetItem(tree);
            folder->setText(0, app.files.name);
            folder->setIcon(0, folderIcon());
            // Auto-tristate makes the folder's check follow its children: partly checked when they
            // differ, and a click on it sets them together.
            folder->setFlags(
                Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate);
        }
        auto* item = new QFSTreeWidgetItem(folder);
        item->setText(0, app.name.text());
        item->setIcon(0, QIcon(QStringLiteral(":/Icons/Program/Resources/lua-logo.png")));
        setSize(item, app.files.getSize());
        // The whole app hangs on one leaf, so its files can only be chosen together.
        item->setData(0, Qt::UserRole, QVariant::fromValue(app));
        item->setCheckState(0, Qt::Checked);
        item->setFlags(LeafFlags);
    }
}

void UpdateUpdateOverviewPage::addFileItems(
    const Folder& folder, QTreeWidgetItem* parent, const QString& rootPath)
{
    for (const FSItem* child : folder.getItems()) {
        auto* item = parent ? new QFSTreeWidgetItem(parent) : new QFSTreeWidgetItem(tree);
        // A name from the catalogue, which no file name of the disk limits yet.
        item->setText(0, ServerLine(child->name).text());
        if (child->isFolder()) {
            // The children come first, so that a folder holding only empty folders is itself empty
            // by the time it is tested below.
            addFileItems(*static_cast<const Folder*>(child), item, rootPath);
            // A folder of optional files none of which is on the disk offers nothing.
            if (item->childCount() == 0) {
                delete item;
                continue;
            }
            // Disabling a tree item disables everything below it, so a folder stays enabled as
            // long as one child is. A folder of nothing but fixed files is greyed with them.
            bool enabled = false;
            for (int i = 0; i < item->childCount(); ++i)
                enabled = enabled || item->child(i)->flags().testFlag(Qt::ItemIsEnabled);
            item->setIcon(0, folderIcon());
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate
                | (enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags));
            continue;
        }
        const File& file = *static_cast<const File*>(child);
        // DownloadOnly files do not pass through here: they are listed, unchecked, whether or not
        // the disk has them. An OptionalUnchecked file is listed unchecked if it is on the disk
        // and left out if not.
        if (file.flags == File::Optional || file.flags == File::OptionalUnchecked) {
            // An optional file only replaces one that is there; a destination off
            // the disk counts as missing. It is left out of the tree rather than
            // hidden in it: an item without a check box would take its folder's away.
            const QString path = ConfinedPath::resolve(rootPath, file.destination.path());
            if (path.isEmpty() || !QFileInfo::exists(path)) {
                delete item;
                continue;
            }
        }
        item->setIcon(0, fileIcon(file.name));
        item->setData(0, Qt::UserRole, QVariant::fromValue(file));
        setSize(item, file.getSize());
        item->setCheckState(0, UpdateType::defaultCheckState(file));
        // Every update rewrites these: shown checked, greyed and fixed.
        item->setFlags(
            file.flags == File::ForceRewrite ? Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : LeafFlags);
    }
}

void UpdateUpdateOverviewPage::collectLeaves(QTreeWidgetItem* item, QVector<QTreeWidgetItem*>& leaves)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        // Having no children is enough to tell a leaf, since addFileItems deletes empty folders
        // and the app folder is made with its first app.
        if (child->childCount() > 0)
            collectLeaves(child, leaves);
        else
            leaves.append(child);
    }
}

QVector<QTreeWidgetItem*> UpdateUpdateOverviewPage::leaves() const
{
    // The pointers hold only until the next fillTree, which clears the tree.
    QVector<QTreeWidgetItem*> found;
    collectLeaves(tree->invisibleRootItem(), found);
    return found;
}

void UpdateUpdateOverviewPage::onUpdateTypeChanged(int comboIndex)
{
    if (comboIndex < 0)
        return;
    const auto type = UpdateType::Type(typeBox->itemData(comboIndex).toInt());
    // Custom keeps the checks as they are, so switching to it from Restore default starts with
    // everything checked.
    if (type == UpdateType::Custom)
        return;
    // Without this the first changed check would set the box to Custom in the middle of the loop.
    const QSignalBlocker blocker(tree);
    for (QTreeWidgetItem* item : leaves()) {
        const QVariant data = item->data(0, Qt::UserRole);
        // Holds for everything under Restore default, and for apps under Standard too, as their
        // data is no File. A DownloadOnly file is unchecked under Standard and checked under
        // Restore default.
        Qt::CheckState state = Qt::Checked;
        if (type == UpdateType::Standard && data.canConvert<File>())
            state = UpdateType::defaultCheckState(data.value<File>());
        item->setCheckState(0, state);
    }
}

void UpdateUpdateOverviewPage::onUpdateCheckStateChanged(QTreeWidgetItem*, int column)
{
    // Column 1 holds the size, which is no choice of the user's. Switching to Custom calls
    // onUpdateTypeChanged, which returns at once and leaves the new check alone.
    if (column == 0)
        typeBox->setCurrentText(UpdateType::text(UpdateType::Custom));
}

void UpdateUpdateOverviewPage::showDescription()
{
    description->clear();
    const QList<QTreeWidgetItem*> chosen = tree->selectedItems();
    if (chosen.size() != 1)
        return;
    const QVariant data = chosen.first()->data(0, Qt::UserRole);
    // Folders and apps leave the box empty. Plain text shows any markup in a description as it is
    // written.
    if (data.canConvert<File>())
        description->setPlainText(data.value<File>().description.text());
}

void UpdateUpdateOverviewPage::onBackClicked()
{
    QWizard* frame = wizard();
    // With this page at 16 the target is 12. If the backup pages were visited, back() runs four
    // times through 15, 14 and 13; after a skip the wizard's history holds only 12 before 16, and
    // one call is enough.
    const int target = frame->currentId() - UpdateBackupSettingsPromptPage::SkipDistance;
    while (frame->currentId() > target) {
        const int before = frame->currentId();
        frame->back();
        // back() may stay where it is, for example with no earlier page in the history; without
        // this test the loop would never end.
        if (frame->currentId() == before)
            break;
    }
}

bool UpdateUpdateOverviewPage::validatePage()
{
    QVector<File> files;
    QString refusal;
    {
        // Covers only the gathering and the app checks; the scope ends before a prompt opens.
        const WizardBusy busy(wizard());
        for (QTreeWidgetItem* item : leaves()) {
            // Only leaves are asked, so a partly checked folder adds just its checked files.
            if (item->checkState(0) != Qt::Checked)
                continue;
            const QVariant data = item->data(0, Qt::UserRole);
            if (data.canConvert<LuaApp>()) {
                const LuaApp app = data.value<LuaApp>();
                // Asked before the app's files are added; the first app refused ends the loop, and
                // the user is told of that one alone.
                refusal = app.refusal();
                if (!refusal.isEmpty())
                    break;
                files += app.files.getAllFiles();
            } else if (data.canConvert<File>()) {
                files.append(data.value<File>());
            }
        }
    }
    // An app is updated whole or not at all; the user may leave it out.
    if (!refusal.isEmpty()) {
        UserPrompt::critical(this, tr("Error"), refusal);
        return false;
    }
    if (files.isEmpty()) {
        UserPrompt::information(this, tr("Nothing selected"),
            tr("Nothing was selected for the update. Please select at least one item."));
        return false;
    }
    // Sent before true is returned, so a directly connected receiver has the files before the
    // wizard moves to the next page.
    emit filesToUpdateSelected(files);
    return true;
}
