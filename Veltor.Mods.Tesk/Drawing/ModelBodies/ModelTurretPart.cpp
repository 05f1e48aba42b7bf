/*
 * Registers one voxel part with the entity's body during construction and then leaves the work to
 * callbacks, which give the mount's place, its orientation and the component's disabled state
 * whenever the part is asked.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelTurretPart.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"

namespace Veltor::Tesk {

ModelTurretPart::ModelTurretPart(EntityInitContext& init, const ModelTurretPartConfig& config)
    : ConditionalComponentOf(&config), turret_(&RotatingMountNamed(init.Entity(), config.Turret)) {
    const SimEntity* entity = &init.Entity();
    VoxelBody& body = VoxelBodyOf(*entity);
    const Common::RotatingMount* turret = turret_;
    // The callbacks keep plain pointers to the entity, the mount and this component, so all three
    // must outlive the part's stay in the body.
    body.AddPart(ModelPart(
        BodyModel(body, config.Sequence), [entity, turret] { return turret->WorldOffsetFor(*entity); },
        [turret] { return turret->WorldOrientation(); }, [this] { return IsDisabled(); }, [] { return 0u; },
        config.ShowShadow));
}

const TypeInfo& ModelTurretPart::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModelTurretPart>("ModelTurretPart").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Tesk
