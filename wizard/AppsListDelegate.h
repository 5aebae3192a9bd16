#pragma once

#include <QCoreApplication>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStyledItemDelegate>

class QItemSelection;

// Paints one Lua app of the app list: its preview image (or the Lua logo),
// its name in a larger font and its author; the selected app is laid out
// taller and adds its version and the transmitters it supports. An
// installed app carries a small mark that says whether it is up to date.
class AppsListDelegate : public QStyledItemDelegate
{
    Q_DECLARE_TR_FUNCTIONS(AppsListDelegate)

public:
    explicit AppsListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QRect iconRect(const QStyleOptionViewItem& option) const;
    QRect textRect(const QStyleOptionViewItem& option) const;
    // The model names of the ids, once each, sorted and joined by "/"; every
    // model for an empty list.
    static QString supportedTransmittersText(const QVector<int>& hw);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    void paintIcon(QPainter* painter, const QStyleOptionViewItem& option) const;
    void paintDetails(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The lines under the name, in the option's font: the author, and for
    // the selected entry its version and the transmitters it supports.
    static QStringList detailLines(const QModelIndex& index, bool selected);
    // The selected entry grows and the one before it shrinks.
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    QPixmap logo;
    QIcon installedIcon;
    QIcon updateIcon;
    QPersistentModelIndex selectedIndex;
};
