/*
 * Collects effect ids in three sets and judges them together. Ids may arrive in any order and
 * repeatedly, since sets keep each once and nothing is compared until Check.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/EffectTracker.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

EffectTracker::EffectTracker(int32_t expectedCount) : expectedCount_(expectedCount) {
    if (expectedCount < 0)
        throw ArgumentOutOfRangeError("expectedCount", "An effect tracker cannot expect fewer than 0 effects.");
}

void EffectTracker::AddTo(IdSet& set, int64_t id) {
    if (id >= 1) set.insert(id);
}

void EffectTracker::AddRangeTo(IdSet& set, std::span<const int64_t> ids) {
    for (int64_t id : ids) AddTo(set, id);
}

bool EffectTracker::Check(std::string& message) const {
    const auto expected = static_cast<std::size_t>(expectedCount_);
    // The cast above is sound because the constructor refuses negative counts.
    if (seenIds_.size() != expected) {
        message = fmt::format("Expected {} effects; seen {}.", expectedCount_, seenIds_.size());
        return false;
    }
    // Compares the ids, not just how many there are: seen {4,9} and drawn {4,8} fail although both
    // hold 2, and the message then shows equal counts.
    if (renderedIds_ != seenIds_) {
        message = fmt::format("Expected {} effects; drawn at the target (the seen ones) {}.", expectedCount_,
                              renderedIds_.size());
        return false;
    }
    if (goneIds_.size() != expected || goneIds_ != seenIds_) {
        message = fmt::format("Expected {} effects; gone from the world (the seen ones) {}.", expectedCount_,
                              goneIds_.size());
        return false;
    }
    message.clear();
    return true;
}

} // namespace Veltor::Yarv2
