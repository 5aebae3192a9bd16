#pragma once

// Which replies of a simulated device carry its fault: after `after` good
// replies, the next `count` ones (all of them with -1).
class FaultSchedule
{
public:
    void set(int count, int after)
    {
        remaining = count;
        skip = after;
    }

    // Whether the next reply carries the fault.
    bool next()
    {
        if (remaining == 0)
            return false;
        if (skip > 0) {
            --skip;
            return false;
        }
        if (remaining > 0)
            --remaining;
        return true;
    }

private:
    int remaining = 0;
    int skip = 0;
};
