/*
 * Answers range questions about samples, the extremes of a run and its next long time step, from a
 * pyramid of blocks instead of a full scan. Samples enter in order through add(), which closes a
 * bottom block after 16 of them, and addLevels() then merges 16 blocks at a time into the levels
 * above. The queries walk from the first position to the last, jump over the largest block that
 * fits and look at single samples elsewhere. Blocks hold positions, so a query needs the same
 * vector the index was built from.
 */
#include "telemetry/ExtremesIndex.h"

#include <algorithm>

void ExtremesIndex::clear()
{
    m_levels.clear();
    m_count = 0;
    m_run = Extremes();
    m_longest = 0;
    m_previousTime = 0;
}

void ExtremesIndex::rebuild(const QVector<TelemetryValue>& values)
{
    clear();
    if (values.size() >= Fan) {
        m_levels.resize(1);
        m_levels[0].reserve(values.size() / Fan);
    }
    extend(values);
}

void ExtremesIndex::extend(const QVector<TelemetryValue>& values)
{
    // Fewer samples than were taken in cannot be an append, so everything is built again. A vector
    // changed without getting shorter is not noticed here.
    if (m_count > values.size()) {
        rebuild(values);
        return;
    }
    for (int i = m_count; i < values.size(); ++i)
        add(values.at(i).toDouble(), values.at(i).timestamp());
    addLevels(values);
}

void ExtremesIndex::addLevels(const QVector<TelemetryValue>& values)
{
    const TelemetryValue* data = values.constData();
    int64_t size = int64_t(Fan) * Fan;
    // A level is made once one block of it is full: 5000 samples give 19 blocks of 256 and one of
    // 4096, and the loop ends at 65536.
    for (int k = 1; m_count / size > 0; ++k, size *= Fan) {
        if (k == m_levels.size())
            m_levels.append(QVector<Block>());
        const int blocks = int(m_count / size);
        // Starting behind the blocks already merged keeps an append cheap.
        for (int b = m_levels.at(k).size(); b < blocks; ++b)
            m_levels[k].append(mergeBlocks(data, m_levels.at(k - 1).constData() + b * Fan));
    }
}

ExtremesIndex::Block ExtremesIndex::mergeBlocks(const TelemetryValue* values, const Block* blocks)
{
    Block result = blocks[0];
    double high = values[result.high].toDouble();
    double low = values[result.low].toDouble();
    for (int j = 1; j < Fan; ++j) {
        const Block& block = blocks[j];
        const double blockHigh = values[block.high].toDouble();
        // Blocks come in sample order, so the strict comparison keeps the earliest of equal
        // values, as Extremes::add() does.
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
    // With 301 samples indexed, the run 10..300 takes samples 10 to 15 singly, 17 blocks of 16 up
    // to 287, then 288 to 300 singly.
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
    // Sample 0 has no predecessor to measure a step from.
    int i = std::max(first, 1);
    while (i < end) {
        // Skip the largest block without a long step; a clamped step is
        // always looked at sample by sample.
        const bool aligned = i % Fan == 0 && i + Fan <= end;
        int64_t size = Fan;
        for (int k = 1; aligned && k < m_levels.size(); ++k)
            size *= Fan;
        bool skipped = false;
        // A block with too long a step is tried again at the next smaller size, down to single
        // samples, which narrows the search to the step itself.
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
