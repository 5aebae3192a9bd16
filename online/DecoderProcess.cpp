#include "online/DecoderProcess.h"

#include "online/DecoderLink.h"

#include <QFile>
#include <QImage>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

QString seconds(int milliseconds)
{
    return QString::number(milliseconds / 1000.0);
}

bool isDecodedFormat(qint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

DecoderProcess::Limits DecoderProcess::limitsOf(const Limits& limits, const QSize& size)
{
    const int extra = int(qint64(size.width()) * size.height() / PixelsPerSecond);
    return { limits.memoryBytes, limits.cpuSeconds + extra, limits.stallMilliseconds };
}

DecoderProcess::~DecoderProcess()
{
    if (child > 0)
        stop({}, true);
}

bool DecoderProcess::start(const QString& program, const Limits& limits, QString* reason)
{
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        *reason = QStringLiteral("the picture decoder could not be started: %1").arg(systemError(errno));
        return false;
    }
    // Room for a map tile's pixels at once, so that a picture crosses
    // without waking either side for each piece.
    const int room = 4 * 1024 * 1024;
    for (const int end : sockets) {
        setsockopt(end, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
        setsockopt(end, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    }
    // The decoder's end becomes its standard input and output; nothing else
    // of the program's is open in it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t mask;
    sigemptyset(&mask);
    posix_spawnattr_setsigmask(&attributes, &mask);
    sigaddset(&mask, SIGPIPE);
    sigaddset(&mask, SIGXCPU);
    posix_spawnattr_setsigdefault(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    QByteArray path = QFile::encodeName(program);
    char* arguments[] = { path.data(), nullptr };
    pid_t started = 0;
    const int error = posix_spawn(&started, path.constData(), &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(sockets[1]);
    if (error != 0) {
        ::close(sockets[0]);
        *reason = QStringLiteral("the picture decoder %1 could not be started: %2")
                      .arg(program, systemError(error));
        return false;
    }
    child = started;
    socket = sockets[0];
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);

    // Set before the first picture is sent, so the decoder meets no byte of
    // one outside them. The processor time is counted anew for each picture
    // by the decoder, below the hard limit's infinity.
    const rlimit memory { rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes) };
    const rlimit processor { rlim_t(limits.cpuSeconds), RLIM_INFINITY };
    const rlimit noCore { 0, 0 };
    if (prlimit(child, RLIMIT_AS, &memory, nullptr) != 0
        || prlimit(child, RLIMIT_CPU, &processor, nullptr) != 0
        || prlimit(child, RLIMIT_CORE, &noCore, nullptr) != 0) {
        const int failure = errno;
        stop(limits, true);
        *reason = QStringLiteral("the limits of the picture decoder could not be set: %1")
                      .arg(systemError(failure));
        return false;
    }
    return true;
}

bool DecoderProcess::hasEnded() const
{
    siginfo_t info {};
    return waitid(P_PID, id_t(child.load()), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

bool DecoderProcess::hasSpoken() const
{
    pollfd watched { socket, POLLIN, 0 };
    return poll(&watched, 1, 0) > 0;
}

QString DecoderProcess::stop(const Limits& limits, bool killed, Fault* fault)
{
    ::close(socket);
    socket = -1;
    // A decoder that ended already keeps the status it ended with.
    ::kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    child = 0;
    // What the decoder itself causes is no fault of the picture; what a busy machine may cause, maybe not.
    Fault whose = Fault::Picture;
    const QString reason = [&] {
        if (overTime) {
            whose = Fault::ProcessorTime;
            return processorRefusal(limits);
        }
        if (timedOut) {
            whose = Fault::Decoder;
            return QStringLiteral("the picture decoder got no further for %1 s")
                .arg(seconds(limits.stallMilliseconds));
        }
        if ((WIFEXITED(status) && WEXITSTATUS(status) == DecoderLink::OutOfTime)
            || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU))
            whose = Fault::ProcessorTime;
        return endReason(status, killed, limits);
    }();
    if (fault)
        *fault = whose;
    return reason;
}

QString DecoderProcess::endReason(int status, bool killed, const Limits& limits) const
{
    const QString memory
        = QStringLiteral("the picture took more memory to decode than one of %1 x %2 pixels needs")
              .arg(picture.width())
              .arg(picture.height());
    const QString processor = processorRefusal(limits);
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == DecoderLink::OutOfMemory)
            return memory;
        if (WEXITSTATUS(status) == DecoderLink::OutOfTime)
            return processor;
        if (killed)
            return QStringLiteral("the picture decoder answered out of turn and was stopped");
        return QStringLiteral("the picture decoder ended with code %1").arg(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        if (WTERMSIG(status) == SIGXCPU)
            return processor;
        if (killed && WTERMSIG(status) == SIGKILL)
            return QStringLiteral("the picture decoder answered out of turn and was stopped");
        return QStringLiteral("the picture decoder stopped on signal %1 (%2)")
            .arg(WTERMSIG(status))
            .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
    }
    return QStringLiteral("the picture decoder stopped");
}

QString DecoderProcess::processorRefusal(const Limits& limits)
{
    return QStringLiteral("the picture took more than %1 s of processor time to decode")
        .arg(limits.cpuSeconds);
}

qint64 DecoderProcess::processorTime() const
{
    clockid_t clock {};
    timespec used {};
    if (clock_getcpuclockid(child, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    return qint64(used.tv_sec) * 1000000000 + used.tv_nsec;
}

bool DecoderProcess::wait(short events)
{
    forever
    {
        // The decoder's processor time is looked at often enough to tell when
        // it last got further within a look, and to hold the picture to its
        // processor time here, whatever limit the decoder sets itself.
        const qint64 used = processorTime();
        const qint64 usedByPicture = used >= 0 && usedAtStart >= 0 ? used - usedAtStart : 0;
        if (usedByPicture > allowedProcessorTime) {
            overTime = true;
            return false;
        }
        // A decoder that a busy machine gives little of its time still gets
        // further; only one that used none for the whole time waits on nothing.
        if (used > usedAtDeadline) {
            usedAtDeadline = used;
            deadline.setRemainingTime(stallMilliseconds);
        } else if (deadline.hasExpired()) {
            timedOut = true;
            return false;
        }
        const qint64 untilOverTime = (allowedProcessorTime - usedByPicture) / 1000000 + 1;
        const qint64 timeout = qMin(qMin<qint64>(deadline.remainingTime(), LookMilliseconds), untilOverTime);
        pollfd watched { socket, events, 0 };
        const int ready = poll(&watched, 1, int(qMax<qint64>(timeout, 1)));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool DecoderProcess::send(const void* data, qint64 size)
{
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = ::send(socket, at, size_t(size), MSG_NOSIGNAL);
        if (sent > 0) {
            at += sent;
            size -= sent;
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait(POLLOUT))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool DecoderProcess::receive(void* data, qint64 size)
{
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t received = ::recv(socket, at, size_t(size), 0);
        if (received > 0) {
            at += received;
            size -= received;
        } else if (received < 0 && errno == EINTR) {
            continue;
        } else if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait(POLLIN))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool DecoderProcess::decode(const QString& program, const Limits& limits, const QByteArray& bytes,
    const QByteArray& format, const QSize& size, QImage* image, QString* reason, Fault* fault)
{
    *fault = Fault::Decoder;
    // One that ended while it waited (killed, or gone with a lack of memory
    // elsewhere) says nothing of this picture: a new one takes it. So does
    // one that said anything unasked, which would pass for this picture's answer.
    if (child > 0 && (hasEnded() || hasSpoken()))
        stop({}, true);
    if (child <= 0 && !start(program, limits, reason))
        return false;
    timedOut = false;
    overTime = false;
    picture = size;
    const Limits held = limitsOf(limits, size);
    stallMilliseconds = held.stallMilliseconds;
    deadline.setRemainingTime(stallMilliseconds);
    usedAtStart = processorTime();
    usedAtDeadline = usedAtStart;
    // The decoder's own limit falls within the second after the picture's
    // (it counts whole seconds); the program's bound comes a second later, so
    // that a decoder that keeps to its limit ends by it, saying so.
    allowedProcessorTime = qint64(held.cpuSeconds + 1) * 1000000000;
    DecoderLink::Request request {};
    qstrncpy(request.format, format.constData(), sizeof request.format);
    request.width = size.width();
    request.height = size.height();
    request.cpuSeconds = held.cpuSeconds;
    request.size = bytes.size();
    DecoderLink::Reply reply {};
    if (!send(&request, sizeof request) || !send(bytes.constData(), bytes.size())
        || !receive(&reply, sizeof reply)) {
        *reason = stop(held, false, fault);
        return false;
    }
    *fault = Fault::Picture;
    if (reply.status == DecoderLink::Refused && reply.size >= 0
        && reply.size <= DecoderLink::MaxReasonBytes) {
        QByteArray text(reply.size, Qt::Uninitialized);
        if (!receive(text.data(), text.size())) {
            *reason = stop(held, false, fault);
            return false;
        }
        *reason = hasSpoken() ? stop(held, true) : QString::fromUtf8(text);
        return false;
    }
    // Only the approved picture is taken: its rows are all this reads.
    const bool approved = reply.status == DecoderLink::Decoded && reply.width == size.width()
        && reply.height == size.height() && isDecodedFormat(reply.format)
        && qint64(reply.size) == qint64(size.width()) * size.height() * 4;
    if (!approved) {
        *reason = stop(held, true);
        return false;
    }
    QImage decoded(size, QImage::Format(reply.format));
    if (decoded.isNull() || decoded.sizeInBytes() != reply.size) {
        stop(held, true);
        *fault = Fault::Decoder;
        *reason = QStringLiteral("no memory for a picture of %1 x %2 pixels")
                      .arg(size.width())
                      .arg(size.height());
        return false;
    }
    if (!receive(decoded.bits(), reply.size)) {
        *reason = stop(held, false, fault);
        return false;
    }
    // Nothing more may follow an answer.
    if (hasSpoken()) {
        *reason = stop(held, true);
        return false;
    }
    *image = decoded;
    return true;
}
