#include "online/PictureDecoder.h"

#include "online/DecoderLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include <csignal>
#include <memory>
#include <vector>

namespace {

struct Decoders
{
    QMutex mutex;
    QWaitCondition freed;
    DecoderProcess::Limits limits = PictureDecoder::DefaultLimits;
    std::vector<std::unique_ptr<DecoderProcess>> idle;
    QSet<DecoderProcess*> busy;
    // Once the application has ended, no picture starts a decoder.
    bool ended = false;
};

// Every decoder ends with the application, whether it waits for a picture or
// holds one (running, or stopped from outside), so that the program's end
// meets no child process of its own.
void endDecoders();

// Never destroyed: a thread of the pool may still be decoding while the
// program ends.
Decoders& decoders()
{
    static Decoders* const shared = [] {
        qAddPostRoutine(endDecoders);
        return new Decoders;
    }();
    return *shared;
}

void endDecoders()
{
    QMutexLocker lock(&decoders().mutex);
    decoders().ended = true;
    decoders().idle.clear();
    // A busy one is killed here and reaped by the thread that holds it,
    // which then finds its picture refused.
    for (const DecoderProcess* process : qAsConst(decoders().busy)) {
        if (process->pid() > 0)
            ::kill(process->pid(), SIGKILL);
    }
    // Pictures that wait for a decoder are refused now.
    decoders().freed.wakeAll();
}

QString endedRefusal()
{
    return QStringLiteral("the program is ending");
}

bool hasEnded()
{
    QMutexLocker lock(&decoders().mutex);
    return decoders().ended;
}

} // namespace

bool PictureDecoder::decode(const QByteArray& bytes, const QByteArray& format, const QSize& size,
    QImage* image, QString* reason, bool* pictureAtFault)
{
    Decoders& shared = decoders();
    std::unique_ptr<DecoderProcess> process;
    DecoderProcess::Limits limits;
    {
        QMutexLocker lock(&shared.mutex);
        while (!shared.ended && shared.idle.empty() && shared.busy.size() >= MaxProcesses)
            shared.freed.wait(&shared.mutex);
        if (shared.ended) {
            if (reason)
                *reason = endedRefusal();
            if (pictureAtFault)
                *pictureAtFault = false;
            return false;
        }
        if (shared.idle.empty()) {
            process = std::make_unique<DecoderProcess>();
        } else {
            process = std::move(shared.idle.back());
            shared.idle.pop_back();
        }
        shared.busy.insert(process.get());
        limits = shared.limits;
    }
    QString refusal;
    DecoderProcess::Fault fault = DecoderProcess::Fault::Picture;
    bool decoded = process->decode(program(), limits, bytes, format, size, image, &refusal, &fault);
    // A failure that may be the decoder's own says nothing of the picture yet:
    // once more, with a new decoder (the failed one has ended). A picture
    // that takes too much processor time twice does so of itself.
    const bool retry = !decoded && fault != DecoderProcess::Fault::Picture;
    if (retry && !hasEnded())
        decoded = process->decode(program(), limits, bytes, format, size, image, &refusal, &fault);
    // A decoder that the program's end stopped says nothing of the picture.
    if (!decoded && hasEnded()) {
        refusal = endedRefusal();
        fault = DecoderProcess::Fault::Decoder;
    }
    if (!decoded && reason)
        *reason = refusal;
    if (!decoded && pictureAtFault)
        *pictureAtFault = fault != DecoderProcess::Fault::Decoder;
    QMutexLocker lock(&shared.mutex);
    shared.busy.remove(process.get());
    if (shared.ended)
        process.reset();
    else
        shared.idle.push_back(std::move(process));
    shared.freed.wakeOne();
    return decoded;
}

QString PictureDecoder::program()
{
    const QString named = qEnvironmentVariable("VOLTRIM_IMAGE_DECODER");
    if (!named.isEmpty())
        return named;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(DecoderLink::ProgramName));
}

DecoderProcess::Limits PictureDecoder::limits()
{
    QMutexLocker lock(&decoders().mutex);
    return decoders().limits;
}

void PictureDecoder::setLimits(const DecoderProcess::Limits& limits)
{
    QMutexLocker lock(&decoders().mutex);
    decoders().limits = limits;
}

QList<qint64> PictureDecoder::busyProcesses()
{
    QMutexLocker lock(&decoders().mutex);
    QList<qint64> pids;
    for (const DecoderProcess* process : qAsConst(decoders().busy)) {
        if (process->pid() > 0)
            pids.append(process->pid());
    }
    return pids;
}
