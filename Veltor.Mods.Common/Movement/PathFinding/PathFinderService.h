#pragma once

// The world's answer to path requests: one block graph per movement class
// and mode (0 terrain only, 1 also static blockers), built on first use,
// and the world's pool of search grids. Paths run from the goal end back to
// the start, both included; an empty path means none. A query that the
// block graph cannot finish (a cell or node it does not know) is logged and
// answered with the empty path, so that no tick fails on it.
//
// As a component of the world entity it takes the world's map and, on
// first use, the world's cell map.

#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Movement/CellOccupant.h"
#include "Veltor.Mods.Common/Movement/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/PathConnectivityService.h"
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
class HierarchicalPathGraph;
class PathQueryObserver;

// In a world it also answers what ground movers ask of it
// (GroundMovementServices): the world entity's movement rules by class, the
// world's occupancy map, itself, and the map's terrain type names.
class PathFinderService final : public Object, public PathConnectivityService, public GroundMovementServices {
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

    // From the first source that reaches it to target (check level 0 uses
    // the terrain-only graph, higher levels the one with static blockers).
    CellPath FindPathToCell(TerrainMovementRules& rules, const MoverIdentity* entity,
                            const std::vector<PackedCell>& sources, PackedCell target, int32_t checkLevel,
                            const CustomCostFunction& customCost, const SimEntity* ignoredEntity, bool laneBias);
    // From source to the first target it reaches, that target first.
    CellPath FindPathToCells(TerrainMovementRules& rules, const MoverIdentity* entity, PackedCell source,
                             const std::vector<PackedCell>& targets, int32_t checkLevel,
                             const CustomCostFunction& customCost, const SimEntity* ignoredEntity, bool laneBias);
    // The cheapest cell satisfying goal, by uniform cost.
    CellPath FindPathToGoal(TerrainMovementRules& rules, const MoverIdentity* entity,
                            const std::vector<PackedCell>& starts, GoalPredicate goal, int32_t checkLevel,
                            const CustomCostFunction& customCost, const SimEntity* ignoredEntity, bool laneBias);
    // Over the ground, static blockers included.
    bool AreCellsConnected(const TerrainMovementRules& rules, PackedCell from, PackedCell to) const override;

    HierarchicalPathGraph& GraphFor(const TerrainMovementRules& rules, int32_t mode) const;
    SearchGridPool& Pool() noexcept { return pool_; }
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

    CellOccupancyMap& Occupancy() const;

    SimulationWorld* world_ = nullptr;
    mutable CellOccupancyMap* occupancy_ = nullptr;
    PathQueryObserver* observer_ = nullptr;
    mutable SearchGridPool pool_;
    mutable std::vector<std::unique_ptr<Entry>> graphs_;
    mutable std::optional<std::vector<std::string>> terrainTypeNames_;
};

} // namespace Veltor::Common
