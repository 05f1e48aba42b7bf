#pragma once

// The world's answer to path requests: one block graph per movement class
// and mode (0 terrain only, 1 also static blockers) and the world's pool of
// search grids. Paths run from the goal end back to the start, both
// included; an empty path means none. A query that the block graph cannot
// finish (a cell or node it does not know) is logged and answered with the
// empty path, so that no tick fails on it.
//
// Requests that cannot succeed (no sources, a target the mover may not
// enter) end before any search, and a source next to the target on the same
// layer gets its two-cell path without one. Check level 0, or any request
// that ignores an entity, searches the terrain-only graph; the others the
// graph with static blockers.
//
// As a component of the world entity it takes the world's map and, once the
// world has loaded, the world's cell map; it then builds both graphs of
// every movement class of the world entity that has loaded before it, in
// the entity's order (a class loading later, or one from outside the world
// entity, gets its graphs on first use). It answers nothing before that.
// Made from a map and an occupancy map it answers at once.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"
#include "Veltor.Mods.Common/Movement/PathFinding/CoarseRoutes.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathRequestQueue.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearch.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class CellOccupancyMap;
class PathQueryObserver;

// In a world it also answers what ground movers ask of it
// (GroundMovementServices): the world entity's movement rules by class, the
// world's occupancy map, itself, and the map's terrain type names.
class PathFinderService final : public Object,
                                public PathConnectivityService,
                                public GroundMovementServices,
                                public WorldLoadedListener {
public:
    static constexpr int32_t HeuristicWeight = 125;
    static constexpr std::string_view LogChannel = "pathfinding";

    // The map and the occupancy map must outlive the service.
    PathFinderService(const GridMap& map, CellOccupancyMap& occupancy);
    // The world's map (NullReferenceError without one) and, when the first
    // graph is built, its cell index, which must be an occupancy map
    // (InvalidCastError otherwise). The world must outlive the service.
    explicit PathFinderService(SimulationWorld& world);
    ~PathFinderService() override;

    // Takes the world's cell map and builds the graph tables.
    void WorldLoaded(SimulationWorld& world) override;
    bool IsLoaded() const noexcept { return loaded_; }

    // From the first source that reaches it to target.
    CellPath FindPathToCell(TerrainMovementRules& rules, const MoverIdentity* entity,
                            const std::vector<PackedCell>& sources, PackedCell target, int32_t checkLevel,
                            const CustomCostFunction& customCost, const SimEntity* ignoredEntity, bool laneBias);
    // From source to the first target it reaches, that target first. From
    // a source the mover may enter the search runs from all the targets
    // towards it; from one it may not, from the targets it may enter, over
    // the whole map.
    CellPath FindPathToCells(TerrainMovementRules& rules, const MoverIdentity* entity, PackedCell source,
                             const std::vector<PackedCell>& targets, int32_t checkLevel,
                             const CustomCostFunction& customCost, const SimEntity* ignoredEntity, bool laneBias);
    // The cheapest cell satisfying goal, by uniform cost; within the columns
    // and rows of bounds when given (for costs that close all beyond them).
    CellPath FindPathToGoal(TerrainMovementRules& rules, const MoverIdentity* entity,
                            const std::vector<PackedCell>& starts, GoalPredicate goal, int32_t checkLevel,
                            const CustomCostFunction& customCost, const SimEntity* ignoredEntity, bool laneBias,
                            std::optional<CellRegion> bounds = std::nullopt);
    // Over the terrain alone; the strict form also counts static blockers.
    bool AreCellsConnected(const TerrainMovementRules& rules, PackedCell from, PackedCell to) const override;
    bool AreCellsConnectedStrict(const TerrainMovementRules& rules, PackedCell from, PackedCell to) const;
    // The nodes and domains of the graph a request of checkLevel that ignores
    // no entity searches (null views for an unused graph).
    std::pair<const HierarchicalPathGraph::NodeTable*, const HierarchicalPathGraph::DomainTable*>
    GraphSnapshot(const TerrainMovementRules& rules, int32_t checkLevel) const;

    // The mover may stand in cell: passable for the class, not of impassable
    // cost, and enterable at checkLevel. ownPresenceAllowed: see
    // TerrainMovementRules::CanEnter.
    static bool IsCellAccessible(TerrainMovementRules& rules, const MoverIdentity* entity, PackedCell cell,
                                 int32_t checkLevel, const CustomCostFunction& customCost,
                                 const SimEntity* ignoredEntity, bool ownPresenceAllowed);
    // 0 for the terrain-only graph, 1 for the one with static blockers.
    static constexpr int32_t GraphModeFor(int32_t checkLevel, const SimEntity* ignoredEntity) noexcept {
        return checkLevel == 0 || ignoredEntity != nullptr ? 0 : 1;
    }
    // The movement class of entity's ground mover; InvalidCastError when it
    // has none.
    static TerrainMovementRules& MovementRulesOf(const SimEntity& entity);

    HierarchicalPathGraph& GraphFor(const TerrainMovementRules& rules, int32_t mode) const;
    SearchGridPool& Pool() noexcept { return pool_; }
    // The cells and nodes that every search of this service has expanded.
    int64_t SearchWork() const noexcept { return searchWork_; }
    // Where movers queue their first searches under the per-tick budget.
    PathRequestQueue& Requests() noexcept { return requests_; }
    // Where a mover whose first search waits heads meanwhile (see
    // CoarseRoutes), over the graph a search of checkLevel would use; none
    // when the graph cannot tell or the query fails.
    std::optional<PackedCell> CoarseWaypoint(const TerrainMovementRules& rules, int32_t tick, PackedCell from,
                                             PackedCell target, int32_t checkLevel, const SimEntity* ignoredEntity);
    const CoarseRoutes& Routes() const noexcept { return coarse_; }
    // Told of every later query and observing its searches; null for none.
    // The observer must outlive its use.
    void SetQueryObserver(PathQueryObserver* observer) noexcept { observer_ = observer; }

    // GroundMovementServices. RulesFor finds nothing outside a world.
    TerrainMovementRules* RulesFor(std::string_view movementClass) override;
    CellOccupancyMap& Occupancy() override { return std::as_const(*this).Occupancy(); }
    PathFinderService& PathFinder() override { return *this; }
    const std::vector<std::string>& TerrainTypeNames() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Entry;
    CellPath Guarded(const char* query, const std::function<CellPath()>& run) const;
    CellPath Request(TerrainMovementRules& rules, const MoverIdentity* entity, const std::vector<PackedCell>& sources,
                     PackedCell target, int32_t checkLevel, const CustomCostFunction& customCost,
                     const SimEntity* ignoredEntity, bool laneBias, bool searchesBackward);
    void RequireLoaded() const;

    CellOccupancyMap& Occupancy() const;

    SimulationWorld* world_ = nullptr;
    mutable CellOccupancyMap* occupancy_ = nullptr;
    PathQueryObserver* observer_ = nullptr;
    bool loaded_ = false;
    mutable SearchGridPool pool_;
    int64_t searchWork_ = 0;
    PathRequestQueue requests_;
    CoarseRoutes coarse_;
    mutable std::vector<std::unique_ptr<Entry>> graphs_;
    mutable std::optional<std::vector<std::string>> terrainTypeNames_;
};

} // namespace Veltor::Common
