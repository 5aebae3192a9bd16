// Linked into every test program.
//
// LeakSanitizer looks for leaks once the program has ended, holding every
// thread still there while it does. The program's end joins its threads
// (the thread pool's, the D-Bus connection's, the network's), but a joined
// thread is still being taken down by the system for a moment after; one
// caught then crashes the tracer ("Tracer caught signal 11") and fails a
// test that passed, the more often the busier the machine. So the leak
// check waits here until the system has taken such threads away; a thread
// that never ends holds the end 5 s at most.

#include <dirent.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr auto EndTimeout = std::chrono::seconds(5);

int threadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 1;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(tasks);
    return count;
}

// Runs after the program's own ends (registered before them, at its start)
// and before the leak check (registered before anything else).
void waitForThreadsGone()
{
    const auto start = std::chrono::steady_clock::now();
    while (threadCount() > 1 && std::chrono::steady_clock::now() - start < EndTimeout)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

const bool registered = std::atexit(waitForThreadsGone) == 0;

} // namespace
