/*
 * Adds a model to the voxel body that holds one chosen animation frame while still turning with
 * the entity. The frame number is read once during construction and stays fixed, but orientation
 * and the disabled state are read anew whenever their callbacks run.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPart.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FrameInit.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"

namespace Veltor::Tesk {

ModelPreviewPart::ModelPreviewPart(EntityInitContext& init, const ModelPreviewPartConfig& config)
    : ConditionalComponentOf(&config) {
    VoxelBody& body = VoxelBodyOf(init.Entity());
    const SimEntity* entity = &init.Entity();
    const Common::ModelFrameView* frame = entity->GetOrDefault<Common::ModelFrameView>();
    // The configuration is passed along so that the value can be matched to this part, and frame 0
    // is used when none was given. The callback keeps the number itself, so it does not need init
    // later.
    const uint32_t shown = init.GetValueOr<Common::FrameInit>(&config, 0u);
    part_.emplace(
        BodyModel(body, config.Sequence), [] { return Int3Offset::Zero; },
        [entity, frame] { return QuantizedBodyOrientation(*entity, frame); }, [this] { return IsDisabled(); },
        [shown] { return shown; }, config.ShowShadow);
    body.AddPart(*part_);
}

const TypeInfo& ModelPreviewPart::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModelPreviewPart>("ModelPreviewPart").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Tesk
