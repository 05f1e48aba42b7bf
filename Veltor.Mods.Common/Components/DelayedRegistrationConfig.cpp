/*
 * Checks the wander delays when the rule set is loaded, describes the fields to the type system
 * and builds the component from the config.
 */
#include "Veltor.Mods.Common/Components/DelayedRegistrationConfig.h"

#include "Veltor.Mods.Common/Components/DelayedRegistration.h"
#include "Veltor.Mods.Common/Helpers/DelayRange.h"

namespace Veltor::Common {

void DelayedRegistrationConfig::CheckWanderDelays() const {
    // The field names go along with the values so that the error can name both. The defaults, 50
    // and 150, pass; a minimum of 150 with a maximum of 50 is refused.
    CheckDelayRange("MinWanderDelay", MinWanderDelay, "MaxWanderDelay", MaxWanderDelay);
}

void DelayedRegistrationConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The base hook runs first, so an error raised there comes before one about the delays.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    CheckWanderDelays();
}

std::unique_ptr<Object> DelayedRegistrationConfig::Create(EntityInitContext&) const {
    return std::make_unique<DelayedRegistration>(*this);
}

const TypeInfo& DelayedRegistrationConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DelayedRegistrationConfig>("DelayedRegistrationConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("WanderRadiusCells", &DelayedRegistrationConfig::WanderRadiusCells)
                                      .Field("MinWanderDelay", &DelayedRegistrationConfig::MinWanderDelay)
                                      .Field("MaxWanderDelay", &DelayedRegistrationConfig::MaxWanderDelay)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
