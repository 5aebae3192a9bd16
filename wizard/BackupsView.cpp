/*
 * Puts a sorting proxy between the view and a backups model, and turns view indexes back into rows
 * of that model. The view's own indexes belong to the proxy, so a row has to pass through
 * sourceRow before it is used with backups().
 */
#include "wizard/BackupsView.h"

#include "transmitter/BackupsModel.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

BackupsView::BackupsView(QWidget* parent)
    : QTreeView(parent)
    , model(new BackupsModel(this))
    , sorted(new QSortFilterProxyModel(this))
{
    model->refresh();
    // The proxy compares the values under SortRole, not the displayed texts.
    sorted->setSortRole(BackupsModel::SortRole);
    sorted->setSourceModel(model);
    setModel(sorted);
    setStyleSheet(QStringLiteral("QTreeView::item { padding: 0px 6px; }"));
    setRootIsDecorated(false);
    hideColumn(BackupsModel::Id);
    hideColumn(BackupsModel::Description);
    header()->setStretchLastSection(false);
    // The name takes the room the others leave: a date or a transmitter's
    // type is whole in every language.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(BackupsModel::Name, QHeaderView::Stretch);
    setSortingEnabled(true);
    sortByColumn(BackupsModel::DateCreated, Qt::DescendingOrder);
}

int BackupsView::sourceRow(const QModelIndex& index) const
{
    // An invalid index maps to an invalid one, which is how -1 comes about.
    const QModelIndex source = sorted->mapToSource(index);
    return source.isValid() ? source.row() : -1;
}
