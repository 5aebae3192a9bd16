/*
 * Shows chosen telemetry parameters as the columns of a table, with a settings page and an export
 * to a file. Two lists carry the state: pairs, which is saved with the layout and lasts from log
 * to log, and vars, the parameters found in the open log, in the order of the model's columns.
 * Adding and removing change both lists and the model together, and a change of sensors rebuilds
 * vars from pairs. The settings live in their controls, where sampleRateChanged and saveJson read
 * them. An export runs as a job that reports back by signals.
 */
#include "views/WidgetDataTable.h"

#include "core/AppConfig.h"
#include "core/Json.h"
#include "framework/JsonTree.h"
#include "framework/PlainText.h"
#include "framework/SensorDragData.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"
#include "views/DataTableExport.h"
#include "views/DataTableModel.h"
#include "views/SensorPairs.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// An export that ends sooner shows no progress dialog.
constexpr int ProgressDelayMs = 500;

} // namespace

// Fills in the first values of the settings controls before connecting them, so that building the
// window does not run sampleRateChanged.
WidgetDataTable::WidgetDataTable(WidgetManager* owner, QWidget* parent)
    : QWidget(parent)
    , owner(owner)
{
    // The tab icons live in this library's resources, which a static link drops unless named.
    Q_INIT_RESOURCE(views);
    setMinimumSize(300, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAcceptDrops(true);
    setAutoFillBackground(true);

    tabs = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    model = new DataTableModel(this);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    cutNotice = new QLabel(tr("The table ends before the log: it holds at most %1 rows. "
                              "A longer sampling period takes in more of the log.")
                               .arg(QLocale().toString(DataTableModel::MaxRows)));
    cutNotice->setObjectName(QStringLiteral("cutNotice"));
    cutNotice->setWordWrap(true);
    // Starts hidden; the flag that cutChanged carries shows the notice and hides it again.
    cutNotice->setVisible(false);
    pageLayout->addWidget(cutNotice);
    tableView = new QTableView;
    tableView->setModel(model);
    pageLayout->addWidget(tableView);
    tabs->addTab(page, QIcon(QStringLiteral(":/Icons/Program/Resources/table32x32.png")), tr("Data"));
    connect(model, &DataTableModel::cutChanged, cutNotice, &QLabel::setVisible);

    auto* settings = new QWidget;
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->addSpacing(10);
    auto* group = new QGroupBox(tr("Table properties"));
    // Not grown by the page (the stretch below takes what is left), yet as
    // tall as its rows when a narrow cell puts labels above their fields: a
    // fixed height would keep the height of unwrapped rows and squash them.
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    group->setMaximumWidth(500);
    auto* form = new QFormLayout(group);
    // In a narrow cell a label goes above its field rather than squeezing it.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    periodSpin = new QSpinBox;
    periodSpin->setRange(100, 10000);
    // The step applies to the arrows, not to typing: a typed 250 is taken as it is.
    periodSpin->setSingleStep(100);
    periodSpin->setSuffix(tr("ms"));
    periodSpin->setValue(100);
    form->addRow(tr("Sampling period:"), periodSpin);
    interpolateCheck = new QCheckBox(tr("Interpolate values"));
    interpolateCheck->setToolTip(tr("Smooths the data table"));
    interpolateCheck->setStatusTip(interpolateCheck->toolTip());
    form->addRow(interpolateCheck);
    validOnlyCheck = new QCheckBox(tr("Show only valid data"));
    validOnlyCheck->setToolTip(
        tr("Only valid values shall be displayed. If not valid, empty cell is shown."));
    validOnlyCheck->setStatusTip(validOnlyCheck->toolTip());
    form->addRow(validOnlyCheck);
    excelButton = new QPushButton(
        QIcon(QStringLiteral(":/Icons/Program/Resources/excel32x32.png")), tr("Export to Excel..."));
    form->addRow(tr("Export options:"), excelButton);
    csvButton = new QPushButton(
        QIcon(QStringLiteral(":/Icons/Program/Resources/table-add32x32.png")), tr("Export to CSV..."));
    form->addRow(csvButton);
    settingsLayout->addWidget(group);
    settingsLayout->addStretch();
    // A cell smaller than the settings scrolls them instead of cutting
    // their labels and buttons short.
    auto* settingsArea = new QScrollArea;
    settingsArea->setObjectName(QStringLiteral("settingsArea"));
    settingsArea->setFrameShape(QFrame::NoFrame);
    // Lets the page follow the width of the area, which the wrapping of long rows depends on;
    // otherwise the page would keep its own size.
    settingsArea->setWidgetResizable(true);
    settingsArea->setWidget(settings);
    tabs->addTab(
        settingsArea, QIcon(QStringLiteral(":/Icons/Program/Resources/config32x32.png")), tr("Settings"));

    QHeaderView* header = tableView->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // After the header's own handling, which gives new and moved columns their width.
    connect(model, &QAbstractItemModel::columnsInserted, this, &WidgetDataTable::fitColumnsToHeaders);
    connect(model, &QAbstractItemModel::columnsMoved, this, &WidgetDataTable::fitColumnsToHeaders);
    connect(model, &QAbstractItemModel::modelReset, this, &WidgetDataTable::fitColumnsToHeaders);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &WidgetDataTable::fitColumnsToHeaders);
    connect(header, &QWidget::customContextMenuRequested, this, &WidgetDataTable::contextMenu);
    // A period takes effect when its editing ends, not on every step.
    connect(periodSpin, &QSpinBox::editingFinished, this, &WidgetDataTable::sampleRateChanged);
    connect(interpolateCheck, &QCheckBox::stateChanged, this, &WidgetDataTable::sampleRateChanged);
    connect(validOnlyCheck, &QCheckBox::stateChanged, this, &WidgetDataTable::sampleRateChanged);
    connect(excelButton, &QPushButton::clicked, this, &WidgetDataTable::exportExcelClicked);
    connect(csvButton, &QPushButton::clicked, this, &WidgetDataTable::exportCSVClicked);
}

// ---- columns ----

void WidgetDataTable::fitColumnsToHeaders()
{
    QHeaderView* header = tableView->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        const int least = header->sectionSizeHint(column);
        // Columns are widened, never narrowed: with a header that needs 90 pixels, a column of 60
        // grows to 90 and one drawn out to 150 stays.
        if (header->sectionSize(column) < least)
            header->resizeSection(column, least);
    }
}

// Puts the parameter in the last column; one that is already shown moves there instead of
// appearing twice. The pair moves to the end of its list as well, so that a saved layout and a
// later sensorsUpdated give the same column order.
void WidgetDataTable::addSensor(const TelemetryVar* var)
{
    const TelemetrySimplePair pair = sensorPairOf(var);
    pairs.removeAll(pair);
    pairs.append(pair);
    const int column = vars.indexOf(var);
    if (column < 0) {
        vars.append(var);
        model->addSensor(var);
        return;
    }
    // The list wants the final index, while the model is given the place behind the last column,
    // since Qt counts a move's destination before the source is taken out. For the second of four
    // columns these are 3 and 4.
    vars.move(column, vars.size() - 1);
    model->moveColumn(QModelIndex(), column, QModelIndex(), model->columnCount());
}

void WidgetDataTable::removeSensor(const TelemetryVar* var)
{
    if (!var)
        return;
    vars.removeAll(var);
    // If the pair stayed, the column would come back with the next sensorsUpdated.
    pairs.removeAll(sensorPairOf(var));
    model->setSensors(vars);
}

void WidgetDataTable::addData(const TelemetryVar* sensorValue)
{
    // The hub sends every added parameter to all windows; only the active one takes it.
    if (!sensorValue || !owner || owner->activeWidget() != this)
        return;
    addSensor(sensorValue);
}

// Looks the kept pairs up again, because the old pointers belong to the sensors of before. A pair
// without a match gives no column but stays in pairs, so its column returns with a log that has
// it. A null vector empties the table in the same way.
void WidgetDataTable::sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable)
{
    vars = resolveSensorPairs(pairs, sensorsAvailable);
    model->setSensors(vars);
}

void WidgetDataTable::dataUpdated(const QVector<TelemetrySensor>*)
{
    // The scroll position is read before the update, since new rows raise the maximum and a reader
    // at the old bottom would no longer seem to be there.
    const QScrollBar* bar = tableView->verticalScrollBar();
    const int position = bar->value();
    // In the condition below updateValues has to stand first: behind the position test, && would
    // skip the update for a reader further up. With a maximum of 1000, a position of 960 is taken
    // along and one of 940 is not.
    const int maximum = bar->maximum();
    // Only a reader at the bottom is taken along with new rows.
    if (model->updateValues(vars) && position >= maximum - 50)
        tableView->scrollToBottom();
}

void WidgetDataTable::sampleRateChanged()
{
    // Interpolated values are always valid; the box keeps its state for later.
    validOnlyCheck->setEnabled(!interpolateCheck->isChecked());
    // The valid-only flag is passed as its box stands, even while interpolation disables the box.
    model->setSettings(periodSpin->value(), interpolateCheck->isChecked(), validOnlyCheck->isChecked(), vars);
}

void WidgetDataTable::deleteSensor()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    bool converted = false;
    // Data that is not a number converts to 0, which is a valid column, so the flag has to tell
    // the two apart.
    const int index = action ? action->data().toInt(&converted) : 0;
    if (!converted)
        return;
    // A negative number, the -1 of "Remove all", empties everything, including pairs that the open
    // log lacks. Other numbers are columns from the time the menu was built, so they are checked
    // against the present list.
    if (index < 0) {
        vars.clear();
        pairs.clear();
        model->clear();
    } else if (index < vars.size()) {
        removeSensor(vars.at(index));
    }
}

// Builds the menu without a parent, so the caller has to delete it. A column of -1, which the
// header reports for a place beyond its last section, leaves out the entry for a single column.
QMenu* WidgetDataTable::createMenu(int column)
{
    auto* menu = new QMenu(tr("Data table menu"));
    if (column >= 0 && column < vars.size()) {
        QAction* remove = menu->addAction(tr("Remove \"%1\"").arg(menuText(vars.at(column)->displayLabel())));
        remove->setData(column);
        connect(remove, &QAction::triggered, this, &WidgetDataTable::deleteSensor);
    }
    QAction* removeAll = menu->addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Remove all"));
    removeAll->setData(-1);
    connect(removeAll, &QAction::triggered, this, &WidgetDataTable::deleteSensor);
    return menu;
}

void WidgetDataTable::contextMenu(QPoint p)
{
    QHeaderView* header = tableView->horizontalHeader();
    QMenu* menu = createMenu(header->logicalIndexAt(p.x()));
    // Qt gives a scroll area's menu position, and so the header's, in viewport coordinates; the
    // viewport therefore does the mapping.
    UserPrompt::execMenu(menu, header->viewport()->mapToGlobal(p));
    delete menu;
}

// ---- drag and drop ----

void WidgetDataTable::dragEnterEvent(QDragEnterEvent* event)
{
    SensorDragData::acceptDrag(event, SensorDragData::SensorFormat);
}

void WidgetDataTable::dragMoveEvent(QDragMoveEvent* event)
{
    SensorDragData::acceptDrag(event, SensorDragData::SensorFormat);
}

// Adds the dropped parameter to this window whether or not it is the active one, unlike addData.
// The drag carries a pair, not a pointer, so the parameter is looked up in the open log.
void WidgetDataTable::dropEvent(QDropEvent* event)
{
    const QString format = QLatin1String(SensorDragData::SensorFormat);
    if (!event->mimeData()->hasFormat(format)) {
        event->ignore();
        return;
    }
    const std::optional<SensorDragData> dragged = SensorDragData::fromMimeData(event->mimeData(), format);
    TelemetryData* data = owner ? owner->telemetryData() : nullptr;
    // Data that cannot be decoded, or a parameter that the log lacks, adds no column; the window
    // still becomes the active one and the drop is accepted.
    if (dragged && data) {
        if (const TelemetryVar* var = data->package().findVar(dragged->pair())) {
            addSensor(var);
            update();
        }
    }
    if (owner)
        owner->setActiveWidget(this);
    event->acceptProposedAction();
}

// ---- export ----

void WidgetDataTable::exportCSVClicked()
{
    exportTable(false);
}

void WidgetDataTable::exportExcelClicked()
{
    exportTable(true);
}

// Asks for a path and starts the export job; the rest follows in exportFinished, which the job's
// finished signal calls. The job, its progress dialog and the two disabled buttons belong together
// from here until then.
void WidgetDataTable::exportTable(bool excel)
{
    // One export at a time: exportJob holds a single job, and exportFinished reads the format and
    // path from it.
    if (exportJob)
        return;
    AppConfig& config = AppConfig::instance();
    const QString path = UserPrompt::getSaveFileName(this,
        excel ? tr("Save as Excel sheet") : tr("Save as CSV file"), config.dialogFolder(),
        excel ? tr("Excel files (*.xlsx);;All files (*)") : tr("CSV files (*.csv);;All files (*)"),
        excel ? QStringLiteral("xlsx") : QStringLiteral("csv"));
    // An empty path means that no file was chosen; nothing has been changed yet.
    if (path.isEmpty())
        return;
    config.setOpenDir(path);

    exportJob = new DataTableExport(
        *model, excel ? DataTableExport::Format::Excel : DataTableExport::Format::Csv, path, this);
    exportProgress
        = new QProgressDialog(excel ? tr("Exporting to Excel file...") : tr("Exporting to CSV file..."),
            tr("Cancel"), 0, exportJob->rowCount(), this);
    // The window stays usable during the export. A modal dialog would also process events inside
    // setValue, and so in the middle of the job's progress signal.
    exportProgress->setWindowModality(Qt::NonModal);
    exportProgress->setMinimumDuration(ProgressDelayMs);
    // Value and range stay when the last row is written, until the export has ended.
    exportProgress->setAutoReset(false);
    exportProgress->setAutoClose(false);
    exportProgress->setValue(0);
    connect(exportJob, &DataTableExport::progressed, exportProgress, &QProgressDialog::setValue);
    // The button stops the job and leaves the clean-up to exportFinished, so the dialog and the
    // job are released in one place.
    connect(exportProgress, &QProgressDialog::canceled, exportJob, &DataTableExport::cancel);
    connect(exportJob, &DataTableExport::finished, this, &WidgetDataTable::exportFinished);
    excelButton->setEnabled(false);
    csvButton->setEnabled(false);
    // Started last, when the signals are connected and the buttons disabled, so that a job that
    // ends very early still reaches exportFinished.
    exportJob->start();
}

void WidgetDataTable::exportFinished(DataTableExport::Result result, const QString& reason)
{
    // Format and path are read now because the message at the end needs them after the job pointer
    // has been cleared.
    const bool excel = exportJob->format() == DataTableExport::Format::Excel;
    const QString path = exportJob->path();
    // The export is inside its signal; the dialog goes at once, before a
    // message box could hold back its deletion or its timer showed it.
    exportJob->deleteLater();
    // Null lets exportTable start the next export; the job object itself lives on until control is
    // back in the event loop.
    exportJob = nullptr;
    delete exportProgress;
    exportProgress = nullptr;
    excelButton->setEnabled(true);
    csvButton->setEnabled(true);
    // A cancelled export leaves the old file as it was and needs no message.
    if (result != DataTableExport::Result::Failed)
        return;
    const RichText detail = RichText(QStringLiteral("%1<br>%2")).arg(path, reason);
    if (excel)
        UserPrompt::critical(this, tr("Excel Export Error"),
            RichText(tr("<b>Unable to export Excel file:</b><ul><li>%1</li></ul>")).arg(detail));
    else
        UserPrompt::critical(this, tr("CSV Export Error"),
            RichText(tr("<b>Unable to export CSV file:</b><ul><li>%1</li></ul>")).arg(detail));
}

// ---- layout ----

void WidgetDataTable::saveJson(Json& json, bool isExport)
{
    json.beginObject();
    writeJsonStringMember(json, "Type", "DataTable");
    // An exported layout names just the type of the window. Loading it gives an empty table with a
    // period of 100 and both boxes off.
    if (!isExport) {
        // The pairs are saved rather than vars, so parameters that the open log lacks are not lost
        // from the layout.
        writeSensorPairs(json, "Sensors", pairs);
        writeJsonIntMember(json, "Period", periodSpin->value());
        writeJsonIntMember(json, "Smooth", interpolateCheck->isChecked() ? 1 : 0);
        writeJsonIntMember(json, "Valid", validOnlyCheck->isChecked() ? 1 : 0);
    }
    json.endObject();
}

ErrorCode WidgetDataTable::loadJson(const JsonObject* object)
{
    // The pairs that were read go behind those already in the window; a new window has none.
    pairs.append(readSensorPairs(object, "Sensors"));
    const qint32* period = jsonGetInt("Period", object);
    const qint32* smooth = jsonGetInt("Smooth", object);
    const qint32* valid = jsonGetInt("Valid", object);
    // The three settings count as a whole: with a Period of 500 but no Valid, the period becomes
    // 100 and both boxes are cleared.
    const bool complete = period && smooth && valid;
    // Signals held back: the settings take effect once, below.
    const QSignalBlocker blockInterpolate(interpolateCheck);
    const QSignalBlocker blockValid(validOnlyCheck);
    // Needs no blocker, since setValue does not emit editingFinished. The spin box limits the
    // number to its range: 50 becomes 100 and 20000 becomes 10000.
    periodSpin->setValue(complete ? *period : 100);
    interpolateCheck->setChecked(complete && *smooth != 0);
    validOnlyCheck->setChecked(complete && *valid != 0);
    // Here vars does not yet contain the loaded parameters; the model receives their columns from
    // sensorsUpdated below, with the settings already in place.
    sampleRateChanged();
    // The columns of a restored layout show at once when the open log has them.
    TelemetryData* data = owner ? owner->telemetryData() : nullptr;
    sensorsUpdated(data ? &data->package().sensors() : nullptr);
    // Missing settings have become defaults and malformed pairs were skipped, so loading reports
    // no error.
    return Error::Ok;
}
