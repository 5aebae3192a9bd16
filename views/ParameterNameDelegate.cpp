#include "views/ParameterNameDelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

// The name and the unit of a text "name\tunit"; false without a tab.
bool split(const QString& text, QString* name, QString* unit)
{
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return false;
    *name = text.left(tab);
    *unit = text.mid(tab + 1);
    return true;
}

} // namespace

int ParameterNameDelegate::unitOffset(const QFontMetrics& metrics) const
{
    // About two letters between the widest name and its unit.
    return nameWidth + metrics.height();
}

void ParameterNameDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    QString name;
    QString unit;
    if (!split(item.text, &name, &unit)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    item.text = name;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // The style keeps this margin on each side of the text it draws.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int nameX = textRect.left() + margin;
    // In a column made narrower than its texts the widest unit stays whole,
    // and the names give way, down to nothing.
    const int unitX = std::max(nameX,
        std::min(nameX + unitOffset(item.fontMetrics), textRect.right() - margin - unitWidth + 1));
    const int nameRoom = unitX - item.fontMetrics.height() / 2 - nameX;
    if (item.fontMetrics.horizontalAdvance(name) > nameRoom)
        item.text = item.fontMetrics.elidedText(name, Qt::ElideRight, std::max(nameRoom, 0));
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // A column narrower than the widest unit alone cuts the unit.
    const QRect unitRect(unitX, textRect.top(), textRect.right() - margin - unitX + 1, textRect.height());
    if (unitRect.width() <= 0)
        return;
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (item.state & QStyle::State_Active)                                ? QPalette::Normal
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(
        group, item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // Elided only when the column is narrower than its size hint: the
    // elision's own measure may exceed the advance by a fraction of a pixel.
    const bool fits = item.fontMetrics.horizontalAdvance(unit) <= unitRect.width();
    painter->drawText(unitRect, Qt::AlignLeft | Qt::AlignVCenter,
        fits ? unit : item.fontMetrics.elidedText(unit, Qt::ElideRight, unitRect.width()));
    painter->restore();
}

QSize ParameterNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    QString name;
    QString unit;
    if (!split(item.text, &name, &unit))
        return QStyledItemDelegate::sizeHint(option, index);
    item.text = name;
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
    const QFontMetrics& metrics = item.fontMetrics;
    // The unit column, and room after it before the next column.
    size.rwidth() += unitOffset(metrics) - metrics.horizontalAdvance(name) + metrics.horizontalAdvance(unit)
        + metrics.height() / 2;
    return size;
}
