#include "telemetry/ExtremesIndex.h"

#include <algorithm>

namespace {

uint32_t clampedStep(int64_t step)
{
    return uint32_t(std::clamp<int64_t>(step, 0, std::numeric_limits<uint32_t>::max()));
}

} // namespace

void ExtremesIndex::clear()
{
    m_levels.clear();
}

void ExtremesIndex::rebuild(const QVector<TelemetryValue>& values)
{
    m_levels.clear();
    if (values.size() >= Fan) {
        m_levels.resize(1);
        m_levels[0].reserve(values.size() / Fan);
    }
    extend(values);
}

void ExtremesIndex::extend(const QVector<TelemetryValue>& values)
{
    const int count = values.size();
    if (coveredCount() > count) {
        rebuild(values);
        return;
    }
    const TelemetryValue* data = values.constData();
    int64_t size = Fan;
    for (int k = 0; count / size > 0; ++k, size *= Fan) {
        if (k == m_levels.size())
            m_levels.append(QVector<Block>());
        const int blocks = int(count / size);
        for (int b = m_levels.at(k).size(); b < blocks; ++b) {
            const Block block = k == 0 ? scanBlock(data, b * Fan)
                                       : mergeBlocks(data, m_levels.at(k - 1).constData() + b * Fan);
            m_levels[k].append(block);
        }
    }
}

ExtremesIndex::Block ExtremesIndex::scanBlock(const TelemetryValue* values, int start)
{
    Extremes run;
    uint32_t longest = 0;
    int64_t previous = start > 0 ? values[start - 1].timestamp() : values[start].timestamp();
    for (int i = start; i < start + Fan; ++i) {
        run.add(values[i].toDouble(), i);
        const int64_t time = values[i].timestamp();
        longest = std::max(longest, clampedStep(time - previous));
        previous = time;
    }
    return { run.highIndex, run.lowIndex, longest };
}

ExtremesIndex::Block ExtremesIndex::mergeBlocks(const TelemetryValue* values, const Block* blocks)
{
    Block result = blocks[0];
    double high = values[result.high].toDouble();
    double low = values[result.low].toDouble();
    for (int j = 1; j < Fan; ++j) {
        const Block& block = blocks[j];
        const double blockHigh = values[block.high].toDouble();
        if (blockHigh > high) {
            high = blockHigh;
            result.high = block.high;
        }
        const double blockLow = values[block.low].toDouble();
        if (blockLow < low) {
            low = blockLow;
            result.low = block.low;
        }
        result.longestStep = std::max(result.longestStep, block.longestStep);
    }
    return result;
}

int ExtremesIndex::blockAt(int i, int end, int64_t* size) const
{
    if (i % Fan != 0 || i + Fan > end)
        return -1;
    int64_t blockSize = Fan;
    for (int k = 1; k < m_levels.size(); ++k)
        blockSize *= Fan;
    for (int k = m_levels.size() - 1; k >= 0; --k, blockSize /= Fan) {
        if (i % blockSize == 0 && i + blockSize <= end && i / blockSize < m_levels.at(k).size()) {
            *size = blockSize;
            return k;
        }
    }
    return -1;
}

ExtremesIndex::Extremes ExtremesIndex::extremes(
    const QVector<TelemetryValue>& values, int first, int last) const
{
    Extremes result;
    const TelemetryValue* data = values.constData();
    const int end = last + 1;
    int i = first;
    while (i < end) {
        int64_t size = 0;
        const int k = blockAt(i, end, &size);
        if (k < 0) {
            result.add(data[i].toDouble(), i);
            ++i;
            continue;
        }
        const Block& block = m_levels.at(k).at(int(i / size));
        result.add(data[block.high].toDouble(), block.high);
        result.add(data[block.low].toDouble(), block.low);
        i += int(size);
    }
    return result;
}

int ExtremesIndex::nextStep(const QVector<TelemetryValue>& values, int first, int last, int64_t length) const
{
    const TelemetryValue* data = values.constData();
    const int end = last + 1;
    int i = std::max(first, 1);
    while (i < end) {
        // Skip the largest block without a long step; a clamped step is
        // always looked at sample by sample.
        const bool aligned = i % Fan == 0 && i + Fan <= end;
        int64_t size = Fan;
        for (int k = 1; aligned && k < m_levels.size(); ++k)
            size *= Fan;
        bool skipped = false;
        for (int k = aligned ? m_levels.size() - 1 : -1; k >= 0 && !skipped; --k, size /= Fan) {
            if (i % size != 0 || i + size > end || i / size >= m_levels.at(k).size())
                continue;
            const uint32_t longest = m_levels.at(k).at(int(i / size)).longestStep;
            if (longest < std::numeric_limits<uint32_t>::max() && int64_t(longest) <= length) {
                i += int(size);
                skipped = true;
            }
        }
        if (skipped)
            continue;
        if (data[i].timestamp() - data[i - 1].timestamp() > length)
            return i;
        ++i;
    }
    return end;
}
