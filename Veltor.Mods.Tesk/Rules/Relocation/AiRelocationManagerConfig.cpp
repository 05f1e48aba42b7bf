/*
 * Checks the settings of the relocation AI when a rule set is loaded, builds the
 * AiRelocationManager that acts on them, and describes the fields to the type system. A bad value
 * ends loading with a ContentError that names the owner.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/AiRelocationManagerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/AiRelocationManager.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

void AiRelocationManagerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // An interval of 1, a look on every tick, is the shortest accepted; 0 throws.
    if (CheckInterval < 1)
        throw ContentError(
            fmt::format("The relocation AI of '{}' has a CheckInterval of {}, below 1.", owner.Name, CheckInterval));
    // Zero passes for all three. One negative value is enough to throw, and since the test does
    // not tell which one it was, the message lists all three.
    if (JumpMinDistance < 0 || EngageDistance < 0 || GroupMinimum < 0)
        throw ContentError(fmt::format("The relocation AI of '{}' has a negative JumpMinDistance, EngageDistance or "
                                       "GroupMinimum ({}, {}, {}).",
                                       owner.Name, JumpMinDistance, EngageDistance, GroupMinimum));
}

std::unique_ptr<Object> AiRelocationManagerConfig::Create(EntityInitContext& context) const {
    // The manager refers back to this configuration instead of copying its fields, so the
    // configuration has to outlive it.
    return std::make_unique<AiRelocationManager>(context.Entity(), *this);
}

const TypeInfo& AiRelocationManagerConfig::StaticType() {
    using C = AiRelocationManagerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AiRelocationManagerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("RelocatorTypes", &C::RelocatorTypes)
                                      .Field("BeaconTypes", &C::BeaconTypes)
                                      .Field("CheckInterval", &C::CheckInterval)
                                      .Field("JumpMinDistance", &C::JumpMinDistance)
                                      .Field("EngageDistance", &C::EngageDistance)
                                      .Field("GroupMinimum", &C::GroupMinimum)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
