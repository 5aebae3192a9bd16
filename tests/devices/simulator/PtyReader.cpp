/*
 * Polls a descriptor the caller keeps open, one thread at a time, and runs the callback on that
 * thread.
 */
#include "tests/devices/simulator/PtyReader.h"

#include <poll.h>
#include <unistd.h>

void PtyReader::start(int fd, std::function<void(const QByteArray&)> received)
{
    // Joins an earlier thread first, because assigning to a joinable std::thread would terminate
    // the program.
    stop();
    stopping = false;
    worker = std::thread([this, fd, received] {
        char buffer[4096];
        while (!stopping) {
            pollfd input { fd, POLLIN, 0 };
            if (::poll(&input, 1, 10) <= 0 || !(input.revents & POLLIN))
                continue;
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count > 0)
                received(QByteArray(buffer, int(count)));
        }
    });
}

void PtyReader::stop()
{
    stopping = true;
    if (worker.joinable())
        worker.join();
}
