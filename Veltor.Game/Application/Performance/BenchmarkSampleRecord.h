#pragma once

// One sampled frame of a benchmark run.

#include <any>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

struct BenchmarkSampleRecord {
    int64_t Time = 0; // ms on the run clock
    double FramesPerSecond = 0;
    // The newest values of the first six sampled measures, in the run's order.
    std::array<double, 6> Measures{};
    // Heap bytes in use when the sample was taken.
    int64_t AllocatedBytes = 0;
    // The resource sampler's three counters.
    std::array<int32_t, 3> Counters{};
    // Processor use in percent, when the sampler could tell.
    std::optional<double> ProcessorUse;
    // Resident and virtual size in bytes (0 when unknown).
    int64_t ResidentBytes = 0;
    int64_t VirtualBytes = 0;
    std::optional<int64_t> ThirdFigure;
    std::vector<std::string> Texts;
    std::any Extra; // carried unchanged from the sampler
    int32_t EntityCount = 0;
    int32_t EffectCount = 0;
    double SeventhMeasure = 0;
};

} // namespace Veltor
