/*
 * Looks for descriptors that have a PartnerLeadConfig but no PartnerConfig and reports each once.
 * Check is reached through the base class for content rules and map rules alike, and holds no
 * state between descriptors.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/RequiredPartnerCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Tooling/Lint/DescriptorCheckFailure.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/PartnerConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/PartnerLeadConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

void RequiredPartnerCheck::Check(const Report& onError, const RuleSet& rules) {
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        try {
            // The rule runs one way: a descriptor with partners but no lead is skipped here and
            // not reported.
            if (descriptor->GetConfigOrDefault<PartnerLeadConfig>() == nullptr) continue;
            // Only presence counts; one partner is enough, and the partners are not looked into.
            if (descriptor->ConfigsOfType<PartnerConfig>().empty())
                onError(fmt::format("{} leads partners but has no Partner configuration.", name));
        } catch (const std::exception& error) {
            onError(DescriptorCheckFailure(error, name));
        }
    }
}

const TypeInfo& RequiredPartnerCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RequiredPartnerCheck>("RequiredPartnerCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
