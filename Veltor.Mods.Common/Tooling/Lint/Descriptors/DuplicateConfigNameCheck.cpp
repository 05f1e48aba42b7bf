/*
 * Counts, descriptor by descriptor, how often each unique name occurs among its configurations,
 * then reports the names counted more than once. Counting is finished before reporting starts, so
 * the number of repeats does not change the number of reports.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/DuplicateConfigNameCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/UniquelyNamedConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

void DuplicateConfigNameCheck::Check(const Report& onError, const RuleSet& rules) {
    // The counts start afresh for each descriptor, so the same name on two different descriptors
    // is no clash.
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        // By name, in the order each name first appears.
        OrderedMap<std::string, int> counts;
        for (const UniquelyNamedConfig* config : descriptor->ConfigsOfType<UniquelyNamedConfig>()) {
            // Find gives a pointer to the stored count, so a repeat is counted in place and keeps
            // the name's position.
            if (int* count = counts.Find(config->UniqueName()))
                ++*count;
            else
                counts.Add(config->UniqueName(), 1);
        }
        // Names a, b, a, a leave a at 3 and b at 1, which gives one report, for a.
        for (const auto& [shared, count] : counts)
            if (count > 1)
                onError(fmt::format("{} has more than one configuration named '{}' where each name must be unique.",
                                    name, shared));
    }
}

const TypeInfo& DuplicateConfigNameCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DuplicateConfigNameCheck>("DuplicateConfigNameCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
