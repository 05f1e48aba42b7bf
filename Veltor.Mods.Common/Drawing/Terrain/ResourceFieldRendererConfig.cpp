/*
 * Holds the looks of the resource kinds, read from the data tree, and serves two users with them.
 * Create hands this configuration to a new ResourceFieldRenderer on the world entity, which keeps
 * referring to it. AddPreviewCells needs no world: it colours a map's stored resources from the
 * entity descriptors and the tile set alone. Both ways end in TryGetTerrainColour, so the preview
 * and the minimap take a kind's colour from the same place.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRendererConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Map/TerrainTypeRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRenderer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"

#include <fmt/format.h>

#include <array>
#include <optional>

namespace Veltor::Common {

// A node without the entry gives an empty map and no error here; the renderer's WorldLoaded is
// what refuses to draw no kinds. The order of the children matters, as the first kind sets the
// blend mode the others must share.
OrderedMap<std::string, ResourceKindVisual> ResourceFieldRendererConfig::LoadVisualKinds(const TextNode& node) {
    OrderedMap<std::string, ResourceKindVisual> kinds;
    const TextEntry* entry = node.EntryWithKey(VisualKindsKey);
    if (entry == nullptr) return kinds;
    for (const TextEntry& child : entry->Node().Children()) {
        std::string name(child.Key().View());
        if (name.empty()) continue;
        // A repeated name is an error rather than a replacement, so one look cannot silently hide
        // another.
        if (kinds.Contains(name)) throw ContentError(fmt::format("The resource kind '{}' is given two looks.", name));
        kinds.Add(std::move(name), ResourceKindVisual(child.Node()));
    }
    return kinds;
}

// The first record whose type matches exactly, case included, wins. When none does, colour is left
// untouched, so callers must go by the result.
bool ResourceFieldRendererConfig::TryGetTerrainColour(const MapTileSet& tileSet, std::string_view terrainKind,
                                                      ArgbColor& colour) {
    for (const TerrainTypeRecord& type : tileSet.TerrainTypes())
        if (type.Type == terrainKind) {
            colour = type.Color;
            return true;
        }
    return false;
}

std::unique_ptr<Object> ResourceFieldRendererConfig::Create(EntityInitContext& context) const {
    // The first field that acts in this world: the map editor's own where
    // the editor world carries both.
    ResourceField* field = nullptr;
    // Takes the first active field, or the first of all if none is active. Inactive A then active
    // B gives B; two active ones give the first, since a chosen active field is never replaced.
    for (ResourceField& candidate : context.Entity().All<ResourceField>())
        if (field == nullptr || (!field->IsActive() && candidate.IsActive())) field = &candidate;
    if (field == nullptr) throw NullReferenceError("The resource renderer needs a resource field on the world entity.");
    return std::make_unique<ResourceFieldRenderer>(*this, context.World(), *field, EntitySequences(context));
}

void ResourceFieldRendererConfig::AddPreviewCells(const GridMap& map, std::string_view descriptorName,
                                                  const EntityInitValues* inits,
                                                  std::vector<MapPreviewCell>& cells) const {
    // Adds nothing when init values are passed or the map has no rules to look descriptors up in.
    if (inits != nullptr || map.Rules() == nullptr) return;
    const ReadOnlyLookup* descriptors = map.Rules()->EntityDescriptors();
    const EntityDescriptor* descriptor =
        descriptors != nullptr ? descriptors->TryGetValue(AsciiLowerCase(descriptorName)) : nullptr;
    // The field's configuration is sought on the same descriptor, because it ties kind names to
    // the index stored in the map's cells. Without it the stored values cannot be matched to a
    // kind.
    const auto* field = descriptor != nullptr ? descriptor->GetConfigOrDefault<ResourceFieldLayerConfig>() : nullptr;
    if (field == nullptr) return;

    // One slot for each value a uint8_t index can take, so storing needs no range check. Filling
    // the table first keeps the name lookups to one round per kind instead of one per cell.
    std::array<std::optional<ArgbColor>, 256> colourOfByte;
    for (const auto& [kindName, visual] : VisualKinds) {
        uint8_t index = 0;
        std::string terrainKind;
        ArgbColor colour;
        // The three lookups run in order and stop at the first failure, so a kind lacking an
        // index, a terrain kind or a colour leaves its slot empty and its cells out of the
        // preview.
        if (field->TryGetKindIndex(kindName, index) && field->TryGetTerrainKind(kindName, terrainKind) &&
            TryGetTerrainColour(map.Rules()->TileSet(), terrainKind, colour))
            colourOfByte[index] = colour;
    }
    const CellValueGrid<CellResource>& resources = map.Resources();
    for (int32_t u = 0; u < resources.Width(); ++u)
        for (int32_t v = 0; v < resources.Height(); ++v) {
            const MapCoord mc(u, v);
            // If a kind has index 2, each cell storing 2 is added in that kind's colour; a cell
            // whose value has an empty slot is passed over. Entries already in the list are kept.
            if (const std::optional<ArgbColor>& colour = colourOfByte[resources[mc].Kind]; colour.has_value())
                cells.push_back({mc, *colour});
        }
}

const TypeInfo& ResourceFieldRendererConfig::StaticType() {
    using C = ResourceFieldRendererConfig;
    // The loader's name appears twice, on the field and at its registration, and must be the same
    // in both. The first two order markers put the resource fields before this component, as
    // Create searches the entity for them and throws if there is none yet.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("ResourceFieldRendererConfig")
            .Base<ComponentConfig>()
            .Interface<MapPreviewContributor>()
            .Field("VisualKinds", &C::VisualKinds,
                   FieldOptions::CustomLoaderOfKeys("LoadVisualKinds", {std::string(VisualKindsKey)}))
            .Loader("LoadVisualKinds", &C::LoadVisualKinds)
            .Marker(OrderAfterConfig::Of<ResourceFieldLayerConfig>())
            .Marker(OrderAfterConfig::Of<EditorResourceFieldConfig>())
            // Made after the world's sprite sequences, which it looks up while it is made.
            .Marker(OrderAfterConfig::Of<MapSpriteSequencesConfig>())
            .Creatable();
    return info;
}

} // namespace Veltor::Common
