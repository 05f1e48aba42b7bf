/*
 * Writes arrival events to the trace ring and searches a snapshot for them. Record and
 * HasRecordedEvent both build their text through Label and use the same category, so what one
 * writes the other finds.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalTrace.h"

#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Diagnostics/TraceSnapshot.h"

#include <algorithm>

namespace Veltor::Yarv2 {

std::string ProbeArrivalTrace::Label(std::string_view name) {
    // The name "direct-hit" becomes "probe-arrived:direct-hit".
    std::string label(LabelPrefix);
    label += name;
    return label;
}

void ProbeArrivalTrace::Record(uint32_t probeId, std::string_view name) {
    TraceEventRing::RecordInstant(static_cast<TraceCategory>(Category), Label(name), static_cast<int64_t>(probeId), 0);
}

bool ProbeArrivalTrace::HasRecordedEvent(const TraceSnapshot* snapshot, uint32_t probeId, std::string_view name,
                                         int64_t mark) {
    if (snapshot == nullptr || !snapshot->Valid || snapshot->Records.empty()) return false;
    const std::string label = Label(name);
    return std::any_of(snapshot->Records.begin(), snapshot->Records.end(), [&](const TraceRecord& record) {
        // The mark itself is excluded: with mark 40, record 40 is ignored and record 41 can match.
        // This keeps an earlier case's event from counting for a later one.
        return record.Sequence > mark && static_cast<int32_t>(record.Category) == Category && record.Name == label &&
               record.FirstValue == static_cast<int64_t>(probeId);
    });
}

} // namespace Veltor::Yarv2
