/*
 * Keeps a facing body and a second animation on matching sequences as the entity turns. The
 * constructor attaches the second animation to the body's sprites and may start it on the low
 * sequence; from then on Tick asks PairFor for the names of the current facing and switches
 * whichever part differs. secondaryShown_ remembers the last accepted secondary name, so an
 * unchanged facing causes no new switch.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/FacingSequencePair.h"

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

namespace Veltor::Tesk {

FacingSequencePair::FacingSequencePair(EntityInitContext& init, const FacingSequencePairConfig& config)
    : FacingBodyAnimation(init, config), settings_(&config),
      facing_(Common::SpriteBody::MakeFacingSource(init.Entity())) {
    SimEntity& entity = init.Entity();
    if (!config.Body.empty()) matched_ = &Common::RequireNamedBody(entity, config.Body);
    Common::SpriteBody& sprites = Sprites();
    secondary_ = Common::MakeEntityAnimation(entity, "FacingSequencePair", sprites.ImageName(entity), facing_);
    // Starts the low sequence before the first tick. When the name is empty or unknown,
    // secondaryShown_ stays empty and Tick makes the first start.
    if (!config.SecondaryLow.empty() && secondary_->HasSequence(config.SecondaryLow)) {
        secondary_->PlayRepeating(config.SecondaryLow);
        secondaryShown_ = config.SecondaryLow;
    }
    // Hidden as long as no sequence has been set, since there is no frame to draw.
    placedSecondary_ = std::make_unique<OffsetAnimation>(
        *secondary_, OffsetAnimation::OffsetSource{}, [this] { return secondary_->CurrentSequence() == nullptr; },
        SecondaryDepth);
    sprites.AddAnimation(*placedSecondary_, std::nullopt, false);
}

// The sprite body's entry dies with the entity, as this component does.
FacingSequencePair::~FacingSequencePair() = default;

// Angle 512 still gives the low pair, 513 the high one. The pair holds references into the
// settings, so no strings are copied and the result must not outlive them.
std::pair<const std::string&, const std::string&> FacingSequencePair::PairFor(TurnAngle facing) const {
    if (facing.Angle() < HighFrom) return {settings_->PrimaryLow, settings_->SecondaryLow};
    return {settings_->PrimaryHigh, settings_->SecondaryHigh};
}

void FacingSequencePair::Tick(SimEntity& entity) {
    FacingBodyAnimation::Tick(entity);
    const auto [primary, secondary] = PairFor(facing_());
    if (!primary.empty()) {
        // The comparison needs the damage variant, because that is the name the body shows.
        // Comparing with the plain name would replace the sequence at every tick while a variant
        // is on.
        const std::string shown = VariantForDamage(entity, primary);
        if (CurrentSequenceName() != shown) ReplaceShownSequence(shown);
    }
    // An empty or unknown name keeps the previous secondary sequence on screen, and
    // secondaryShown_ stays unchanged with it.
    if (!secondary.empty() && secondaryShown_ != secondary && secondary_->HasSequence(secondary)) {
        // The first sequence has to be started; a later one takes over from the running one and
        // keeps its frame position.
        if (secondary_->CurrentSequence() == nullptr)
            secondary_->PlayRepeating(secondary);
        else
            secondary_->ReplaceSequence(secondary);
        secondaryShown_ = secondary;
    }
}

const TypeInfo& FacingSequencePair::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FacingSequencePair>("FacingSequencePair").Base<Common::FacingBodyAnimation>();
    return info;
}

} // namespace Veltor::Tesk
