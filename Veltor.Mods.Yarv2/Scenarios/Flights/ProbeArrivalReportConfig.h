#pragma once

// The name a flying probe reports when it comes down where it was sent.
// While the component is enabled, the probe's leaving the world at the goal
// of its flight is traced under this name (see ProbeArrivalTrace); the
// flight runner also reads the names of a probe's enabled reports when it
// arrives. A condition picks the report a probe makes:
//
//     ProbeArrivalReport@direct:
//         Name: direct-hit
//         FlagExpression: !switched

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class ProbeArrivalReportConfig final : public ConditionalComponentConfig {
public:
    std::string Name;

    // ContentError naming the entity type for an empty Name (the trace
    // event would carry no name) or a type without a flight.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
