/*
 * Times a scope with the monotonic clock and books the result under its name when disposed.
 */
#include "Veltor.Game/Application/Performance/TotalTimeScope.h"

#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Support/Threading/MonotonicTimestamp.h"

#include <algorithm>

namespace Veltor {

TotalTimeScope::TotalTimeScope(std::string_view measureName)
    : measureName_(measureName), start_(MonotonicTimestamp()) {}

void TotalTimeScope::Dispose() {
    // Sets the flag and tests its old value in one step, so the destructor adds nothing after an
    // explicit Dispose.
    if (std::exchange(done_, true)) return;
    int64_t elapsed = std::max<int64_t>(MonotonicTimestamp() - start_, 0);
    double ms = static_cast<double>(elapsed) * 1000.0 / static_cast<double>(MonotonicTimestampFrequency);
    AddToPerfTotal(measureName_, ms);
}

} // namespace Veltor
