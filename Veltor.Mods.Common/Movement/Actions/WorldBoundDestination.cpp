/*
 * Chooses a destination by trying the cheap answers first, a remembered cell or the entity's own,
 * and running a path search only when they fail. The goal test decides where the search may end,
 * and the cell cost bounds it to a circle and steers it.
 */
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundDestination.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/DetourCost.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Veltor::Common {

bool IsWorldBoundGoal(const WorldBoundLink& link, const CellReservations& reservations, const SimEntity& entity,
                      PackedCell cell) {
    return link.AcceptsCell(cell) && reservations.IsFreeFor(cell, entity);
}

int32_t WorldBoundCellCost::operator()(PackedCell cell) const {
    const CellOffset d = cell - Centre;
    // Squared in 64 bits so that large offsets cannot overflow. With radius 3 the limit is 9:
    // offset (3, 0) gives 9 and stays inside, (2, 3) gives 13 and is blocked.
    if (int64_t{d.X} * d.X + int64_t{d.Y} * d.Y > SquaredRadius) return std::numeric_limits<int32_t>::max();
    if (!LinkPosition || Weight <= 0) return 0;
    // Costs nothing extra, so a path may cross such a cell although the goal test refuses to end
    // there.
    if (!Link->AcceptsCell(cell)) return 0;
    return DetourCost(Map->CellCentre(cell), *LinkPosition, EntityCentre, Weight);
}

std::optional<PackedCell> WorldBoundDestination::Choose(SimEntity& entity, GroundMover& mover) {
    auto goal = [this, &entity](PackedCell cell) { return IsWorldBoundGoal(*link_, *reservations_, entity, cell); };
    if (remembered_) {
        if (goal(*remembered_)) return remembered_;
        // The own cell is not tried directly after this, but it is one of the search's starts.
        remembered_.reset();
    } else if (goal(entity.Location())) {
        return entity.Location();
    }

    const GridMap& map = mover.Map();
    const std::optional<Int3Position> linkPosition = link_->HeldPosition();
    PackedCell centre;
    int32_t radius = 0;
    // A stored centre wins over the link's position, which still steers the cost if there is one.
    if (storedCentre_) {
        centre = *storedCentre_;
        radius = settings_.CentreRadius;
    } else if (linkPosition) {
        centre = map.CellOfPosition(*linkPosition);
        radius = settings_.LinkRadius;
    } else {
        return std::nullopt;
    }

    const WorldBoundCellCost cost{
        link_, &map, centre, int64_t{radius} * radius, linkPosition, entity.CenterPosition(), settings_.CostWeight};
    const std::vector<PackedCell> starts = {centre, entity.Location()};
    const CellPath path =
        mover.PathFinder().FindPathToGoal(mover.Rules(), &mover.Identity(), starts, goal, 2, cost, nullptr, true);
    if (path.empty()) return std::nullopt;
    // The front of the path is taken as the goal cell, so this relies on paths listed from the
    // goal end.
    return path.front();
}

} // namespace Veltor::Common
