/*
 * Creates the rule component from its settings and describes those settings by name, each name
 * bound to the member that holds its value.
 */
#include "Veltor.Mods.Common/Engagement/EngageRuleConfig.h"

#include "Veltor.Mods.Common/Engagement/EngageRule.h"

namespace Veltor::Common {

// The component keeps a reference to this object, not a copy, so the config must outlive every
// rule created from it.
std::unique_ptr<Object> EngageRuleConfig::Create(EntityInitContext&) const {
    return std::make_unique<EngageRule>(*this);
}

const TypeInfo& EngageRuleConfig::StaticType() {
    // Built on the first call and kept in a function-local static, so later calls return the same
    // description. Each setting is known by its quoted name: renaming the C++ member alone leaves
    // that name as it is, and a new setting needs its own Field line to be described.
    static const TypeInfo& info = TypeInfo::Describe<EngageRuleConfig>("EngageRuleConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Types", &EngageRuleConfig::Types)
                                      .Field("SabotageDamageKinds", &EngageRuleConfig::SabotageDamageKinds)
                                      .Field("AboveThresholdCursor", &EngageRuleConfig::AboveThresholdCursor)
                                      .Field("TargetCursor", &EngageRuleConfig::TargetCursor)
                                      .Field("BlockedTargetCursor", &EngageRuleConfig::BlockedTargetCursor)
                                      .Field("CommandFeedback", &EngageRuleConfig::CommandFeedback)
                                      .Field("HealthThreshold", &EngageRuleConfig::HealthThreshold)
                                      .Field("SabotageDamagePercent", &EngageRuleConfig::SabotageDamagePercent)
                                      .Field("RequiredRepeats", &EngageRuleConfig::RequiredRepeats)
                                      .Field("ConsumeEngager", &EngageRuleConfig::ConsumeEngager)
                                      .Field("CaptureExperience", &EngageRuleConfig::CaptureExperience)
                                      .Field("StanceFlags", &EngageRuleConfig::StanceFlags)
                                      .Field("ExperienceStances", &EngageRuleConfig::ExperienceStances)
                                      .Field("TargetLineColor", &EngageRuleConfig::TargetLineColor)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
