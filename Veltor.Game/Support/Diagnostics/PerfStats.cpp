/*
 * Collects run counts and times per pair of name and type, and ranks them. Begin reads the clock
 * into a scope, and the scope hands its start back to End, which adds the elapsed ticks to the
 * table. Times stay in whole ticks until Top converts them to milliseconds.
 */
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MonotonicTimestamp.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>
#include <functional>

namespace Veltor {

// Both key forms hash through here, so a lookup by view finds the entry stored under an owning
// key. The type counts by address, not by name.
std::size_t PerfStats::KeyHash::Hash(std::string_view name, const TypeInfo* detail) noexcept {
    std::size_t h = std::hash<std::string_view>{}(name);
    return h ^ (std::hash<const TypeInfo*>{}(detail) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

PerfStats::PerfStats(Clock clock, int64_t ticksPerSecond)
    : clock_(clock ? std::move(clock) : throw ArgumentNullError("clock")),
      ticksPerMillisecond_(static_cast<double>(std::max<int64_t>(ticksPerSecond, 1)) / 1000.0) {}

PerfStats& PerfStats::Shared() {
    static PerfStats stats([] { return MonotonicTimestamp(); }, MonotonicTimestampFrequency);
    return stats;
}

PerfStatsScope PerfStats::Begin(std::string_view name, const TypeInfo* detail) {
    if (!enabled_) return {};
    return PerfStatsScope(this, name, detail, clock_());
}

void PerfStats::End(std::string_view name, const TypeInfo* detail, int64_t start) {
    int64_t elapsed = std::max<int64_t>(clock_() - start, 0);
    KeyView key{name.empty() ? DefaultText : name, detail};
    // Looking up by view avoids building a string on each run; the name is copied only when its
    // entry is first made.
    PerfStatsEntry* entry = entries_.Find(key);
    if (entry == nullptr) entry = &entries_.Set(PerfStatsKey{std::string(key.Name), detail}, PerfStatsEntry{});
    entry->Count += 1;
    entry->TotalTicks += elapsed;
    entry->MaxTicks = std::max(entry->MaxTicks, elapsed);
}

std::vector<PerfStatsRow> PerfStats::Top(int32_t n) const {
    std::vector<PerfStatsRow> rows;
    rows.reserve(entries_.Count());
    for (const auto& [key, entry] : entries_)
        rows.push_back(PerfStatsRow{key.Name, key.Detail != nullptr ? key.Detail->Name() : std::string(DefaultText),
                                    entry.Count, static_cast<double>(entry.TotalTicks) / ticksPerMillisecond_,
                                    static_cast<double>(entry.MaxTicks) / ticksPerMillisecond_});
    std::stable_sort(rows.begin(), rows.end(), [](const PerfStatsRow& a, const PerfStatsRow& b) {
        if (a.TotalMs != b.TotalMs) return a.TotalMs > b.TotalMs;
        if (a.Name != b.Name) return a.Name < b.Name;
        return a.Detail < b.Detail;
    });
    // With 4 rows, n = 10 keeps 4 and n = -3 keeps none.
    rows.resize(std::min(rows.size(), static_cast<std::size_t>(std::max(n, 0))));
    return rows;
}

} // namespace Veltor
