#pragma once

// Points fixed on the entity's model (LocalOffsets, in world units of the
// model) at which its EmitHandler places emissions. The points turn with the
// body, or with the RotatingMount named MountName when the entity has one
// of that name. With UseOccupiedCells, an entity with a footprint takes the
// centres of its occupied cells as its points instead.
//
//     MountedEmitter:
//         MountName: turret
//         LocalOffsets: 512,0,128, 512,64,128

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class MountedEmitHandler;

class MountedEmitterConfig : public ConditionalComponentConfig {
public:
    std::string MountName;
    std::vector<Int3Offset> LocalOffsets{Int3Offset()};
    bool UseOccupiedCells = false;
    // Set by the rules code that owns the handler; no emissions without one.
    std::shared_ptr<MountedEmitHandler> EmitHandler;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
