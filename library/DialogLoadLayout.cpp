/*
 * Shows the stored layouts as pictures with a description beside them and gives back the record
 * the user accepted. Filling the list reads the records and adds one item per record in the same
 * order, so a row number is an index into both; selecting, deleting and accepting rest on that
 * match. A deletion is handed to the database, and its answer refills the list. The caller reads
 * the choice after the dialog has closed.
 */
#include "library/DialogLoadLayout.h"

#include "core/AppConfig.h"
#include "framework/UserPrompt.h"
#include "library/DialogForms.h"
#include "storage/DatabaseManager.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const QSize pictureSize(320, 240);

// Stands in for a stored picture that does not decode.
QPixmap placeholderPicture()
{
    QPixmap picture(pictureSize);
    // A new pixmap holds undefined pixels, so it is filled before the painter starts on it.
    picture.fill(QColor(0xe0, 0xe0, 0xe0));
    QPainter painter(&picture);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // An outline drawn with a one-pixel pen ends one pixel beyond the rectangle's size, so 320 by
    // 240 is cut to 319 by 239 to keep the right and bottom lines inside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(picture.rect().topLeft(), picture.rect().bottomRight());
    painter.drawLine(picture.rect().topRight(), picture.rect().bottomLeft());
    return picture;
}

} // namespace

DialogLoadLayout::DialogLoadLayout(QWidget* parent)
    : QDialog(parent)
{
    DialogForms::setUp(this, QStringLiteral("DialogLoadLayout"), QSize(640, 480), tr("Select layout"));
    setWindowIcon(QIcon(QStringLiteral(":/Icons/Program/Resources/favicon.png")));

    auto* verticalLayout2 = new QVBoxLayout(this);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* groupBox = new QGroupBox(tr("Select layout from the list"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* horizontalLayout = new QHBoxLayout(groupBox);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    layoutList = new QListWidget(groupBox);
    layoutList->setObjectName(QStringLiteral("layoutList"));
    layoutList->setFrameShape(QFrame::StyledPanel);
    layoutList->setFrameShadow(QFrame::Sunken);
    layoutList->setViewMode(QListView::IconMode);
    layoutList->setIconSize(pictureSize);
    // Icon mode lets the user drag items about by default; Static pins them in the grid.
    layoutList->setMovement(QListView::Static);
    layoutList->setSpacing(12);
    description = new QTextBrowser(groupBox);
    description->setObjectName(QStringLiteral("description"));
    description->setMaximumWidth(200);
    horizontalLayout->addWidget(layoutList);
    horizontalLayout->addWidget(description);
    verticalLayout2->addWidget(groupBox);
    QDialogButtonBox* buttonBox = DialogForms::addOkCancel(this, verticalLayout2);
    // This is what connects on_layoutList_itemSelectionChanged: Qt finds the slot by the child's
    // object name. The list must be named and be a child of the dialog by now, and renaming either
    // side silently breaks the connection.
    QMetaObject::connectSlotsByName(this);

    okButton = buttonBox->button(QDialogButtonBox::Ok);
    deleteButton = buttonBox->addButton(tr("Delete layout"), QDialogButtonBox::ActionRole);
    connect(deleteButton, &QPushButton::clicked, this, &DialogLoadLayout::deleteLayout);
    connect(layoutList, &QListWidget::doubleClicked, this, &DialogLoadLayout::accept);
    fillList();
}

// Also run after a deletion, so it starts from scratch: the old choice, items, text and button
// states go before the records are read again.
void DialogLoadLayout::fillList()
{
    // Reset together with the records it points into, so that an old row number cannot pick a
    // record from the new list.
    chosen = -1;
    layoutList->clear();
    description->clear();
    // A fresh list has no selection; the selection slot enables both buttons once there is one.
    deleteButton->setEnabled(false);
    okButton->setEnabled(false);
    layouts = AppConfig::instance().database->getLayouts();
    for (const LayoutRecord& layout : qAsConst(layouts)) {
        auto* item = new QListWidgetItem(
            QIcon(layout.screenshot.isNull() ? placeholderPicture() : layout.screenshot), layout.name);
        item->setData(Qt::UserRole, layout.id);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // The line break makes this rich text, so the description is escaped and a "<" typed by
        // the user shows as that character.
        item->setToolTip(tr("Date: %1<br>%2")
                             .arg(layout.dateCreated.toLocalTime().toString(tr("d-M-yyyy")),
                                 layout.description.toHtmlEscaped()));
        layoutList->addItem(item);
    }
    showNoLayout();
}

void DialogLoadLayout::showNoLayout()
{
    // An empty list with an OK that does nothing would leave the user guessing.
    if (layouts.isEmpty())
        description->setPlainText(tr("The library holds no layout yet. Layout > Save layout stores the "
                                     "window's layout under a name."));
}

int DialogLoadLayout::selectedRow() const
{
    const QList<QListWidgetItem*> selected = layoutList->selectedItems();
    const int row = selected.isEmpty() ? -1 : layoutList->row(selected.first());
    // Rows past the records count as no selection, so callers may index the records with any
    // result that is not negative.
    return row < layouts.size() ? row : -1;
}

void DialogLoadLayout::on_layoutList_itemSelectionChanged()
{
    const int row = selectedRow();
    okButton->setEnabled(row >= 0);
    if (row < 0) {
        description->clear();
        deleteButton->setEnabled(false);
        showNoLayout();
        return;
    }
    const LayoutRecord& layout = layouts.at(row);
    // The three values go in with one arg call. A layout named "%2" therefore keeps its name,
    // where chained calls would take it for the next placeholder.
    description->setHtml(tr("<b>%1</b><br>%2<br><br><i>Created: %3</i>")
                             .arg(layout.name.toHtmlEscaped(), layout.description.toHtmlEscaped(),
                                 layout.dateCreated.toLocalTime().toString(tr("d-M-yyyy"))));
    deleteButton->setEnabled(true);
}

void DialogLoadLayout::deleteLayout()
{
    const int row = selectedRow();
    if (row < 0) {
        description->clear();
        return;
    }
    // The database knows the layout by its id, which is kept in the item; the row number has a
    // meaning only in this list.
    const int id = layoutList->item(row)->data(Qt::UserRole).toInt();
    if (!UserPrompt::question(this, tr("Confirmation"), tr("Really delete layout?")))
        return;
    // The dialog stays usable while the layout goes, however long another
    // program holds the library.
    DatabaseManager* database = AppConfig::instance().database;
    // The deleting function captures the database and the id by value, not the dialog or the item,
    // so it does not depend on what the list shows when it runs.
    database->writeAside(
        this,
        tr("The deletion of the layout \"%1\" was not stored in the library.")
            .arg(layoutList->item(row)->text()),
        [database, id] { return database->deleteLayout(id); },
        [this](const LibraryOutcome& outcome) {
            if (!outcome.done)
                UserPrompt::critical(
                    this, tr("Error"), outcome.message(tr("The layout could not be deleted.")));
            // Read again after a failure as well, so the list shows what the library really holds.
            // The selection is lost either way.
            fillList();
        });
}

void DialogLoadLayout::accept()
{
    const int row = layoutList->currentRow();
    // The current row is -1 when there is none, as in an empty list; the dialog then stays open.
    if (row < 0 || row >= layouts.size())
        return;
    chosen = row;
    QDialog::accept();
}

LayoutRecord DialogLoadLayout::selectedLayout() const
{
    return chosen >= 0 ? layouts.at(chosen) : LayoutRecord();
}
