/*
 * Swaps a body's image and settings to follow what the viewing participant is shown. Tick works
 * out the shown pair from the appearance override and compares it with the last one seen; on a
 * difference ShowPair stores the new pair, resolves the override settings and image, and changes
 * the sequence. EffectiveConfig reads the override that ShowPair has set, so the order of steps
 * inside ShowPair matters.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AppearanceOverrideBody.h"

#include "Veltor.Game/Presentation/RandomSequencePick.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Interfaces/AppearanceOverride.h"

#include <span>

namespace Veltor::Tesk {

AppearanceOverrideBody::AppearanceOverrideBody(EntityInitContext& init, const AppearanceOverrideBodyConfig& config)
    : FacingBodyAnimation(init, config) {}

const Common::BodyAnimationConfig& AppearanceOverrideBody::EffectiveConfig() const {
    return overrideConfig_ != nullptr ? *overrideConfig_ : AnimationConfig();
}

void AppearanceOverrideBody::ShowPair(SimEntity& entity, const EntityDescriptor* descriptor,
                                      ParticipantObject* participant) {
    // Recorded even if no usable look is found below, so that such a pair is not resolved again at
    // every tick.
    seenDescriptor_ = descriptor;
    seenParticipant_ = participant;
    // Cleared first, so that a null pair or a kind lacking either piece falls back to the body's
    // own settings and image.
    overrideConfig_ = nullptr;
    overrideImage_.reset();
    if (participant != nullptr && descriptor != nullptr) {
        const auto* sprites = descriptor->GetConfigOrDefault<Common::SpriteBodyConfig>();
        const Common::BodyAnimationConfig* body = nullptr;
        for (const ComponentConfig* config : descriptor->OrderedComponentConfigs()) {
            const auto* candidate = TypeCast<Common::BodyAnimationConfig>(config);
            if (candidate != nullptr && candidate->EnabledWithNoFlags()) {
                body = candidate;
                break;
            }
        }
        // Image and settings are replaced together or not at all.
        if (sprites != nullptr && body != nullptr) {
            overrideImage_ = sprites->ImageFor(descriptor, participant->FactionName());
            overrideConfig_ = body;
        }
    }
    // The settings name one sequence to pick from; a missing one leaves the
    // image as it is.
    const std::string sequence = EffectiveConfig().Sequence;
    const std::optional<std::string> picked =
        PickRandomSequence(Body(), std::span<const std::string>(&sequence, 1), entity.World().LocalRandom());
    if (picked) {
        // Without an override image the entity's own image name is used, which is how its own look
        // returns when the override ends.
        Body().ChangeImage(overrideImage_ ? *overrideImage_ : Sprites().ImageName(entity), *picked);
        ReplaceShownSequence(VariantForDamage(entity, *picked));
    }
    Sprites().InvalidatePlayerPalettes();
}

void AppearanceOverrideBody::Tick(SimEntity& entity) {
    // The separate flag lets a failed lookup be remembered too; a null pointer alone could not
    // tell "not looked up yet" from "has none".
    if (!appearanceLooked_) {
        appearance_ = entity.GetOrDefault<Common::AppearanceOverride>();
        appearanceLooked_ = true;
    }
    const bool active = appearance_ != nullptr && appearance_->IsActive() &&
                        appearance_->DeceivesViewer(entity.World().ViewingParticipant());
    // An inactive override yields two nulls, equal to the initial seen values. An entity that is
    // never disguised therefore never reaches ShowPair, and the end of a disguise triggers it
    // once.
    const EntityDescriptor* descriptor = active ? appearance_->ShownDescriptor() : nullptr;
    ParticipantObject* participant = active ? appearance_->ApparentOwner() : nullptr;
    if (descriptor != seenDescriptor_ || participant != seenParticipant_) ShowPair(entity, descriptor, participant);
    // Comes last so that the base class ticks with the new look already in place.
    FacingBodyAnimation::Tick(entity);
}

const TypeInfo& AppearanceOverrideBody::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AppearanceOverrideBody>("AppearanceOverrideBody").Base<Common::FacingBodyAnimation>();
    return info;
}

} // namespace Veltor::Tesk
