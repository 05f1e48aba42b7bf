/*
 * Condenses a span of frame samples into one set of summary figures. Rates and counter deltas come
 * from the first and last sample alone, while percentiles, peaks and texts need a pass over the
 * whole run. Each percentile works on its own sorted copy, so the sample order that the deltas
 * depend on stays untouched.
 */
#include "Veltor.Game/Application/Performance/SampleStatistics.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Veltor {

double SampleStatistics::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double q = std::clamp(p, 0.0, 1.0);
    // The position is fractional over indices 0 to size - 1. For 10, 20, 30, 40 and p 0.5 it is
    // 1.5, so lo is 1, hi is 2 and the result is 20 + 0.5 * 10 = 25.
    const double pos = q * static_cast<double>(values.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(pos));
    const auto hi = static_cast<std::size_t>(std::ceil(pos));
    if (lo == hi) return values[lo];
    return values[lo] + (pos - static_cast<double>(lo)) * (values[hi] - values[lo]);
}

SampleStatistics SampleStatistics::FromSamples(std::span<const BenchmarkSampleRecord> samples) {
    SampleStatistics stats;
    if (samples.empty()) return stats;
    const BenchmarkSampleRecord& first = samples.front();
    const BenchmarkSampleRecord& last = samples.back();
    // Clamped so that a clock or byte count that went backwards gives 0 instead of a negative
    // rate.
    const int64_t durationMs = std::max<int64_t>(last.Time - first.Time, 0);
    const int64_t bytes = std::max<int64_t>(last.AllocatedBytes - first.AllocatedBytes, 0);

    auto series = [&](auto select) {
        std::vector<double> values;
        values.reserve(samples.size());
        for (const BenchmarkSampleRecord& s : samples) values.push_back(select(s));
        return values;
    };
    const std::vector<double> fps = series([](const BenchmarkSampleRecord& s) { return s.FramesPerSecond; });
    stats.FramesPerSecondP5 = Percentile(fps, 0.05);
    stats.FramesPerSecondP50 = Percentile(fps, 0.5);
    const std::vector<double> firstMeasure = series([](const BenchmarkSampleRecord& s) { return s.Measures[0]; });
    stats.FirstMeasureP50 = Percentile(firstMeasure, 0.5);
    stats.FirstMeasureP95 = Percentile(firstMeasure, 0.95);
    for (std::size_t i = 0; i < stats.OtherMeasuresP95.size(); ++i)
        stats.OtherMeasuresP95[i] =
            Percentile(series([i](const BenchmarkSampleRecord& s) { return s.Measures[i + 1]; }), 0.95);

    const double seconds = static_cast<double>(durationMs) / 1000.0;
    // The factor 2^-20 turns bytes into MiB: 10485760 bytes over 2000 ms give 5. The test keeps a
    // single sample, whose duration is 0, from dividing by zero.
    stats.AllocationMiBPerSecond = seconds > 0 ? static_cast<double>(bytes) * std::ldexp(1.0, -20) / seconds : 0;
    for (std::size_t i = 0; i < 3; ++i) stats.CounterDeltas[i] = std::max(last.Counters[i] - first.Counters[i], 0);

    std::vector<double> processor;
    // Samples without a reading are left out; counted as 0 they would pull both percentiles down.
    for (const BenchmarkSampleRecord& s : samples)
        if (s.ProcessorUse) processor.push_back(*s.ProcessorUse);
    stats.ProcessorUseP50 = Percentile(processor, 0.5);
    stats.ProcessorUseP95 = Percentile(processor, 0.95);

    // The set drops duplicates and sorts, which gives Texts its order.
    std::set<std::string> texts;
    for (const BenchmarkSampleRecord& s : samples) {
        stats.PeakResidentBytes = std::max(stats.PeakResidentBytes, s.ResidentBytes);
        stats.PeakVirtualBytes = std::max(stats.PeakVirtualBytes, s.VirtualBytes);
        texts.insert(s.Texts.begin(), s.Texts.end());
    }
    stats.Texts.assign(texts.begin(), texts.end());
    return stats;
}

} // namespace Veltor
