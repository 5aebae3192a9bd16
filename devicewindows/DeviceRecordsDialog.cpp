/*
 * Builds the window that a subclass fills with pages and keeps its controls in step with the
 * serial port. The subclass constructor calls makeRecordsPage() and addPage(), then
 * finishLayout(); makeRecordsPage() creates the table and "Load", which the selection, enabling
 * and port methods use without a null check. Port reports arrive in portOpenChanged(), which asks
 * the subclass for a new list when the port opens. The "Close" button and reject() both end in
 * closeEvent(), where the device's mode is left.
 */
#include "devicewindows/DeviceRecordsDialog.h"

#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/RecordsTableModel.h"
#include "framework/SelectableTableView.h"
#include "framework/UserPrompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int PageListWidth = 140;
constexpr int Spacing = 12;
constexpr int PageMargin = 5;

} // namespace

DeviceRecordsDialog::DeviceRecordsDialog(SerialPortWrapper* serial, QObject* deviceManager, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , serial(serial)
    , deviceManager(deviceManager)
    , portOpen(serial->isPortOpen())
{
    // Needed when the resources are linked in from a static library, where the linker can drop the
    // code that registers them.
    Q_INIT_RESOURCE(devicewindows);
    setAttribute(Qt::WA_DeleteOnClose);
    closeButton = new QPushButton(tr("Close"), this);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    pages = new QListWidget(this);
    pages->setViewMode(QListView::IconMode);
    pages->setIconSize(QSize(96, 96));
    pages->setMovement(QListView::Static);
    pages->setFixedWidth(PageListWidth);
    pages->setSpacing(Spacing);
    // changePage() uses the stack, which is created only after this; the list has no item yet, so
    // the signal cannot come too early.
    connect(pages, &QListWidget::currentItemChanged, this, &DeviceRecordsDialog::changePage);
    stack = new QStackedWidget(this);
    connect(serial, &SerialPortWrapper::portOpenedStatus, this, &DeviceRecordsDialog::portOpenChanged);
}

DeviceRecordsDialog::~DeviceRecordsDialog()
{
    // The serial thread may be emitting to this window right now. Qt 5 loses
    // the slot of a queued emission that meets the receiver's own teardown;
    // an explicit disconnection first leaves that slot to the sender to free.
    disconnect(deviceManager, nullptr, this, nullptr);
    disconnect(serial, nullptr, this, nullptr);
}

void DeviceRecordsDialog::rememberRefusals(QStringList reasons)
{
    refusals += reasons;
}

bool DeviceRecordsDialog::reportRefusals(const QString& title, int imported)
{
    if (refusals.isEmpty())
        return false;
    // The list is emptied as it is joined, before the box opens, so the next download does not
    // report these reasons again.
    const RichText lines = RichText::join(std::exchange(refusals, {}), RichText(QStringLiteral("<br>")));
    const QString heading = imported > 0 ? tr("Partly imported") : tr("Not imported");
    UserPrompt::warning(this, title, RichText(QStringLiteral("<b>%1</b><br><br>%2")).arg(heading, lines));
    return true;
}

void DeviceRecordsDialog::addPage(const QString& icon, const QString& text, QWidget* page)
{
    // The parent argument already appends the item to the list. Its page goes onto the stack in
    // the same call, so a list row and a stack index with the same number belong together, which
    // changePage() relies on.
    auto* item = new QListWidgetItem(QIcon(icon), text, pages);
    item->setTextAlignment(Qt::AlignHCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    stack->addWidget(page);
    // The first row is chosen only after its page is on the stack, because the selection makes
    // changePage() look the page up.
    if (pages->count() == 1)
        pages->setCurrentRow(0);
}

QWidget* DeviceRecordsDialog::makeRecordsPage(RecordsTableModel* model, const QList<QWidget*>& besideLoad)
{
    auto* page = new QWidget(this);
    // The model now belongs to the page and is deleted with it, whatever parent it was created
    // with.
    model->setParent(page);
    recordsTable = new SelectableTableView(page);
    recordsTable->setModel(model);
    // The date is read whole; the other columns share what is left.
    recordsTable->horizontalHeader()->setSectionResizeMode(
        RecordsTableModel::DateColumn, QHeaderView::ResizeToContents);
    recordsTable->setShowGrid(false);
    recordsTable->setWordWrap(false);
    loadButton = new QPushButton(tr("Load"), page);
    // The table can stay enabled while "Load" is off, as after the port closes, so a double click
    // has to ask the button first.
    connect(recordsTable, &SelectableTableView::itemDoubleClicked, this, [this] {
        if (loadButton->isEnabled())
            loadRecordPressed(true);
    });
    connect(loadButton, &QPushButton::clicked, this, [this] { loadRecordPressed(false); });

    auto* row = new QHBoxLayout;
    row->addWidget(loadButton);
    for (QWidget* widget : besideLoad) {
        widget->setParent(page);
        // These widgets have stretch factor 1 and the stretch after them 0, so it takes the spare
        // width only while they are hidden, and then keeps "Load" at the left.
        row->addWidget(widget, 1);
    }
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(PageMargin, 0, PageMargin, 0);
    layout->addWidget(recordsTable);
    layout->addLayout(row);
    setControlsEnabled(false);
    return page;
}

void DeviceRecordsDialog::finishLayout(const QString& title, const QList<QPushButton*>& buttons)
{
    auto* top = new QHBoxLayout;
    top->addWidget(pages);
    top->addWidget(stack, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QPushButton* button : buttons)
        bottom->addWidget(button);
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(Spacing);
    layout->addLayout(bottom);
    setWindowTitle(title);
    resize(640, 480);
}

void DeviceRecordsDialog::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    // The current item is null when the list loses it; the page of the previous item then stays in
    // front.
    stack->setCurrentIndex(pages->row(current ? current : previous));
}

// A row counts only when all of its columns are selected; without a selection the result is empty.
QVector<int> DeviceRecordsDialog::selectedRows() const
{
    QVector<int> rows;
    for (const QModelIndex& index : recordsTable->selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

// QDialog's own reject() would finish the dialog without calling closeEvent(), so the device's
// mode would stay on and the busy cursors would remain.
void DeviceRecordsDialog::reject()
{
    close();
}

void DeviceRecordsDialog::closeEvent(QCloseEvent* event)
{
    leaveDeviceMode();
    // Override cursors belong to the whole application, so one left here would outlive the window.
    popAllBusyCursors();
    // Ends a running exec(); the base close handling would come back here through reject().
    QDialog::done(QDialog::Rejected);
    event->accept();
}

// "Load" needs both the caller's consent and an open port, while the table follows the caller
// alone. With the port closed, enabling the controls therefore still leaves "Load" off.
void DeviceRecordsDialog::setControlsEnabled(bool enabled)
{
    controlsOn = enabled;
    recordsTable->setEnabled(enabled);
    loadButton->setEnabled(enabled && portOpen);
}

void DeviceRecordsDialog::portOpenChanged(bool open)
{
    portOpen = open;
    if (!open) {
        // Nothing answers without the port; a download under way ends with the manager's report.
        loadButton->setEnabled(false);
        popAllBusyCursors();
        return;
    }
    // The rows shown may come from the device that was there before, so they are locked until the
    // new list arrives.
    setControlsEnabled(false);
    requestRecordList();
}

void DeviceRecordsDialog::pushBusyCursor()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ++busyCursors;
}

// The count keeps this dialog from removing an override cursor that other code has set. At 0 the
// call does nothing, so a late reply may pop again after popAllBusyCursors().
void DeviceRecordsDialog::popBusyCursor()
{
    if (busyCursors == 0)
        return;
    QApplication::restoreOverrideCursor();
    --busyCursors;
}

void DeviceRecordsDialog::popAllBusyCursors()
{
    while (busyCursors > 0)
        popBusyCursor();
}
