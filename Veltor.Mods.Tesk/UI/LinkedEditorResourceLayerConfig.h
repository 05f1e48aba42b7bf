#pragma once

// The map editor's resource field with a linked resource type: the linked
// type lies only next to a placed host entity or a cell whose terrain suits
// it, as in a match. It makes the LinkedEditorResourceLayer.

#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayerConfig.h"

#include <memory>
#include <set>
#include <string>

namespace Veltor::Tesk {

class LinkedEditorResourceLayerConfig : public Common::EditorResourceFieldConfig {
public:
    std::string LinkedType{LinkedResourceLayerConfig::DefaultLinkedType};
    // Entity type names of the placed entities whose cells link the linked type.
    std::set<std::string> HostEntityTypes;

    // The layer of the world entity being built, with the entity's placed
    // entity registry when it has one (inert outside the editor world).
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
