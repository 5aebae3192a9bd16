/*
 * Keeps the model's check column, the header's check box and singleRowSelected in step with the
 * row selection. Mouse events are rewritten before QTableView sees them, the base class changes
 * the selection, and the selectionChanged signal reaches updateHeaderCheckstate, the model's slot
 * and onSelectionChenged. In the other direction, a click on the header's box runs selectAllItems,
 * whose change returns through the same signal.
 */
#include "framework/SelectableTableView.h"

#include "framework/SelectableHeaderWidget.h"
#include "framework/SelectableTableModel.h"

#include <QMouseEvent>

using SelectableTableWidgetPrivate::SelectableHeaderWidget;

namespace {

constexpr int CheckColumnWidth = 30;

// The event with Control held and Shift not: a click toggles its row only.
QMouseEvent toggling(const QMouseEvent* event)
{
    // In extended selection a plain click would clear the other rows and Shift would select a
    // range, while Control toggles. Shift+Alt, for example, becomes Control+Alt.
    const Qt::KeyboardModifiers modifiers = (event->modifiers() | Qt::ControlModifier) & ~Qt::ShiftModifier;
    return QMouseEvent(event->type(), event->localPos(), event->windowPos(), event->screenPos(),
        event->button(), event->buttons(), modifiers, event->source());
}

} // namespace

SelectableTableView::SelectableTableView(QWidget* parent)
    : QTableView(parent)
{
    auto* header = new SelectableHeaderWidget(Qt::Horizontal, this);
    setHorizontalHeader(header);
    connect(
        header, &SelectableHeaderWidget::itemsSelectionChanged, this, &SelectableTableView::selectAllItems);

    // Whole rows are needed for more than looks: the check column learns of a change only when its
    // own index is in the selection.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFocusPolicy(Qt::NoFocus);
    // Selected rows look the same when the window is not active.
    QPalette colours = palette();
    colours.setBrush(
        QPalette::Inactive, QPalette::Highlight, colours.brush(QPalette::Active, QPalette::Highlight));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
        colours.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    horizontalHeader()->setMinimumSectionSize(CheckColumnWidth);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsClickable(false);

    // The first click of the pair has already toggled the row, and onSelectionChenged has recorded
    // the outcome by the time this runs.
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (singleRowSelected)
            emit itemDoubleClicked(index);
    });
}

void SelectableTableView::setModel(QAbstractItemModel* model)
{
    // The base call installs a fresh selection model through setSelectionModel, so it must come
    // before the connections below, which use selectionModel().
    QTableView::setModel(model);
    auto* selectable = qobject_cast<SelectableTableModel*>(model);
    if (!selectable)
        return;
    // Covers the headers set before the connection below; headerDataChanged carries the same
    // arguments, so one slot serves both.
    onColumnCountChanged(Qt::Horizontal, 0, selectable->checkColumn());
    connect(
        selectable, &QAbstractItemModel::headerDataChanged, this, &SelectableTableView::onColumnCountChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, selectable,
        &SelectableTableModel::selectionChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &SelectableTableView::onSelectionChenged);
}

void SelectableTableView::setSelectionModel(QItemSelectionModel* selectionModel)
{
    QTableView::setSelectionModel(selectionModel);
    connect(selectionModel, &QItemSelectionModel::selectionChanged, this,
        &SelectableTableView::updateHeaderCheckstate);
}

void SelectableTableView::selectAllItems(bool selected)
{
    if (!model())
        return;
    if (selected)
        selectAll();
    else
        clearSelection();
}

void SelectableTableView::onColumnCountChanged(Qt::Orientation orientation, int first, int last)
{
    if (!model())
        return;
    for (int section = first; section <= last; ++section) {
        // Each text column as wide as what it shows, scrolled when the view
        // is narrower: columns of equal widths cut a long name beside blank.
        if (section + 1 == model()->columnCount()) {
            horizontalHeader()->setSectionResizeMode(section, QHeaderView::Fixed);
            horizontalHeader()->resizeSection(section, CheckColumnWidth);
        } else {
            horizontalHeader()->setSectionResizeMode(section, QHeaderView::ResizeToContents);
        }
    }
}

void SelectableTableView::updateHeaderCheckstate(
    const QItemSelection& selected, const QItemSelection& deselected)
{
    auto* header = qobject_cast<SelectableHeaderWidget*>(horizontalHeader());
    if (!header || !model())
        return;
    header->setAllSelected(selectionModel()->selectedRows().size() == model()->rowCount());
}

void SelectableTableView::onSelectionChenged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (!model())
        return;
    // Both tests are needed. With four columns, a click on a row while nothing is selected adds
    // four indexes and leaves one row: true. Toggling off one of two rows also leaves one row but
    // adds no index: false.
    singleRowSelected
        = selectionModel()->selectedRows().size() == 1 && selected.indexes().size() == model()->columnCount();
}

void SelectableTableView::mousePressEvent(QMouseEvent* event)
{
    QMouseEvent forced = toggling(event);
    QTableView::mousePressEvent(&forced);
    // Qt looks at the original event to decide whether the parent gets it, so the copy's answer is
    // carried back.
    event->setAccepted(forced.isAccepted());
}

void SelectableTableView::mouseMoveEvent(QMouseEvent* event)
{
    QMouseEvent forced = toggling(event);
    QTableView::mouseMoveEvent(&forced);
    event->setAccepted(forced.isAccepted());
}
