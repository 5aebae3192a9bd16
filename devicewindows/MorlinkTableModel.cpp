/*
 * Shows a device's parameters as a flat table of row copies. fill takes them from the definition
 * under a model reset; afterwards MorlinkValuesLoaded finds rows by address and changes just their
 * value and state, and data turns a row into text without going back to the definition. The rows
 * are raw pointers owned by the model and deleted in fill, clear and the destructor, so no pointer
 * to a row may be kept across these calls.
 */
#include "devicewindows/MorlinkTableModel.h"

#include "devices/definitions/DeviceSettings.h"

#include <cmath>

namespace {

// A float row keeps the float, any other the integer at its size.
void setRowValue(ParamTableRow& row, const DevParamMap& param)
{
    if (row.isFloat)
        row.value.number = param.shownFloat();
    else
        row.value.integer = param.intValue();
}

// The order of the array sets the order of the letters: a readable, cyclic float gives "RCF".
QString propertyLetters(const ParamTableRow& row)
{
    QString letters;
    const struct
    {
        bool set;
        char letter;
    } flags[] = { { row.readable, 'R' }, { row.writable, 'W' }, { row.cyclic, 'C' }, { row.isFloat, 'F' },
        { row.flagD, 'D' }, { row.flagB, 'B' } };
    for (const auto& flag : flags) {
        if (flag.set)
            letters += QLatin1Char(flag.letter);
    }
    return letters;
}

} // namespace

// The titles are looked up by section number, so their order must follow Column.
MorlinkTableModel::MorlinkTableModel(QObject* parent)
    : QAbstractTableModel(parent)
    , header { tr("Address"), tr("Size"), tr("Description"), tr("Value"), tr("Properties") }
{
}

MorlinkTableModel::~MorlinkTableModel()
{
    qDeleteAll(rows);
}

int MorlinkTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int MorlinkTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MorlinkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return header.value(section);
    return QString::number(section + 1);
}

Qt::ItemFlags MorlinkTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index);
}

QVariant MorlinkTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return QVariant();
    const ParamTableRow& row = *rows.at(index.row());
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case SizeColumn:
        case PropertiesColumn:
            return int(Qt::AlignCenter);
        case ValueColumn:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case AddressColumn:
        // Address 26 shows as 26 padded to four places, a tab and [0x001a].
        return QStringLiteral("%1\t[0x%2]").arg(row.address, 4).arg(row.address, 4, 16, QLatin1Char('0'));
    case SizeColumn:
        return QString::number(row.size);
    case DescriptionColumn:
        return row.description.isEmpty() ? QStringLiteral("---") : row.description;
    case ValueColumn:
        // Tested before loaded, because a failed report also clears loaded and the cell would
        // otherwise show "-".
        if (row.readFailed)
            return tr("read failed");
        if (!row.loaded)
            return QStringLiteral("-");
        return row.isFloat ? QString::number(double(row.value.number), 'f', 3) : QString::number(row.value.integer);
    case PropertiesColumn:
        return propertyLetters(row);
    default:
        return QVariant();
    }
}

void MorlinkTableModel::fill(const DeviceSettings& settings)
{
    // The old rows are deleted inside the reset, which makes the views drop their indexes into
    // them.
    beginResetModel();
    qDeleteAll(rows);
    rows.clear();
    for (int i = 0; const DevParamMap* param = settings.paramAt(i); ++i) {
        auto* row = new ParamTableRow;
        row->paramId = param->paramId;
        row->address = param->address;
        row->size = param->size;
        row->readable = param->has(DevParamMap::Readable);
        row->writable = param->has(DevParamMap::Writable);
        row->cyclic = param->has(DevParamMap::Cyclic);
        row->loaded = param->has(DevParamMap::Loaded);
        row->readFailed = param->readFailed();
        // Must be set before setRowValue, which picks the union member by it.
        row->isFloat = param->has(DevParamMap::Float);
        row->flagB = param->flags2 & DevParamMap::LetterB;
        row->flagD = param->flags2 & DevParamMap::LetterD;
        row->description = param->description;
        setRowValue(*row, *param);
        rows.append(row);
    }
    endResetModel();
}

void MorlinkTableModel::clear()
{
    beginResetModel();
    qDeleteAll(rows);
    rows.clear();
    endResetModel();
}

void MorlinkTableModel::MorlinkValuesLoaded(DevParamVector params)
{
    int first = -1;
    int last = -1;
    for (const DevParamMap& param : qAsConst(params)) {
        const auto found = std::find_if(
            rows.cbegin(), rows.cend(), [&param](const ParamTableRow* row) { return row->address == param.address; });
        // An address the table doesn't list is skipped.
        if (found == rows.cend())
            continue;
        ParamTableRow& row = **found;
        if (param.readFailed()) {
            if (row.readFailed)
                continue;
            row.readFailed = true;
            // With loaded cleared, the next good value counts as new even if its number is the old
            // one.
            row.loaded = false;
        } else {
            // The copy carries isFloat along, so the reported value lands in the same union member
            // as the row's and the two can be compared.
            ParamTableRow incoming = row;
            setRowValue(incoming, param);
            // NaN never equals anything, so a NaN float always counts as new.
            const bool same = row.isFloat ? incoming.value.number == row.value.number
                                          : incoming.value.integer == row.value.integer;
            // A row not yet loaded passes even with an equal number: a first value of 0 must still
            // replace the "-".
            if (row.loaded && same)
                continue;
            row.value = incoming.value;
            row.loaded = true;
            row.readFailed = false;
        }
        const int index = int(found - rows.cbegin());
        // One span covers all changes: rows 3 and 9 give 3 to 9, so the rows between are repainted
        // as well. first stays -1 when nothing changed, and no signal is sent.
        first = first < 0 ? index : qMin(first, index);
        last = qMax(last, index);
    }
    if (first >= 0)
        emit dataChanged(index(first, ValueColumn), index(last, ValueColumn), { Qt::DisplayRole });
}
