#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSize>
#include <QString>

#include <atomic>
#include <sys/types.h>

class QImage;

// One running picture decoder (DecoderLink): started when first needed and
// kept for the pictures after, since a start costs more than a map tile's
// decoding. The system holds it to an address space; the program holds each
// picture to its processor time, and stops a decoder that gets no further for
// a time on the clock, or says anything it was not asked; a decoder that ends
// or passes a limit is gone, the picture it held is refused with the reason,
// and the next picture starts a new one. One picture at a time; not thread-safe.
class DecoderProcess
{
public:
    struct Limits
    {
        // Address space of the decoder, its libraries included: the most that
        // any picture may have. Below it the decoder holds each picture to
        // what a picture of its size needs.
        qint64 memoryBytes;
        // Processor time of one small picture, in whole seconds as the
        // system counts it; a larger one gets a second more for each
        // PixelsPerSecond of its pixels.
        int cpuSeconds;
        // Time on the clock that a picture's decoder may go without using
        // the processor: one that waits on nothing. A busy machine slows a
        // decoder down, never to none; its processor limit bounds it.
        int stallMilliseconds;
    };

    // Pixels for which a picture gets a second more. Qt's slowest decoder
    // (of a PNG of 16 bits a channel) takes about 0.15 s for them, their
    // conversion and sending included, on a quiet machine; the shared cores
    // of a busy one count several times that.
    static constexpr qint64 PixelsPerSecond = 1024 * 1024;
    // The limits of a picture of size.
    static Limits limitsOf(const Limits& limits, const QSize& size);

    DecoderProcess() = default;
    // The decoder still running is ended with the program's part of it.
    ~DecoderProcess();
    DecoderProcess(const DecoderProcess&) = delete;
    DecoderProcess& operator=(const DecoderProcess&) = delete;

    // Whose fault a refusal is: the picture's own (damaged, or taking more
    // memory than a picture of its size, or making the decoder crash or
    // answer out of turn), or the decoder's (it could not be started, it got
    // no further, or the program had no memory for the picture), which says
    // nothing of the picture; or either's, when the picture took more
    // processor time than its size allows, which a busy machine may cause.
    enum class Fault
    {
        Picture,
        Decoder,
        ProcessorTime
    };

    // Decodes bytes of a file in format, whose headers approved a picture of
    // size, into image (32 bits a pixel); on failure image is left alone and
    // reason says why, and fault whose fault it is. A decoder that ended
    // while it waited is replaced first.
    bool decode(const QString& program, const Limits& limits, const QByteArray& bytes,
        const QByteArray& format, const QSize& size, QImage* image, QString* reason, Fault* fault);

    // The decoder's process id; 0 when none runs. Read from any thread.
    pid_t pid() const { return child.load(); }

private:
    bool start(const QString& program, const Limits& limits, QString* reason);
    // Ends the decoder and says why it had ended, or that it was stopped,
    // and whose fault that was.
    QString stop(const Limits& limits, bool killed, Fault* fault = nullptr);
    // The decoder has ended on its own (it is not reaped yet).
    bool hasEnded() const;
    // Something from the decoder is waiting to be read, or its end is gone.
    bool hasSpoken() const;
    static QString processorRefusal(const Limits& limits);
    // Why a decoder ended with that status, as the user reads it.
    QString endReason(int status, bool killed, const Limits& limits) const;
    // Sends or receives size bytes; false when the decoder ended, failed or
    // got no further.
    bool send(const void* data, qint64 size);
    bool receive(void* data, qint64 size);
    // Waits for the socket; false when the decoder has used no processor
    // time for stallMilliseconds, or more than the picture's own.
    bool wait(short events);
    // The decoder's processor time so far, in nanoseconds; -1 when it cannot
    // be read.
    qint64 processorTime() const;

    // The longest wait between two looks at the decoder's processor time.
    static constexpr int LookMilliseconds = 500;

    std::atomic<pid_t> child { 0 };
    int socket = -1;
    bool timedOut = false;
    bool overTime = false;
    // Renewed whenever the decoder has used the processor since the look before.
    QDeadlineTimer deadline;
    int stallMilliseconds = 0;
    qint64 usedAtDeadline = -1;
    // The decoder's processor time when the picture was sent, and what the
    // picture may add to it, in nanoseconds.
    qint64 usedAtStart = -1;
    qint64 allowedProcessorTime = 0;
    // The picture being decoded, as its headers told it.
    QSize picture;
};
