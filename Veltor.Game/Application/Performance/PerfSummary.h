#pragma once

// A run of FramePerfRecord snapshots condensed by the application core's
// statistics: percentiles of the measures, the byte rate and counter deltas.
// A plain mutable record; the statistics fill it.

#include <cstdint>
#include <memory>

namespace Veltor {

struct PerfSummary {
    // Set at creation from a process-wide value of the statistics.
    std::shared_ptr<const void> Context;

    double Measure1P5 = 0;
    double Measure1P50 = 0;
    double Measure2P50 = 0;
    double Measure2P95 = 0;
    double Measure3P95 = 0;
    double Measure4P95 = 0;
    double Measure5P95 = 0;
    double Measure6P95 = 0;
    double Measure7P95 = 0;
    // max(last.Bytes - first.Bytes, 0) * 2^-20 per second of elapsed time
    // (0 when no time elapsed).
    double MiBPerSecond = 0;

    // Last minus first of each counter, never below 0.
    int32_t Counter1Delta = 0;
    int32_t Counter2Delta = 0;
    int32_t Counter3Delta = 0;

    double ExtraP50 = 0;
    double ExtraP95 = 0;

    int64_t Aggregate1 = 0;
    int64_t Aggregate2 = 0;
};

} // namespace Veltor
