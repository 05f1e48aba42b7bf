/*
 * Checks two linked rules on each descriptor: how many RequiredKindConfigs it has, and whether a
 * count of 0 on the first is backed by a companion that can supply it. Both Run overloads end in
 * CheckRules, so content and map rules are judged alike. The second rule is still checked after a
 * duplicate is reported, so one descriptor can give two reports.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/RequiredConfigCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/CompanionKindConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/ConfigClassName.h"
#include "Veltor.Mods.Common/Tooling/Lint/DescriptorCheckFailure.h"
#include "Veltor.Mods.Common/Tooling/Lint/LintRulesOfMap.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/RequiredKindConfig.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

void RequiredConfigCheck::Run(const Report& onError, const Report&, const ContentContext&, const RuleSet& rules) {
    CheckRules(onError, rules);
}

void RequiredConfigCheck::Run(const Report& onError, const Report&, std::string_view, const MapMetadata&,
                              const MapRules& rules) {
    // A map's rules are first turned into a RuleSet, the only form CheckRules walks.
    CheckRules(onError, LintRulesOfMap(rules));
}

void RequiredConfigCheck::CheckRules(const Report& onError, const RuleSet& rules) {
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        try {
            const std::vector<RequiredKindConfig*>& required = descriptor->ConfigsOfType<RequiredKindConfig>();
            if (required.empty()) {
                onError(fmt::format("{} has no RequiredKind configuration.", name));
            } else if (required.size() > 1) {
                // Joins the class names with a separator before all but the first: classes A and B
                // read "A, B".
                std::string classes;
                for (const RequiredKindConfig* configuration : required)
                    classes += (classes.empty() ? "" : ", ") + ConfigClassName(*configuration);
                onError(fmt::format("{} has more than one RequiredKind configuration: {}.", name, classes));
            }
            // The empty test must stay first, because front() on an empty vector is undefined.
            // Only the first configuration's count matters: counts 0 and 3 go on to the companion
            // test, while 3 and 0 stop here with just the duplicate report.
            if (required.empty() || required.front()->RequiredCount() != 0) continue;
            const std::vector<CompanionKindConfig*>& companions = descriptor->ConfigsOfType<CompanionKindConfig>();
            if (companions.empty()) {
                // No companion and a companion that cannot supply are told apart, so a descriptor
                // gets at most one of these two reports.
                onError(fmt::format("{} needs a CompanionKind configuration, since its {} has the count 0.", name,
                                    ConfigClassName(*required.front())));
            } else if (companions.front()
                           ->CanSupply(*descriptor, CompanionKindConfig::SupplyQuery, CompanionKindConfig::SupplyLimit)
                           .empty()) {
                onError(fmt::format("{}: its CompanionKind configuration cannot supply what its {} with the count 0 "
                                    "needs.",
                                    name, ConfigClassName(*required.front())));
            }
        } catch (const std::exception& error) {
            // Reports already made for this descriptor stand; the error is added to them.
            onError(DescriptorCheckFailure(error, name));
        }
    }
}

const TypeInfo& RequiredConfigCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RequiredConfigCheck>("RequiredConfigCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>();
    return info;
}

} // namespace Veltor::Common
