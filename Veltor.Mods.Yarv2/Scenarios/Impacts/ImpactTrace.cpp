/*
 * Reads impact events back out of a trace snapshot and judges them against a scenario definition.
 * MarkOf notes where the ring stands before a shot; ReadEvents later takes the records after that
 * mark at one location, and BuildRecord sorts them by kind and compares them with the expected
 * parts. The mark and the snapshot must come from the same ring, and nothing after the mark may
 * have been lost, or the counts would mean nothing. A failed record still carries the events that
 * were read.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactTrace.h"

#include "Veltor.Game/Support/Diagnostics/TraceSnapshot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactTraceLabels.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ExpectedMarker.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioDefinition.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace Veltor::Yarv2 {

namespace {

using Common::ImpactTraceLabels;

// The events of one detonation while they are judged; both outcomes move these lists into the
// record.
struct ImpactTraceLists {
    std::vector<ImpactEvent> Primary;
    std::vector<ImpactEvent> Mirror;
    std::vector<ImpactEvent> Marker;
};

// Empties the lists into the record, so a caller has to return right after it. The message is
// built before the call, while the events it quotes are still in place.
ImpactRecord FailedImpactRecord(std::string message, ImpactTraceLists& lists) {
    return ImpactRecord(false, std::move(message), std::move(lists.Primary), std::move(lists.Mirror),
                        std::move(lists.Marker));
}

// Frame 120 with a start at 100 gives 20, and a frame before the start gives a negative offset.
// The subtraction is checked in 64 bits first, so that neither it nor the narrowing can wrap
// unnoticed.
int32_t ImpactFrameOffset(int64_t frame, int32_t startFrame) {
    int64_t offset = 0;
    if (__builtin_sub_overflow(frame, static_cast<int64_t>(startFrame), &offset) || offset < INT32_MIN ||
        offset > INT32_MAX)
        throw OverflowError(
            fmt::format("The trace frame {} lies too far from the detonation frame {}.", frame, startFrame));
    return static_cast<int32_t>(offset);
}

// The label's event when its category is the one its form is traced under.
std::optional<ImpactEvent> ReadImpactTraceRecord(const TraceRecord& record, int32_t startFrame) {
    std::optional<ImpactTraceLabels::Parsed> parsed = ImpactTraceLabels::Parse(record.Name);
    if (!parsed) return std::nullopt;
    const bool sound = parsed->LabelForm == ImpactTraceLabels::Form::Sound;
    const TraceCategory category = sound ? TraceCategory::Sound : TraceCategory::ImpactEffect;
    // Tested before the frame is converted: a record that is not an impact entry may hold any
    // number there and must not raise the overflow error.
    if (record.Category != category) return std::nullopt;
    const int32_t offset = ImpactFrameOffset(record.FirstValue, startFrame);
    if (sound)
        return ImpactEvent(ImpactEvent::MarkerKind, parsed->Id, std::string(), std::move(parsed->First), offset,
                           parsed->Playing, parsed->Flagged);
    const int32_t kind =
        parsed->LabelForm == ImpactTraceLabels::Form::Recorded ? ImpactEvent::PrimaryKind : ImpactEvent::MirrorKind;
    return ImpactEvent(kind, parsed->Id, std::move(parsed->First), std::move(parsed->Second), offset, false, false);
}

} // namespace

// Z takes no part, so two positions that differ just in height share a key.
int64_t ImpactTrace::LocationKey(Int3Position position) noexcept {
    return Common::ImpactRecorder::PackPosition(position.X, position.Y);
}

std::vector<ImpactEvent> ImpactTrace::ReadEvents(const TraceSnapshot* snapshot, int64_t afterSequence,
                                                 Int3Position position, int32_t referenceFrame) {
    std::vector<ImpactEvent> events;
    if (snapshot == nullptr || !snapshot->Valid) return events;
    const int64_t key = LocationKey(position);
    for (const TraceRecord& record : snapshot->Records) {
        // A mark at 40 lets event 41 in as the first; the mark's own event belongs to what came
        // before the shot.
        if (record.Sequence <= afterSequence || record.SecondValue != key) continue;
        std::optional<ImpactEvent> event = ReadImpactTraceRecord(record, referenceFrame);
        if (event) events.push_back(std::move(*event));
    }
    return events;
}

TraceMark ImpactTrace::MarkOf(const TraceSnapshot* snapshot) {
    if (snapshot == nullptr || !snapshot->Valid)
        throw InvalidDataError("A trace mark needs a snapshot of a trace ring that was not busy.");
    // An empty ring is marked at 0, so that events numbered from 1 all count as later.
    const int64_t sequence = snapshot->Records.empty() ? 0 : snapshot->Records.back().Sequence;
    return TraceMark{sequence, snapshot->RingToken, snapshot->Dropped};
}

bool ImpactTrace::IsSameRing(const TraceSnapshot* snapshot, int64_t, int64_t token) noexcept {
    return snapshot != nullptr && snapshot->Valid && snapshot->RingToken == token;
}

ImpactRecord ImpactTrace::BuildRecord(const TraceSnapshot* snapshot, const TraceMark& mark, Int3Position target,
                                      int32_t startFrame, const ScenarioDefinition& definition, int32_t variant) {
    ImpactTraceLists lists;
    if (snapshot == nullptr || !snapshot->Valid)
        return FailedImpactRecord("No usable trace snapshot: the ring was busy or is missing.", lists);
    if (snapshot->RingToken != mark.RingToken)
        return FailedImpactRecord(fmt::format("The trace mark belongs to ring {}, but the snapshot is of ring {}.",
                                              mark.RingToken, snapshot->RingToken),
                                  lists);

    // Filled before the checks for lost events, so that a failure over an incomplete trace still
    // shows what was found.
    for (ImpactEvent& event : ReadEvents(snapshot, mark.Sequence, target, startFrame)) {
        std::vector<ImpactEvent>& list = event.EventKind() == ImpactEvent::PrimaryKind  ? lists.Primary
                                         : event.EventKind() == ImpactEvent::MirrorKind ? lists.Mirror
                                                                                        : lists.Marker;
        list.push_back(std::move(event));
    }

    // Compared with the count at the mark, because events dropped before the shot do not matter.
    if (snapshot->Dropped > mark.Dropped)
        return FailedImpactRecord(fmt::format("{}: the ring dropped {} events since the mark.", IncompleteText,
                                              snapshot->Dropped - mark.Dropped),
                                  lists);
    // With a mark at 40 the ring may start at 41 at the latest. A start at 42 means that event 41
    // has been overwritten.
    if (!snapshot->Records.empty() && snapshot->Records.front().Sequence > mark.Sequence + 1)
        return FailedImpactRecord(fmt::format("{}: the ring starts at event {}, past the mark at {}.", IncompleteText,
                                              snapshot->Records.front().Sequence, mark.Sequence),
                                  lists);

    const ScenarioDefinition::Parts& parts = definition.PartsFor(variant != 0);
    // Expected sounds are laid out in the order of the parts, and a part's sounds share its tick.
    // The loop below compares by index, so the trace must show them in this order.
    std::vector<ExpectedMarker> markers;
    for (const ScenarioPart& part : parts)
        for (const std::string& text : part.ExpectedTexts()) markers.push_back(ExpectedMarker{text, part.TickOffset()});
    if (lists.Marker.size() != markers.size())
        return FailedImpactRecord(
            fmt::format("Expected {} impact sounds, the trace shows {}.", markers.size(), lists.Marker.size()), lists);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const ImpactEvent& event = lists.Marker[i];
        // The first flag says that the sound was playing; a sound that was traced but did not play
        // fails the case.
        if (event.ValueText() == markers[i].Text && event.FrameOffset() == markers[i].TickOffset && event.FirstFlag())
            continue;
        return FailedImpactRecord(
            fmt::format("Expected the sound {} playing at tick {}; the trace shows {} at tick {}, playing {}.",
                        markers[i].Text, markers[i].TickOffset, event.ValueText(), event.FrameOffset(),
                        event.FirstFlag()),
            lists);
    }

    if (lists.Primary.size() != parts.size())
        return FailedImpactRecord(
            fmt::format("Expected {} impact effects, the trace shows {}.", parts.size(), lists.Primary.size()), lists);
    // Effects may be traced in another order than the parts, so they are matched by content. A
    // matched event is taken out: two equal parts need two events. The counts are already equal,
    // so none is left over at the end.
    std::vector<const ImpactEvent*> unmatched;
    for (const ImpactEvent& event : lists.Primary) unmatched.push_back(&event);
    for (const ScenarioPart& part : parts) {
        auto found = std::find_if(unmatched.begin(), unmatched.end(), [&](const ImpactEvent* event) {
            return event->KindText() == part.Kind() && event->ValueText() == part.Value() &&
                   event->FrameOffset() == part.TickOffset();
        });
        if (found == unmatched.end())
            return FailedImpactRecord(
                fmt::format("No effect {} {} at tick {}.", part.Kind(), part.Value(), part.TickOffset()), lists);
        unmatched.erase(found);
    }

    // A copy, because the lists themselves still have to go into the record, whether the mirrors
    // fit or not.
    std::vector<ImpactEvent> both = lists.Primary;
    both.insert(both.end(), lists.Mirror.begin(), lists.Mirror.end());
    std::string message;
    if (!ImpactEvent::CheckMirrored(both, static_cast<int32_t>(parts.size()), message))
        return FailedImpactRecord(std::move(message), lists);
    return ImpactRecord(true, std::string(), std::move(lists.Primary), std::move(lists.Mirror),
                        std::move(lists.Marker));
}

} // namespace Veltor::Yarv2
