#pragma once

// The process's resource figures as the performance overlay shows them: the
// processor share and the two process sizes of the newest resource
// snapshot, with the last Capacity snapshots kept. The sampler hands out
// one snapshot per interval, so asking every frame costs little.

#include "Veltor.Game/Support/Diagnostics/ResourceSampler.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace Veltor {

class StatisticsCollector {
public:
    struct Summary {
        // The processor share in percent; none while it is not known.
        std::optional<double> ProcessorUse;
        // The resident and the virtual size in megabytes, or
        // ResourceSampler::MissingText.
        std::string ResidentSize;
        std::string VirtualSize;
    };

    // ArgumentOutOfRangeError for a capacity below 1.
    explicit StatisticsCollector(int32_t capacity, ResourceSampler::Options options = {});

    // Takes a snapshot (the last one again within the sampler's interval),
    // keeps it and summarises it.
    Summary Query();
    static Summary Summarize(const ResourceSample& sample);

    int32_t Capacity() const noexcept { return capacity_; }
    // Oldest first; at most Capacity.
    const std::deque<ResourceSample>& History() const noexcept { return history_; }

private:
    int32_t capacity_;
    ResourceSampler sampler_;
    std::deque<ResourceSample> history_;
};

} // namespace Veltor
