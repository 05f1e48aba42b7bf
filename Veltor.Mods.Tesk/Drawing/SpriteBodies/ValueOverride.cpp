/*
 * Sets the facing count of the entity's model frame view, from a fixed setting or from the body's
 * current sequence. The count is applied again after the body starts and after each damage state
 * change.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ValueOverride.h"

#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

namespace Veltor::Tesk {

ValueOverride::ValueOverride(EntityInitContext& init, const ValueOverrideConfig& config)
    : FacingBodyAnimation(init, config), settings_(&config) {}

// Zero counts as a fixed value; a negative one means the current sequence decides. With no
// sequence there is no count, and ApplyCount leaves the view unchanged.
std::optional<int32_t> ValueOverride::Count() const {
    if (settings_->Value >= 0) return settings_->Value;
    if (Body().CurrentSequence() == nullptr) return std::nullopt;
    return Body().CurrentSequence()->Facings();
}

void ValueOverride::ApplyCount(const SimEntity& entity) {
    Common::ModelFrameView* frame = entity.GetOrDefault<Common::ModelFrameView>();
    const std::optional<int32_t> count = Count();
    if (frame != nullptr && count) frame->SetFacingCount(*count);
}

void ValueOverride::StartBody(SimEntity& entity) {
    // The base goes first, so that Count reads the sequence it has set.
    FacingBodyAnimation::StartBody(entity);
    ApplyCount(entity);
}

void ValueOverride::OnDamageStateChanged(SimEntity& entity) {
    // The base may switch to a sequence with another number of facings, so the count is taken
    // after it.
    FacingBodyAnimation::OnDamageStateChanged(entity);
    ApplyCount(entity);
}

const TypeInfo& ValueOverride::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ValueOverride>("ValueOverride").Base<Common::FacingBodyAnimation>();
    return info;
}

} // namespace Veltor::Tesk
