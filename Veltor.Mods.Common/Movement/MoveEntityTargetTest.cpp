/*
 * Decides from the target's kind, owner and selection state, and from the force modifier, whether
 * a move order claims the click.
 */
#include "Veltor.Mods.Common/Movement/MoveEntityTargetTest.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

bool MoveEntityTargetTest(const SimEntity& self, const CommandTarget& target, int32_t modifiers) {
    const bool forced = (modifiers & CommandTargetRule::ForceAltModifier) != 0;
    // Leaves early for other kinds of target, so the entity dereferenced below is there.
    if (target.Kind() != TargetKind::Entity) return forced;
    const SimEntity& other = *target.TargetEntity();
    if (other.Owner() != self.Owner()) return true;
    // A world may have no selection; only the modifier counts then.
    const MarkedEntitySet* selection = self.World().MarkedEntities();
    return (selection != nullptr && selection->Contains(other)) || forced;
}

} // namespace Veltor::Common
