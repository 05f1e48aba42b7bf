#pragma once

// The resource field of a match in which one resource type, the linked
// type, lies only next to what carries it: an entity of a host type, or a
// cell whose terrain suits the type. It makes the LinkedResourceLayer.

#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

class LinkedResourceLayerConfig : public Common::ResourceFieldLayerConfig {
public:
    static constexpr std::string_view DefaultLinkedType = "vein";

    std::string LinkedType{DefaultLinkedType};
    // Descriptor names of the entities whose cells link the linked type.
    std::set<std::string> HostEntityTypes;

    // NullReferenceError for a world without a map or an entity without a
    // footprint occupancy layer; the field layer's content errors.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
