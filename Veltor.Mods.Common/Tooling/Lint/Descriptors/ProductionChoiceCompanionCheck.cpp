/*
 * Goes through the descriptors that have a ProducibleConfig and reports those where no
 * CompanionConfig qualifies. The base class calls Check for the content's rules and for a map's
 * rules alike, and an exception costs only the rest of the descriptor it came from.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ProductionChoiceCompanionCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/CompanionConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/DescriptorCheckFailure.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

void ProductionChoiceCompanionCheck::Check(const Report& onError, const RuleSet& rules) {
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        try {
            // Descriptors that are not offered for production are skipped, whatever companions
            // they carry.
            if (!descriptor->HasConfig<ProducibleConfig>()) continue;
            const std::vector<CompanionConfig*>& companions = descriptor->ConfigsOfType<CompanionConfig>();
            // One qualifying companion is enough, however many others do not. none_of is also true
            // for an empty list, so a descriptor with no companion at all gets the same report.
            if (std::none_of(companions.begin(), companions.end(),
                             [](const CompanionConfig* companion) { return companion->Qualifies(); }))
                onError(fmt::format("{} can be produced but has no price that qualifies it.", name));
        } catch (const std::exception& error) {
            onError(DescriptorCheckFailure(error, name));
        }
    }
}

const TypeInfo& ProductionChoiceCompanionCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProductionChoiceCompanionCheck>("ProductionChoiceCompanionCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
