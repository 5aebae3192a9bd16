#include "transmitter/SyncWorker.h"

#include "devices/base/ProgressPercent.h"
#include "telemetry/TelemetryData.h"
#include "transmitter/HeldFolder.h"
#include "transmitter/TransmitterLog.h"

#include <QBuffer>
#include <QLocale>

#include <sys/stat.h>

SyncWorker::SyncWorker(const TargetDisk& disk, int logCount)
    : logCount(logCount)
    , guard(disk)
{
    qRegisterMetaType<SyncWorker::ErrorType>("SyncWorker::ErrorType");
}

SyncWorker::~SyncWorker()
{
    stop();
}

void SyncWorker::work()
{
    currentIndex = 0;
    if (!readFrom(guard))
        return;
    while (currentIndex < logCount && !isAborted()) {
        const int log = currentIndex;
        QVariant data;
        QFileInfo info;
        QDateTime startTime;
        emit requestGetLogsModelData(data, log, LogModelRole);
        emit requestGetLogsModelFileInfo(info, log);
        emit requestGetLogsModelDateTime(startTime, log);
        if (isAborted())
            break;
        // The row has gone with the transmitter; the page tells the user.
        if (info.filePath().isEmpty())
            return;
        ModelData model = data.canConvert<ModelData>() ? data.value<ModelData>() : ModelData();
        if (model.id <= 0) {
            if (!storeModel(log, model)) {
                if (isAborted())
                    break;
                return;
            }
            // Not stored: a Retry has stepped back to the same log, an Ignore goes past it.
            if (model.id <= 0) {
                ++currentIndex;
                continue;
            }
        }
        if (!guard.stillHere() || !importLog(info, startTime, model.id)) {
            loseDisk(guard);
            return;
        }
        // After the answer: a Retry has stepped back to the same log.
        ++currentIndex;
    }
    setProgressPercent(100);
    if (!isAborted())
        emit finished();
}

bool SyncWorker::storeModel(int log, ModelData& model)
{
    // Stored by the page where a wait for another program's lock on the
    // library holds no window; this job waits for it.
    emit modelProposed(model);
    waitForAnswer();
    if (isAborted())
        return false;
    const QVariant stored = takeAnswerData();
    if (!stored.canConvert<ModelData>())
        return true;
    model = stored.value<ModelData>();
    // The tree then holds the stored model, and every other log proposed for it finds it stored.
    bool result = false;
    emit requestSetLogsModelData(result, log, QVariant::fromValue(model), LogModelRole);
    if (result || isAborted())
        return result;
    QFileInfo info;
    emit requestGetLogsModelFileInfo(info, log);
    if (info.filePath().isEmpty())
        return false;
    qCWarning(lcTransmitter) << "Unable to hand the stored model to the log";
    emit error(Fatal, tr("The model could not be created in the library."));
    return false;
}

bool SyncWorker::importLog(const QFileInfo& info, const QDateTime& startTime, int modelId)
{
    const QString path = info.absoluteFilePath();
    emit processedFile(info.fileName());
    const HeldFolder& on = guard.folder();
    struct stat there;
    std::unique_ptr<QIODevice> file = openOnDisk(on, on.relativeOf(path), there);
    if (!file) {
        const int error = errno;
        // A log that could not be opened because the disk went is no fault of the log.
        if (!guard.stillHere())
            return false;
        qCWarning(lcTransmitter).noquote() << "Unable to open logfile: " + path;
        failLog(QT_TR_NOOP("Unable to open the log file"), path, HeldFolder::errorText(error));
        return true;
    }
    if (there.st_size > MaxLogSize) {
        failLog(QT_TR_NOOP("Unable to load the log file"), path, tr("it is larger than any log"));
        return true;
    }
    QByteArray content;
    if (!readWhole(*file, there.st_size, path, content))
        return true;
    file.reset();

    TelemetryData parsed;
    {
        QBuffer buffer(&content);
        if (!parsed.loadLogDevice(&buffer, TelemetryData::NativeLog, info.completeBaseName(), QDateTime())) {
            qCWarning(lcTransmitter).noquote() << "Unable to load log: " + path;
            failLog(QT_TR_NOOP("Unable to load the log file"), path, parsed.loadError());
            return true;
        }
    }
    // Only one copy of the log at a time: the text goes before the package travels.
    content = QByteArray();
    if (isAborted())
        return true;
    QDateTime start = startTime;
    if (!start.isValid()) {
        qCDebug(lcTransmitter) << "Unexpected log datetime.";
        start = QDateTime::fromMSecsSinceEpoch(
            qint64(there.st_mtim.tv_sec) * 1000 + there.st_mtim.tv_nsec / 1000000);
    }
    TelemetryDataPackage& package = parsed.package();
    package.setDate(start);
    // In the language the program speaks, which start-up made the default.
    package.setDescription(QLocale().toString(start, QLocale::LongFormat));
    emit logCreated(modelId, package);
    waitForAnswer();
    emit progressChanged((currentIndex + 1) * 100 / logCount);
    return true;
}

bool SyncWorker::readWhole(QIODevice& file, qint64 size, const QString& path, QByteArray& content)
{
    setProgressPercent(0);
    // One allocation for the whole file: the chunks are read straight into it,
    // and the last, empty read still fits.
    content.reserve(int(size) + ReadChunkSize);
    for (;;) {
        const int position = content.size();
        if (position > MaxLogSize - ReadChunkSize) {
            failLog(QT_TR_NOOP("Unable to load the log file"), path, tr("it is larger than any log"));
            return false;
        }
        content.resize(position + ReadChunkSize);
        const qint64 got = file.read(content.data() + position, ReadChunkSize);
        content.resize(position + int(qMax<qint64>(got, 0)));
        if (isAborted())
            return false;
        // A read that fails part way (the disk went) must not pass for the whole log.
        if (got < 0) {
            failLog(QT_TR_NOOP("Unable to read the log file"), path, file.errorString());
            return false;
        }
        if (got == 0)
            return true;
        if (size > 0)
            setProgressPercent(int(qMin<qint64>(100, qint64(content.size()) * 100 / size)));
    }
}

void SyncWorker::failLog(const char* what, const QString& path, const QString& reason)
{
    QString message = QStringLiteral("%1: %2").arg(tr(what), path);
    if (!reason.isEmpty())
        message = QStringLiteral("%1\n\n%2").arg(message, reason);
    emit error(Recoverable, message);
    waitForAnswer();
}
