/*
 * Decides whether a command applies to a target and which cursor shows it. CanTarget returns false
 * where the command has no say, and true with the blocked cursor where it claims the target but
 * the order is not possible. Its tests run from the map's edge through the running components and
 * exploration to the terrain itself, and the first that fails settles the cursor.
 */
#include "Veltor.Mods.Common/Movement/TerrainCellTargeter.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Cells/EnabledAndRunning.h"
#include "Veltor.Mods.Common/Movement/Cells/MoverIdentityOf.h"
#include "Veltor.Mods.Common/Movement/MoveEntityTargetTest.h"
#include "Veltor.Mods.Common/Movement/TerrainCellCommandSource.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Orders/AllowDenyAggregate.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

namespace Veltor::Common {

// Whether the entity allows the command is asked once, here; a later change shows only in a new
// targeter.
TerrainCellTargeter::TerrainCellTargeter(const SimEntity& entity, const TerrainCellCommandSource& source)
    : CommandTargetRule(std::string(source.TerrainCommandName()), TargeterPriority, std::string(), true, true),
      source_(source), blocked_(!AllowDenyAggregate::Allows(entity, source.TerrainCommandName())) {}

std::vector<std::shared_ptr<CommandTargetRule>> TerrainCellTargeter::ListFor(const SimEntity& entity,
                                                                             const TerrainCellCommandSource& source) {
    std::vector<std::shared_ptr<CommandTargetRule>> targeters;
    if (!source.IsSourceDisabled()) targeters.push_back(std::make_shared<TerrainCellTargeter>(entity, source));
    return targeters;
}

bool TerrainCellTargeter::CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                                    std::string& cursor) {
    if (blocked_ || target.Kind() != TargetKind::Terrain) return false;
    if (source_.ForceModifierRequired() && (modifiers & ForceAltModifier) == 0) return false;
    TerrainMovementRules& rules = source_.CellRules();
    const GridMap& map = rules.Map();
    const PackedCell cell = map.CellOfPosition(target.CenterPosition());
    // Set ahead of every return of true below, so that the queue flag also fits a target shown as
    // blocked.
    SetQueued((modifiers & QueueModifier) != 0);
    if (!map.Contains(cell)) {
        cursor = source_.BlockedCursor();
        return true;
    }
    // An entity already relocating skips the component test, so a further order can be given in
    // the middle of a jump.
    const std::shared_ptr<EntityAction> current = self.CurrentAction();
    if (current == nullptr || !source_.IsRelocationAction(*current)) {
        bool running = false;
        // One running component is enough; a source that lists none ends up blocked.
        for (const TwoConditionComponent* component : source_.GatingComponents())
            if (component != nullptr && IsEnabledAndRunning(*component)) {
                running = true;
                break;
            }
        if (!running) {
            cursor = source_.BlockedCursor();
            return true;
        }
    }
    // Returns before the terrain is tested, so the cursor over unexplored ground does not depend
    // on what lies there.
    if (!IsExploredByOwner(&self, cell)) {
        cursor = rules.Config().MayTargetUnexplored ? source_.MoveCursor() : source_.BlockedCursor();
        return true;
    }
    const MoverIdentity identity = MoverIdentityOf(self);
    // The cost must be tested as well: CanEnter looks at occupants alone and lets a mover into an
    // empty cell of impassable terrain.
    if (rules.MovementCost(cell) != TerrainMovementRules::Impassable &&
        rules.CanEnter(&identity, cell, 0, 3, nullptr, false)) {
        const std::string* terrain = source_.TerrainCursor(cell);
        cursor = terrain != nullptr ? *terrain : source_.MoveCursor();
    } else {
        cursor = source_.BlockedCursor();
    }
    return true;
}

bool TerrainCellTargeter::EntityTargetTest(const SimEntity& self, const CommandTarget& target, int32_t modifiers) {
    return MoveEntityTargetTest(self, target, modifiers);
}

} // namespace Veltor::Common
