#pragma once

// Put on the world descriptor, turns terrain painted with the tile
// templates of span sections into those sections when the world has
// loaded: each entity type listed names, through its span section
// configuration, the templates it stands for (with the health percent of
// each). Every placed template becomes one entity of that type, and the
// sections then find their neighbours through the component.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class CellLookupComponentConfig final : public ComponentConfig {
public:
    std::vector<std::string> EntityTypes{"span", "span.end"};

    // InvalidCastError when the map's tile set is no terrain tile set.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
