/*
 * Checks a report's configuration when the rule set loads and creates the component that does the
 * reporting. A bad entity type therefore stops with a ContentError at load, before its probe
 * flies.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalReportConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalReport.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

void ProbeArrivalReportConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The base class handles its own part first, then the checks here run. The name is tested
    // before the flight, so a type that breaks both rules is told about the name.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    if (Name.empty()) throw ContentError(fmt::format("The arrival report of '{}' has no Name.", owner.Name));
    // The flight check needs a descriptor to look in; an owner without one is held only to the
    // name rule.
    if (owner.Descriptor != nullptr && !owner.Descriptor->HasConfig<AltitudeComponentConfig>())
        throw ContentError(fmt::format("The arrival report of '{}' needs a flight (AltitudeComponent).", owner.Name));
}

std::unique_ptr<Object> ProbeArrivalReportConfig::Create(EntityInitContext&) const {
    return std::make_unique<ProbeArrivalReport>(this);
}

const TypeInfo& ProbeArrivalReportConfig::StaticType() {
    using C = ProbeArrivalReportConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ProbeArrivalReportConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Name", &C::Name, FieldOptions::RequiredField())
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
