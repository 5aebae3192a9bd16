#pragma once

#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <QtGlobal>

#include <memory>

class QThread;

// Copies what the library's write-ahead log holds into the library file, and
// syncs both to the disk, on a thread of its own, right after each write.
// Commits themselves do not wait for the disk: otherwise every other writer
// of the program would wait, in its turn, while one commit waited on a busy
// disk. Until a copy has ended, a power cut may take the commits before it
// back (never damaging the file); so a thread whose writes the user is told
// about waits for the copy after them, outside every turn. The copies also
// keep the file itself, as a copy of it would show, close to what the
// program wrote.
class WalCheckpoints
{
public:
    // Opens a connection of its own to the file with the given options.
    WalCheckpoints(const QString& path, const QString& connectOptions);
    // Ends the thread after the copy under way.
    ~WalCheckpoints();
    WalCheckpoints(const WalCheckpoints&) = delete;
    WalCheckpoints& operator=(const WalCheckpoints&) = delete;

    // Something was committed: a copy follows. The number of that copy.
    quint64 wrote();
    // Waits at most timeoutMs for the copy of that number, or a later one,
    // to have taken everything into the file; false when none had, or the
    // copy failed (said in the application log).
    bool waitFor(quint64 copy, int timeoutMs);

private:
    void run(const QString& path, const QString& connectOptions);

    QMutex mutex;
    QWaitCondition wake;
    QWaitCondition copied;
    quint64 asked = 0; // copies asked for
    quint64 done = 0; // every copy up to this one has taken everything
    quint64 abandoned = 0; // the copies up to this one failed
    bool stopping = false;
    const QString name;
    std::unique_ptr<QThread> thread;
};
