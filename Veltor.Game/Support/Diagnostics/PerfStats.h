#pragma once

// How often each named piece of work ran, how long it took in all and its
// longest single run. Work is measured with a PerfStatsScope, which costs a
// flag test when collection is off and two clock reads and one table update
// when it is on. One shared instance serves the engine: the entity update
// times each entity's action chain with it, and the benchmark run switches
// collection on, resets it and reads the table.
//
// No lock: used from the game thread only.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Diagnostics/PerfStatsScope.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TypeInfo;

// The work a row is about: its name and, optionally, the type it ran for.
struct PerfStatsKey {
    std::string Name;
    const TypeInfo* Detail = nullptr;
};

struct PerfStatsEntry {
    int64_t Count = 0;
    int64_t TotalTicks = 0;
    int64_t MaxTicks = 0;
};

// One row of PerfStats::Top.
struct PerfStatsRow {
    std::string Name;
    std::string Detail; // the detail type's name, or the default text
    int64_t Count = 0;
    double TotalMs = 0;
    double MaxMs = 0;
};

class PerfStats {
public:
    // Stands for a missing name or detail.
    static constexpr std::string_view DefaultText = "(none)";

    using Clock = std::function<int64_t()>;

    // ArgumentNullError without a clock; ticks per second below 1 count as 1.
    PerfStats(Clock clock, int64_t ticksPerSecond);
    PerfStats(const PerfStats&) = delete;
    PerfStats& operator=(const PerfStats&) = delete;

    // The engine's instance, on the monotonic high-resolution timestamp;
    // created on first use, collection off.
    static PerfStats& Shared();

    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }

    // A running scope when collection is on, else the empty scope (which
    // records nothing, even when collection is switched on before it ends).
    // The name must outlive the scope.
    PerfStatsScope Begin(std::string_view name, const TypeInfo* detail = nullptr);
    // Counts one run from `start` to now under (name, detail); an empty name
    // counts as the default text. A clock that went backwards counts 0.
    void End(std::string_view name, const TypeInfo* detail, int64_t start);
    void Clear() { entries_.Clear(); }

    // The max(n, 0) rows with the largest totals; equal totals in order of
    // name, then detail.
    std::vector<PerfStatsRow> Top(int32_t n) const;

    int64_t Now() const { return clock_(); }

private:
    struct KeyView {
        std::string_view Name;
        const TypeInfo* Detail;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const PerfStatsKey& key) const noexcept { return Hash(key.Name, key.Detail); }
        std::size_t operator()(const KeyView& key) const noexcept { return Hash(key.Name, key.Detail); }
        static std::size_t Hash(std::string_view name, const TypeInfo* detail) noexcept;
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const noexcept {
            return a.Detail == b.Detail && std::string_view(a.Name) == std::string_view(b.Name);
        }
    };

    Clock clock_;
    OrderedMap<PerfStatsKey, PerfStatsEntry, KeyHash, KeyEqual> entries_;
    double ticksPerMillisecond_;
    bool enabled_ = false;
};

} // namespace Veltor
