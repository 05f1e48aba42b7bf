/*
 * Checks the flyover settings when the rules are loaded and creates the ability from them.
 * RuleSetLoaded turns bad content into an error at load time, so that SendSquad can count on a
 * flying unit type with an attack event source. Create hands the ability a reference to this
 * configuration, and StaticType ties the field names to the members.
 */
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbilityConfig.h"

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/FlyoverRules.h"
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbility.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSourceConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The base class checks its own settings first, so an error there is reported before one in the
// squad's settings.
void SquadFlyoverAbilityConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    DirectedAbilityConfig::RuleSetLoaded(rules, owner);
    const std::string_view name = Type().Name();
    // The descriptor that comes back is kept for the attack source check below. SendSquad makes
    // the same demand of each unit and throws in the middle of an activation if it is not met.
    const EntityDescriptor& unit = RequireFlyingType(rules, owner, name, "UnitType", UnitType);
    // The squad is aimed through each unit's attack event source.
    if (!unit.HasConfig<AttackEventSourceConfig>())
        throw ContentError(fmt::format("The {} of '{}' names '{}' as its UnitType, which has no "
                                       "AttackEventSourceConfig to aim it with.",
                                       name, owner.Name, UnitType));
    // An empty name is allowed and means no spotter, so only a name that was given has to exist.
    if (!SpotterType.empty()) RequireEntityType(rules, owner, name, "SpotterType", SpotterType);
    // A count of 1 passes and 0 is refused, so an activation has at least one unit to send.
    RequireAtLeastOne(owner, name, "UnitCount", UnitCount);
    // Required even where commands carry a heading, since SendSquad draws one of HeadingCount
    // directions whenever none is given.
    RequireAtLeastOne(owner, name, "HeadingCount", HeadingCount);
}

std::unique_ptr<Object> SquadFlyoverAbilityConfig::Create(EntityInitContext& context) const {
    // The ability keeps a pointer to this configuration and reads it at each activation, so the
    // configuration must outlive it.
    return std::make_unique<SquadFlyoverAbility>(context.Entity(), *this);
}

const TypeInfo& SquadFlyoverAbilityConfig::StaticType() {
    using C = SquadFlyoverAbilityConfig;
    // The strings are the names under which the settings are known to the type system, so renaming
    // a member leaves them as they are, and a new setting needs its own entry.
    static const TypeInfo& info = TypeInfo::Describe<C>("SquadFlyoverAbilityConfig")
                                      .Base<DirectedAbilityConfig>()
                                      .Field("UnitType", &C::UnitType)
                                      .Field("SpotterType", &C::SpotterType)
                                      .Field("UnitCount", &C::UnitCount)
                                      .Field("FormationOffset", &C::FormationOffset)
                                      .Field("HeadingCount", &C::HeadingCount)
                                      .Field("BeyondEdgeDistance", &C::BeyondEdgeDistance)
                                      .Field("SpotterLinger", &C::SpotterLinger)
                                      .Field("MarkerFinishDistance", &C::MarkerFinishDistance)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
