#pragma once

// See ProbeArrivalReportConfig. The report looks at the probe only as it
// leaves the world: the probe arrived when it stands on the goal of its
// latest flight then, and an enabled report traces that under its name.
// It changes nothing in the world, so nothing of it is hashed.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalReportConfig.h"

#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ProbeArrivalReport final : public ConditionalComponentOf<ProbeArrivalReportConfig>,
                                 public RemovedFromWorldListener {
public:
    explicit ProbeArrivalReport(const ProbeArrivalReportConfig* config) : ConditionalComponentOf(config) {}

    const std::string& Name() const noexcept { return Config().Name; }
    // Whether the entity stands on the goal of its latest flight.
    static bool AtFlightGoal(const SimEntity& entity);
    // The names of the entity's enabled reports, in component order.
    static std::vector<std::string> EnabledNames(const SimEntity& entity);

    void RemovedFromWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
