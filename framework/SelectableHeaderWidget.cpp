/*
 * Paints a check box into the last column's section and turns a mouse release on it into
 * itemsSelectionChanged. Painting records the box's place in checkBoxRect, which the mouse handler
 * tests, so both rely on the same viewport coordinates.
 */
#include "framework/SelectableHeaderWidget.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace SelectableTableWidgetPrivate {

SelectableHeaderWidget::SelectableHeaderWidget(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

// No signal is sent from here, so the view can mirror its selection without setting off another
// select or clear.
void SelectableHeaderWidget::setAllSelected(bool selected)
{
    if (allSelected == selected)
        return;
    allSelected = selected;
    viewport()->update();
}

void SelectableHeaderWidget::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Keeps painter changes made by the base class from spilling into the check box.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!model() || logicalIndex != model()->columnCount() - 1)
        return;
    // The size of a check box as the style draws it for a plain check box.
    static const QSize boxSize = QCheckBox().iconSize();
    QStyleOptionButton option;
    option.rect = QRect(QPoint(rect.left() + 2, rect.top() + (height() - boxSize.height()) / 2), boxSize);
    option.state
        = QStyle::State_Enabled | QStyle::State_Active | (allSelected ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
    checkBoxRect = option.rect;
}

void SelectableHeaderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    // Before the first paint the rectangle is null and contains no point.
    if (!checkBoxRect.contains(event->pos()))
        return;
    allSelected = !allSelected;
    viewport()->update();
    emit itemsSelectionChanged(allSelected);
}

} // namespace SelectableTableWidgetPrivate
