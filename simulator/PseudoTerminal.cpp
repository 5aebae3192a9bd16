/*
 * Creates the pseudo-terminal pair, sets it to raw mode and moves bytes over its master end with
 * bounded waits. A failure in open() after the master end exists goes through close(), which puts
 * both descriptors back to -1, so a later open() starts afresh. The other methods test those
 * descriptors or pass them on.
 */
#include "simulator/PseudoTerminal.h"

#include "simulator/LineSpeed.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

bool PseudoTerminal::open()
{
    if (isOpen())
        return true;
    // Programs a test starts do not inherit the ends: a copy there would keep
    // the line up after the device end is closed.
    masterFd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (masterFd < 0)
        return false;
    char name[128];
    // The program's end cannot be opened before unlockpt(), so these calls come ahead of the
    // open() of name.
    if (::grantpt(masterFd) != 0 || ::unlockpt(masterFd) != 0
        || ::ptsname_r(masterFd, name, sizeof name) != 0) {
        close();
        return false;
    }
    slaveName = QString::fromLocal8Bit(name);
    linkFolder
        = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("voltrim-port-XXXXXX")));
    linkName = linkFolder->filePath(QStringLiteral("tty"));
    if (!linkFolder->isValid() || !QFile::link(slaveName, linkName)) {
        close();
        return false;
    }
    slaveFd = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings;
    // Raw mode turns off echo, line buffering and newline translation, which would send the
    // simulator's bytes back to it and alter binary data.
    if (slaveFd < 0 || ::tcgetattr(slaveFd, &settings) != 0) {
        close();
        return false;
    }
    ::cfmakeraw(&settings);
    ::tcsetattr(slaveFd, TCSANOW, &settings);
    ::fcntl(masterFd, F_SETFL, ::fcntl(masterFd, F_GETFL) | O_NONBLOCK);
    return true;
}

void PseudoTerminal::close()
{
    if (masterFd >= 0)
        ::close(masterFd);
    if (slaveFd >= 0)
        ::close(slaveFd);
    masterFd = -1;
    slaveFd = -1;
    // Deleting the temporary folder removes the link inside it.
    linkFolder.reset();
}

int PseudoTerminal::lineSpeed() const
{
    return ttyLineSpeed(slaveFd);
}

bool PseudoTerminal::write(const QByteArray& bytes) const
{
    int written = 0;
    while (masterFd >= 0 && written < bytes.size()) {
        const ssize_t count = ::write(masterFd, bytes.constData() + written, size_t(bytes.size() - written));
        if (count > 0) {
            written += int(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // The buffer is full. The wait of 1000 ms starts anew after each partial write, so a long
        // array may take longer in all.
        if (count < 0 && errno == EAGAIN) {
            pollfd room { masterFd, POLLOUT, 0 };
            if (::poll(&room, 1, 1000) > 0)
                continue;
        }
        return false;
    }
    return written == bytes.size();
}

QByteArray PseudoTerminal::read(int timeoutMs) const
{
    pollfd input { masterFd, POLLIN, 0 };
    // A hang-up alone also makes poll() return a positive count, hence the test for POLLIN. One
    // call returns at most 4096 bytes, and the rest waits for the next.
    if (masterFd < 0 || ::poll(&input, 1, timeoutMs) <= 0 || !(input.revents & POLLIN))
        return {};
    char buffer[4096];
    const ssize_t count = ::read(masterFd, buffer, sizeof buffer);
    return count > 0 ? QByteArray(buffer, int(count)) : QByteArray();
}

bool PseudoTerminal::programHasUnread() const
{
    // A poll of the program's end first moves what is still on its way into
    // the input queue (FIONREAD would miss it), so this answer holds.
    pollfd queued { slaveFd, POLLIN, 0 };
    return slaveFd >= 0 && ::poll(&queued, 1, 0) > 0 && (queued.revents & POLLIN);
}
