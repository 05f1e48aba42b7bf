/*
 * Pairs each one-shot sequence of a facing body with a matching overlay. PlayOnceThen is the entry
 * point: it lets the base play the body's sequence, then derives the overlay's name and starts
 * that. visible_ is set there and cleared when the overlay ends, and the placed animation's
 * callback reads it.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/OverlayAnimation.h"

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor::Tesk {

OverlayAnimation::OverlayAnimation(EntityInitContext& init, const OverlayAnimationConfig& config)
    : FacingBodyAnimation(init, config), settings_(&config) {
    SimEntity& entity = init.Entity();
    Common::SpriteBody& sprites = Sprites();
    overlay_ = Common::MakeEntityAnimation(entity, "OverlayAnimation", sprites.ImageName(entity),
                                           Common::SpriteBody::MakeFacingSource(entity));
    // Disabling hides the overlay without clearing visible_, so one that has not ended shows again
    // once the body is enabled.
    placed_ = std::make_unique<OffsetAnimation>(*overlay_, OffsetAnimation::OffsetSource{},
                                                [this] { return IsDisabled() || !visible_; });
    std::optional<std::string> palette;
    if (!config.OverlayPalette.empty()) palette = config.OverlayPalette;
    sprites.AddAnimation(*placed_, std::move(palette), false);
}

// The sprite body's entry dies with the entity, as this component does.
OverlayAnimation::~OverlayAnimation() = default;

// The dash is added even for an empty suffix: "fire" then gives "fire-".
std::string OverlayAnimation::OverlayNameFor(std::string_view sequence) const {
    return fmt::format("{}-{}", sequence, settings_->SequenceSuffix);
}

void OverlayAnimation::PlayOnceThen(SimEntity& entity, std::string_view name, Callback after) {
    // The caller's callback goes to the body's sequence alone. The overlay ends by itself, so a
    // longer or shorter overlay does not shift the moment the callback runs.
    FacingBodyAnimation::PlayOnceThen(entity, name, std::move(after));
    const std::string overlay = OverlayNameFor(name);
    // No match leaves visible_ alone, so an earlier overlay can still play to its end.
    if (!overlay_->HasSequence(overlay)) return;
    visible_ = true;
    overlay_->PlayThen(overlay, [this] { visible_ = false; });
}

const TypeInfo& OverlayAnimation::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OverlayAnimation>("OverlayAnimation").Base<Common::FacingBodyAnimation>();
    return info;
}

} // namespace Veltor::Tesk
