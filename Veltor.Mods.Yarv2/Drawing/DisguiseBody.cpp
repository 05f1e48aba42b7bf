/*
 * Swaps the sprite body's image and sequence for those of the kind an entity is disguised as, and
 * back again. Tick compares the Concealment's appearance and owner with the pair it last handled
 * and goes on only when they differ. shownBody_ and image_ are set and cleared together, and
 * EffectiveConfig answers from shownBody_, so its callers get the borrowed settings for as long as
 * the disguise shows.
 */
#include "Veltor.Mods.Yarv2/Drawing/DisguiseBody.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Yarv2/Concealment/Concealment.h"

namespace Veltor::Yarv2 {

DisguiseBody::DisguiseBody(EntityInitContext& init, const DisguiseBodyConfig& config)
    : BodyAnimation(init, config), config_(&config) {}

void DisguiseBody::OnCreated(SimEntity& entity) {
    BodyAnimation::OnCreated(entity);
    // May be null, and Tick then does only the base animation's work.
    concealment_ = entity.GetOrDefault<Concealment>();
}

const Common::BodyAnimationConfig& DisguiseBody::EffectiveConfig() const {
    return shownBody_ != nullptr ? *shownBody_ : BodyAnimation::EffectiveConfig();
}

void DisguiseBody::Tick(SimEntity& entity) {
    BodyAnimation::Tick(entity);
    if (IsDisabled() || IsPaused() || concealment_ == nullptr) return;
    const EntityDescriptor* appearance = concealment_->Appearance();
    if (appearance == nullptr) return;
    const ParticipantObject* owner = concealment_->DisguisedOwner();
    // lastAppearance_ starts null, so the first appearance seen counts as a change and raises
    // changes_ to 1, whether or not a disguise image follows.
    if (appearance == lastAppearance_ && owner == lastOwner_) return;
    lastAppearance_ = appearance;
    lastOwner_ = owner;
    ++changes_;

    // Stays empty without a disguise owner, whose faction picks the image, or when the borrowed
    // kind has no sprite body config.
    std::optional<std::string> image;
    const auto* sprites = appearance->GetConfigOrDefault<Common::SpriteBodyConfig>();
    if (owner != nullptr && sprites != nullptr) image = sprites->ImageFor(appearance, owner->FactionName());
    const auto* body = appearance->GetConfigOrDefault<Common::BodyAnimationConfig>();
    if (body != nullptr && image) {
        // The image first: the entity's own image need not have the
        // borrowed kind's sequence.
        const std::string sequence = VariantForDamage(entity, body->Sequence);
        Body().ChangeImage(*image, sequence);
        if (Body().HasSequence(sequence)) Body().PlayRepeating(sequence);
        shownBody_ = body;
        image_ = std::move(image);
    } else if (image_) {
        // Revealed (or nothing to borrow): back to the entity's own look.
        shownBody_ = nullptr;
        image_.reset();
        const std::string sequence = VariantForDamage(entity, AnimationConfig().Sequence);
        Body().ChangeImage(Sprites().ImageName(entity), sequence);
        // shownBody_ is cleared by now, so EffectiveConfig already answers with the entity's own
        // settings when this runs.
        ReturnToDefault(entity);
    }
    Sprites().InvalidatePlayerPalettes();
}

const TypeInfo& DisguiseBody::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DisguiseBody>("DisguiseBody").Base<Common::BodyAnimation>();
    return info;
}

} // namespace Veltor::Yarv2
