#pragma once

// One measurement of PerfStats: begun by PerfStats::Begin, ended by Dispose
// or when it goes out of scope. The empty scope (collection was off) does
// nothing. Move-only; end it on the thread that began it.

#include <cstdint>
#include <string_view>
#include <utility>

namespace Veltor {

class PerfStats;
class TypeInfo;

class PerfStatsScope {
public:
    PerfStatsScope() = default;
    PerfStatsScope(PerfStats* stats, std::string_view name, const TypeInfo* detail, int64_t start)
        : stats_(stats), name_(name), detail_(detail), start_(start) {}
    ~PerfStatsScope() { Dispose(); }
    PerfStatsScope(PerfStatsScope&& other) noexcept
        : stats_(std::exchange(other.stats_, nullptr)), name_(other.name_), detail_(other.detail_),
          start_(other.start_) {}
    PerfStatsScope& operator=(PerfStatsScope&& other) noexcept {
        if (this != &other) {
            Dispose();
            stats_ = std::exchange(other.stats_, nullptr);
            name_ = other.name_;
            detail_ = other.detail_;
            start_ = other.start_;
        }
        return *this;
    }
    PerfStatsScope(const PerfStatsScope&) = delete;
    PerfStatsScope& operator=(const PerfStatsScope&) = delete;

    // The forms the per-frame code uses: stats.Begin(name, detail) and
    // ending the scope.
    static PerfStatsScope Begin(PerfStats& stats, std::string_view name, const TypeInfo* detail);
    static void End(PerfStatsScope& scope) { scope.Dispose(); }

    // Records the measurement once; later calls do nothing.
    void Dispose();
    bool IsEmpty() const noexcept { return stats_ == nullptr; }

private:
    PerfStats* stats_ = nullptr;
    std::string_view name_;
    const TypeInfo* detail_ = nullptr;
    int64_t start_ = 0;
};

} // namespace Veltor
