#pragma once

// The runtime of a ModelBarrelPartConfig: finds its weapon mount by group and
// that weapon's rotating mount by name, and adds its part to the entity's
// voxel body when it is built.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBarrelPartConfig.h"

namespace Veltor::Common {
class ModelFrameView;
class RotatingMount;
class WeaponMount;
} // namespace Veltor::Common

namespace Veltor::Tesk {

class ModelBarrelPart final : public ConditionalComponentOf<ModelBarrelPartConfig> {
public:
    // The lookups' errors when the entity has no weapon mount of the group,
    // no rotating mount of its turret name, no voxel body, or the model
    // cache lacks the model.
    ModelBarrelPart(EntityInitContext& init, const ModelBarrelPartConfig& config);

    const Common::WeaponMount& Armament() const noexcept { return *armament_; }
    const Common::RotatingMount& Turret() const noexcept { return *turret_; }

    // From the entity's centre in the world: the local offset less the
    // recoil, turned by the mount, plus the mount's pivot turned by the
    // body, taken into the world by the model frame.
    Int3Offset BarrelOffset() const;
    IntRotation BarrelOrientation() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SimEntity* entity_;
    const Common::WeaponMount* armament_;
    const Common::RotatingMount* turret_;
    const Common::ModelFrameView* frame_;
};

} // namespace Veltor::Tesk
