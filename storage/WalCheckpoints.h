#pragma once

#include <QAtomicInt>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <memory>

class QThread;

// Copies the commits in the library's write-ahead log into the library file,
// and syncs both, on a thread of its own, right after each write. A commit
// does not wait for the disk: otherwise every other writer of the program
// would wait, in its turn, while one commit waited on a busy disk. Until the
// log is synced a power cut may take a commit back (never damaging the
// file), so a thread whose writes the user is told about syncs the log
// itself after them, outside every turn. The copies keep the file, as a copy
// of it would show, close to what the program wrote.
class WalCheckpoints
{
public:
    // Opens a connection of its own to the file with the given options.
    WalCheckpoints(const QString& path, const QString& connectOptions);
    // Ends the thread after the copy under way.
    ~WalCheckpoints();
    WalCheckpoints(const WalCheckpoints&) = delete;
    WalCheckpoints& operator=(const WalCheckpoints&) = delete;

    // Something was committed: a copy follows.
    void wrote();
    // Puts every commit in the log on the disk, whichever connection wrote it;
    // false, said in the application log, when the system refused.
    bool syncLog();
    // How often syncLog() put the log on the disk.
    int logSyncs() const { return syncs.loadRelaxed(); }

private:
    void run(const QString& path, const QString& connectOptions);

    QMutex mutex;
    QWaitCondition wake;
    bool pending = false;
    bool stopping = false;
    const QString logPath;
    int logFile = -1;
    QAtomicInt syncs;
    const QString name;
    std::unique_ptr<QThread> thread;
};
