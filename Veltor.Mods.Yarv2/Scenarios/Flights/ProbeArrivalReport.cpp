/*
 * Decides at removal whether a probe has arrived, and hands the arrival to ProbeArrivalTrace. The
 * goal test and the list of enabled names are static, so they can be asked of an entity without
 * holding one of its reports.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalReport.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponent.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalTrace.h"

namespace Veltor::Yarv2 {

bool ProbeArrivalReport::AtFlightGoal(const SimEntity& entity) {
    // An entity without the component, or one that has no flight goal, counts as not arrived. The
    // comparison is exact: one unit off on one axis is a miss.
    const auto* body = entity.GetOrDefault<AltitudeComponent>();
    if (body == nullptr || !body->FlightGoal()) return false;
    return body->CenterPosition() == *body->FlightGoal();
}

std::vector<std::string> ProbeArrivalReport::EnabledNames(const SimEntity& entity) {
    std::vector<std::string> names;
    for (const ProbeArrivalReport& report : entity.All<ProbeArrivalReport>())
        if (!report.IsDisabled()) names.push_back(report.Name());
    return names;
}

void ProbeArrivalReport::RemovedFromWorld(SimEntity& entity) {
    // A probe removed before it reaches its goal leaves no event.
    if (IsDisabled() || !AtFlightGoal(entity)) return;
    ProbeArrivalTrace::Record(entity.ID(), Name());
}

const TypeInfo& ProbeArrivalReport::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProbeArrivalReport>("ProbeArrivalReport")
                                      .Base<ConditionalComponent>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Yarv2
