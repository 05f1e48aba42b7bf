#pragma once

// The names of the commands that the shared rules give entities, and the
// default pointer and feedback texts of their issuers. A component that
// relays a command to the one that carries it out compares the same name,
// so every issuer takes its names from here. Names are compared with
// ordinal equality.

#include <string_view>

namespace Veltor::Common::CommandNames {

inline constexpr std::string_view Move = "Move";
inline constexpr std::string_view Stop = "Stop";
inline constexpr std::string_view MoveAside = "Scatter";
inline constexpr std::string_view Board = "EnterTransport";
inline constexpr std::string_view Unload = "Unload";
inline constexpr std::string_view DropHere = "DropHere";
inline constexpr std::string_view PickUp = "PickUp";
inline constexpr std::string_view CarryTo = "CarryTo";
inline constexpr std::string_view Engage = "Engage";
inline constexpr std::string_view NamedTarget = "EnterNamedTarget";
inline constexpr std::string_view FollowUp = "FollowUp";
inline constexpr std::string_view Sell = "Sell";
inline constexpr std::string_view ExperienceLevelUp = "DevLevelUp";
// The extra data is the new stance.
inline constexpr std::string_view SetTargetingStance = "SetTargetingStance";
// Move to the target cell and fight what is met on the way; storming holds
// the order's second state flag instead of its first.
inline constexpr std::string_view MoveAndEngage = "AttackMove";
inline constexpr std::string_view MoveAndStorm = "AssaultMove";
// Go to a service host on the target entity and be served there; the forced
// form also takes a host the entity has no need of now.
inline constexpr std::string_view Berth = "Berth";
inline constexpr std::string_view ForceBerth = "ForceBerth";

// What a configuration shows and answers unless its rules say otherwise.
inline constexpr std::string_view DefaultPointer = "ability";
inline constexpr std::string_view DefaultBlockedPointer = "ability-blocked";
inline constexpr std::string_view DefaultFeedback = "Action";

// Every command name above, for tools and for input that tries them all.
inline constexpr std::string_view All[] = {
    Move,          Stop,         MoveAside,   Board,     Unload, DropHere,          PickUp,
    CarryTo,       Engage,       NamedTarget, FollowUp,  Sell,   ExperienceLevelUp, SetTargetingStance,
    MoveAndEngage, MoveAndStorm, Berth,       ForceBerth};

} // namespace Veltor::Common::CommandNames
