/*
 * Attaches one extra animation to an entity's sprite body and leaves it to the deriving kind to
 * start sequences on it. The constructor builds the animation, wraps it with an offset, a hidden
 * check and a depth source, and registers the wrapper with the body, but plays nothing. The play
 * methods then start a sequence and record its name, and the damage-state switch picks its variant
 * from that name.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor::Common {

SequenceOverlay::SequenceOverlay(EntityInitContext& init, const SequenceOverlayConfig& config, std::string_view what,
                                 std::function<bool()> shown, OffsetAnimation::ZOffsetSource depth)
    : TwoConditionComponent(&config), config_(&config) {
    SimEntity& entity = init.Entity();
    SpriteBody& sprites = RequireSpriteBody(entity, what);
    // Picks the article for the message text: "idle overlay" becomes "an idle overlay", "muzzle
    // overlay" becomes "a muzzle overlay". An empty name is tested first, since front() needs at
    // least one character.
    const bool vowel = !what.empty() && std::string_view("aeiou").find(what.front()) != std::string_view::npos;
    OffsetAnimation::OffsetSource offset =
        MakeOverlayOffsetSource(entity, config.Offset, fmt::format("{} {}", vowel ? "an" : "a", what));
    animation_ =
        MakeEntityAnimation(entity, what, sprites.ImageName(entity), SharedDefaultFacing(), MakePausedCheck(*this));
    // An animation that never found its sequence has nothing to draw.
    overlay_ = std::make_unique<OffsetAnimation>(
        *animation_, std::move(offset),
        [this, shown = std::move(shown)] {
            // The order matters: the kind's own check is reached only when the component is
            // enabled and a sequence has been found.
            return IsDisabled() || animation_->CurrentSequence() == nullptr || !shown();
        },
        std::move(depth));
    std::optional<std::string> palette;
    // An empty setting is passed on as no value, not as an empty name.
    if (!config.Palette.empty()) palette = config.Palette;
    // The body is given a reference; this component keeps ownership of the overlay.
    sprites.AddAnimation(*overlay_, std::move(palette), config.PaletteIsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
SequenceOverlay::~SequenceOverlay() = default;

bool SequenceOverlay::PlayThen(std::string_view name, SpriteAnimation::Callback after) {
    // Tested before anything is touched, so a failed call leaves both the running sequence and its
    // recorded name as they were.
    if (!animation_->HasSequence(name)) return false;
    // Recorded before the play call, so that a name set by a follow-up that starts another
    // sequence is not overwritten here.
    current_ = std::string(name);
    animation_->PlayThen(name, std::move(after));
    return true;
}

bool SequenceOverlay::PlayRepeating(std::string_view name) {
    if (!animation_->HasSequence(name)) return false;
    current_ = std::string(name);
    animation_->PlayRepeating(name);
    return true;
}

void SequenceOverlay::ShowDamageState(int32_t damageState) {
    if (animation_->CurrentSequence() == nullptr) return;
    // The pick starts from the recorded name, which may itself be a variant chosen by an earlier
    // change.
    std::string variant = PickDamageStateVariant(*animation_, damageState, current_);
    // The name changes only when the replacement was accepted; otherwise it would no longer match
    // what is playing.
    if (animation_->ReplaceSequence(variant)) current_ = std::move(variant);
}

const TypeInfo& SequenceOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SequenceOverlay>("SequenceOverlay").Base<TwoConditionComponent>();
    return info;
}

} // namespace Veltor::Common
