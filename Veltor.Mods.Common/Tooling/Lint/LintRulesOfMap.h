#pragma once

// The rule set of a map as the map checks are handed it. InvalidCastError for
// rules of another kind.

namespace Veltor {
class MapRules;
class RuleSet;
} // namespace Veltor

namespace Veltor::Common {

const RuleSet& LintRulesOfMap(const MapRules& rules);

} // namespace Veltor::Common
