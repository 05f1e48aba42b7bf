/*
 * Checks the listed actor names when the rules are loaded, so that a wrong name stops there and
 * not at the first kill, and creates the DeathSpawn component that reads them.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/DeathSpawnConfig.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathSpawn.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

void DeathSpawnConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // Lower-cased as in DeathSpawn::OnKilled, so both use the same key: Pilot and pilot name one
    // type. An empty list passes, and the first unknown name ends the check.
    for (const std::string& actor : Actors)
        if (rules.Descriptors().TryGetValue(AsciiLowerCase(actor)) == nullptr)
            throw ContentError(fmt::format("The death spawn of '{}' names the actor '{}', which is no entity type.",
                                           owner.Name, actor));
}

std::unique_ptr<Object> DeathSpawnConfig::Create(EntityInitContext&) const {
    return std::make_unique<DeathSpawn>(this);
}

const TypeInfo& DeathSpawnConfig::StaticType() {
    using C = DeathSpawnConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DeathSpawnConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Actors", &C::Actors)
                                      .Field("DamageTypes", &C::DamageTypes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
