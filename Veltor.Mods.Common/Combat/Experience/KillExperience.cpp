/*
 * Fixes an entity's worth when it is created and pays it out when it is killed. OnKilled first
 * filters the kill by attacker and relation, then scales the worth by the victim's own modifiers.
 * From that one result it derives two separate payments: points for the killer and a share for the
 * killer's participant.
 */
#include "Veltor.Mods.Common/Combat/Experience/KillExperience.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceModifiers.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <algorithm>
#include <memory>

namespace Veltor::Common {

std::unique_ptr<Object> KillExperienceConfig::Create(EntityInitContext&) const {
    // The component keeps this pointer and not a copy, so the config has to outlive the components
    // it creates.
    return std::make_unique<KillExperience>(this);
}

const TypeInfo& KillExperienceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<KillExperienceConfig>("KillExperienceConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ExperienceValue", &KillExperienceConfig::ExperienceValue)
                                      .Field("ValidRelations", &KillExperienceConfig::ValidRelations)
                                      .Field("AttackerPercent", &KillExperienceConfig::AttackerPercent)
                                      .Field("ParticipantPercent", &KillExperienceConfig::ParticipantPercent)
                                      .Creatable();
    return info;
}

void KillExperience::Created(SimEntity& entity) {
    // A configured 0 stays 0 and makes OnKilled return early; only a negative setting falls back
    // to DescriptorValue.
    value_ = config_->ExperienceValue >= 0 ? config_->ExperienceValue : DescriptorValue(entity);
}

void KillExperience::OnKilled(SimEntity& entity, const DamageEvent& event) {
    SimEntity* attacker = event.Attacker;
    if (value_ == 0 || attacker == nullptr || attacker->Disposed() || attacker->Destroyed()) return;
    // An attacker without an owner counts as an ally. With the default ValidRelations of 3 such a
    // kill earns nothing, since 4 & 3 is 0.
    const auto relation = static_cast<int32_t>(
        attacker->Owner() == nullptr ? ParticipantRelation::Ally : attacker->Owner()->StanceToward(entity.Owner()));
    if ((relation & config_->ValidRelations) == 0) return;

    // The modifiers are read now, as the entity stands at its death. The
    // products saturate: an error here would stop the death's other listeners.
    std::vector<int32_t> valuePercents;
    for (const ExperienceValueModifier& m : entity.All<ExperienceValueModifier>())
        valuePercents.push_back(m.ExperienceValuePercent());
    // Both payments below start from this scaled worth, so the victim's modifiers affect the
    // participant's share as well as the killer's points.
    value_ = SaturatingPercentModifiers(value_, valuePercents);

    if (ExperienceLevels* levels = attacker->GetOrDefault<ExperienceLevels>()) {
        std::vector<int32_t> gainPercents;
        for (const ExperienceGainModifier& m : attacker->All<ExperienceGainModifier>())
            gainPercents.push_back(m.ExperienceGainPercent());
        // AttackerPercent joins the killer's own modifiers as one more percentage. At its default
        // of 10000 a worth of 50 gives 5000 points when there are no other modifiers.
        gainPercents.push_back(config_->AttackerPercent);
        levels->GainPoints(std::max(SaturatingPercentModifiers(value_, gainPercents), 0), false);
    }
    const ParticipantObject* owner = attacker->Owner();
    // The share needs no ExperienceLevels on the killer and ignores its gain modifiers: a worth of
    // 200 at a ParticipantPercent of 50 credits 100. Without an owner, or an owner's entity, there
    // is no one to credit.
    const SimEntity* ownerEntity = owner == nullptr ? nullptr : owner->ParticipantEntity();
    if (ParticipantExperience* total =
            ownerEntity == nullptr ? nullptr : ownerEntity->GetOrDefault<ParticipantExperience>())
        total->Add(SaturatingPercentModifiers(value_, std::span<const int32_t>(&config_->ParticipantPercent, 1)));
}

const TypeInfo& KillExperience::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<KillExperience>("KillExperience")
                                      .Interface<CreatedListener>()
                                      .Interface<DeathListener>()
                                      .Property("Value", &KillExperience::Value);
    return info;
}

} // namespace Veltor::Common
