/*
 * Checks a cargo drop's configuration against the loaded rule set, makes the ability from it and
 * lists its fields for the type system. The checks run once the rules are there, since type names
 * can be looked up only against them, and a failed check ends loading with an error that names the
 * owner. An ability made afterwards relies on these checks: its carriers can fly and drop, and its
 * counts are at least 1.
 */
#include "Veltor.Mods.Common/Abilities/CargoDropAbilityConfig.h"

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/CargoDropAbility.h"
#include "Veltor.Mods.Common/Abilities/FlyoverRules.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The base configuration is checked first, so its errors come before those of the cargo drop.
// Later steps do not run once one has thrown.
void CargoDropAbilityConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    DirectedAbilityConfig::RuleSetLoaded(rules, owner);
    const std::string_view name = Type().Name();
    // The returned descriptor belongs to the carrier type, not to the owner; the check below needs
    // it to see whether the carrier has a drop-off component.
    const EntityDescriptor& carrier = RequireFlyingType(rules, owner, name, "CarrierType", CarrierType);
    // The drop cell is handed to the carrier's drop-off component.
    if (!carrier.HasConfig<EventSourceComponentConfig>())
        throw ContentError(fmt::format("The {} of '{}' names '{}' as its CarrierType, which drops nothing (no "
                                       "EventSourceComponentConfig).",
                                       name, owner.Name, CarrierType));
    // Taken by non-const reference because the check lower-cases each name in place. An empty list
    // passes, and the carriers then fly without cargo.
    for (std::string& cargo : CargoTypes) RequireEntityType(rules, owner, name, "CargoTypes entry", cargo);
    // An empty name means no spotter and is left unchecked; any other name must be an entity type.
    if (!SpotterType.empty()) RequireEntityType(rules, owner, name, "SpotterType", SpotterType);
    // With UnitCount 0 there would be no carrier to take a share of the cargo, so 0 and negative
    // counts are refused here.
    RequireAtLeastOne(owner, name, "UnitCount", UnitCount);
    RequireAtLeastOne(owner, name, "HeadingCount", HeadingCount);
}

// The ability keeps a pointer to this configuration, so the configuration must outlive it.
std::unique_ptr<Object> CargoDropAbilityConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CargoDropAbility>(context.Entity(), *this);
}

const TypeInfo& CargoDropAbilityConfig::StaticType() {
    using C = CargoDropAbilityConfig;
    // Described once, on the first call. A member added to the class also needs its Field line
    // here to be part of the description.
    static const TypeInfo& info = TypeInfo::Describe<C>("CargoDropAbilityConfig")
                                      .Base<DirectedAbilityConfig>()
                                      .Field("CarrierType", &C::CarrierType)
                                      .Field("ArrivalNotification", &C::ArrivalNotification)
                                      .Field("ArrivalText", &C::ArrivalText)
                                      .Field("CargoTypes", &C::CargoTypes)
                                      .Field("SpotterType", &C::SpotterType)
                                      .Field("UnitCount", &C::UnitCount)
                                      .Field("FormationOffset", &C::FormationOffset)
                                      .Field("HeadingCount", &C::HeadingCount)
                                      .Field("BeyondEdgeDistance", &C::BeyondEdgeDistance)
                                      .Field("DropCellFlag", &C::DropCellFlag)
                                      .Field("SpotterLinger", &C::SpotterLinger)
                                      .Field("MarkerFinishDistance", &C::MarkerFinishDistance)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
