/*
 * Turns the shared pulse settings into the value that describes one reveal, and refuses rules
 * whose duration is negative when the rule set loads.
 */
#include "Veltor.Mods.Common/Visibility/SightPulseConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Visibility/SightSourceKind.h"

#include <fmt/format.h>

namespace Veltor::Common {

SightPulse SightPulseConfig::Pulse() const noexcept {
    return {Radius, SightSourceKind(VisionKind), ValidRelations, Duration};
}

void SightPulseConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // A Duration of 0 passes and -1 throws. Type() is virtual, so the message names the derived
    // config that holds the bad value.
    if (Duration < 0)
        throw ContentError(
            fmt::format("{}'s Duration is {}: a reveal cannot last less than 0 ticks.", Type().Name(), Duration));
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

const TypeInfo& SightPulseConfig::StaticType() {
    // Not marked creatable, in keeping with the protected constructor: concrete configs derive
    // from this one and inherit its four fields.
    static const TypeInfo& info = TypeInfo::Describe<SightPulseConfig>("SightPulseConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ValidRelations", &SightPulseConfig::ValidRelations)
                                      .Field("Duration", &SightPulseConfig::Duration)
                                      .Field("Radius", &SightPulseConfig::Radius)
                                      .Field("VisionKind", &SightPulseConfig::VisionKind);
    return info;
}

} // namespace Veltor::Common
