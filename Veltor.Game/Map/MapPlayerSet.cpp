/*
 * Builds a map's participant slots from its text entries or from a spawn count, and turns them
 * back into entries. Both constructors put every reference in through Add, which requires a name
 * and refuses duplicates. The ordered map then fixes the sequence in which ToEntries writes them.
 */
#include "Veltor.Game/Map/MapPlayerSet.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// Takes the first selectable faction in the order the rules list them, and throws if there is none
// rather than leaving the parties without one.
std::string DefaultFaction(const MapRules& rules) {
    for (const MapFaction& faction : rules.Factions(GridMap::WorldDescriptorName))
        if (faction.Selectable) return faction.Key;
    throw ContentError(fmt::format("The rules' '{}' descriptor offers no selectable faction for the map's default "
                                   "players.",
                                   GridMap::WorldDescriptorName));
}

// One of the map's own non-playing parties.
PlayerReference MapParty(std::string_view name, const std::string& faction) {
    PlayerReference party;
    party.Name = std::string(name);
    party.Faction = faction;
    party.Unlisted = true;
    return party;
}

} // namespace

MapPlayerSet::MapPlayerSet(std::span<const TextEntry> entries) {
    for (const TextEntry& entry : entries) {
        // Blank and comment lines kept by the parser define nobody.
        if (!entry.Key()) continue;
        // The entry's key becomes the node's value, and its children supply the reference's
        // fields.
        PlayerReference reference(TextNode(entry.Key(), entry.Node().ChildArray()));
        // Add makes the same two checks; making them here first lets the error quote the offending
        // entry and name "key" as the argument.
        if (!reference.Name)
            throw ArgumentNullError("key", fmt::format("The player entry {} has no name.", entry.ToString()));
        if (players_.Contains(*reference.Name))
            throw ArgumentError(
                fmt::format("The player entry {} repeats the name '{}'.", entry.ToString(), *reference.Name), "key");
        Add(std::move(reference));
    }
}

MapPlayerSet::MapPlayerSet(const MapRules& rules, int32_t spawnCount) {
    // Must come before the cast to size_t below, where a negative count would become a huge
    // reservation.
    if (spawnCount < 0)
        throw ArgumentOutOfRangeError("spawnCount", fmt::format("A map cannot have {} spawn points.", spawnCount));
    const std::string faction = DefaultFaction(rules);
    // Seat names are made up front because Creeps, added before the seats, must list them all as
    // enemies. A count of 2 gives Neutral, Creeps, Multi0, Multi1; a count of 0 gives only the two
    // parties.
    std::vector<std::string> seats;
    seats.reserve(static_cast<std::size_t>(spawnCount));
    for (int32_t i = 0; i < spawnCount; ++i) seats.push_back(fmt::format("{}{}", PlayableNamePrefix, i));

    PlayerReference neutral = MapParty(NeutralName, faction);
    neutral.IsNeutralParty = true;
    // Every map needs the party that owns the world's own entity: the
    // editor files placed entities of unknown owners under it, and a match
    // makes it the owner of the world.
    neutral.OwnsWorld = true;
    Add(std::move(neutral));
    PlayerReference creeps = MapParty(CreepsName, faction);
    // Has to be a copy: the loop below moves the names out of seats.
    creeps.Enemies = seats;
    Add(std::move(creeps));

    for (std::string& seat : seats) {
        PlayerReference player;
        player.Name = std::move(seat);
        player.Faction = std::string(PlayableFaction);
        player.Playable = true;
        // Hostility is recorded on both sides, but seats do not list each other as enemies.
        player.Enemies = {std::string(CreepsName)};
        Add(std::move(player));
    }
}

void MapPlayerSet::Add(PlayerReference reference) {
    if (!reference.Name) throw ArgumentNullError("reference", "A player reference without a name cannot be added.");
    if (players_.Contains(*reference.Name))
        throw ArgumentError(fmt::format("The players already have a reference named '{}'.", *reference.Name),
                            "reference");
    // The key is copied out first, because the reference holding the name is moved in the same
    // call.
    std::string name = *reference.Name;
    players_.Add(std::move(name), std::move(reference));
}

// Counted afresh on each call, since Find hands out references whose Playable can be changed.
int32_t MapPlayerSet::PlayableCount() const noexcept {
    int32_t count = 0;
    for (const auto& [name, reference] : players_)
        if (reference.Playable) ++count;
    return count;
}

std::vector<TextEntry> MapPlayerSet::ToEntries() const {
    // The baseline for saving: only fields that differ from a default reference are written, so
    // changing a PlayerReference default changes what existing sets save. A seat named Multi0 gets
    // the key "PlayerReference@Multi0".
    const PlayerReference fresh;
    std::vector<TextEntry> entries;
    entries.reserve(players_.Count());
    for (const auto& [name, reference] : players_)
        entries.emplace_back(SharedText(std::string(EntryKeyPrefix) + name),
                             TypedObjectSaver::SaveChangedFields(reference, fresh, false), SharedText());
    return entries;
}

} // namespace Veltor
