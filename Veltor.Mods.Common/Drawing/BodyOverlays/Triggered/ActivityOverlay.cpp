/*
 * Shows a one-pass animation over the sprite body at each step of an activity. The constructor
 * builds the animation, wraps it with an offset and a hidden test, and hands the wrapper to the
 * sprite body. From then on the notifications only switch visible_ and restart the animation, and
 * the hidden test reads that flag.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivityOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"

#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

constexpr std::string_view ActivityOverlayWhat = "activity overlay";

} // namespace

ActivityOverlay::ActivityOverlay(EntityInitContext& init, const ActivityOverlayConfig& config)
    : ConditionalComponentOf(&config) {
    SimEntity& entity = init.Entity();
    SpriteBody& sprites = RequireSpriteBody(entity, ActivityOverlayWhat);

    // The steps that can throw come before AddAnimation, so a failed construction leaves no entry
    // in the sprite body that refers to a destroyed placed_.
    OffsetAnimation::OffsetSource offset = MakeOverlayOffsetSource(entity, config.Offset, "an activity overlay");

    animation_ = MakeEntityAnimation(entity, ActivityOverlayWhat, sprites.ImageName(entity));
    // visible_ is still false here, so this pass runs unseen and its end clears a flag that is
    // already clear.
    animation_->PlayThen(config.Sequence, MakeClearActive(visible_));

    placed_ = std::make_unique<OffsetAnimation>(
        *animation_, std::move(offset), [this] { return IsDisabled() || !visible_; }, DepthKeyFunction(entity, 1));
    std::optional<std::string> palette;
    // An empty setting becomes no value at all, not a palette with an empty name.
    if (!config.Palette.empty()) palette = config.Palette;
    sprites.AddAnimation(*placed_, std::move(palette), config.PaletteIsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
ActivityOverlay::~ActivityOverlay() = default;

void ActivityOverlay::OnStep(SimEntity&) {
    visible_ = true;
    // Sequences carry no name: the configured one is the only one played.
    animation_->PlayThen(Config().Sequence, MakeClearActive(visible_));
}

// Only the flag changes. The end callback of the pass still running later clears it again, which
// does no harm.
void ActivityOverlay::OnEnded(SimEntity&) { visible_ = false; }

const TypeInfo& ActivityOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ActivityOverlay>("ActivityOverlay")
                                      .Base<ConditionalComponent>()
                                      .Interface<ActivityNotification>();
    return info;
}

} // namespace Veltor::Common
