#include "app/EndRequests.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcEndRequests, "voltrim.endrequests")

constexpr int endSignals[] = { SIGTERM, SIGHUP };

// The handler may only write: one byte a signal, read in the event loop.
int pipeEnds[2] = { -1, -1 };

void onEndSignal(int)
{
    const int saved = errno;
    const char request = 1;
    const ssize_t written = ::write(pipeEnds[0], &request, 1);
    static_cast<void>(written);
    errno = saved;
}

} // namespace

EndRequests::EndRequests(QObject* parent)
    : QObject(parent)
{
    if (pipeEnds[0] >= 0
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
        qCWarning(lcEndRequests) << "SIGTERM and SIGHUP keep ending the program at once:"
                                 << (pipeEnds[0] >= 0 ? "they are heard already" : strerror(errno));
        return;
    }
    notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &EndRequests::readRequests);
    struct sigaction action
    {
    };
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endSignals)
        sigaction(signal, &action, nullptr);
}

EndRequests::~EndRequests()
{
    if (!notifier)
        return;
    struct sigaction action
    {
    };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : endSignals)
        sigaction(signal, &action, nullptr);
    delete notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void EndRequests::readRequests()
{
    char requests[16];
    ssize_t count;
    while ((count = ::read(pipeEnds[1], requests, sizeof requests)) > 0) {
        // Each one from the event loop of its own: a request's receiver may
        // run an event loop (a question), in which the next one arrives.
        for (ssize_t i = 0; i < count; ++i)
            QMetaObject::invokeMethod(this, &EndRequests::requested, Qt::QueuedConnection);
    }
}
