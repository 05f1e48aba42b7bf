/*
 * Keeps a barrel model in step with the weapon mount and rotating mount that carry it. The
 * constructor resolves both mounts and registers one part whose callbacks lead back to
 * BarrelOffset and BarrelOrientation. Position and rotation are therefore worked out from the
 * mounts' current state whenever those callbacks run, and nothing is cached between calls.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBarrelPart.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"

namespace Veltor::Tesk {

// armament_ must be set before turret_, because the turret's name is read from the weapon's
// configuration. Members are initialised in the order the header declares them, so that order
// matters there too.
ModelBarrelPart::ModelBarrelPart(EntityInitContext& init, const ModelBarrelPartConfig& config)
    : ConditionalComponentOf(&config), entity_(&init.Entity()),
      armament_(&WeaponMountOfGroup(init.Entity(), config.Armament)),
      turret_(&RotatingMountNamed(init.Entity(), armament_->MountConfig().TurretName)),
      frame_(init.Entity().GetOrDefault<Common::ModelFrameView>()) {
    VoxelBody& body = VoxelBodyOf(*entity_);
    // The callbacks capture this, so the component must stay alive and at the same address while
    // they can still be called.
    body.AddPart(ModelPart(
        BodyModel(body, config.Sequence), [this] { return BarrelOffset(); }, [this] { return BarrelOrientation(); },
        [this] { return IsDisabled(); }, [] { return 0u; }, config.ShowShadow));
}

Int3Offset ModelBarrelPart::BarrelOffset() const {
    const int32_t recoil = armament_->CurrentKick().Length;
    // Recoil is taken off along the local x axis before turning, so the kick follows the barrel. A
    // LocalOffset of 128, 0, 0 with a recoil of 40 gives 88, 0, 0, which the mount then turns.
    const Int3Offset onMount = (Config().LocalOffset + Int3Offset(-recoil, 0, 0)).Rotate(turret_->WorldOrientation());
    const Int3Offset pivot = turret_->RotatedOffset().Rotate(QuantizedBodyOrientation(*entity_, frame_));
    const Int3Offset local = onMount + pivot;
    return frame_ != nullptr ? frame_->LocalToWorld(local) : local;
}

IntRotation ModelBarrelPart::BarrelOrientation() const {
    // Recoil is left out, so a kick slides the barrel without tilting it.
    return Config().LocalOrientation.Rotate(turret_->WorldOrientation());
}

const TypeInfo& ModelBarrelPart::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModelBarrelPart>("ModelBarrelPart").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Tesk
