#include "online/PictureDecoder.h"

#include "online/DecoderLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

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
    // Once the application has ended, a decoder that finishes its picture ends too.
    bool ended = false;
};

// The decoders that wait for a picture end with the application, and those
// still decoding once they are done, so that the program's end meets no
// child process of its own.
void endIdleDecoders();

// Never destroyed: a thread of the pool may still be decoding while the
// program ends; such a decoder ends with the program, on the end of its input.
Decoders& decoders()
{
    static Decoders* const shared = [] {
        qAddPostRoutine(endIdleDecoders);
        return new Decoders;
    }();
    return *shared;
}

void endIdleDecoders()
{
    QMutexLocker lock(&decoders().mutex);
    decoders().ended = true;
    decoders().idle.clear();
}

} // namespace

bool PictureDecoder::decode(const QByteArray& bytes, const QByteArray& format, const QSize& size, QImage* image,
    QString* reason, bool* pictureAtFault)
{
    Decoders& shared = decoders();
    std::unique_ptr<DecoderProcess> process;
    DecoderProcess::Limits limits;
    {
        QMutexLocker lock(&shared.mutex);
        while (shared.idle.empty() && shared.busy.size() >= MaxProcesses)
            shared.freed.wait(&shared.mutex);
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
    if (!decoded && fault != DecoderProcess::Fault::Picture)
        decoded = process->decode(program(), limits, bytes, format, size, image, &refusal, &fault);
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
