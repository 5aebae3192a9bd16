/*
 * Serves a view with rows of telemetry parameters, reading each role from the parameter when it is
 * asked for. The rows are plain pointers that the model does not own, so they must be replaced
 * before the parameters are freed. The cursor time and the mode are the shared state: valueText
 * picks the sample by them, and their setters end in refreshValues, which makes the view read the
 * value texts again.
 */
#include "views/SensorModel.h"

#include "telemetry/TelemetryDataPackage.h"

#include <algorithm>

namespace {

// A sample this much older than the cursor is no longer its value.
constexpr int64_t CursorReach = 2500;

} // namespace

SensorModel::SensorModel(const TelemetryDataPackage* log, QObject* parent)
    : QAbstractListModel(parent)
    , log(log)
{
}

int SensorModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : rows.size();
}

QHash<int, QByteArray> SensorModel::roleNames() const
{
    // A QML delegate reads the roles by these names, so a renamed one needs the same change in the
    // view.
    return { { LabelRole, "label" }, { UnitRole, "unit" }, { ValueRole, "value" }, { MinimumRole, "minimum" },
        { MaximumRole, "maximum" }, { IdRole, "id" }, { ParamRole, "param" }, { DecimalsRole, "decimals" },
        { NameRole, "name" } };
}

QVariant SensorModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows.size())
        return QVariant();
    const TelemetryVar* var = rows.at(index.row());
    if (!var)
        return QVariant();
    switch (role) {
    case LabelRole:
        return var->displayLabel();
    case UnitRole:
        return var->displayUnit();
    case ValueRole:
        return valueText(var);
    case MinimumRole: {
        const TelemetryValue* record = var->minRecord();
        // Without a record the text is empty, unlike the dash that valueText gives.
        return record ? TelemetryValue::toString(*record, var, true) : QString();
    }
    case MaximumRole: {
        const TelemetryValue* record = var->maxRecord();
        return record ? TelemetryValue::toString(*record, var, true) : QString();
    }
    case IdRole:
        return uint(var->sensorId());
    case ParamRole:
        return var->param();
    case DecimalsRole:
        return var->decimals();
    case NameRole: {
        const TelemetrySensor* sensor = log ? log->sensorOf(var) : nullptr;
        return sensor ? sensor->name() : QStringLiteral(" - ");
    }
    default:
        return QVariant();
    }
}

QString SensorModel::valueText(const TelemetryVar* var) const
{
    const QString none = QStringLiteral("-");
    const QVector<TelemetryValue>& values = var->values();
    if (values.isEmpty())
        return none;
    if (displayLatest) {
        // A parameter that is not live shows the dash even though it has samples.
        if (!log || !log->isLive(int(var->sensorId()), var->param()))
            return none;
        return TelemetryValue::toString(values.constLast(), var, true);
    }
    const int index = var->indexAtTime(cursor);
    // With the cursor at 10000 a sample at 7501 still counts, being 2499 old, and one at 7500 does
    // not.
    if (index < 0 || cursor < 0 || cursor - values.at(index).timestamp() >= CursorReach)
        return none;
    return TelemetryValue::toString(values.at(index), var, true);
}

void SensorModel::setSensors(const QVector<const TelemetryVar*>& sensors)
{
    beginResetModel();
    rows = sensors;
    endResetModel();
}

void SensorModel::clear()
{
    setSensors({});
}

void SensorModel::addSensor(const TelemetryVar* var)
{
    beginInsertRows(QModelIndex(), rows.size(), rows.size());
    rows.append(var);
    endInsertRows();
}

void SensorModel::removeSensor(const TelemetryVar* var)
{
    if (!var)
        return;
    // The parameter may stand in several rows that are not neighbours, which a single row removal
    // could not announce; a reset covers them all.
    beginResetModel();
    rows.removeAll(var);
    endResetModel();
}

const TelemetryVar* SensorModel::sensorAt(int row) const
{
    return row >= 0 && row < rows.size() ? rows.at(row) : nullptr;
}

void SensorModel::setCursorTime(int64_t time, bool latest)
{
    cursor = time;
    displayLatest = latest;
    refreshValues();
}

void SensorModel::setDisplayLatest(bool latest)
{
    displayLatest = latest;
    refreshValues();
}

void SensorModel::refreshValues()
{
    if (!rows.isEmpty())
        emit dataChanged(index(0), index(rows.size() - 1), { ValueRole });
}

bool SensorModel::move(int sourceRow, int position)
{
    const int count = rows.size();
    if (sourceRow == position || count < 2 || sourceRow < 0 || position < 0 || sourceRow >= count
        || position >= count)
        return false;
    // An exchange is two moves: the upper row goes below the lower one, then
    // the lower row, now one higher, goes up into the freed place.
    const int upper = std::min(sourceRow, position);
    const int lower = std::max(sourceRow, position);
    // Qt counts the destination before the row is taken out, hence lower + 1. Exchanging rows 0
    // and 3 of A B C D gives B C D A here; below, D goes from 2 to 0, which gives D B C A.
    beginMoveRows(QModelIndex(), upper, upper, QModelIndex(), lower + 1);
    rows.move(upper, lower);
    endMoveRows();
    // Neighbours are already exchanged by the first move, and beginMoveRows refuses to move a row
    // onto its own place.
    if (lower - upper > 1) {
        beginMoveRows(QModelIndex(), lower - 1, lower - 1, QModelIndex(), upper);
        rows.move(lower - 1, upper);
        endMoveRows();
    }
    emit sensorsSwapped(rows.at(position), rows.at(sourceRow));
    return true;
}
