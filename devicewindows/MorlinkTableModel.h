#pragma once

#include "devices/definitions/DevParamMap.h"
#include "devicewindows/ParamTableRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class DeviceSettings;

// Every parameter of a bus device in five read-only columns: address, size,
// description, live value and property letters. Values arrive from the
// serial worker; one report repaints the Value cells it changed in one go.
// A value the device never delivered says so instead of showing a number.
class MorlinkTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        AddressColumn = 0,
        SizeColumn = 1,
        DescriptionColumn = 2,
        ValueColumn = 3,
        PropertiesColumn = 4,
        ColumnCount = 5
    };

    explicit MorlinkTableModel(QObject* parent = nullptr);
    ~MorlinkTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // One row per parameter, in the definition's order.
    void fill(const DeviceSettings& settings);

public slots:
    void MorlinkValuesLoaded(DevParamVector params);
    void clear();

private:
    QStringList header;
    QList<ParamTableRow*> rows;
};
