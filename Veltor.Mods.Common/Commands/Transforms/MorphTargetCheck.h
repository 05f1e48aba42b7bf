#pragma once

// The transforming components' check of their target descriptor, when the
// rules load and when a component is made.

#include <string>

namespace Veltor {
class RuleSet;
class SimEntity;
}

namespace Veltor::Common {

// ContentError when the rule set has no such descriptor.
void RequireMorphTarget(const RuleSet& rules, const std::string& name);
// ContentError naming the entity when its world's rules have none.
void RequireMorphTarget(const SimEntity& entity, const std::string& name);
// The faction the entity was made with: its faction value, else its owner's.
std::string CreationFactionOf(const SimEntity& entity, const std::string* factionValue);

} // namespace Veltor::Common
