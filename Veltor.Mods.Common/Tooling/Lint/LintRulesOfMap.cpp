/*
 * Narrows a map's rules to the concrete rule set by a checked cast, so callers get a reference and
 * need no null test.
 */
#include "Veltor.Mods.Common/Tooling/Lint/LintRulesOfMap.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

const RuleSet& LintRulesOfMap(const MapRules& rules) {
    const auto* ruleSet = dynamic_cast<const RuleSet*>(&rules);
    if (ruleSet == nullptr) throw InvalidCastError("The map's rules are not a rule set.");
    return *ruleSet;
}

} // namespace Veltor::Common
