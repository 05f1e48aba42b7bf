/*
 * Picks the resource field a renderer is built on, and works out which cells of a map preview take
 * the resource's colour. Create runs for a world entity and hands the chosen field, the world and
 * the sprite sequences to the new renderer. AddPreviewCells needs no world: it takes the kind
 * index and colour from the map's rules, gathers the cells under placed source entities, then
 * tests the map cell by cell against both. StaticType lists the configurable fields and the order
 * markers that Create's lookups rely on.
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRendererConfig.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRendererConfig.h"
#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/SpaceOccupancyInfo.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourcePreviewCellTest.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> ConnectedResourceRendererConfig::Create(EntityInitContext& context) const {
    Common::ResourceField* field = nullptr;
    // The first field found is kept unless it is inactive and a later one is active. With inactive
    // A, active B and active C the result is B; with none active it is A.
    for (Common::ResourceField& candidate : context.Entity().All<Common::ResourceField>())
        if (field == nullptr || (!field->IsActive() && candidate.IsActive())) field = &candidate;
    if (field == nullptr)
        throw NullReferenceError("The connected resource renderer needs a resource field on the world entity.");
    return std::make_unique<ConnectedResourceRenderer>(*this, context.World(), *field,
                                                       Common::EntitySequences(context));
}

void ConnectedResourceRendererConfig::AddPreviewCells(const GridMap& map, std::string_view descriptorName,
                                                      const EntityInitValues* inits,
                                                      std::vector<MapPreviewCell>& cells) const {
    // Each early return in this method leaves the list as the caller passed it, because cells are
    // appended only in the last loop.
    if (inits != nullptr || map.Rules() == nullptr) return;
    const ReadOnlyLookup* descriptors = map.Rules()->EntityDescriptors();
    if (descriptors == nullptr) return;
    const EntityDescriptor* world = descriptors->TryGetValue(AsciiLowerCase(descriptorName));
    const auto* field = world != nullptr ? world->GetConfigOrDefault<Common::ResourceFieldLayerConfig>() : nullptr;
    uint8_t index = 0;
    std::string terrainKind;
    ArgbColor colour;
    // The order counts: evaluation stops at the first lookup that fails, and the colour lookup
    // needs the terrain kind filled in by the call before it. Past this test both index and colour
    // are set.
    if (field == nullptr || !field->TryGetKindIndex(ResourceType, index) ||
        !field->TryGetTerrainKind(ResourceType, terrainKind) ||
        !Common::ResourceFieldRendererConfig::TryGetTerrainColour(map.Rules()->TileSet(), terrainKind, colour))
        return;

    // The cells the map's placed entities of the source types cover.
    auto hosts = std::make_shared<ResourcePreviewCellTest::CellSet>();
    for (const TextEntry& entry : map.EntityEntries.Entries()) {
        const std::string_view type = entry.Node().Value().View();
        // The type is compared as it is spelled in the map; only the descriptor lookup below folds
        // it to lower case.
        if (!SourceEntityTypes.contains(std::string(type))) continue;
        const EntityDescriptor* descriptor = descriptors->TryGetValue(AsciiLowerCase(type));
        const auto* occupancy =
            descriptor != nullptr ? descriptor->Configs().GetOrDefault<Common::SpaceOccupancyInfo>() : nullptr;
        // A type without a descriptor or without occupancy covers no cells, so it adds nothing to
        // join up with.
        if (occupancy == nullptr) continue;
        const EntityInitValues placed = EntityInitValues::FromNode(entry.Node(), map.Content().ObjectTypes());
        // The covered cells follow from the placed location, so an entry without one is passed
        // over.
        if (const auto* location = placed.Values().GetOrDefault<Common::LocationInit>())
            for (const auto& [cell, slot] :
                 occupancy->OccupiedCellsAt(location->Value(), Common::SpaceOccupancyInfo::AnySubCell))
                hosts->insert(cell);
    }

    // Made after the loop above, when the host cells are complete; one test then serves all
    // neighbour checks below.
    const ResourcePreviewCellTest connects{&map, hosts, index};
    const CellValueGrid<CellResource>& resources = map.Resources();
    const CellValueGrid<uint8_t>& ramps = map.Ramps();
    for (int32_t u = 0; u < resources.Width(); ++u)
        for (int32_t v = 0; v < resources.Height(); ++v) {
            const MapCoord mc(u, v);
            const PackedCell cell = mc.ToCell(map.GridTypeValue());
            // Holding the kind is enough here, whatever the cell's ramp or density. Only the
            // neighbour rule below asks for flat ground.
            bool painted = resources[mc].Kind == index;
            // Only the four side neighbours count. With the kind at (5,5) alone, the flat cell
            // (5,4) is painted through its neighbour (5,5), while the diagonal (4,4) is not.
            if (!painted && ramps[mc] == 0)
                for (const PackedCell next : {PackedCell(cell.X(), cell.Y() - 1), PackedCell(cell.X() - 1, cell.Y()),
                                              PackedCell(cell.X() + 1, cell.Y()), PackedCell(cell.X(), cell.Y() + 1)})
                    if (connects(next)) {
                        painted = true;
                        break;
                    }
            // The flag keeps it to one entry per cell, even where several neighbours connect.
            if (painted) cells.push_back({mc, colour});
        }
}

const TypeInfo& ConnectedResourceRendererConfig::StaticType() {
    using C = ConnectedResourceRendererConfig;
    // Built on the first call and shared by later ones. The first two order markers put the
    // resource fields ahead of this component, so that Create finds them on the entity.
    static const TypeInfo& info = TypeInfo::Describe<C>("ConnectedResourceRendererConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<MapPreviewContributor>()
                                      .Field("ResourceType", &C::ResourceType)
                                      .Field("Image", &C::Image)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("Name", &C::Name)
                                      .Field("SourceEntityTypes", &C::SourceEntityTypes)
                                      .Marker(OrderAfterConfig::Of<Common::ResourceFieldLayerConfig>())
                                      .Marker(OrderAfterConfig::Of<Common::EditorResourceFieldConfig>())
                                      // Made after the world's sprite sequences, which it looks up while it is made.
                                      .Marker(OrderAfterConfig::Of<Common::MapSpriteSequencesConfig>())
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
