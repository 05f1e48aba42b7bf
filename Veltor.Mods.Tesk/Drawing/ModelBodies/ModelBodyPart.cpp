/*
 * Adds a model to the voxel body that follows the entity's quantized orientation, and measures
 * that model's screen rectangle. The constructor binds the part to the entity, its optional model
 * frame and this component's disabled state, then registers it. QuantizedBodyOrientation is also
 * used by the barrel and preview parts, so a change to it affects them too.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPart.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

namespace Veltor::Tesk {

IntRotation QuantizedBodyOrientation(const SimEntity& entity, const Common::ModelFrameView* frame) {
    const IntRotation orientation = entity.Orientation();
    return frame != nullptr ? frame->QuantizeRotation(orientation) : orientation;
}

ModelBodyPart::ModelBodyPart(EntityInitContext& init, const ModelBodyPartConfig& config)
    : ConditionalComponentOf(&config), body_(&VoxelBodyOf(init.Entity())) {
    // These locals are copied into the callbacks below, which run after the constructor has
    // returned. The entity and its frame must therefore outlive the part.
    const SimEntity* entity = &init.Entity();
    const Common::ModelFrameView* frame = entity->GetOrDefault<Common::ModelFrameView>();
    const Int3Offset offset = config.Offset;
    part_.emplace(
        BodyModel(*body_, config.Sequence), [offset] { return offset; },
        [entity, frame] { return QuantizedBodyOrientation(*entity, frame); }, [this] { return IsDisabled(); },
        [] { return 0u; }, config.ShowShadow);
    // The part has to be emplaced before this line, since it dereferences the optional.
    body_->AddPart(*part_);
}

// The argument supplies only the centre. The part's rotation callback stays bound to the entity it
// was built for, so pass that same entity.
IntRect ModelBodyPart::ScreenBounds(const SimEntity& entity, const WorldProjection& projection) const {
    return part_->ScreenBounds(entity.CenterPosition(), projection, body_->Config().Scale);
}

const TypeInfo& ModelBodyPart::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModelBodyPart>("ModelBodyPart").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Tesk
