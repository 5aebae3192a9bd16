#pragma once

#include <QMutex>
#include <QMutexLocker>

// When a simulator's failure mode strikes: after `after` replies without it,
// the next `count` replies carry it (all of them with -1). Fault{} is the
// simulator's "no fault". Thread-safe.
template<typename Fault>
class FaultSchedule
{
public:
    void set(Fault newFault, int newCount, int newAfter)
    {
        QMutexLocker locker(&lock);
        fault = newFault;
        count = newCount;
        after = newAfter;
    }

    Fault current() const
    {
        QMutexLocker locker(&lock);
        return fault;
    }

    // Whether the fault strikes the next reply, which is counted.
    Fault next()
    {
        QMutexLocker locker(&lock);
        if (fault == Fault {} || count == 0)
            return Fault {};
        if (after > 0) {
            --after;
            return Fault {};
        }
        if (count > 0)
            --count;
        return fault;
    }

    // No reply is left before the fault strikes.
    bool due() const
    {
        QMutexLocker locker(&lock);
        return fault != Fault {} && count != 0 && after == 0;
    }

private:
    mutable QMutex lock;
    Fault fault {};
    int count = 0;
    int after = 0;
};
