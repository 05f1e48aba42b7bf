#pragma once

// Snapshots of the process's resource use for the performance report: the
// share of the machine's processor time used since the previous snapshot,
// three optional figures and three counters read through callbacks, and an
// extra object. Within the interval the last snapshot is handed out again,
// so asking often costs nothing.
//
// On Linux the processor time is the process's CPU clock, the two process
// figures are its resident and virtual size (from /proc/self/statm), and
// the collection counters are 0: the engine has no collector.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Veltor {

struct ResourceSample {
    // Percent of the whole machine's capacity, 0 to 100; none for the first
    // snapshot and whenever the processor time could not be read.
    std::optional<double> ProcessorUse;
    std::array<std::optional<int64_t>, 3> Figures{};
    std::array<int64_t, 3> Counters{};
    std::any Extra;
};

class ResourceSampler {
public:
    // Processor time in 100-nanosecond units; false when it cannot be read.
    using ProcessorTimeSource = std::function<bool(int64_t& time)>;
    using FigureSource = std::function<std::optional<int64_t>()>;
    using CounterSource = std::function<int64_t()>;

    struct Options {
        std::function<int64_t()> Clock;
        ProcessorTimeSource ProcessorTime;
        // Braced: an Options made from {} as a default argument leaves
        // clang 14 without the elements' default constructors otherwise,
        // and the link fails on them.
        std::array<FigureSource, 3> Figures{};
        std::array<CounterSource, 3> Counters{};
        std::function<std::any()> Extra;
        int32_t ProcessorCount = 1;
        int32_t IntervalMs = 1000;
    };

    static constexpr std::string_view MissingText = "n/a";
    static constexpr std::string_view MegabyteSuffix = " MB";

    // Missing callbacks take the defaults: the engine's millisecond clock,
    // the process's CPU clock, its resident and virtual size and no third
    // figure, counters of 0, no extra object.
    explicit ResourceSampler(Options options);

    ResourceSample Sample();

    // delta (100 ns) in milliseconds / elapsed / max(count, 1) * 100, clamped
    // to 0..100; 0 when no time elapsed.
    static double ProcessorPercent(int64_t delta, int32_t processorCount, double elapsedMs) noexcept;
    // The bytes in megabytes with at most two decimals ("3", "1.5"), or the
    // missing text.
    static std::string FormatMegabytes(bool present, int64_t bytes);

    // The process's CPU time in 100-ns units; InvalidOperationError when the
    // clock cannot be read.
    static int64_t ReadProcessorTime();
    // Resident and virtual size in bytes; InvalidOperationError when the
    // figures cannot be read, OverflowError for one of 2^63 or more.
    static int64_t ReadProcessFigureA();
    static int64_t ReadProcessFigureB();

    template <class F>
    static auto InvokeOptional(const F& callback) -> std::optional<decltype(callback())> {
        if (!callback) return std::nullopt;
        return callback();
    }

private:
    Options options_;
    ResourceSample last_;
    bool hasSample_ = false;
    int64_t lastTime_ = 0;
    bool previousRead_ = false;
    int64_t previousTime_ = 0;
};

} // namespace Veltor
