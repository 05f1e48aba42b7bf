#pragma once

// The rules checks and look-ups the abilities that send squads across the
// map share. The checks run when the rules load, so that a broken rule set
// is refused with a ContentError naming the configuration's owner instead
// of failing in a tick.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
class RuleSet;
class SimulationWorld;
struct RuleSetHookOwner;
} // namespace Veltor

namespace Veltor::Common {

// Lower-cases the name in place (descriptors are filed so) and gives its
// descriptor. `field` names the configuration's field in the error.
const EntityDescriptor& RequireEntityType(const RuleSet& rules, const RuleSetHookOwner& owner,
                                          std::string_view configName, std::string_view field, std::string& name);
// The same, and the type must fly (have an AirMoverConfig).
const EntityDescriptor& RequireFlyingType(const RuleSet& rules, const RuleSetHookOwner& owner,
                                          std::string_view configName, std::string_view field, std::string& name);
// A count that something divides by: at least 1.
void RequireAtLeastOne(const RuleSetHookOwner& owner, std::string_view configName, std::string_view field,
                       int32_t value);
// The cruise height of a flying type of the world's rules;
// InvalidOperationError for a type that is none or does not fly.
int32_t CruiseHeightOf(const SimulationWorld& world, const std::string& type);

} // namespace Veltor::Common
