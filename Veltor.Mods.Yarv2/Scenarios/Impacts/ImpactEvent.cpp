/*
 * Checks that recorded effects and the effects attached to them pair up one to one. CheckMirrored
 * splits the events by kind, tests the count and the distinct ids of both halves, and then looks
 * for a twin of each primary. Markers are ignored, so a caller may pass a whole trace.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactEvent.h"

#include <fmt/format.h>

#include <set>

namespace Veltor::Yarv2 {

bool ImpactEvent::CheckMirrored(const std::vector<ImpactEvent>& events, int32_t expected, std::string& message) {
    std::vector<const ImpactEvent*> primaries;
    std::vector<const ImpactEvent*> mirrors;
    for (const ImpactEvent& event : events) {
        if (event.EventKind() == PrimaryKind) primaries.push_back(&event);
        if (event.EventKind() == MirrorKind) mirrors.push_back(&event);
    }
    // Widened to 64 bits so that the sizes below compare as signed numbers; a negative expectation
    // then matches no size.
    const auto count = static_cast<int64_t>(expected);
    std::set<int64_t> primaryIds;
    bool primaryIdsValid = true;
    for (const ImpactEvent* event : primaries) {
        if (event->EffectId() < 1) primaryIdsValid = false;
        primaryIds.insert(event->EffectId());
    }
    // The set drops repeats: with 2 expected, the ids 3 and 3 give two primaries but one distinct
    // id, and the check fails.
    if (static_cast<int64_t>(primaries.size()) != count || !primaryIdsValid ||
        static_cast<int64_t>(primaryIds.size()) != count) {
        message = fmt::format("Expected {} recorded effects with distinct ids above 0, found {}.", expected,
                              primaries.size());
        return false;
    }
    std::set<int64_t> mirrorIds;
    for (const ImpactEvent* event : mirrors) mirrorIds.insert(event->EffectId());
    if (static_cast<int64_t>(mirrors.size()) != count || static_cast<int64_t>(mirrorIds.size()) != count) {
        message = fmt::format("Expected {} attached effects with distinct ids, found {}.", expected, mirrors.size());
        return false;
    }
    // Both halves now have the same number of distinct ids, so a mirror for each primary leaves no
    // mirror over.
    for (const ImpactEvent* primary : primaries) {
        bool mirrored = false;
        for (const ImpactEvent* mirror : mirrors)
            if (mirror->EffectId() == primary->EffectId() && mirror->KindText() == primary->KindText() &&
                mirror->ValueText() == primary->ValueText() && mirror->FrameOffset() == primary->FrameOffset()) {
                mirrored = true;
                break;
            }
        if (!mirrored) {
            message = fmt::format("The recorded effect {} has no attached effect of the same kind and frame.",
                                  primary->EffectId());
            return false;
        }
    }
    message.clear();
    return true;
}

} // namespace Veltor::Yarv2
