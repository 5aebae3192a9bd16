#pragma once

#include <QAbstractListModel>
#include <QVector>
#include <cstdint>

class TelemetryDataPackage;
class TelemetryVar;

// The cards of the value list: one row per shown parameter of the open log,
// with its device name, label, unit, extremes and the value text of the
// current mode (the newest live sample, or the sample under the time cursor).
class SensorModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        LabelRole = Qt::UserRole + 1, // 257
        UnitRole,
        ValueRole,
        MinimumRole,
        MaximumRole,
        IdRole,
        ParamRole,
        DecimalsRole,
        NameRole
    };

    SensorModel(const TelemetryDataPackage* log, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSensors(const QVector<const TelemetryVar*>& sensors);
    void clear();
    void addSensor(const TelemetryVar* var);
    // Removes every row of the parameter; a null one removes nothing.
    void removeSensor(const TelemetryVar* var);
    // Null when the row is out of range.
    const TelemetryVar* sensorAt(int row) const;
    const QVector<const TelemetryVar*>& sensors() const { return rows; }

    bool isDisplayLatest() const { return displayLatest; }
    int64_t cursorTime() const { return cursor; }
    // Stores the cursor (-1: none) and the mode, then refreshes the values.
    void setCursorTime(int64_t time, bool latest);
    void setDisplayLatest(bool latest);
    // Announces a change of the value role of every row.
    void refreshValues();
    // The value text of a parameter in the current mode; "-" when there is none.
    QString valueText(const TelemetryVar* var) const;

    // Exchanges two rows, as the view asks while a card is dragged over
    // another; false when there is nothing to exchange.
    Q_INVOKABLE bool move(int sourceRow, int position);

signals:
    // s1 is now at the position, s2 at the source row.
    void sensorsSwapped(const TelemetryVar* s1, const TelemetryVar* s2);

private:
    QVector<const TelemetryVar*> rows;
    const TelemetryDataPackage* log;
    bool displayLatest = true;
    int64_t cursor = 0;
};
