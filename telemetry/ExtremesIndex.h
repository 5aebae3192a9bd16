#pragma once

#include "telemetry/TelemetryValue.h"

#include <QVector>
#include <algorithm>
#include <cstdint>
#include <limits>

// A pyramid over the samples of one parameter: for blocks of 16, 256, 4096...
// samples it keeps the positions of the highest and lowest value and the
// longest time step between neighbours. A question about any run of samples
// (its extremes, its next gap) then costs a few dozen steps however long the
// run. Values are compared as numbers before any unit conversion: the
// conversions only scale and shift, so the extremes stay where they are.
//
// The index holds positions, not samples: it belongs to one vector of samples
// and is built again whenever that vector is sorted, cut or written directly.
class ExtremesIndex
{
public:
    static constexpr int Fan = 16;

    // The highest and lowest value of a run with their positions; the
    // earliest of equal values wins. Positions are -1 for an empty run.
    struct Extremes
    {
        double high = -std::numeric_limits<double>::infinity();
        double low = std::numeric_limits<double>::infinity();
        int highIndex = -1;
        int lowIndex = -1;

        void add(double value, int index)
        {
            if (value > high) {
                high = value;
                highIndex = index;
            }
            if (value < low) {
                low = value;
                lowIndex = index;
            }
        }
    };

    void clear();
    // Builds the index over all samples.
    void rebuild(const QVector<TelemetryValue>& values);
    // Takes in the samples appended since the last call.
    void extend(const QVector<TelemetryValue>& values);

    // For a caller that walks all samples anyway: after clear(), add() for
    // each sample in order, then addLevels() with the samples.
    void add(double value, int64_t time)
    {
        const int i = m_count++;
        m_run.add(value, i);
        if (i > 0)
            m_longest = std::max(m_longest, clampedStep(time - m_previousTime));
        m_previousTime = time;
        if (m_count % Fan == 0) {
            if (m_levels.isEmpty())
                m_levels.resize(1);
            m_levels[0].append({ m_run.highIndex, m_run.lowIndex, m_longest });
            m_run = Extremes();
            m_longest = 0;
        }
    }
    // Merges the blocks added into the levels above them.
    void addLevels(const QVector<TelemetryValue>& values);

    // Samples covered by whole blocks; later ones are looked at one by one.
    int coveredCount() const { return m_levels.isEmpty() ? 0 : m_levels.constFirst().size() * Fan; }

    // Extremes of the samples first..last (both included).
    Extremes extremes(const QVector<TelemetryValue>& values, int first, int last) const;
    // The first position i in first..last whose sample follows sample i - 1
    // by more than length ms; last + 1 when there is none.
    int nextStep(const QVector<TelemetryValue>& values, int first, int last, int64_t length) const;

private:
    // One block: positions of its highest and lowest sample, and its longest
    // step from a sample's predecessor (the one before the block included),
    // limited to 32 bits.
    struct Block
    {
        int32_t high;
        int32_t low;
        uint32_t longestStep;
    };

    static uint32_t clampedStep(int64_t step)
    {
        return uint32_t(std::clamp<int64_t>(step, 0, std::numeric_limits<uint32_t>::max()));
    }
    static Block mergeBlocks(const TelemetryValue* values, const Block* blocks);
    // The level and size of the largest block that starts at i, lies inside
    // i..end - 1 and is built; -1 when none.
    int blockAt(int i, int end, int64_t* size) const;

    // m_levels[k] holds the blocks of Fan^(k+1) samples.
    QVector<QVector<Block>> m_levels;
    // The samples taken in, and the block under way.
    int m_count = 0;
    Extremes m_run;
    uint32_t m_longest = 0;
    int64_t m_previousTime = 0;
};
Q_DECLARE_TYPEINFO(ExtremesIndex, Q_MOVABLE_TYPE);
