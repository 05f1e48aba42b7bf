/*
 * Turns the name of a terrain type into its colour in a tile set and gives that colour to the
 * radar component. The lookup runs at two moments: when rules with a tile set of their own load,
 * only to refuse an unknown name early, and when an entity is made, against the tile set of the
 * world's map. Both go through ColourIn, so they accept the same names.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainColourSignature.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor::Common {

ArgbColor TerrainColourSignatureConfig::ColourIn(const MapTileSet& tileSet) const {
    // The first record of that type wins, and the names must match exactly.
    for (const TerrainTypeRecord& record : tileSet.TerrainTypes())
        if (record.Type == TerrainType) return record.Color;
    throw ContentError(
        fmt::format("A terrain colour signature's TerrainType {} is not a terrain type of the tile set.", TerrainType));
}

ArgbColor TerrainColourSignatureConfig::ColourOf(const SimulationWorld& world) const {
    const GridMap* map = world.Map();
    // A map may be there without rules, so both are tested before the tile set is reached through
    // them.
    if (map == nullptr || map->Rules() == nullptr)
        throw NullReferenceError("A terrain colour signature's world has no map rules.");
    return ColourIn(map->Rules()->TileSet());
}

// The colour found is dropped; the call is made for the ContentError it throws on an unknown type.
void TerrainColourSignatureConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    // Rules without a tile set of their own (a mod's defaults) are checked
    // against the map's when an entity is made.
    if (rules.TileSetOrNull() != nullptr) (void)ColourIn(*rules.TileSetOrNull());
}

std::unique_ptr<Object> TerrainColourSignatureConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TerrainColourSignature>(ColourOf(context.Entity().World()));
}

const TypeInfo& TerrainColourSignatureConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TerrainColourSignatureConfig>("TerrainColourSignatureConfig")
            .Base<ComponentConfig>()
            .Interface<RuleSetLoadedHook>()
            .Field("TerrainType", &TerrainColourSignatureConfig::TerrainType, FieldOptions::RequiredField())
            .Creatable();
    return info;
}

const TypeInfo& TerrainColourSignature::StaticType() {
    // Not marked creatable: the constructor needs a colour, which
    // TerrainColourSignatureConfig::Create supplies.
    static const TypeInfo& info =
        TypeInfo::Describe<TerrainColourSignature>("TerrainColourSignature").Interface<RadarColorModifier>();
    return info;
}

} // namespace Veltor::Common
