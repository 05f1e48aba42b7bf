/*
 * Builds a second animation from the sprite body's image and registers it with that body once, on
 * construction. From then on visibility hangs on one flag: a run sets it, the end of the sequence
 * clears it, and the overlay's hide callback reads it.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"

#include <optional>

namespace Veltor::Common {

FlaggedSequenceOverlay::FlaggedSequenceOverlay(EntityInitContext& init, const FlaggedSequenceOverlayConfig& config)
    : config_(&config) {
    const SimEntity& entity = init.Entity();
    constexpr std::string_view what = "flagged sequence overlay";
    SpriteBody& body = RequireSpriteBody(entity, what);
    // Has to come before HasOwnSequence and the overlay below, since both dereference animation_.
    animation_ = MakeEntityAnimation(entity, what, body.ImageName(entity));
    // Not shown: the overlay is hidden until a run plays it. Without its
    // sequence in the image it never plays.
    if (HasOwnSequence()) animation_->Play(config.Sequence);
    // The overlay refers to animation_ and to this object. Being declared after animation_,
    // overlay_ is destroyed first.
    overlay_ =
        std::make_unique<OffsetAnimation>(*animation_, OffsetAnimation::OffsetSource{}, [this] { return !playing_; });
    std::optional<std::string> palette;
    // An empty name is passed on as no palette, not as a palette with an empty name.
    if (!config.Palette.empty()) palette = config.Palette;
    body.AddAnimation(*overlay_, std::move(palette), config.PaletteIsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
FlaggedSequenceOverlay::~FlaggedSequenceOverlay() = default;

// False for an empty name as well as for one the image lacks; both runs then return without
// setting playing_.
bool FlaggedSequenceOverlay::HasOwnSequence() const {
    return !config_->Sequence.empty() && animation_->HasSequence(config_->Sequence);
}

void FlaggedSequenceOverlay::PlayForward() {
    if (!HasOwnSequence()) return;
    // Set before the sequence starts, so a callback arriving during the call could not be
    // overwritten by it.
    playing_ = true;
    animation_->PlayThen(config_->Sequence, [this] { playing_ = false; });
}

void FlaggedSequenceOverlay::PlayBackward() {
    if (!HasOwnSequence()) return;
    playing_ = true;
    animation_->PlayBackwardsThen(config_->Sequence, [this] { playing_ = false; });
}

const TypeInfo& FlaggedSequenceOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlaggedSequenceOverlay>("FlaggedSequenceOverlay");
    return info;
}

} // namespace Veltor::Common
