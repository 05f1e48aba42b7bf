/*
 * Answers path and connectivity requests by choosing between block graphs and plain cell searches.
 * GraphFor builds a block graph per rules object and mode on demand and keeps it for later
 * requests. A request with a known target passes an accessibility test, then a shortcut for
 * neighbours, then a hierarchical query; a goal predicate, or a source the mover may not enter,
 * leads to a direct PathSearch. RequireLoaded holds path queries back until loaded_ is set, which
 * WorldLoaded does for a service made from a world. The searches share pool_ and add their work to
 * searchWork_.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathQueries.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathQueryObserver.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

// Rules are matched by address, so two rules objects with equal settings get separate graphs. The
// graph sits behind its own pointer, which keeps references handed out by GraphFor valid while
// graphs_ grows.
struct PathFinderService::Entry {
    const TerrainMovementRules* rules;
    int32_t mode;
    std::unique_ptr<HierarchicalPathGraph> graph;
};

// Without a world the service is ready at once, using the given occupancy map; RulesFor then
// returns null and TerrainTypeNames an empty list.
PathFinderService::PathFinderService(const GridMap& map, CellOccupancyMap& occupancy)
    : occupancy_(&occupancy), loaded_(true), pool_(map) {}

namespace {
const GridMap& PathFinderServiceMapOf(const SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("The path finder needs a world with a map.");
    return *world.Map();
}
} // namespace

PathFinderService::PathFinderService(SimulationWorld& world) : world_(&world), pool_(PathFinderServiceMapOf(world)) {}

CellOccupancyMap& PathFinderService::Occupancy() const {
    if (occupancy_ == nullptr) {
        // The world takes its cell index once its own entity is built, after
        // this component was made.
        occupancy_ = dynamic_cast<CellOccupancyMap*>(world_->CellIndex());
        if (occupancy_ == nullptr)
            throw InvalidCastError("The path finder needs a world whose cell index is an occupancy map.");
    }
    return *occupancy_;
}

PathFinderService::~PathFinderService() = default;

void PathFinderService::WorldLoaded(SimulationWorld& world) {
    if (&world != world_) throw ArgumentError("The path finder loads only with its own world.", "world");
    // Set before the early return, so a world without an entity still answers path queries and
    // builds its graphs on demand.
    loaded_ = true;
    SimEntity* worldEntity = world.WorldEntity();
    if (worldEntity == nullptr) return;
    if (auto* overlay = worldEntity->GetOrDefault<PathQueryObserver>()) observer_ = overlay;
    for (TerrainMovementRules& rules : worldEntity->All<TerrainMovementRules>()) {
        // A class builds its cost grids when it loads; one that follows the
        // finder in the entity gets its graphs on first use.
        if (rules.CustomLayers().empty()) continue;
        // Mode 0 answers AreCellsConnected and mode 1 AreCellsConnectedStrict; after this, later
        // requests for these rules find both in graphs_.
        GraphFor(rules, 0);
        GraphFor(rules, 1);
    }
}

void PathFinderService::RequireLoaded() const {
    if (!loaded_) throw InvalidOperationError("The path finder answers no request before its world has loaded.");
}

// The tests stop at the first failure. customCost counts only in the first, while ignoredEntity
// and ownPresenceAllowed reach only CanEnter, so ignoring an entity cannot open a cell that
// terrain or custom cost closes.
bool PathFinderService::IsCellAccessible(TerrainMovementRules& rules, const MoverIdentity* entity, PackedCell cell,
                                         int32_t checkLevel, const CustomCostFunction& customCost,
                                         const SimEntity* ignoredEntity, bool ownPresenceAllowed) {
    return PathSearch::IsCellPassableForTerrainMovementRules(rules, cell, customCost) &&
           rules.MovementCost(cell) != TerrainMovementRules::Impassable &&
           rules.CanEnter(entity, cell, 0, checkLevel, ignoredEntity, ownPresenceAllowed);
}

TerrainMovementRules& PathFinderService::MovementRulesOf(const SimEntity& entity) {
    return GroundMover::Require(entity).Rules();
}

HierarchicalPathGraph& PathFinderService::GraphFor(const TerrainMovementRules& rules, int32_t mode) const {
    for (const auto& entry : graphs_)
        if (entry->rules == &rules && entry->mode == mode) return *entry->graph;
    auto entry = std::make_unique<Entry>();
    entry->rules = &rules;
    entry->mode = mode;
    // The graph listens to the rules' cost changes; the rules stay the world's.
    entry->graph = std::make_unique<HierarchicalPathGraph>(const_cast<TerrainMovementRules&>(rules), Occupancy(), mode);
    // Added only once the graph is complete: if its constructor throws, graphs_ gains no entry
    // with a null graph and the next request tries again.
    graphs_.push_back(std::move(entry));
    return *graphs_.back()->graph;
}

// Turns an InvalidOperationError, such as an abstract search that cannot reach a node, into a log
// line and an empty path. The caller sees the same result as for no route; unrelated errors pass
// through.
CellPath PathFinderService::Guarded(const char* query, const std::function<CellPath()>& run) const {
    try {
        return run();
    } catch (const InvalidOperationError& error) {
        WriteLogLine(LogChannel, fmt::format("{} gave up: {}", query, error.what()));
        return PathSearch::EmptyPath();
    }
}

CellPath PathFinderService::Request(TerrainMovementRules& rules, const MoverIdentity* entity,
                                    const std::vector<PackedCell>& sources, PackedCell target, int32_t checkLevel,
                                    const CustomCostFunction& customCost, const SimEntity* ignoredEntity, bool laneBias,
                                    bool searchesBackward) {
    if (sources.empty()) return PathSearch::EmptyPath();
    // searchesBackward doubles as ownPresenceAllowed: in a backward search the target is the cell
    // the mover starts from, where its own presence must not count against it.
    if (!IsCellAccessible(rules, entity, target, checkLevel, customCost, ignoredEntity, searchesBackward))
        return PathSearch::EmptyPath();
    if (sources.size() == 1) {
        const PackedCell source = sources[0];
        const int64_t dx = int64_t{source.X()} - target.X(), dy = int64_t{source.Y()} - target.Y();
        // A squared distance of at most 2 covers the cell itself and its eight neighbours: (5,5)
        // to (6,6) gives 1 + 1 = 2, while (5,5) to (7,5) gives 4 and is searched. Cells on
        // different layers are searched however close they are.
        if (source.Layer() == target.Layer() && dx * dx + dy * dy <= 2) {
            // Only the target has been tested so far. The source needs passable terrain, but
            // CanEnter is not asked about it, so occupants there do not matter.
            if (!PathSearch::IsCellPassableForTerrainMovementRules(rules, source, customCost))
                return PathSearch::EmptyPath();
            return CellPath{target, source};
        }
    }
    return Guarded("FindPathToCell", [&] {
        HierarchicalPathQueries queries(GraphFor(rules, GraphModeFor(checkLevel, ignoredEntity)), pool_, observer_);
        const int32_t flags = PathSearchFlags{laneBias, searchesBackward}.Pack();
        CellPath path = sources.size() == 1
                            ? queries.FindPathBetween(entity, sources[0], target, checkLevel, HeuristicWeight,
                                                      customCost, ignoredEntity, flags)
                            : queries.FindPathFromCells(entity, sources, target, checkLevel, HeuristicWeight,
                                                        customCost, ignoredEntity, flags);
        // queries lives for this request alone, so its running total is this request's work. A
        // query that throws skips this line and adds nothing.
        searchWork_ += queries.Work();
        return path;
    });
}

CellPath PathFinderService::FindPathToCell(TerrainMovementRules& rules, const MoverIdentity* entity,
                                           const std::vector<PackedCell>& sources, PackedCell target,
                                           int32_t checkLevel, const CustomCostFunction& customCost,
                                           const SimEntity* ignoredEntity, bool laneBias) {
    RequireLoaded();
    return Request(rules, entity, sources, target, checkLevel, customCost, ignoredEntity, laneBias, false);
}

CellPath PathFinderService::FindPathToCells(TerrainMovementRules& rules, const MoverIdentity* entity, PackedCell source,
                                            const std::vector<PackedCell>& targets, int32_t checkLevel,
                                            const CustomCostFunction& customCost, const SimEntity* ignoredEntity,
                                            bool laneBias) {
    RequireLoaded();
    if (targets.empty()) return PathSearch::EmptyPath();
    std::vector<PackedCell> accepted;
    for (PackedCell target : targets)
        if (IsCellAccessible(rules, entity, target, checkLevel, customCost, ignoredEntity, true))
            accepted.push_back(target);
    if (accepted.empty()) return PathSearch::EmptyPath();

    // Both branches search from the targets towards the source, so the path
    // comes out source first and is turned round.
    CellPath path;
    if (IsCellAccessible(rules, entity, source, checkLevel, customCost, ignoredEntity, true)) {
        // Sources and targets change places: the targets seed the search and the single source
        // becomes its goal, so one search serves them all.
        path = Request(rules, entity, targets, source, checkLevel, customCost, ignoredEntity, laneBias, true);
    } else {
        // The block graphs know no way into a cell the mover may not enter:
        // search the cells themselves.
        if (observer_ != nullptr) observer_->BeginQuery(entity, accepted, source);
        PathSearch search =
            PathSearch::ToTarget(pool_, rules, entity, accepted, source, checkLevel, HeuristicWeight, customCost,
                                 ignoredEntity, PathSearchFlags{laneBias, true}.Pack(), {}, std::nullopt,
                                 observer_ != nullptr ? observer_->ObserverFor(entity) : SearchObserver());
        path = search.FindPathToGoal();
        searchWork_ += search.Expanded();
    }
    // For source S and reached target T the search returns S to T; reversed, it reads T to S, the
    // destination-first order that FindPathToCell gives.
    std::reverse(path.begin(), path.end());
    return path;
}

// A predicate names no destination cell from which a block graph could measure distances, so the
// cells themselves are searched from all starts at once.
CellPath PathFinderService::FindPathToGoal(TerrainMovementRules& rules, const MoverIdentity* entity,
                                           const std::vector<PackedCell>& starts, GoalPredicate goal,
                                           int32_t checkLevel, const CustomCostFunction& customCost,
                                           const SimEntity* ignoredEntity, bool laneBias,
                                           std::optional<CellRegion> bounds) {
    RequireLoaded();
    // HierarchicalPathQueries announces its own queries; a search started directly has to be
    // announced here, without a target because only the predicate knows the goal.
    if (observer_ != nullptr) observer_->BeginQuery(entity, starts, std::nullopt);
    PathSearch search = PathSearch::FromPoint(
        pool_, rules, entity, starts, std::move(goal), checkLevel, customCost, ignoredEntity, laneBias,
        observer_ != nullptr ? observer_->ObserverFor(entity) : SearchObserver(), bounds);
    CellPath path = search.FindPathToGoal();
    searchWork_ += search.Expanded();
    return path;
}

// The first rules object with a matching name wins. Callers must test for null, which means no
// world entity or no such class.
TerrainMovementRules* PathFinderService::RulesFor(std::string_view movementClass) {
    SimEntity* worldEntity = world_ != nullptr ? world_->WorldEntity() : nullptr;
    if (worldEntity == nullptr) return nullptr;
    for (TerrainMovementRules& rules : worldEntity->All<TerrainMovementRules>())
        if (rules.Config().Name == movementClass) return &rules;
    return nullptr;
}

const std::vector<std::string>& PathFinderService::TerrainTypeNames() const {
    if (!terrainTypeNames_) {
        std::vector<std::string> names;
        const GridMap* map = world_ != nullptr ? world_->Map() : nullptr;
        if (map != nullptr && map->Rules() != nullptr)
            for (const TerrainTypeRecord& type : map->Rules()->TileSet().TerrainTypes()) names.push_back(type.Type);
        // Stored even when empty, so the tile set is read once and later calls return the same
        // list.
        terrainTypeNames_ = std::move(names);
    }
    return *terrainTypeNames_;
}

const TypeInfo& PathFinderService::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PathFinderService>("PathFinderService")
                                      .Interface<PathConnectivityService>()
                                      .Interface<GroundMovementServices>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

bool PathFinderService::AreCellsConnected(const TerrainMovementRules& rules, PackedCell from, PackedCell to) const {
    RequireLoaded();
    return GraphFor(rules, 0).AreCellsConnected(from, to);
}

bool PathFinderService::AreCellsConnectedStrict(const TerrainMovementRules& rules, PackedCell from,
                                                PackedCell to) const {
    RequireLoaded();
    return GraphFor(rules, 1).AreCellsConnected(from, to);
}

std::optional<PackedCell> PathFinderService::CoarseWaypoint(const TerrainMovementRules& rules, int32_t tick,
                                                            PackedCell from, PackedCell target, int32_t checkLevel,
                                                            const SimEntity* ignoredEntity) {
    // Before loading this returns no waypoint where the path queries would throw, so callers have
    // to handle nullopt.
    if (!loaded_) return std::nullopt;
    const GridMap& map = rules.Map();
    if (!map.Contains(from) || !map.Contains(target)) return std::nullopt;
    try {
        return coarse_.NextWaypoint(GraphFor(rules, GraphModeFor(checkLevel, ignoredEntity)), tick, from, target);
    } catch (const Error& error) {
        // Guarded catches InvalidOperationError alone; this handler takes every Error, including
        // one from building the graph, and answers with no waypoint.
        WriteLogLine(LogChannel, fmt::format("CoarseWaypoint gave up: {}", error.what()));
        return std::nullopt;
    }
}

std::pair<const HierarchicalPathGraph::NodeTable*, const HierarchicalPathGraph::DomainTable*>
PathFinderService::GraphSnapshot(const TerrainMovementRules& rules, int32_t checkLevel) const {
    RequireLoaded();
    // With no ignored entity the check level alone picks the mode, so a query that ignores an
    // entity may use a different graph from the one shown here.
    return GraphFor(rules, GraphModeFor(checkLevel, nullptr)).SnapshotGraph();
}

} // namespace Veltor::Common
