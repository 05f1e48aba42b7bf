#pragma once

// Proves from the trace ring that a detonation left exactly the effects its
// scenario expects. A mark is taken before the weapon fires; afterwards the
// impact recorder's events after the mark at the target's location are read
// back (ImpactTraceLabels) and checked against the definition's parts: the
// expected sounds in order, the recorded sprites as a multiset of (image,
// sequence, tick), and every sprite attached to its effect.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactRecord.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/TraceMark.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor {
struct TraceSnapshot;
}

namespace Veltor::Yarv2 {

class ScenarioDefinition;

class ImpactTrace {
public:
    ImpactTrace() = delete;

    // The start of the message of a record that could not be judged because
    // the ring lost events since the mark.
    static constexpr std::string_view IncompleteText = "The trace is incomplete";

    // X in the upper 32 bits, Y as an unsigned 32-bit value in the lower;
    // the key the impact recorder traces its entries under.
    static int64_t LocationKey(Int3Position position) noexcept;
    // InvalidDataError for a missing snapshot or one taken while the ring
    // was busy.
    static TraceMark MarkOf(const TraceSnapshot* snapshot);
    // Whether the snapshot is usable and of the ring the token names.
    static bool IsSameRing(const TraceSnapshot* snapshot, int64_t sequence, int64_t token) noexcept;

    // The impact recorder's events after the sequence at the position's X
    // and Y, in trace order, their frames counted from referenceFrame;
    // labels of another form or category are left out. Empty for a missing
    // or busy snapshot; OverflowError for a frame beyond 32 bits.
    static std::vector<ImpactEvent> ReadEvents(const TraceSnapshot* snapshot, int64_t afterSequence,
                                               Int3Position position, int32_t referenceFrame);
    // Judges the events after the mark at the target's X and Y. The frame
    // offsets count from startFrame; OverflowError for one beyond 32 bits.
    // A snapshot of another ring fails; so does one that dropped events
    // since the mark or no longer reaches back to it (the incomplete text),
    // rather than count what is left.
    static ImpactRecord BuildRecord(const TraceSnapshot* snapshot, const TraceMark& mark, Int3Position target,
                                    int32_t startFrame, const ScenarioDefinition& definition, int32_t variant);
};

} // namespace Veltor::Yarv2
