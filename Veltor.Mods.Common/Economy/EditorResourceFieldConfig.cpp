/*
 * Turns the editor's resource configuration into answers by kind name and into the field that
 * edits the map. Both TryGet methods go through FindKind, so they agree on which names are
 * unknown, and both write their output even on failure, so a caller's earlier value does not
 * survive. The kinds are parsed by the played field's loader, which keeps the two worlds on the
 * same records.
 */
#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/EditorResourceField.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"

namespace Veltor::Common {

OrderedMap<std::string, ResourceKindDefinition> EditorResourceFieldConfig::LoadResourceKinds(const TextNode& node) {
    return ResourceFieldLayerConfig::LoadResourceKinds(node);
}

const ResourceKindDefinition* EditorResourceFieldConfig::FindKind(std::string_view kindName) const {
    // An empty name counts as unknown without a search, whatever the keys hold.
    if (kindName.empty()) return nullptr;
    return ResourceKinds.Find(std::string(kindName));
}

bool EditorResourceFieldConfig::TryGetTerrainKind(std::string_view kindName, std::string& terrainKind) const {
    const ResourceKindDefinition* kind = FindKind(kindName);
    terrainKind = kind != nullptr ? kind->TerrainKind : std::string();
    return kind != nullptr;
}

bool EditorResourceFieldConfig::TryGetKindIndex(std::string_view kindName, uint8_t& kindIndex) const {
    const ResourceKindDefinition* kind = FindKind(kindName);
    // The 0 only fills in for a failed lookup; the returned bool tells whether the index means
    // anything.
    kindIndex = kind != nullptr ? kind->KindIndex : 0;
    return kind != nullptr;
}

std::unique_ptr<Object> EditorResourceFieldConfig::Create(EntityInitContext& context) const {
    return std::make_unique<EditorResourceField>(*this, context.World());
}

const TypeInfo& EditorResourceFieldConfig::StaticType() {
    using C = EditorResourceFieldConfig;
    // The loader's name in the field options must match the name it is registered under below.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("EditorResourceFieldConfig")
            .Base<ComponentConfig>()
            .Field("ResourceKinds", &C::ResourceKinds,
                   FieldOptions::CustomLoaderOfKeys("LoadResourceKinds",
                                                    {std::string(ResourceFieldLayerConfig::ResourceKindsKey)}))
            .Field("DensityFromNeighbours", &C::DensityFromNeighbours)
            .Loader("LoadResourceKinds", &C::LoadResourceKinds)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
