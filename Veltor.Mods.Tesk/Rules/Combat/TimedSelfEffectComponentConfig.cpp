/*
 * Checks the settings of the timed self-effect at rule load and resolves its weapon names to
 * definitions. RuleSetLoaded drives the work: the base class first, then the timings, then the
 * companion type, then the weapons, so a failed check stops the load before any weapon pointer is
 * set. Create then hands each component a pointer to this config, which must therefore outlive the
 * components.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponentConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponent.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

// Each reject throws, so only the first bad setting is reported. A delay of 0 with a duration of 1
// passes, as does a delay of 5 with a duration of 0; only the pair 0 and 0 is refused.
void TimedSelfEffectComponentConfig::CheckTimings(std::string_view owner) const {
    const auto reject = [owner](std::string_view what) {
        throw ContentError(fmt::format("The timed self-effect of '{}' {}.", owner, what));
    };
    if (EffectPeriod == 0) reject("has an EffectPeriod of 0: the period must not be 0");
    if (EffectDelay < 0) reject(fmt::format("has a negative EffectDelay ({})", EffectDelay));
    if (EffectDuration < 0) reject(fmt::format("has a negative EffectDuration ({})", EffectDuration));
    if (EffectDelay == 0 && EffectDuration == 0)
        reject("has an EffectDelay and an EffectDuration of 0: the effect would never end");
}

void TimedSelfEffectComponentConfig::CheckSpawnedType(const ReadOnlyLookup& descriptors, std::string_view owner) const {
    // Descriptors are filed under lower-case names, so the configured spelling is folded for the
    // lookup while the error keeps it as written. Unlike the weapons, this name has no unset form
    // and is looked up every time.
    if (!descriptors.ContainsKey(AsciiLowerCase(SpawnedEntityType)))
        throw ContentError(fmt::format("The SpawnedEntityType '{}' of the timed self-effect of '{}' is not defined.",
                                       SpawnedEntityType, owner));
}

void TimedSelfEffectComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    CheckTimings(owner.Name);
    CheckSpawnedType(rules.Descriptors(), owner.Name);
    // An unset name gives null, which users of the definition must expect. The pointer refers to
    // the resolved weapon itself and owns nothing, so the weapon has to stay alive as long as this
    // config is used.
    periodicWeapon_ = PeriodicWeapon ? &Common::ResolveWeaponName(rules.Weapons(), *PeriodicWeapon) : nullptr;
    finishWeapon_ = FinishWeapon ? &Common::ResolveWeaponName(rules.Weapons(), *FinishWeapon) : nullptr;
}

std::unique_ptr<Object> TimedSelfEffectComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<TimedSelfEffectComponent>(this);
}

const TypeInfo& TimedSelfEffectComponentConfig::StaticType() {
    using C = TimedSelfEffectComponentConfig;
    // FieldMarker names no field itself; its place directly after GrantedFlag is what ties it to
    // that setting, so keep the two together.
    static const TypeInfo& info = TypeInfo::Describe<C>("TimedSelfEffectComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("StartAnimation", &C::StartAnimation)
                                      .Field("PeriodicWeapon", &C::PeriodicWeapon)
                                      .Field("DelaySound", &C::DelaySound)
                                      .Field("FinishSound", &C::FinishSound)
                                      .Field("FinishWeapon", &C::FinishWeapon)
                                      .Field("SpawnedEntityType", &C::SpawnedEntityType)
                                      .Field("GrantedFlag", &C::GrantedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("FinishDamageTypes", &C::FinishDamageTypes)
                                      .Field("TargetingCursor", &C::TargetingCursor)
                                      .Field("EffectPeriod", &C::EffectPeriod)
                                      .Field("EffectDelay", &C::EffectDelay)
                                      .Field("EffectDuration", &C::EffectDuration)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
