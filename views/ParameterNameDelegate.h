#pragma once

#include <QStyledItemDelegate>

// Draws a name whose unit follows a tab ("Altitude\t[m]") with the unit in a
// column of its own: every unit of the view starts at one x, past the widest
// name, whatever its names' lengths and language. In a column too narrow for
// both, the units move left as far as the widest needs, and the names are cut.
class ParameterNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width of the widest name of the view, in pixels of its font.
    void setNameWidth(int width) { nameWidth = width; }
    // The width of the widest unit of the view, in pixels of its font.
    void setUnitWidth(int width) { unitWidth = width; }
    // Where the unit column starts, from the left of a name's text.
    int unitOffset(const QFontMetrics& metrics) const;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int nameWidth = 0;
    int unitWidth = 0;
};
