#pragma once

// Summary figures of a benchmark run's samples: percentiles of the frame
// rate and the measures, the allocation rate, counter deltas and the texts
// the samples carried.

#include "Veltor.Game/Application/Performance/BenchmarkSampleRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

struct SampleStatistics {
    std::vector<std::string> Texts; // distinct, ordinal order
    double FramesPerSecondP5 = 0;
    double FramesPerSecondP50 = 0;
    double FirstMeasureP50 = 0;
    double FirstMeasureP95 = 0;
    std::array<double, 5> OtherMeasuresP95{}; // measures two to six
    double AllocationMiBPerSecond = 0;
    std::array<int32_t, 3> CounterDeltas{};
    double ProcessorUseP50 = 0;
    double ProcessorUseP95 = 0;
    int64_t PeakResidentBytes = 0; // maxima over the samples
    int64_t PeakVirtualBytes = 0;

    // The samples are in time order; an empty list gives all zeros.
    static SampleStatistics FromSamples(std::span<const BenchmarkSampleRecord> samples);
    // Linear interpolation between the sorted values; p is clamped to 0..1;
    // no values give 0.
    static double Percentile(std::vector<double> values, double p);
};

} // namespace Veltor
