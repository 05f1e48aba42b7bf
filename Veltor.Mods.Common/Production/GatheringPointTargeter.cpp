/*
 * Judges whether a point can take the gathering point command, and keeps the queue and force
 * results on the targeter for the code that then issues the command.
 */
#include "Veltor.Mods.Common/Production/GatheringPointTargeter.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"

#include <vector>

namespace Veltor::Common {

GatheringPointTargeter::GatheringPointTargeter(const GatheringPointConfig& config)
    : CommandTargetRule(std::string(GatheringPoint::SetCommand), 0, config.Cursor, true, true), config_(&config) {}

bool GatheringPointTargeter::CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                                       std::string& cursor) {
    if (target.Kind() != TargetKind::Terrain) return false;
    SetQueued((modifiers & QueueModifier) != 0);
    const GridMap* map = self.World().Map();
    if (map == nullptr || !map->Contains(map->CellOfPosition(target.CenterPosition()))) return false;
    cursor = config_->Cursor;
    // Cleared ahead of the early return, so a forced result from an earlier test can't carry over
    // to a target accepted without the modifier.
    force_ = false;
    if ((modifiers & ForceKindModifier) == 0 || !config_->ForceKind || config_->ForceKind->empty()) return true;

    std::vector<SimEntity*> sameKind;
    SimEntity* worldEntity = self.World().WorldEntity();
    if (const MarkedEntitySet* selection =
            worldEntity != nullptr ? worldEntity->GetOrDefault<MarkedEntitySet>() : nullptr)
        for (SimEntity* candidate : selection->Members()) {
            // Dead or absent members are left out, as one of them could otherwise be nearest and
            // keep a usable structure from being forced.
            if (candidate->IsDead() || !candidate->InWorld()) continue;
            const GatheringPoint* point = candidate->GetOrDefault<GatheringPoint>();
            if (point != nullptr && point->Config().ForceKind == config_->ForceKind) sameKind.push_back(candidate);
        }
    // Two selected structures of the kind, 3 and 5 cells away, get different answers: only the
    // nearer finds itself here. A structure outside the selection isn't in the list.
    force_ = ClosestTo(sameKind, target.CenterPosition()) == &self;
    return true;
}

} // namespace Veltor::Common
