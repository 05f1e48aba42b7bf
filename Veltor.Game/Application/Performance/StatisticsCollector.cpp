/*
 * Keeps a bounded history of resource snapshots and turns each new one into display texts. Query
 * drives it: sample, summarise, store, trim.
 */
#include "Veltor.Game/Application/Performance/StatisticsCollector.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor {

StatisticsCollector::StatisticsCollector(int32_t capacity, ResourceSampler::Options options)
    : capacity_(capacity), sampler_(std::move(options)) {
    if (capacity < 1)
        throw ArgumentOutOfRangeError(
            fmt::format("capacity: the collector keeps at least one sample, not {}", capacity));
}

StatisticsCollector::Summary StatisticsCollector::Query() {
    ResourceSample sample = sampler_.Sample();
    // Must come before the push, which moves the sample away.
    Summary summary = Summarize(sample);
    // The newest is added first and the front trimmed after, so with capacity 3 a fourth query
    // drops the first snapshot.
    history_.push_back(std::move(sample));
    while (history_.size() > static_cast<std::size_t>(capacity_)) history_.pop_front();
    return summary;
}

StatisticsCollector::Summary StatisticsCollector::Summarize(const ResourceSample& sample) {
    Summary summary;
    summary.ProcessorUse = sample.ProcessorUse;
    // The flag tells a missing figure from a real 0; the substituted 0 only fills the argument.
    summary.ResidentSize =
        ResourceSampler::FormatMegabytes(sample.Figures[0].has_value(), sample.Figures[0].value_or(0));
    summary.VirtualSize =
        ResourceSampler::FormatMegabytes(sample.Figures[1].has_value(), sample.Figures[1].value_or(0));
    return summary;
}

} // namespace Veltor
