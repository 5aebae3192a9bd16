#pragma once

#include <QSortFilterProxyModel>

// Shows, below the transmitter's mount folder, only its log layout: the
// "Log" folder at the root, the day folders in it and the log files in
// those. A folder of that name anywhere else (a stray day folder at the
// root, say) is not shown, so it can be neither chosen nor deleted here.
// The mount folder and the folders above it stay, so that the view can be
// rooted at the mount folder.
class TransmitterLogsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TransmitterLogsFilterModel(QObject* parent);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
