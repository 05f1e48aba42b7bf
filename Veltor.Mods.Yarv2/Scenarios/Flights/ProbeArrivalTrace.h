#pragma once

// The trace event that tells a probe reached its goal: category 1, the
// label "probe-arrived:" and the name the probe reports, the probe's ID as
// its value. The probe's reporting side records it and the flight runner
// looks for it, both through here, so the two cannot drift apart.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
struct TraceSnapshot;
}

namespace Veltor::Yarv2 {

class ProbeArrivalTrace {
public:
    ProbeArrivalTrace() = delete;

    static constexpr int32_t Category = 1;
    static constexpr std::string_view LabelPrefix = "probe-arrived:";

    static std::string Label(std::string_view name);
    // Records the event on the shared trace ring.
    static void Record(uint32_t probeId, std::string_view name);
    // Whether the snapshot holds such an event for the probe and the name
    // that is newer than the mark (a sequence number of the same ring).
    static bool HasRecordedEvent(const TraceSnapshot* snapshot, uint32_t probeId, std::string_view name, int64_t mark);
};

} // namespace Veltor::Yarv2
