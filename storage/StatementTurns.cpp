/*
 * Gives one thread at a time a turn that it may take again, using a mutex, a wait condition and a
 * first-come queue. A Turn calls take when it is built and give when it is destroyed; the last
 * give wakes the waiters, and each looks whether it is first and the turn is free.
 */
#include "storage/StatementTurns.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

StatementTurns::StatementTurns(int longestWaitMs)
    : bound(longestWaitMs)
{
}

StatementTurns::Turn::Turn(StatementTurns& turns, Access access)
{
    if (!turns.needsTurn(access))
        return;
    given = turns.take();
    if (given)
        held = &turns;
}

StatementTurns::Turn::~Turn()
{
    // held is null when no turn was needed or none came, so give matches a successful take even if
    // the readers setting changed meanwhile.
    if (held)
        held->give();
}

void StatementTurns::setReadersWait(bool wait)
{
    const QMutexLocker lock(&mutex);
    readers = wait;
}

bool StatementTurns::readersWait() const
{
    const QMutexLocker lock(&mutex);
    return readers;
}

int StatementTurns::waiting() const
{
    const QMutexLocker lock(&mutex);
    return int(queue.size());
}

bool StatementTurns::heldByCaller() const
{
    const QMutexLocker lock(&mutex);
    return holder == QThread::currentThread();
}

bool StatementTurns::take()
{
    QMutexLocker lock(&mutex);
    QThread* self = QThread::currentThread();
    if (holder == self) {
        ++depth;
        return true;
    }
    queue.push_back(self);
    // One deadline spans the whole loop, so early wakes do not extend the wait.
    const QDeadlineTimer deadline(bound);
    while (holder || queue.front() != self) {
        if (!turnEnded.wait(&mutex, deadline) && (holder || queue.front() != self)) {
            queue.erase(std::find(queue.begin(), queue.end(), self));
            // The thread behind this one may be first now.
            turnEnded.wakeAll();
            return false;
        }
    }
    queue.pop_front();
    holder = self;
    depth = 1;
    return true;
}

void StatementTurns::give()
{
    const QMutexLocker lock(&mutex);
    if (--depth > 0)
        return;
    holder = nullptr;
    turnEnded.wakeAll();
}
