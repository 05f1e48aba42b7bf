/*
 * Turns one placed entity into coloured preview cells. AddPreviewCells finds the descriptor, takes
 * the occupied cells from its SpaceOccupancyInfo and appends one preview cell for each, all in the
 * single colour that PreviewColourFor returns. Missing data ends the call with nothing added,
 * whereas a terrain type or colour text that cannot be resolved throws. Nothing is kept between
 * calls.
 */
#include "Veltor.Mods.Common/Footprints/MapPreviewColourConfig.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Interfaces/Movement/SpaceOccupancyInfo.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The colour text of the owner's player entry, the default when the entry
// has none or there is no such entry.
std::string_view OwnerColourText(const GridMap& map, std::string_view owner) {
    // The first entry whose name matches exactly, case included, decides. If it has no colour the
    // default is returned, and later entries of the same name are not consulted. The result is a
    // view and not a copy, so it must not outlive the text it points to.
    for (const TextEntry& entry : map.FirstEntryList.Entries()) {
        const TextEntry* name = entry.Node().EntryWithKey(MapPreviewColourConfig::PlayerNameKey);
        if (name == nullptr || name->Node().Value().View() != owner) continue;
        const TextEntry* colour = entry.Node().EntryWithKey(MapPreviewColourConfig::PlayerColourKey);
        return colour != nullptr ? colour->Node().Value().View() : MapPreviewColourConfig::DefaultOwnerColour;
    }
    return MapPreviewColourConfig::DefaultOwnerColour;
}

} // namespace

ArgbColor MapPreviewColourConfig::PreviewColourFor(const GridMap& map, const EntityInitValues* inits) const {
    // An empty name counts as not set. A name the tile set lacks throws instead of falling through
    // to the next source. The map's rules must not be null here; AddPreviewCells checks that
    // before calling.
    if (PreviewTerrainType && !PreviewTerrainType->empty()) {
        for (const TerrainTypeRecord& type : map.Rules()->TileSet().TerrainTypes())
            if (type.Type == *PreviewTerrainType) return type.Color;
        throw KeyNotFoundError(fmt::format("The tile set '{}' has no terrain type '{}' to colour a map preview with.",
                                           map.Rules()->TileSet().Id(), *PreviewTerrainType));
    }
    // Since 0 marks an unset colour, 0 itself cannot be chosen as the colour to paint.
    if (PreviewColour != ArgbColor(0)) return PreviewColour;
    const OwnerInit* owner = inits != nullptr ? inits->Values().GetOrDefault<OwnerInit>() : nullptr;
    // Without an owner the lookup still runs, with an empty name, and gives the default when no
    // entry matches.
    const std::string_view text = OwnerColourText(map, owner != nullptr ? owner->InternalName : std::string_view());
    ArgbColor colour;
    if (!ArgbColor::TryParse(text, colour))
        throw ContentError(fmt::format("The player colour '{}' of map '{}' is not a colour.", text, map.Title));
    return colour;
}

void MapPreviewColourConfig::AddPreviewCells(const GridMap& map, std::string_view descriptorName,
                                             const EntityInitValues* inits, std::vector<MapPreviewCell>& cells) const {
    if (inits == nullptr || map.Rules() == nullptr) return;
    const LocationInit* location = inits->Values().GetOrDefault<LocationInit>();
    const ReadOnlyLookup* descriptors = map.Rules()->EntityDescriptors();
    if (location == nullptr || descriptors == nullptr) return;
    // The name is lowered before the lookup, so "Wall" is searched for as "wall".
    const EntityDescriptor* descriptor = descriptors->TryGetValue(AsciiLowerCase(descriptorName));
    if (descriptor == nullptr) return;
    const SpaceOccupancyInfo* occupancy = descriptor->Configs().GetOrDefault<SpaceOccupancyInfo>();
    if (occupancy == nullptr) return;
    // The colour is worked out once, after the checks above, so an entity that paints nothing
    // cannot fail over its colour.
    const ArgbColor colour = PreviewColourFor(map, inits);
    // The sub-cell slot is dropped, as a preview cell holds only a map coordinate and a colour.
    // Cells already in the list are kept.
    for (const auto& [cell, slot] : occupancy->OccupiedCellsAt(location->Value(), SpaceOccupancyInfo::AnySubCell))
        cells.push_back({cell.ToMapCoord(map.GridTypeValue()), colour});
}

std::unique_ptr<Object> MapPreviewColourConfig::Create(EntityInitContext&) const {
    return std::make_unique<MapPreviewColour>();
}

const TypeInfo& MapPreviewColour::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MapPreviewColour>("MapPreviewColour");
    return info;
}

const TypeInfo& MapPreviewColourConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MapPreviewColourConfig>("MapPreviewColourConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<MapPreviewContributor>()
                                      .Field("PreviewTerrainType", &MapPreviewColourConfig::PreviewTerrainType)
                                      .Field("PreviewColour", &MapPreviewColourConfig::PreviewColour)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
