#pragma once

#include <QSortFilterProxyModel>

// The filter of the Lua app list: only installed apps, only apps for the
// wizard's transmitter, only installed apps whose main file is not current,
// and the search pattern on name and author. Rows keep the catalogue's order.
class AppsSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit AppsSortFilterProxyModel(QObject* parent = nullptr);

    bool filterInstalled = false;
    bool filterCompatible = false;
    bool filterUpdatable = false;
    // The hardware id of the wizard's transmitter.
    int currentTransmitter = 0;

public slots:
    void setFilterInstalled(bool filter);
    void setFilterCompatible(bool filter);
    void setFilterUpdatable(bool filter);
    // Takes effect with the next filtering pass.
    void setCurrentTransmitter(int hwId) { currentTransmitter = hwId; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
