#pragma once

// The kinds of event a map script can hook on an entity, a participant or
// the world. The numbers are the indexes of ScriptEventHooks' callback
// lists, and the names are what scripts pass to name a kind.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltor::Common {

enum class TriggerKind : int32_t {
    Idle = 0,
    Damaged = 1,
    Killed = 2,
    Produced = 3,
    AnyProduced = 4,
    ParticipantWon = 5,
    ParticipantLost = 6,
    ObjectiveAdded = 7,
    ObjectiveCompleted = 8,
    ObjectiveFailed = 9,
    EntityEventA = 10,
    EntityEventB = 11,
    AddedToWorld = 12,
    RemovedFromWorld = 13,
    EntityEventE = 14,
    OwnerEventE = 15,
    PairEventA = 16,
    PairEventB = 17,
    EntityEventF = 18,
    WorldEventA = 19,
};

inline constexpr int32_t TriggerKindCount = 20;

inline constexpr std::array<std::string_view, TriggerKindCount> TriggerKindNames = {
    "Idle",           "Damaged",         "Killed",         "Produced",           "AnyProduced",
    "ParticipantWon", "ParticipantLost", "ObjectiveAdded", "ObjectiveCompleted", "ObjectiveFailed",
    "EntityEventA",   "EntityEventB",    "AddedToWorld",   "RemovedFromWorld",   "EntityEventE",
    "OwnerEventE",    "PairEventA",      "PairEventB",     "EntityEventF",       "WorldEventA"};

// The kind of that exact (case-sensitive) name, or none.
inline std::optional<TriggerKind> TriggerKindNamed(std::string_view name) noexcept {
    for (int32_t i = 0; i < TriggerKindCount; ++i)
        if (TriggerKindNames[static_cast<std::size_t>(i)] == name) return static_cast<TriggerKind>(i);
    return std::nullopt;
}

} // namespace Veltor::Common
