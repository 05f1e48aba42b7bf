/*
 * Checks the two settings when the rules load, creates the module and describes the fields content
 * can set. The checks run before any use of the values in the manager's countdown and range
 * search.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/AiToggledChargeManagerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/AiToggledChargeManager.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

void AiToggledChargeManagerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // The manager uses this value both as its first countdown and as the repeat interval, so 1 is
    // the smallest accepted.
    if (CheckInterval < 1)
        throw ContentError(fmt::format("The AiToggledChargeManager of '{}' has a CheckInterval of {}, below 1.",
                                       owner.Name, CheckInterval));
    // 0 passes on purpose: EnemyNear reads it as no range condition, while -1 is refused.
    if (EnemyRange < 0)
        throw ContentError(
            fmt::format("The AiToggledChargeManager of '{}' has a negative EnemyRange of {}.", owner.Name, EnemyRange));
}

std::unique_ptr<Object> AiToggledChargeManagerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiToggledChargeManager>(context.Entity(), *this);
}

const TypeInfo& AiToggledChargeManagerConfig::StaticType() {
    using C = AiToggledChargeManagerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AiToggledChargeManagerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("CheckInterval", &C::CheckInterval)
                                      .Field("EnemyRange", &C::EnemyRange)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
