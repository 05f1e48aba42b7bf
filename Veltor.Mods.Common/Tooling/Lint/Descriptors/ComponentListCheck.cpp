/*
 * Asks each descriptor for its ordered component list and turns the outcome into a report: an
 * empty list goes to onWarning, an exception to onError. Run only drops the content argument and
 * forwards to Check.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ComponentListCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"

#include <fmt/format.h>

namespace Veltor::Common {

void ComponentListCheck::Run(const Report& onError, const Report& onWarning, const ContentContext&,
                             const RuleSet& rules) {
    Check(onError, onWarning, rules);
}

void ComponentListCheck::Check(const Report& onError, const Report& onWarning, const RuleSet& rules) {
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        try {
            // The call itself is half the check, since it throws when no order can be built; the
            // catch then reports it and the walk goes on.
            if (descriptor->OrderedComponentConfigs().empty())
                onWarning(fmt::format("The descriptor {} has no components.", name));
        } catch (const std::exception& error) {
            onError(fmt::format("The components of {} cannot be put in order: {}", name, error.what()));
        }
    }
}

const TypeInfo& ComponentListCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ComponentListCheck>("ComponentListCheck").Interface<RulesLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
