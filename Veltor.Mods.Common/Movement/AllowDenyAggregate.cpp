/*
 * Asks each restriction component of the entity in turn and stops at the first enabled one that
 * denies the command.
 */
#include "Veltor.Mods.Common/Movement/AllowDenyAggregate.h"

#include "Veltor.Game/Simulation/ConditionalComponent.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Mods.Common/Movement/CommandKindRestriction.h"

namespace Veltor::Common {

bool AllowDenyAggregate::Allows(const SimEntity& entity, std::string_view commandKind) {
    // Disabled restrictions have no say, and an entity without restrictions is allowed everything.
    for (const CommandKindRestriction& restriction : entity.All<CommandKindRestriction>())
        if (IsComponentEnabled(dynamic_cast<const Object&>(restriction)) && !restriction.AllowsCommandKind(commandKind))
            return false;
    return true;
}

} // namespace Veltor::Common
