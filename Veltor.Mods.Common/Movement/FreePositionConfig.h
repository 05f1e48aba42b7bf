#pragma once

// The rules of an entity that stands anywhere inside one cell: the terrain
// types it may stand on (none listed: no cell), the facing the map editor
// offers for it, and the name of a rules object kept for the components
// that read it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <set>
#include <string>

namespace Veltor::Common {

class FreePositionConfig final : public ComponentConfig {
public:
    std::set<std::string> AllowedTerrain;
    TurnAngle DefaultFacing{384};
    std::string LinkedName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
