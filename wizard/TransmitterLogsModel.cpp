/*
 * Presents a folder tree as a three-column table of logs, taking dates and times from the names
 * and models from the files' first lines. Inserted file rows are registered in logModels with -1;
 * the first read of a model cell turns that into a position in models, which grows when a name is
 * new. Edits either move a log to another position or change the entry that several logs may
 * share. Library lookups are kept per row until libraryChanged() drops them. Deletion is only
 * prepared here, as a task for the caller to run.
 */
#include "wizard/TransmitterLogsModel.h"

#include "core/AppConfig.h"
#include "core/DateFormats.h"
#include "storage/DatabaseManager.h"
#include "transmitter/DiskTask.h"
#include "transmitter/LogRemover.h"
#include "wizard/WizardLog.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

// The first line of a log is short; a file without line ends is read no further.
constexpr qint64 MaxHeaderLength = 1024;

bool isDigits(const QString& text, int from, int count)
{
    // at() must not be given a position past the end, so callers compare the length first.
    for (int i = from; i < from + count; ++i) {
        if (!text.at(i).isDigit())
            return false;
    }
    return true;
}

// Eight digits: "yyyyMMdd".
bool isDayName(const QString& name)
{
    // Only the shape is tested: "20241399" passes here, but gives no valid date in data().
    return name.size() == 8 && isDigits(name, 0, 8);
}

// "hh-mm-ss.log"
bool isLogName(const QString& name)
{
    // In "08-15-30.log" the digits stand at 0-1, 3-4 and 6-7 and the dashes at 2 and 5.
    // "99-99-99.log" passes as well; startTime() then falls back to midnight.
    return name.size() == 12 && isDigits(name, 0, 2) && name.at(2) == QLatin1Char('-') && isDigits(name, 3, 2)
        && name.at(5) == QLatin1Char('-') && isDigits(name, 6, 2)
        && name.endsWith(QLatin1String(".log"), Qt::CaseInsensitive);
}

QByteArray defaultLayout()
{
    // Read at the first call and kept for the process; if the resource cannot be opened, the
    // layout stays empty from then on.
    static const QByteArray text = [] {
        QFile file(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return text;
}

} // namespace

// Outside any namespace, as the resource's own function is.
static void initResources()
{
    Q_INIT_RESOURCE(wizard);
}

TransmitterLogsModel::TransmitterLogsModel(QObject* parent)
    : CheckableFileSystemModel(parent)
{
    // Comes before the icon below, whose path lies in the resources.
    initResources();
    logIcon = QIcon(QStringLiteral(":/Icons/Program/Resources/chart16x16.png"));
    // Files that miss the filter are hidden instead of shown greyed out.
    setNameFilterDisables(false);
    setNameFilters({ QStringLiteral("*.log") });
    // Without a database the list starts empty, and the names found in the logs fill it with
    // proposals.
    if (DatabaseManager* database = AppConfig::instance().database)
        models = database->getModels();
    connect(this, &QAbstractItemModel::rowsInserted, this, &TransmitterLogsModel::newModelRows);
}

int TransmitterLogsModel::columnCount(const QModelIndex&) const
{
    return 3;
}

QVariant TransmitterLogsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == DateColumn)
            return tr("Date");
        if (section == ModelColumn)
            return tr("Model");
    }
    return CheckableFileSystemModel::headerData(section, orientation, role);
}

QString TransmitterLogsModel::rawName(const QModelIndex& index) const
{
    // fileName() asks data(), which shows days and times instead.
    return CheckableFileSystemModel::data(index.siblingAtColumn(0), Qt::DisplayRole).toString();
}

TransmitterLogsModel::Kind TransmitterLogsModel::kind(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return OtherEntry;
    const QModelIndex entry = index.siblingAtColumn(0);
    const QString name = rawName(entry);
    if (isDir(entry)) {
        // The answer climbs the tree: for Log/20240115/08-15-30.log the file asks about its
        // folder, that folder about "Log", and "Log" must lie directly below the root. One wrong
        // step makes the entry an OtherEntry, however well its own name fits.
        if (isDayName(name))
            return kind(entry.parent()) == LogFolder ? DayFolder : OtherEntry;
        // The parameter hides the method index(), hence this->.
        if (name.compare(QLatin1String("Log"), Qt::CaseInsensitive) == 0)
            return entry.parent() == this->index(rootPath()) ? LogFolder : OtherEntry;
        return OtherEntry;
    }
    return isLogName(name) && kind(entry.parent()) == DayFolder ? LogFile : OtherEntry;
}

QModelIndex TransmitterLogsModel::logFolder() const
{
    const QModelIndex root = index(rootPath());
    // Searches the rows the model has at this moment, so the answer can change as rows arrive.
    for (int row = 0; row < rowCount(root); ++row) {
        const QModelIndex child = index(row, 0, root);
        if (kind(child) == LogFolder)
            return child;
    }
    return QModelIndex();
}

QDateTime TransmitterLogsModel::startTime(const QModelIndex& index) const
{
    const QModelIndex entry = index.siblingAtColumn(0);
    const QDate day = data(entry.parent(), DateTimeRole).toDate();
    if (!day.isValid())
        return QDateTime();
    const QTime time = data(entry, DateTimeRole).toTime();
    // "20240115" with "08-15-30.log" gives 15 January 2024, 08:15:30 local time.
    return QDateTime(day, time.isValid() ? time : QTime(0, 0), Qt::LocalTime);
}

bool TransmitterLogsModel::isInLibrary(const QModelIndex& index) const
{
    const QPersistentModelIndex key(index.siblingAtColumn(0));
    // flags() and data() ask on every repaint, so both answers are remembered, "not stored"
    // included; a change in the library shows only after libraryChanged().
    const auto known = inLibrary.constFind(key);
    if (known != inLibrary.constEnd())
        return known.value();
    QDateTime start = startTime(index);
    if (!start.isValid()) {
        qCDebug(lcWizard) << "Unexpected log datetime.";
        // A folder name that is no date leaves the file's modification time as the best key for
        // the lookup.
        start = fileInfo(index).lastModified();
    }
    DatabaseManager* database = AppConfig::instance().database;
    const bool stored = start.isValid() && database && !database->getLogIdsByDate(start).isEmpty();
    inLibrary.insert(key, stored);
    return stored;
}

void TransmitterLogsModel::libraryChanged()
{
    inLibrary.clear();
}

Qt::ItemFlags TransmitterLogsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = CheckableFileSystemModel::flags(index);
    if (!index.isValid() || index.model() != this || isDir(index))
        return result;
    if (index.column() == ModelColumn)
        return result | Qt::ItemIsEditable;
    // The size is tested first, so an empty log costs no library lookup. The model cell stays
    // editable even for such logs; the view looks at the check box flag too before it opens an
    // editor.
    if (index.column() == DateColumn && (size(index) == 0 || isInLibrary(index)))
        result &= ~Qt::ItemIsUserCheckable;
    return result;
}

QVariant TransmitterLogsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const bool folder = isDir(index);
    const int column = index.column();
    switch (role) {
    case NameRole:
        return CheckableFileSystemModel::data(index.siblingAtColumn(0), Qt::DisplayRole);
    case ModelsRole:
        return column == ModelColumn && !folder ? QVariant::fromValue(models) : QVariant();
    case ModelDataRole:
        return column == ModelColumn && !folder ? QVariant::fromValue(defaultModelData(index)) : QVariant();
    case DateTimeRole: {
        if (column != DateColumn)
            return QVariant();
        const QString name = rawName(index);
        if (folder) {
            const QDate day = QDate::fromString(name, QStringLiteral("yyyyMMdd"));
            return day.isValid() ? QVariant(day) : QVariant();
        }
        // The suffix is tested before its four characters are cut off: "08-15-30.log" leaves
        // "08-15-30".
        const QTime time = name.endsWith(QLatin1String(".log"), Qt::CaseInsensitive)
            ? QTime::fromString(name.chopped(4), QStringLiteral("hh-mm-ss"))
            : QTime();
        return time.isValid() ? QVariant(time) : QVariant();
    }
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == DateColumn) {
            const QVariant when = data(index, DateTimeRole);
            if (folder && rawName(index).compare(QLatin1String("Log"), Qt::CaseInsensitive) == 0)
                return tr("Log files");
            if (folder && when.isValid())
                return when.toDate().toString(longYearDateFormat(QLocale()));
            if (!folder && when.isValid()) {
                const QString time = when.toTime().toString(Qt::TextDate);
                // Such a log has no box to check: the words say why.
                return role == Qt::DisplayRole && isInLibrary(index) ? tr("%1 (in the library)").arg(time)
                                                                     : time;
            }
        } else if (column == ModelColumn) {
            if (folder)
                return QVariant();
            // Editors work with the position in models, the same number setData() takes. A row
            // without a position gives 0 rather than -1, so that an editor has a valid entry to
            // start from.
            if (role == Qt::EditRole)
                return qMax(modelPosition(index), 0);
            return defaultModelData(index).name;
        }
        // The size column, and names that give neither a date nor a time, are shown as the base
        // class shows them.
        break;
    case Qt::DecorationRole:
        if (column == DateColumn && !folder)
            return logIcon;
        break;
    default:
        break;
    }
    return CheckableFileSystemModel::data(index, role);
}

bool TransmitterLogsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this)
        return false;
    const bool logRow = index.column() == ModelColumn && !isDir(index);
    if (role == Qt::EditRole && logRow) {
        // An edit made before the first read overwrites the -1, so the log's first line is then
        // not consulted for its model.
        const auto entry = logModels.find(QPersistentModelIndex(index));
        bool isNumber = false;
        const int position = value.toInt(&isNumber);
        if (entry == logModels.end() || !isNumber || position < 0 || position >= models.size())
            return false;
        entry.value() = position;
        return true;
    }
    if (role == ModelDataRole) {
        const int position = logRow && value.canConvert<ModelData>() ? modelPosition(index) : -1;
        if (position < 0)
            return false;
        // This replaces the shared entry, so all logs at this position get the new data, not just
        // this row.
        models[position] = value.value<ModelData>();
        return true;
    }
    return CheckableFileSystemModel::setData(index, value, role);
}

int TransmitterLogsModel::modelPosition(const QModelIndex& index) const
{
    const auto entry = logModels.find(QPersistentModelIndex(index.siblingAtColumn(ModelColumn)));
    if (entry == logModels.end())
        return -1;
    // With "A" and "B" in models, a log naming "C" runs the search to 2, the list's size; a
    // proposal is appended and 2 is stored. The next log naming "C" stops at 2 and shares it. Logs
    // without a readable name share an entry with an empty name in the same way. Entries are not
    // removed or reordered, so stored positions stay valid.
    if (entry.value() < 0) {
        const QString name = readLogModelName(filePath(index));
        int position = 0;
        while (position < models.size() && models.at(position).name != name)
            ++position;
        if (position == models.size()) {
            ModelData proposal;
            proposal.name = name;
            proposal.layout = defaultLayout();
            models.append(proposal);
        }
        entry.value() = position;
    }
    return entry.value();
}

ModelData TransmitterLogsModel::defaultModelData(const QModelIndex& index) const
{
    const int position = modelPosition(index);
    return position < 0 ? ModelData() : models.at(position);
}

QString TransmitterLogsModel::readLogModelName(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcWizard).noquote() << "Unable to open logfile: " + filePath;
        return QString();
    }
    // "# Glider\r\n" gives "Glider": trimming takes the space and the line end. Text before the
    // "#" is ignored.
    const QString line = QString::fromUtf8(file.readLine(MaxHeaderLength));
    const int hash = line.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : line.mid(hash + 1).trimmed();
}

DiskTask* TransmitterLogsModel::removeLogEntry(
    const TargetDisk& disk, const QModelIndex& index, QString* reason, const std::shared_ptr<bool>& done)
{
    const QModelIndex entry = index.siblingAtColumn(0);
    const Kind entryKind = kind(entry);
    if (entryKind != DayFolder && entryKind != LogFile) {
        *reason = tr("only the day folders and the log files of the Log folder can be deleted");
        return nullptr;
    }
    // The names were checked above; the deletion goes through no link either.
    const QString relative = QDir(rootPath()).relativeFilePath(filePath(entry));
    const bool folder = entryKind == DayFolder;
    // The task holds copies, not the index or this model, because it runs later and on another
    // thread, when the row may be gone. Nothing has been deleted when this returns.
    return new DiskTask([disk, relative, folder, done](const std::function<bool()>& stopped, QString* why) {
        return LogRemover::remove(disk, relative, folder, why, stopped, done.get());
    });
}

void TransmitterLogsModel::newModelRows(const QModelIndex& parent, int firstRow, int lastRow)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        // Storing -1 puts off opening the file until its model is asked for, so listing a folder
        // reads no logs. Folders are left out, which is why modelPosition() gives -1 for them.
        if (!isDir(index(row, 0, parent)))
            logModels.insert(QPersistentModelIndex(index(row, ModelColumn, parent)), -1);
    }
}
