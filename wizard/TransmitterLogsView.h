#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QTreeView>

// The transmitter's log tree. Every log that can be imported keeps a combo
// box open in its "Model" cell, from which the user picks the model the log
// goes to; the other logs show their model's name as text. The combo boxes
// are opened as their rows are first drawn, so a long list costs only the
// rows on screen.
class TransmitterLogsView : public QTreeView
{
    Q_OBJECT

public:
    explicit TransmitterLogsView(QWidget* parent);

    void setModel(QAbstractItemModel* model) override;

protected:
    void drawRow(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Whether the persistent editor of a "Model" cell is open.
    mutable QHash<QPersistentModelIndex, bool> editorsOpened;
};
