#pragma once

// The runtime of a ModelTurretPartConfig: finds its rotating mount by name
// and adds its part to the entity's voxel body when it is built.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelTurretPartConfig.h"

namespace Veltor::Common {
class RotatingMount;
}

namespace Veltor::Tesk {

class ModelTurretPart final : public ConditionalComponentOf<ModelTurretPartConfig> {
public:
    // The lookups' errors when the entity has no mount of that name, no
    // voxel body, or the model cache lacks the model.
    ModelTurretPart(EntityInitContext& init, const ModelTurretPartConfig& config);

    const Common::RotatingMount& Turret() const noexcept { return *turret_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const Common::RotatingMount* turret_;
};

} // namespace Veltor::Tesk
