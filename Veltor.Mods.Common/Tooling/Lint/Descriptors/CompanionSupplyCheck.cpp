/*
 * Walks the rule set's descriptors and compares each mode-0 needing configuration with the one
 * companion found on the same descriptor. Both kinds of lint run reach Check through the base
 * class, which hands it the content's rules or a map's own. Reports go straight to onError as they
 * are found, so nothing is kept between descriptors.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/CompanionSupplyCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/CompanionKindConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/ConfigClassName.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/CompanionNeedingConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/DescriptorCheckFailure.h"

#include <fmt/format.h>

namespace Veltor::Common {

void CompanionSupplyCheck::Check(const Report& onError, const RuleSet& rules) {
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        try {
            // Null is allowed here: it matters only once a mode-0 configuration turns up, so a
            // descriptor without one passes with no companion.
            const CompanionKindConfig* companion = descriptor->GetConfigOrDefault<CompanionKindConfig>();
            for (const CompanionNeedingConfig* needing : descriptor->ConfigsOfType<CompanionNeedingConfig>()) {
                if (needing->Mode() != 0) continue;
                // Tested per needing configuration: two in mode 0 and one in mode 1 without a
                // companion give two reports. The null case must come first, since the next branch
                // dereferences the companion.
                if (companion == nullptr)
                    onError(fmt::format("{}: its {} needs a CompanionKind configuration on the same descriptor.", name,
                                        ConfigClassName(*needing)));
                else if (companion
                             ->CanSupply(*descriptor, CompanionKindConfig::SupplyQuery,
                                         CompanionKindConfig::SupplyLimit)
                             .empty())
                    onError(fmt::format("{}: its CompanionKind configuration cannot supply what its {} needs.", name,
                                        ConfigClassName(*needing)));
            }
        } catch (const std::exception& error) {
            onError(DescriptorCheckFailure(error, name));
        }
    }
}

const TypeInfo& CompanionSupplyCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CompanionSupplyCheck>("CompanionSupplyCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
