#pragma once

#include <functional>
#include <memory>

class QObject;
class QThread;

// A thread of its own where the windows' writes to the library run. There a
// wait for another program's lock on the file costs nothing; on the window's
// thread it held every window still, for as long as SQLite's busy timeout.
// Errands run one after the other, in the order they came.
class LibraryErrands
{
public:
    LibraryErrands();
    // Runs the errands already handed over, then ends the thread.
    ~LibraryErrands();
    LibraryErrands(const LibraryErrands&) = delete;
    LibraryErrands& operator=(const LibraryErrands&) = delete;

    void run(std::function<void()> errand);

private:
    std::unique_ptr<QThread> thread;
    // Lives on the thread, whose event loop runs the errands.
    QObject* runner;
};
