#pragma once

// The world entity's configuration of the map editor's resource field: the
// resource kinds by name (the records the played world's resource field
// reads) and whether the shown densities come from same-kind neighbours.
// It makes the EditorResourceField, which acts only in the editor world.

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

class EditorResourceFieldConfig : public ComponentConfig {
public:
    OrderedMap<std::string, ResourceKindDefinition> ResourceKinds;
    bool DensityFromNeighbours = false;

    // As the played field's loader: the kinds under ResourceKinds, with
    // the same ContentErrors.
    static OrderedMap<std::string, ResourceKindDefinition> LoadResourceKinds(const TextNode& node);

    bool TryGetTerrainKind(std::string_view kindName, std::string& terrainKind) const;
    // 0 for an unknown kind.
    bool TryGetKindIndex(std::string_view kindName, uint8_t& kindIndex) const;
    const ResourceKindDefinition* FindKind(std::string_view kindName) const;

    // The field of the world entity being built (inert outside the editor
    // world).
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
