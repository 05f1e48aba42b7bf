/*
 * Ties a measurement to its scope's lifetime, reporting it back to the table that began it.
 */
#include "Veltor.Game/Support/Diagnostics/PerfStatsScope.h"

#include "Veltor.Game/Support/Diagnostics/PerfStats.h"

namespace Veltor {

PerfStatsScope PerfStatsScope::Begin(PerfStats& stats, std::string_view name, const TypeInfo* detail) {
    return stats.Begin(name, detail);
}

void PerfStatsScope::Dispose() {
    if (stats_ == nullptr) return;
    // Cleared before End runs, so a repeated Dispose cannot count twice.
    std::exchange(stats_, nullptr)->End(name_, detail_, start_);
}

} // namespace Veltor
