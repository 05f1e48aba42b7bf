/*
 * Holds the settings of the self-effect manager, refuses unusable ones when the rules are loaded
 * and builds the manager. The manager reads them through a pointer to this object at every check,
 * so the configuration has to outlive it.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/AiSelfEffectManagerConfig.h"

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Rules/Combat/AiSelfEffectManager.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

void AiSelfEffectManagerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    CheckSettings(owner.Name);
}

void AiSelfEffectManagerConfig::CheckSettings(std::string_view owner) const {
    // Throws on every call, so the first setting that breaks its rule ends the check and is the
    // one named.
    const auto reject = [owner](std::string_view setting, int32_t value, std::string_view rule) {
        throw ContentError(
            fmt::format("The self-effect manager of '{}' has {} {}: it must be {}.", owner, setting, value, rule));
    };
    // The manager uses this value for the first countdown and for the later ones.
    if (CheckInterval < 1) reject("CheckInterval", CheckInterval, "at least 1");
    // Zero is allowed and gives a scan distance of 0; a negative radius would give a negative
    // distance, -1 becoming -1024.
    if (ScanRadius < 0) reject("ScanRadius", ScanRadius, "0 or more");
    if (EnemyCount < 1) reject("EnemyCount", EnemyCount, "at least 1");
}

std::unique_ptr<Object> AiSelfEffectManagerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiSelfEffectManager>(context.Entity(), *this);
}

const TypeInfo& AiSelfEffectManagerConfig::StaticType() {
    using C = AiSelfEffectManagerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AiSelfEffectManagerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("UnitTypes", &C::UnitTypes)
                                      .Field("CheckInterval", &C::CheckInterval)
                                      .Field("ScanRadius", &C::ScanRadius)
                                      .Field("HealthPercent", &C::HealthPercent)
                                      .Field("EnemyCount", &C::EnemyCount)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
