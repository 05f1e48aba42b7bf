/*
 * Walks an entity's unfinished actions depth first and passes each to the caller's writer as one
 * line: an action, then its children one level deeper, then its follower.
 */
#include "Veltor.Game/Simulation/Entities/ActionChainDescription.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {
namespace {

// Keeps what follows the last '.' or ':', so "Game::Move" gives "Move"; a name with neither is
// returned whole.
std::string_view ShortName(std::string_view name) {
    std::size_t cut = name.find_last_of(".:");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

void Describe(std::shared_ptr<EntityAction> action, const EntityAction* marked, int depth,
              const std::function<void(std::string_view)>& writeLine) {
    for (; action != nullptr; action = action->NextAction()) {
        std::string line(static_cast<std::size_t>(2 * depth), ' ');
        // Compared by address; a null mark matches no action, since the loop holds only non-null
        // ones.
        if (action.get() == marked) line += "> ";
        line += ShortName(action->Type().Name());
        writeLine(line);
        Describe(action->ChildAction(), marked, depth + 1, writeLine);
    }
}

} // namespace

void DescribeActionChain(const EntityAction* marked, const SimEntity& entity,
                         const std::function<void(std::string_view line)>& writeLine) {
    Describe(entity.CurrentAction(), marked, 0, writeLine);
}

} // namespace Veltor
