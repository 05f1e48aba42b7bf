/*
 * Checks the roaming rules when they are loaded and makes the component that acts on them.
 * RuleSetLoaded rejects bad values through CheckRoaming before play, and Create passes this config
 * and the world's shared generator to a new DelayedRegistration.
 */
#include "Veltor.Mods.Common/Movement/Ground/DelayedRegistrationConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/DelayRange.h"
#include "Veltor.Mods.Common/Movement/Ground/DelayedRegistration.h"

#include <fmt/format.h>

namespace Veltor::Common {

void DelayedRegistrationConfig::CheckRoaming() const {
    CheckDelayRange("MinIdleDelay", MinIdleDelay, "MaxIdleDelay", MaxIdleDelay);
    // Every miss would divide by it.
    if (ShrinkAfterMisses < 1)
        throw ContentError(fmt::format("ShrinkAfterMisses must be at least 1, not {}.", ShrinkAfterMisses));
}

void DelayedRegistrationConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    CheckRoaming();
}

std::unique_ptr<Object> DelayedRegistrationConfig::Create(EntityInitContext& context) const {
    // The component keeps a pointer to this config, so the config must outlive it. Its constructor
    // draws the first delay at once, which makes the order of creation part of the shared random
    // sequence.
    return std::make_unique<DelayedRegistration>(*this, context.Entity().World().SharedRandom());
}

const TypeInfo& DelayedRegistrationConfig::StaticType() {
    using C = DelayedRegistrationConfig;
    // The quoted names are the keys used in the rules, so renaming one breaks existing rule text
    // even if the member keeps its name.
    static const TypeInfo& info = TypeInfo::Describe<C>("DelayedRegistrationConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("AvoidTerrain", &C::AvoidTerrain)
                                      .Field("RoamRadius", &C::RoamRadius)
                                      .Field("ShrinkAfterMisses", &C::ShrinkAfterMisses)
                                      .Field("MinIdleDelay", &C::MinIdleDelay)
                                      .Field("MaxIdleDelay", &C::MaxIdleDelay)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
