/*
 * Decides whether a target's owner and types satisfy one priority rule, and creates the runtime
 * rule that carries these settings. Accepts does not look at the rule's condition or its Priority;
 * callers have to weigh those themselves.
 */
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRule.h"

namespace Veltor::Common {

TargetPriorityRuleConfig::TargetPriorityRuleConfig() : ValidTargetTypes(TargetTypeSet(DefaultValidTargetTypes)) {}

bool TargetPriorityRuleConfig::Accepts(const ParticipantObject& viewer, const ParticipantObject& owner,
                                       TargetTypeSet types) const {
    // The relation is the viewer's stance toward the owner, not the reverse, and its numeric value
    // serves as a bit mask.
    const int32_t relation = static_cast<int32_t>(viewer.StanceToward(&owner));
    // With ValidRelations 5 (enemy and ally), a neutral owner gives 5 & 2 = 0 and is refused. An
    // excluded type outweighs a valid one: a target that is both Ground and Air fails when Air is
    // excluded.
    return (ValidRelations & relation) != 0 && ValidTargetTypes.Overlaps(types) && !ExcludedTargetTypes.Overlaps(types);
}

std::unique_ptr<Object> TargetPriorityRuleConfig::Create(EntityInitContext&) const {
    return std::make_unique<TargetPriorityRule>(this);
}

const TypeInfo& TargetPriorityRuleConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TargetPriorityRuleConfig>("TargetPriorityRuleConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ValidTargetTypes", &TargetPriorityRuleConfig::ValidTargetTypes)
                                      .Field("ExcludedTargetTypes", &TargetPriorityRuleConfig::ExcludedTargetTypes)
                                      .Field("ValidRelations", &TargetPriorityRuleConfig::ValidRelations)
                                      .Field("Priority", &TargetPriorityRuleConfig::Priority)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
