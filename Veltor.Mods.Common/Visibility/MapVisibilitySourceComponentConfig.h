#pragma once

// The rules of a component that shows the whole map to the participants
// whose stance, seen from the entity's owner, lies within ValidRelations
// (1 enemy, 2 neutral, 4 ally; the owner counts as its own ally), while it
// is enabled and its entity is in the world:
//
//     MapVisibilitySourceComponent:
//         ValidRelations: 7
//         VisionKind: false

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class MapVisibilitySourceComponentConfig final : public ConditionalComponentConfig {
public:
    int32_t ValidRelations = 4;
    // The entity's sight when set, a plain reveal when clear.
    bool VisionKind = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
