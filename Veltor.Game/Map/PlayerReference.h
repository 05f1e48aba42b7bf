#pragma once

// One participant slot that a map defines: a player seat or one of the
// map's own non-playing parties. Loaded from the map's players section and
// saved back with only the fields that differ from a fresh reference, so
// the defaults below are part of the map format.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class TextNode;
class TypeInfo;

class PlayerReference final : public Object {
public:
    // The defaults of a fresh reference.
    PlayerReference() = default;
    // The defaults, then every field the node's children name (the field
    // names are the keys); a blank piece of Allies or Enemies is dropped.
    explicit PlayerReference(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The key of the reference in its set; absent only in a bad section.
    std::optional<std::string> Name;
    // The bot that plays the slot when no client takes it.
    std::optional<std::string> Bot;
    // A fixed colour; absent leaves the choice to the lobby.
    std::optional<ArgbColor> Colour;
    // Shown for the slot in the lobby.
    std::optional<std::string> Description;
    std::optional<std::string> Faction;
    // The starting units this slot gets whatever the lobby chose.
    std::optional<std::string> StartingUnitsClass;
    // Names of other references of the set.
    std::vector<std::string> Allies;
    std::vector<std::string> Enemies;
    bool AllowBots = true;
    bool Playable = false;
    bool LockFaction = false;
    // The lobby keeps these choices of the slot as the map sets them.
    bool LockColour = false;
    bool LockSpawn = false;
    bool LockTeam = false;
    bool LockHandicap = false;
    // The game cannot start while the slot is empty.
    bool Required = false;
    bool IsNeutralParty = false;
    bool Spectating = false;
    // Takes no part in the fighting: a map's own party, which has nothing
    // to lose and must not end the match by losing it.
    bool NonCombatant = false;
    // The party that owns the world's own entity (exactly one per map).
    bool OwnsWorld = false;
    // Left out of the participant lists shown to players.
    bool Unlisted = false;
    int32_t Spawn = 0;
    int32_t Team = 0;
};

} // namespace Veltor
