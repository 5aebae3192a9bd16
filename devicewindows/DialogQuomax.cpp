#include "devicewindows/DialogQuomax.h"

#include "core/AppConfig.h"
#include "devices/QMXManager.h"
#include "devices/SerialPortWrapper.h"
#include "devicewindows/QMXRecordsModel.h"
#include "framework/SelectableTableView.h"
#include "framework/UserPrompt.h"
#include "storage/DatabaseManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int PageListWidth = 140;
constexpr int Spacing = 12;
constexpr int PageMargin = 5;

QTableWidgetItem* audioItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

DialogQuomax::DialogQuomax(SerialPortWrapper* serial, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , serial(serial)
    , manager(qobject_cast<QMXManager*>(serial->deviceManager(1)))
{
    Q_INIT_RESOURCE(devicewindows);
    setAttribute(Qt::WA_DeleteOnClose);
    QMetaObject::invokeMethod(serial, "setQMXMode", Qt::QueuedConnection, Q_ARG(bool, true));
    connect(manager, &QMXManager::recordsLoaded, this, &DialogQuomax::handleRecordsLoaded);
    connect(manager, &QMXManager::soundFilesLoaded, this, &DialogQuomax::handleSoundsLoaded);
    connect(manager, &QMXManager::QuomaxLogItemsLoaded, this, &DialogQuomax::QuomaxLogItemsLoaded);
    auto* closeButton = new QPushButton(tr("Close"), this);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    QMetaObject::invokeMethod(manager, "readQuomaxFATRequest", Qt::QueuedConnection);
    pushBusyCursor();

    pages = new QListWidget(this);
    pages->setViewMode(QListView::IconMode);
    pages->setIconSize(QSize(96, 96));
    pages->setMovement(QListView::Static);
    pages->setFixedWidth(PageListWidth);
    pages->setSpacing(Spacing);
    const struct
    {
        const char* icon;
        QString text;
    } entries[] = {
        { ":/Icons/Program/Resources/chart96x96.png", tr("Recordings") },
        { ":/Icons/Program/Resources/audio96x96.png", tr("Audio files") },
        { ":/Icons/Program/Resources/kestro96x96.png", tr("Kestro screen") },
    };
    for (const auto& entry : entries) {
        auto* item = new QListWidgetItem(QIcon(QString::fromLatin1(entry.icon)), entry.text, pages);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    pages->setCurrentRow(0);
    connect(pages, &QListWidget::currentItemChanged, this, &DialogQuomax::changePage);

    stack = new QStackedWidget(this);
    stack->addWidget(makeRecordingsPage());
    stack->addWidget(makeAudioPage());
    stack->addWidget(new QWidget(stack)); // what the terminal's screen shows is not settled yet

    auto* top = new QHBoxLayout;
    top->addWidget(pages);
    top->addWidget(stack, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(Spacing);
    layout->addLayout(bottom);
    setWindowTitle(tr("Quomax Dialog"));
    resize(640, 480);
}

QWidget* DialogQuomax::makeRecordingsPage()
{
    auto* page = new QWidget(this);
    recordsModel = new QMXRecordsModel(page);
    recordsTable = new SelectableTableView(page);
    recordsTable->setModel(recordsModel);
    // The date is read whole; the other columns share what is left.
    recordsTable->horizontalHeader()->setSectionResizeMode(
        QMXRecordsModel::DateColumn, QHeaderView::ResizeToContents);
    recordsTable->setShowGrid(false);
    recordsTable->setWordWrap(false);
    loadButton = new QPushButton(tr("Load"), page);
    connect(recordsTable, &SelectableTableView::itemDoubleClicked, this, [this] { loadRecordPressed(true); });
    connect(loadButton, &QPushButton::clicked, this, [this] { loadRecordPressed(false); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(loadButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(PageMargin, 0, PageMargin, 0);
    layout->addWidget(recordsTable);
    layout->addLayout(buttons);
    setControlsEnabled(false);
    return page;
}

QWidget* DialogQuomax::makeAudioPage()
{
    auto* page = new QWidget(this);
    audioTable = new QTableWidget(0, 2, page);
    audioTable->setHorizontalHeaderLabels({ tr("Filename"), tr("Size") });
    audioTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    audioTable->horizontalHeader()->setSectionsClickable(false);
    audioTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    audioTable->verticalHeader()->setSectionsClickable(false);
    audioTable->setShowGrid(false);
    audioTable->setWordWrap(false);
    audioTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(PageMargin, 0, PageMargin, 0);
    layout->addWidget(audioTable);
    return page;
}

void DialogQuomax::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    stack->setCurrentIndex(pages->row(current ? current : previous));
}

void DialogQuomax::handleRecordsLoaded(SoundFATVector records)
{
    if (DatabaseManager* database = AppConfig::instance().database) {
        for (const SensorDefaults& row : serial->terminalSensorDefaults())
            database->insertSensor(row);
    }
    recordsModel->setRecords(records);
    recordsTable->resizeColumnsToContents();
    setControlsEnabled(!records.isEmpty());
    popBusyCursor();
}

void DialogQuomax::handleSoundsLoaded(SoundFATVector sounds)
{
    audioTable->setRowCount(sounds.size());
    for (int row = 0; row < sounds.size(); ++row) {
        audioTable->setItem(row, 0, audioItem(sounds.at(row).nameText()));
        audioTable->setItem(row, 1, audioItem(QStringLiteral("%1 B").arg(sounds.at(row).length)));
    }
    audioTable->resizeColumnsToContents();
}

void DialogQuomax::loadRecordPressed(bool doubleClickedItem)
{
    QVector<int> rows;
    for (const QModelIndex& index : recordsTable->selectionModel()->selectedRows())
        rows.append(index.row());
    setControlsEnabled(false);
    pushBusyCursor();
    QMetaObject::invokeMethod(manager, "readQuomaxLogItems", Qt::QueuedConnection, Q_ARG(QVector<int>, rows));
}

void DialogQuomax::QuomaxLogItemsLoaded(int status)
{
    popBusyCursor();
    setControlsEnabled(true);
    if (status == 0) {
        close();
        return;
    }
    UserPrompt::warning(this, tr("Quomax Error"),
        tr("<b>Error loading data record</b><br><br>The Quomax terminal did not deliver the recordings "
           "(error %1). The open log is unchanged; check the connection and try again.")
            .arg(status));
}

void DialogQuomax::reject()
{
    close();
}

void DialogQuomax::closeEvent(QCloseEvent* event)
{
    QMetaObject::invokeMethod(serial, "setQMXMode", Qt::QueuedConnection, Q_ARG(bool, false));
    while (busyCursors > 0)
        popBusyCursor();
    // Ends a running exec(); the base close handling would come back here through reject().
    QDialog::done(QDialog::Rejected);
    event->accept();
}

void DialogQuomax::setControlsEnabled(bool enabled)
{
    recordsTable->setEnabled(enabled);
    loadButton->setEnabled(enabled);
}

void DialogQuomax::pushBusyCursor()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ++busyCursors;
}

void DialogQuomax::popBusyCursor()
{
    if (busyCursors == 0)
        return;
    QApplication::restoreOverrideCursor();
    --busyCursors;
}
