/*
 * Sizes and paints the entries of the Lua app list. The geometry comes from iconRect and textRect,
 * which look only at the option's font, text and selected state, so sizeHint and paint agree as
 * long as both fill the option the same way. A selection change stores the selected index and
 * announces a layout change, after which the view asks for sizes again and the selected entry gets
 * its taller one. Painting leaves the background to the style, then adds the image, the text lines
 * and, for an installed app, a mark.
 */
#include "wizard/AppsListDelegate.h"

#include "core/AppConfig.h"
#include "devices/disk/TransmitterModelTable.h"
#include "transmitter/AppsListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QStyle>

#include <algorithm>

namespace {

// The style kept in AppConfig goes first; the application's current style serves when none is
// kept.
QStyle* applicationStyle()
{
    QStyle* kept = AppConfig::instance().style;
    return kept ? kept : QApplication::style();
}

const QStyle* styleOf(const QStyleOptionViewItem& option)
{
    // proxy() leads to the outermost style, so the overrides of a QProxyStyle wrapped around this
    // one take effect in the metrics and the drawing.
    return (option.widget ? option.widget->style() : QApplication::style())->proxy();
}

int focusMargin(const QStyleOptionViewItem& option, QStyle::PixelMetric metric = QStyle::PM_FocusFrameHMargin)
{
    return styleOf(option)->pixelMetric(metric, &option, option.widget);
}

QFont largeFont(const QFont& font)
{
    QFont large = font;
    // A 10 point font gives a 14 point name.
    large.setPointSizeF(font.pointSizeF() * 1.4);
    return large;
}

bool isSelected(const QStyleOptionViewItem& option)
{
    return option.state.testFlag(QStyle::State_Selected);
}

} // namespace

AppsListDelegate::AppsListDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , logo(QStringLiteral(":/Icons/Program/Resources/lua-logo.png"))
    , installedIcon(applicationStyle()->standardIcon(QStyle::SP_DialogApplyButton))
    , updateIcon(applicationStyle()->standardIcon(QStyle::SP_BrowserReload))
{
    // The view must already have its model here, because the connection is made to the selection
    // model it has at this moment. A parent that is not an item view leaves the delegate without
    // selection tracking.
    if (auto* view = qobject_cast<QAbstractItemView*>(parent)) {
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                onSelectionChanged(selected, deselected);
            });
    }
}

void AppsListDelegate::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    auto* view = static_cast<QAbstractItemView*>(parent());
    QAbstractItemModel* model = view->model();
    // Both the entry that grows and the one that shrinks are gathered. They are held as persistent
    // indexes because the layout signals take them in that form.
    QList<QPersistentModelIndex> changed;
    for (const QModelIndex& index : selected.indexes())
        changed.append(index);
    for (const QModelIndex& index : deselected.indexes())
        changed.append(index);
    // The stored index changes between the two layout signals, so when the view lays its entries
    // out again after the second, sizeHint already sees the new selection.
    emit model->layoutAboutToBeChanged(changed, QAbstractItemModel::VerticalSortHint);
    if (!selected.indexes().isEmpty())
        selectedIndex = selected.indexes().first();
    emit model->layoutChanged(changed, QAbstractItemModel::VerticalSortHint);
}

QRect AppsListDelegate::iconRect(const QStyleOptionViewItem& option) const
{
    const int m = focusMargin(option);
    // The width is the same in both states, so the text does not move sideways when an entry is
    // selected; only the height doubles from 32 to 64.
    return QRect(option.rect.left() + 1, option.rect.top(), 2 * m + 66, isSelected(option) ? 64 : 32);
}

QRect AppsListDelegate::textRect(const QStyleOptionViewItem& option) const
{
    const int m = focusMargin(option);
    const QFontMetrics large(largeFont(option.font));
    const QFontMetrics normal(option.font);
    // QRect::right() is the last column inside the rectangle, so one more is the first column
    // beside the icon.
    const int left = iconRect(option).right() + 1;
    const int top = option.rect.top();
    // The 4 must match the number of lines detailLines returns for a selected entry, and the 1 the
    // number for any other. With line spacings of 20 and 15 this gives 80 and 35.
    const int lines = large.lineSpacing() + normal.lineSpacing() * (isSelected(option) ? 4 : 1);
    // Both corners belong to the rectangle, so its height is lines + 4: 84 or 39 with the spacings
    // above. The width covers only the name; sizeHint adds the longer detail lines.
    return QRect(QPoint(left, top),
        QPoint(left + large.horizontalAdvance(option.text) + 2 * m + 12, top + lines + 3));
}

QSize AppsListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    // The stored index decides which entry is sized tall, so the result does not depend on the
    // view marking the selection in the option.
    if (selectedIndex.isValid() && selectedIndex == index)
        copy.state |= QStyle::State_Selected;
    // Font and text are filled in here because iconRect and textRect measure the option and not
    // the index.
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid() && font.canConvert<QFont>())
        copy.font = font.value<QFont>();
    const QVariant text = index.data(Qt::DisplayRole);
    if (text.isValid() && !text.isNull()) {
        copy.features |= QStyleOptionViewItem::HasDisplay;
        copy.text = displayText(text, copy.locale);
    }
    const QRect icon = iconRect(copy);
    const QRect details = textRect(copy);
    // As wide as the longest line as well, so that the view scrolls to the
    // end of a long list of transmitters instead of cutting it off.
    const QFontMetrics metrics(copy.font);
    int longest = 0;
    for (const QString& line : detailLines(index, isSelected(copy)))
        longest = qMax(longest, metrics.horizontalAdvance(line));
    // The longest detail line gets the same padding as the name has in textRect. With a left edge
    // of 73, a line of 300 and a margin of 3, the right edge is at least 73 + 300 + 6 + 12 = 391.
    const int right = qMax(details.right(), details.left() + longest + 2 * focusMargin(copy) + 12);
    return QSize(right - icon.left() + 1, qMax(icon.height(), details.height()));
}

void AppsListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // An app without a usable preview image shows the Lua logo.
    if (!option->features.testFlag(QStyleOptionViewItem::HasDecoration) || option->icon.isNull()) {
        option->icon = QIcon(logo);
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
    option->decorationSize = iconRect(*option).size();
}

void AppsListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    const QStyle* style = styleOf(option);

    // The style draws the background, the selection and the focus; the text and the image are ours.
    const QString text = copy.text;
    const QIcon icon = copy.icon;
    // Text and icon are taken out while the style draws, or it would paint them in its own layout
    // beneath ours. They are put back for paintIcon, which needs the icon, and textRect, which
    // measures the text.
    copy.text.clear();
    copy.icon = QIcon();
    style->drawControl(QStyle::CE_ItemViewItem, &copy, painter, option.widget);
    copy.text = text;
    copy.icon = icon;

    paintIcon(painter, copy);
    paintDetails(painter, copy, index);

    if (!index.data(AppsListModel::InstalledRole).toBool())
        return;
    const QVariant upToDate = index.data(AppsListModel::UpToDateRole);
    // Only a value that converts to bool and is false gives the update mark; without such a value
    // the app counts as up to date.
    const QIcon& mark = upToDate.canConvert<bool>() && !upToDate.toBool() ? updateIcon : installedIcon;
    // The mark grows with the entry: a height of 84 gives 28, one of 39 gives 13.
    const int side = copy.rect.height() / 3;
    const QPixmap pixmap = mark.pixmap(side, side, QIcon::Normal, QIcon::Off);
    const int x = option.rect.left() + focusMargin(option) + 1;
    // Places the mark in the lower left corner of the entry, over the image drawn before it.
    const int y = option.rect.bottom() - (focusMargin(option, QStyle::PM_FocusFrameVMargin) + 1) - pixmap.height();
    painter->save();
    painter->drawPixmap(x, y, pixmap);
    painter->restore();
}

void AppsListDelegate::paintIcon(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const int m = focusMargin(option);
    // Taking 2m + 2 off the width of 2m + 66 leaves exactly 64, so the image box is 64 by 64 when
    // selected and 64 by 32 otherwise.
    QRect box = iconRect(option).adjusted(m + 2, 0, -m, 0);
    // iconRect starts at the top of the entry, so the box is moved down by half of the spare
    // height to centre it.
    box.translate(0, (option.rect.height() - box.height()) / 2);
    QIcon::Mode mode = QIcon::Normal;
    if (!option.state.testFlag(QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if (isSelected(option))
        mode = QIcon::Selected;
    const QIcon::State state = option.state.testFlag(QStyle::State_Open) ? QIcon::On : QIcon::Off;
    painter->save();
    // Intersecting keeps the clip the view has already set and holds the drawing inside this
    // entry.
    painter->setClipRect(option.rect, Qt::IntersectClip);
    option.icon.paint(painter, box, option.decorationAlignment, mode, state);
    painter->restore();
}

void AppsListDelegate::paintDetails(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect t = textRect(option);
    const int x = t.left() + focusMargin(option) + 8;
    const QFont large = largeFont(option.font);
    const QFontMetrics largeMetrics(large);
    const QFontMetrics metrics(option.font);

    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    QPalette::ColorGroup group = QPalette::Inactive;
    if (!option.state.testFlag(QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (option.state.testFlag(QStyle::State_Active))
        group = QPalette::Active;
    painter->setPen(
        option.palette.color(group, isSelected(option) ? QPalette::HighlightedText : QPalette::Text));

    // drawText takes the baseline, not the top of the text, hence the ascent. The text block is
    // centred in the entry first.
    int y = t.top() + (option.rect.height() - t.height()) / 2 + 2 + largeMetrics.ascent();
    painter->setFont(large);
    painter->drawText(x, y, index.data(Qt::DisplayRole).toString());
    painter->setFont(option.font);
    // From the baseline of the name to that of the first detail line: the lower part of the large
    // font, then the upper part of the normal one.
    y += largeMetrics.descent() + largeMetrics.leading() + metrics.ascent();
    const QStringList lines = detailLines(index, isSelected(option));
    for (int i = 0; i < lines.size(); ++i) {
        // The first line's baseline was worked out above, so only later lines move down.
        if (i > 0)
            y += metrics.descent() + metrics.leading() + metrics.ascent();
        painter->drawText(x, y, lines.at(i));
    }
    painter->restore();
}

QStringList AppsListDelegate::detailLines(const QModelIndex& index, bool selected)
{
    QStringList lines { tr("Author: %1").arg(index.data(AppsListModel::AuthorRole).toString()) };
    if (selected) {
        // These three lines and the author make the four that textRect reserves for a selected
        // entry; a line added here needs room there too.
        lines << tr("Version: %1").arg(index.data(AppsListModel::VersionRole).toString())
              << tr("Supported transmitters:")
              << QStringLiteral("  %1").arg(supportedTransmittersText(
                     index.data(AppsListModel::HardwareRole).value<QVector<int>>()));
    }
    return lines;
}

QString AppsListDelegate::supportedTransmittersText(const QVector<int>& hw)
{
    QVector<int> known;
    // The table's ids serve as the full list for an empty argument and as the filter for any
    // other.
    for (int i = 0; i < TransmitterModelTable::Count; ++i)
        known.append(TransmitterModelTable::hwId(i));
    QStringList names;
    for (int id : hw.isEmpty() ? known : hw) {
        // Ids that are not in the table are left out, so a list of only such ids gives an empty
        // text.
        if (known.contains(id))
            names.append(TransmitterModelTable::displayName(id));
    }
    // Different ids may carry the same display name, so duplicates are removed by name and not by
    // id.
    names.removeDuplicates();
    std::sort(names.begin(), names.end());
    return names.join(QLatin1Char('/'));
}
