/*
 * Turns the ResourceKinds entry of a config node into a checked table, answers lookups by kind
 * name and builds the ResourceFieldLayer. StaticType registers LoadResourceKinds as the custom
 * loader of the ResourceKinds field, and the loader passes its finished table through CheckKinds
 * before returning it. The name lookups rest on FindKind, where null stands for an unknown kind.
 * Create needs a FootprintOccupancyLayer on the same entity and stops with an error without one.
 */
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"

#include <fmt/format.h>

#include <map>

namespace Veltor::Common {

OrderedMap<std::string, ResourceKindDefinition> ResourceFieldLayerConfig::LoadResourceKinds(const TextNode& node) {
    OrderedMap<std::string, ResourceKindDefinition> kinds;
    const TextEntry* entry = node.EntryWithKey(ResourceKindsKey);
    if (entry == nullptr) return kinds;
    for (const TextEntry& child : entry->Node().Children()) {
        std::string name(child.Key().View());
        // A child with an empty key is skipped without an error; FindKind treats the empty name as
        // unknown as well.
        if (name.empty()) continue;
        if (kinds.Contains(name)) throw ContentError(fmt::format("The resource kind '{}' is listed twice.", name));
        kinds.Add(std::move(name), ResourceKindDefinition(child.Node()));
    }
    CheckKinds(kinds);
    return kinds;
}

// Remembers the first kind seen for each index so that a clash can name both. If A and B both have
// KindIndex 3, A's emplace succeeds, B's comes back with added false and the iterator at A, and
// the message names A, B and 3. A kind that leaves KindIndex at its default of 0 is refused too.
void ResourceFieldLayerConfig::CheckKinds(const OrderedMap<std::string, ResourceKindDefinition>& kinds) {
    std::map<uint8_t, const std::string*> byIndex;
    for (const auto& [name, kind] : kinds) {
        if (kind.KindIndex == 0)
            throw ContentError(fmt::format("The resource kind '{}' has KindIndex 0, the byte of cells without "
                                           "resource.",
                                           name));
        if (kind.DensityLimit < 1)
            throw ContentError(
                fmt::format("The resource kind '{}' has a DensityLimit below 1: {}.", name, kind.DensityLimit));
        auto [it, added] = byIndex.emplace(kind.KindIndex, &name);
        if (!added)
            throw ContentError(
                fmt::format("The resource kinds '{}' and '{}' share KindIndex {}.", *it->second, name, kind.KindIndex));
    }
}

const ResourceKindDefinition* ResourceFieldLayerConfig::FindKind(std::string_view kindName) const {
    if (kindName.empty()) return nullptr;
    return ResourceKinds.Find(std::string(kindName));
}

// Go by the return value, not by the string: a known kind without a terrain type gives true and an
// empty terrainKind. The out value is overwritten for an unknown kind as well.
bool ResourceFieldLayerConfig::TryGetTerrainKind(std::string_view kindName, std::string& terrainKind) const {
    const ResourceKindDefinition* kind = FindKind(kindName);
    terrainKind = kind != nullptr ? kind->TerrainKind : std::string();
    return kind != nullptr;
}

// In a table that passed CheckKinds no kind has index 0, so there a 0 can only mean an unknown
// name.
bool ResourceFieldLayerConfig::TryGetKindIndex(std::string_view kindName, uint8_t& kindIndex) const {
    const ResourceKindDefinition* spec = FindKind(kindName);
    kindIndex = spec != nullptr ? spec->KindIndex : 0;
    return spec != nullptr;
}

std::unique_ptr<Object> ResourceFieldLayerConfig::Create(EntityInitContext& context) const {
    const auto* footprints = context.Entity().GetOrDefault<FootprintOccupancyLayer>();
    if (footprints == nullptr)
        throw NullReferenceError("The resource field layer needs a footprint occupancy layer on the world entity.");
    return std::make_unique<ResourceFieldLayer>(*this, context.World(), *footprints);
}

const TypeInfo& ResourceFieldLayerConfig::StaticType() {
    using C = ResourceFieldLayerConfig;
    // The description is built once, on the first call. The loader name given to the field must
    // match the one given to Loader, and the DependsOnConfig marker names the config of the layer
    // Create looks up.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("ResourceFieldLayerConfig")
            .Base<ComponentConfig>()
            .Field("ResourceKinds", &C::ResourceKinds,
                   FieldOptions::CustomLoaderOfKeys("LoadResourceKinds", {std::string(ResourceKindsKey)}))
            .Field("DensityFromNeighbours", &C::DensityFromNeighbours)
            .Loader("LoadResourceKinds", &C::LoadResourceKinds)
            .Marker(DependsOnConfig::Of<FootprintOccupancyLayerConfig>())
            .Creatable();
    return info;
}

} // namespace Veltor::Common
