/*
 * Puts two models on the entity's voxel body and shows one at a time. Both parts are added once,
 * in the constructor, and each reads the shared showAlternate_ flag through its own callback, so
 * the visit animations switch looks by setting the flag alone.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelAlternatePart.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

namespace Veltor::Tesk {

ModelAlternatePart::ModelAlternatePart(EntityInitContext& init, const ModelAlternatePartsConfig& config)
    : ConditionalComponentOf(&config), body_(&VoxelBodyOf(init.Entity())) {
    // The rotation callback can run after this constructor has returned, so it captures pointers,
    // not the init reference; frame may be null.
    const SimEntity* entity = &init.Entity();
    const Common::ModelFrameView* frame = entity->GetOrDefault<Common::ModelFrameView>();
    auto rotation = [entity, frame] { return QuantizedBodyOrientation(*entity, frame); };
    // The callback that reads the flag says when to hide the part: the flag starts false, which
    // leaves this part visible, and the second part negates it.
    first_.emplace(
        BodyModel(*body_, config.Sequence), [] { return Int3Offset::Zero; }, rotation,
        [this] { return showAlternate_; }, [] { return 0u; }, config.ShowShadow);
    const ModelPart second(
        BodyModel(*body_, config.AlternateSequence), [] { return Int3Offset::Zero; }, rotation,
        [this] { return !showAlternate_; }, [] { return 0u; }, config.ShowShadow);
    body_->AddPart(*first_);
    body_->AddPart(second);
}

void ModelAlternatePart::OnAlternateStart(SimEntity&, const std::function<void()>& continuation) {
    // Set before the continuation, so code run from it already sees the alternate look. An empty
    // continuation is skipped, as calling one would throw.
    showAlternate_ = true;
    if (continuation) continuation();
}

void ModelAlternatePart::OnAlternateEnd(SimEntity&, const std::function<void()>& continuation) {
    showAlternate_ = false;
    if (continuation) continuation();
}

IntRect ModelAlternatePart::ScreenBounds(const SimEntity& entity, const WorldProjection& projection) const {
    // Measured from the first part whichever look is shown.
    return first_->ScreenBounds(entity.CenterPosition(), projection, body_->Config().Scale);
}

const TypeInfo& ModelAlternatePart::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModelAlternatePart>("ModelAlternatePart")
                                      .Base<ConditionalComponent>()
                                      .Interface<Common::VisitAnimator>();
    return info;
}

} // namespace Veltor::Tesk
