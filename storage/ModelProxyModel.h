#pragma once

#include <QSortFilterProxyModel>

// One browser's view of the library tree: the folders and logs of one model,
// folders before logs when sorted by name.
class ModelProxyModel : public QSortFilterProxyModel
{
public:
    explicit ModelProxyModel(QObject* parent = nullptr);

    void setModelIdFilter(int modelId);
    int modelIdFilter() const { return filterId; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int filterId = 0;
};
