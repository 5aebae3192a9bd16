// The picture decoder: decodes the pictures that the program receives from
// the network, one after the other, and sends back their pixels. It runs as a
// process of its own, within the address space and processor time that the
// program set for it, so that a picture made to take more memory or time than
// its size needs ends this process instead of the program.

#include "online/DecoderLink.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <new>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

bool readAll(void* data, qint64 size)
{
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(STDIN_FILENO, at, size_t(std::min<qint64>(size, 1 << 20)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= got;
    }
    return true;
}

bool writeAll(const void* data, qint64 size)
{
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, at, size_t(std::min<qint64>(size, 1 << 20)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += put;
        size -= put;
    }
    return true;
}

void onProcessorLimit(int)
{
    _exit(DecoderLink::OutOfTime);
}

// An allocation that the address-space limit refused ends here, thrown
// through code that does not catch it.
void onTerminate()
{
    try {
        if (const std::exception_ptr thrown = std::current_exception())
            std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
        _exit(DecoderLink::OutOfMemory);
    } catch (...) {
    }
    std::abort();
}

// What a picture may add to the address space: its pixels several times
// over (a 16-bit picture's, its conversion's, a progressive JPEG's
// coefficients), its file twice, and room for the decoders' own tables.
qint64 memoryFor(const DecoderLink::Request& request)
{
    return qint64(request.width) * request.height * 16 + qint64(request.size) * 2 + 16 * 1024 * 1024;
}

// Each picture may take the memory of its size on top of what the decoder
// holds when it begins, within the hard limit that the program set.
void allowMemory(qint64 bytes)
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return;
    const qint64 used = statm.readLine().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
    statm.close();
    rlimit limit {};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = std::min(rlim_t(used + bytes), limit.rlim_max);
    setrlimit(RLIMIT_AS, &limit);
}

// The processor limit counts from the start of the process: each picture
// gets its own seconds on top of what the ones before it took, counted up
// to the whole second that the limit can be set to.
void allowProcessorTime(int seconds)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    rlimit limit {};
    getrlimit(RLIMIT_CPU, &limit);
    const qint64 usedMicroseconds = qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000
        + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    const rlim_t used = rlim_t((usedMicroseconds + 999999) / 1000000);
    limit.rlim_cur = std::min(used + rlim_t(std::max(seconds, 1)), limit.rlim_max);
    setrlimit(RLIMIT_CPU, &limit);
}

bool refuse(const QString& reason)
{
    const QByteArray text = reason.toUtf8().left(DecoderLink::MaxReasonBytes);
    const DecoderLink::Reply reply { DecoderLink::Refused, 0, 0, 0, qint32(text.size()) };
    return writeAll(&reply, sizeof reply) && writeAll(text.constData(), text.size());
}

// Rows of 32 bits a pixel have no padding: the picture goes in one piece.
bool send(const QImage& image)
{
    const DecoderLink::Reply reply { DecoderLink::Decoded, image.width(), image.height(), image.format(),
        qint32(image.sizeInBytes()) };
    return writeAll(&reply, sizeof reply) && writeAll(image.constBits(), image.sizeInBytes());
}

// Answers one request; false when the program can no longer be answered.
bool decode(const DecoderLink::Request& request, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Only the decoder of the format whose headers were read may see the bytes.
    const QByteArray format(request.format, int(strnlen(request.format, sizeof request.format)));
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!reader.read(&image))
        return refuse(QStringLiteral("not an image: %1").arg(reader.errorString()));
    if (image.width() != request.width || image.height() != request.height) {
        return refuse(
            QStringLiteral("the decoder made %1 x %2 pixels of a picture whose headers told %3 x %4")
                .arg(image.width())
                .arg(image.height())
                .arg(request.width)
                .arg(request.height));
    }
    // In the formats that the program draws fastest.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        image = image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (image.isNull())
            return refuse(QStringLiteral("the decoder had no memory left for the picture"));
    }
    return send(image);
}

} // namespace

int main(int argc, char** argv)
{
    std::set_terminate(onTerminate);
    std::signal(SIGXCPU, onProcessorLimit);
    // The decoders' warnings about damaged files would only fill the program's output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QCoreApplication application(argc, argv);
    // The decoders' libraries are loaded before any picture arrives.
    for (const char* format : { "png", "jpeg", "gif", "bmp", "ico" }) {
        QBuffer nothing;
        QImageReader(&nothing, format).canRead();
    }

    // Pictures are decoded on the one thread of Qt's pool, started now, while
    // the address space has room for it. Qt converts a large picture's rows
    // on that pool's threads, but on one of them it converts them itself: a
    // thread that the picture's memory limit kept from starting would have
    // left its rows, and the decoder waiting for them, undone.
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    pool.start([] {
        DecoderLink::Request request {};
        while (readAll(&request, sizeof request)) {
            if (request.size < 0 || request.width <= 0 || request.height <= 0)
                _exit(2);
            allowMemory(memoryFor(request));
            QByteArray bytes(request.size, Qt::Uninitialized);
            if (!readAll(bytes.data(), request.size))
                break;
            allowProcessorTime(request.cpuSeconds);
            if (!decode(request, bytes))
                break;
        }
        _exit(0);
    });
    // The decoder ends with its program: once the program's end of the
    // socket is gone (the program ended or was killed), even in the middle of
    // a picture that would otherwise run on to its limits.
    forever
    {
        pollfd input { STDIN_FILENO, POLLRDHUP, 0 };
        if (poll(&input, 1, -1) > 0 && (input.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)))
            _exit(0);
    }
}
