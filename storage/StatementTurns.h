#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <deque>

class QThread;

// The order in which the threads of the program run their statements on the
// library file. A thread that wants the file waits here for its turn, in the
// order it came, and is woken when the turn before it ends. Left to SQLite,
// it would meet the file locked, sleep and look again: a thread that woke
// between two other threads' commits found it locked once more and, while
// those commits waited on a busy disk, could miss its turn until its busy
// timeout failed the statement.
//
// With the write-ahead log only writers take turns: a reader reads the last
// commit while a writer writes, and waits for nobody. Where the file keeps
// the rollback journal a reader would wait for the writer's lock, so readers
// take turns too.
//
// A thread that holds the turn may take it again: a transaction keeps it over
// its statements. The wait for a turn is bounded, as SQLite's busy timeout was.
class StatementTurns
{
public:
    enum Access
    {
        Reading,
        Writing
    };

    explicit StatementTurns(int longestWaitMs);
    StatementTurns(const StatementTurns&) = delete;
    StatementTurns& operator=(const StatementTurns&) = delete;

    // The calling thread's turn for as long as it lives, when the access needs one.
    class Turn
    {
    public:
        Turn(StatementTurns& turns, Access access);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        // False when the turn did not come within the bound: nothing may run.
        explicit operator bool() const { return given; }

    private:
        StatementTurns* held = nullptr;
        bool given = true;
    };

    void setReadersWait(bool wait);
    bool readersWait() const;
    bool needsTurn(Access access) const { return access == Writing || readersWait(); }
    int longestWaitMs() const { return bound; }
    // The threads that wait for a turn now.
    int waiting() const;
    // Whether the calling thread holds the turn.
    bool heldByCaller() const;

private:
    bool take();
    void give();

    mutable QMutex mutex;
    QWaitCondition turnEnded;
    std::deque<QThread*> queue;
    QThread* holder = nullptr;
    int depth = 0;
    bool readers = true; // until the file is known to keep the write-ahead log
    const int bound;
};
