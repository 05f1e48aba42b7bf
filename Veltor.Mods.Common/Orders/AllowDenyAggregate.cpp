#include "Veltor.Mods.Common/Orders/AllowDenyAggregate.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Orders/CommandAllowDenyLists.h"
#include "Veltor.Mods.Common/Orders/CommandKindRestriction.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

bool Lists(std::span<const std::string> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The lists of all enabled holders together: an allow entry wins, then a
// deny entry; a name on neither passes only where some deny list exists
// (a holder with an allow list alone allows nothing else).
bool ListsAllow(const SimEntity& entity, std::string_view name) {
    bool any = false;
    bool denied = false;
    bool denyListed = false;
    for (const CommandAllowDenyLists& lists : entity.All<CommandAllowDenyLists>()) {
        if (!IsComponentEnabled(dynamic_cast<const Object&>(lists))) continue;
        any = true;
        if (Lists(lists.AllowedCommands(), name)) return true;
        denied = denied || Lists(lists.DeniedCommands(), name);
        denyListed = denyListed || !lists.DeniedCommands().empty();
    }
    return !any || (!denied && denyListed);
}

} // namespace

bool AllowDenyAggregate::Allows(const SimEntity& entity, std::string_view commandKind) {
    for (const CommandKindRestriction& restriction : entity.All<CommandKindRestriction>())
        if (IsComponentEnabled(dynamic_cast<const Object&>(restriction)) && !restriction.AllowsCommandKind(commandKind))
            return false;
    return ListsAllow(entity, commandKind);
}

} // namespace Veltor::Common
