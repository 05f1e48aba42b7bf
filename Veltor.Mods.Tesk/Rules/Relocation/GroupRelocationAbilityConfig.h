#pragma once

// A charged ability that moves a group at once: the owner picks a source
// area (the footprint around a cell) and then a destination of the same
// shape, and every entity of the group standing in the source area jumps by
// the same offset, on the ability's behalf, to the nearest usable cell of
// its landing cell (see CountGatedAction). The group is the entities whose
// cooldown component is enabled.
//
// Footprint is read row by row over FootprintSize (whitespace dropped); each
// 'x' marks a cell. The tiles are frame 0 of sequences of OverlayImage; the
// valid tile prefers the map's tile-set variant "<ValidTileSequence>-<tile
// set in lower case>". The target cursor is the base's TargetCursor.
//
//     GroupRelocationAbility:
//         CommandName: GroupRelocation
//         ChargeTicks: 3000
//         Footprint: xxx xxx xxx
//         FootprintSize: 3,3

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <string>
#include <string_view>

namespace Veltor::Tesk {

class GroupRelocationAbilityConfig final : public Common::ChargedAbilityConfig {
public:
    // Between the valid tile's sequence name and the tile set's name.
    static constexpr std::string_view TileSetSeparator = "-";

    GroupRelocationAbilityConfig() : ChargedAbilityConfig("GroupRelocationAbilityConfig") {}

    std::string Footprint;
    Int2Pair FootprintSize{0, 0};
    std::string OverlayImage = "overlay";
    std::string ValidTileSequence = "target-valid";
    std::string BlockedTileSequence = "target-invalid";
    std::string SourceTileSequence = "target-select";
    // The source area's tiles while the source is picked; the destination
    // pick draws every tile with TilePalette.
    std::string OverlayPalette = "terrain";
    std::string TilePalette = "terrain";
    std::string SourceCursor = "chrono-select";
    std::string BlockedCursor = "move-blocked";
    // Played where each entity leaves and where it arrives; empty for none.
    std::string Sound;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
