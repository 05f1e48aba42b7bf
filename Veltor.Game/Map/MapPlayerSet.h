#pragma once

// The participant slots a map defines, by name, in the order of the map's
// players section. A set is read from that section, written back to it, or
// made for a new map from its number of spawn points: the two non-playing
// parties of every map plus one player seat per spawn point.

#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class MapRules;
class TextEntry;

class MapPlayerSet {
public:
    // The two non-playing parties of a default set: the neutral owner of
    // map objects and the hostile party that fights every player.
    static constexpr std::string_view NeutralName = "Neutral";
    static constexpr std::string_view CreepsName = "Creeps";
    // Player seat i is named PlayableNamePrefix followed by i in decimal.
    static constexpr std::string_view PlayableNamePrefix = "Multi";
    // The faction of a default player seat, resolved in the lobby.
    static constexpr std::string_view PlayableFaction = "Random";
    // The key of an entry written by ToEntries is this followed by the name.
    static constexpr std::string_view EntryKeyPrefix = "PlayerReference@";

    // No references.
    MapPlayerSet() = default;
    // One reference per keyed entry of a players section, each loaded from a
    // node with the entry's key as value and the entry's children. ArgumentError
    // ("key") when two references have the same name, ArgumentNullError
    // ("key") for one without a name; no set is made then.
    explicit MapPlayerSet(std::span<const TextEntry> entries);
    // The default set of a map with that many spawn points: Neutral and
    // Creeps with the first selectable faction of the rules' world
    // descriptor, then the seats Multi0 .. Multi{n-1}. ContentError when
    // the rules offer no selectable faction there; ArgumentOutOfRangeError
    // ("spawnCount") for a negative count.
    MapPlayerSet(const MapRules& rules, int32_t spawnCount);

    const OrderedMap<std::string, PlayerReference>& Players() const noexcept { return players_; }
    // The reference of that name, or null; an editor may change it.
    PlayerReference* Find(std::string_view name) { return players_.Find(name); }
    // Adds the reference at the end. ArgumentNullError ("reference") without
    // a name, ArgumentError ("reference") when the name is taken.
    void Add(PlayerReference reference);
    // Removes the reference of that name; false when there is none.
    bool Remove(std::string_view name) { return players_.Remove(name); }
    // The references whose Playable is set.
    int32_t PlayableCount() const noexcept;

    // One entry per reference, in set order: key EntryKeyPrefix + name,
    // children the fields that differ from a fresh PlayerReference.
    std::vector<TextEntry> ToEntries() const;

private:
    OrderedMap<std::string, PlayerReference> players_;
};

} // namespace Veltor
