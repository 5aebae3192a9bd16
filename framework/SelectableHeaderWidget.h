#pragma once

#include <QHeaderView>
#include <QRect>

namespace SelectableTableWidgetPrivate {

// The horizontal header of a SelectableTableView: its last section shows a
// check box that selects or clears every row.
class SelectableHeaderWidget : public QHeaderView
{
    Q_OBJECT

public:
    SelectableHeaderWidget(Qt::Orientation orientation, QWidget* parent);

    bool isAllSelected() const { return allSelected; }
    void setAllSelected(bool selected);

signals:
    void itemsSelectionChanged(bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // Where the check box was last painted; null until then.
    mutable QRect checkBoxRect;
    bool allSelected = false;
};

} // namespace SelectableTableWidgetPrivate
