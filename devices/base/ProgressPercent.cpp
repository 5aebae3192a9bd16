/*
 * Shares one process-wide percentage through an atomic; relaxed order suffices, as it guards no
 * other data.
 */
#include "devices/base/ProgressPercent.h"

#include <atomic>

namespace {
std::atomic<int> percentValue { 0 };
}

void setProgressPercent(int percent)
{
    percentValue.store(percent, std::memory_order_relaxed);
}

int progressPercent()
{
    return percentValue.load(std::memory_order_relaxed);
}
