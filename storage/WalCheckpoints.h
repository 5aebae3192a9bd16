#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <QtGlobal>

#include <memory>

class QThread;

// Makes the commits in the library's write-ahead log durable, and copies
// them into the library file, on a thread of its own, right after each
// write. A commit itself does not wait for the disk: otherwise every other
// writer of the program would wait, in its turn, while one commit waited on
// a busy disk. Until the log is synced a power cut may take a commit back
// (never damaging the file), so a thread whose writes the user is told about
// waits for the sync after them, outside every turn. The copies keep the file
// itself, as a copy of it would show, close to what the program wrote.
class WalCheckpoints
{
public:
    // Opens a connection of its own to the file with the given options.
    WalCheckpoints(const QString& path, const QString& connectOptions);
    // Ends the thread after the work under way.
    ~WalCheckpoints();
    WalCheckpoints(const WalCheckpoints&) = delete;
    WalCheckpoints& operator=(const WalCheckpoints&) = delete;

    // Something was committed: a sync and a copy follow. The number of that sync.
    quint64 wrote();
    // Waits at most timeoutMs for the sync of that number, or a later one;
    // false when none had ended, or it failed (said in the application log).
    bool waitFor(quint64 sync, int timeoutMs);

private:
    void run(const QString& connectOptions);
    // Syncs the log file, whichever connection wrote to it.
    bool syncLog();

    QMutex mutex;
    QWaitCondition wake;
    QWaitCondition synced;
    quint64 asked = 0; // syncs asked for
    quint64 done = 0; // every commit of a sync up to this one is on the disk
    quint64 abandoned = 0; // the syncs up to this one failed
    bool stopping = false;
    const QString path;
    const QString name;
    QFile log;
    std::unique_ptr<QThread> thread;
};
