#pragma once

// The world entity's configuration of the resource field: the resource kinds
// by name and whether densities read from the map are replaced by ones
// derived from same-kind neighbours. It makes the ResourceFieldLayer.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

class ResourceFieldLayerConfig : public ComponentConfig {
public:
    static constexpr std::string_view ResourceKindsKey = "ResourceKinds";

    OrderedMap<std::string, ResourceKindDefinition> ResourceKinds;
    bool DensityFromNeighbours = false;

    // The kinds under the node's ResourceKinds entry, in their order; an
    // empty table without one. ContentError naming the kind for a kind
    // listed twice and for what CheckKinds refuses.
    static OrderedMap<std::string, ResourceKindDefinition> LoadResourceKinds(const TextNode& node);
    // ContentError naming the kind for a KindIndex of 0 (the byte of every
    // empty map cell: such a kind would cover the map), a DensityLimit below
    // 1, or a KindIndex another kind has.
    static void CheckKinds(const OrderedMap<std::string, ResourceKindDefinition>& kinds);

    // The kind's terrain type, for a known kind.
    bool TryGetTerrainKind(std::string_view kindName, std::string& terrainKind) const;
    // The kind's map byte, for a known kind; 0 otherwise.
    bool TryGetKindIndex(std::string_view kindName, uint8_t& kindIndex) const;
    const ResourceKindDefinition* FindKind(std::string_view kindName) const;

    // The layer of the world entity being built. NullReferenceError for a
    // world without a map or an entity without a footprint occupancy layer;
    // ContentError for what CheckKinds refuses or a terrain type the map's
    // tile set does not have.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
