/*
 * Finds entities by place and by whether they can travel over the ground. The line search asks the
 * cell index for a generous box and then measures each entity against the segment, while the
 * circle search only widens its radius. The reachability queries share Reach, which turns
 * positions into cells and puts them to the connectivity service under one mover's terrain rules;
 * exempt entities bypass it. QueryEntitiesWith, QueryEntitiesNear and QueryEntitiesWithTest do the
 * testing lazily, and thin wrappers flatten their results or drain them to choose the closest.
 */
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/OccupancyRadii.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/HitShape.h"
#include "Veltor.Mods.Common/Helpers/CellNeighbourhood.h"
#include "Veltor.Mods.Common/Interfaces/Movement/MovementRulesSource.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantKeeper.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"

#include <algorithm>
#include <set>

namespace Veltor::Common {

namespace {

// The __extension__ marker keeps pedantic builds from warning about the non-standard 128-bit type.
__extension__ using Int128 = __int128;

// Null when the world has no world entity or that entity has no radii; callers then widen their
// search by 0.
const OccupancyRadii* RadiiOf(const SimulationWorld& world) {
    const SimEntity* w = world.WorldEntity();
    return w == nullptr ? nullptr : w->GetOrDefault<OccupancyRadii>();
}

// An entity without a descriptor is not exempt and has to pass the ground test.
bool IsExempt(const SimEntity& entity) {
    const EntityDescriptor* d = entity.Descriptor();
    return d != nullptr && d->HasConfig<ReachabilityExempt>();
}

const GridMap& EntityQueriesMapOf(const SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("The world has no map.");
    return *world.Map();
}

// Whether the two positions are joined over the ground for the mover.
class Reach {
public:
    // Looks everything up once so that Connected can be called in a loop. A missing map, world
    // entity or service raises here, not at the first test. The object keeps references into the
    // world and the mover, so it must not outlive either.
    Reach(const SimulationWorld& world, const MovementRulesSource& mover)
        : map_(EntityQueriesMapOf(world)), rules_(mover.MovementRules()) {
        const SimEntity* w = world.WorldEntity();
        service_ = w == nullptr ? nullptr : w->GetOrDefault<PathConnectivityService>();
        if (service_ == nullptr) throw NullReferenceError("The world has no path connectivity service.");
    }
    // The answer is per cell: positions inside the same cell cannot be told apart.
    bool Connected(Int3Position from, Int3Position to) const {
        return service_->AreCellsConnected(rules_, map_.CellOfPosition(from), map_.CellOfPosition(to));
    }

private:
    const GridMap& map_;
    const TerrainMovementRules& rules_;
    const PathConnectivityService* service_;
};

// The set remembers what has been seen while the vector keeps the order of first appearance, so A,
// B, A becomes A, B.
std::vector<PackedCell> WithoutRepeats(std::vector<PackedCell> cells) {
    std::set<int32_t> seen;
    std::vector<PackedCell> kept;
    kept.reserve(cells.size());
    for (PackedCell c : cells)
        if (seen.insert(c.Bits()).second) kept.push_back(c);
    return kept;
}

// A single zero offset makes the reachability test look at the candidate's centre and nothing
// else.
std::vector<Int3Offset> CentreOnly(SimEntity&) { return {Int3Offset()}; }

} // namespace

// The signs push the box outward at both ends whichever way the line runs. From (0, 0) to (5000,
// -2000) with width 100 and r 500, reach is 1624 and o is (1624, -1624), so the box runs from
// (-1624, -3624) to (6624, 1624).
std::vector<SimEntity*> FindEntitiesOnLine(const SimulationWorld& world, Int3Position start, Int3Position end,
                                           WorldLength width, bool useBlockerRadius) {
    int32_t sx = end.X - start.X >= 0 ? 1 : -1;
    int32_t sy = end.Y - start.Y >= 0 ? 1 : -1;
    const OccupancyRadii* radii = RadiiOf(world);
    int32_t r =
        radii == nullptr ? 0 : (useBlockerRadius ? radii->LargestBlockerRadius() : radii->LargestEntityRadius());
    int32_t reach = width.Length + 1024 + r;
    Int3Offset o(sx * reach, sy * reach, 0);
    std::vector<SimEntity*> found;
    const CellIndexService* index = world.CellIndex();
    // A world without a cell index gives an empty result here, whereas a missing map or
    // connectivity service raises in the reachability queries.
    if (index == nullptr) return found;
    // end + o and start - o span the box; the index takes its lowest corner first.
    Int3Position p = end + o, q = start - o;
    Int3Position low(std::min(p.X, q.X), std::min(p.Y, q.Y), std::min(p.Z, q.Z));
    Int3Position high(std::max(p.X, q.X), std::max(p.Y, q.Y), std::max(p.Z, q.Z));
    for (SimEntity* e : index->EntitiesInBox(low, high)) {
        // Stays 0 for an entity without hit shapes, which is then found only if the width alone
        // reaches its centre.
        int32_t m = 0;
        for (HitShape& shape : e->All<HitShape>()) m = std::max(m, shape.OuterRadius());
        Int3Position c = NearestPointOnSegment(start, end, e->CenterPosition());
        int32_t dist = (e->CenterPosition() - c).HorizontalLength();
        // With a radius of 400 and a width of 100, an entity 500 away is taken and one 501 away is
        // not.
        if (m + width.Length >= dist) found.push_back(e);
    }
    return found;
}

// Projects p onto the segment, with t / length as the fraction of the way from b to a. For a =
// (1000, 0, 0), b = (0, 0, 0) and p = (250, 300, 0), t is 250000 and length 1000000, which gives
// (250, 0, 0).
Int3Position NearestPointOnSegment(Int3Position a, Int3Position b, Int3Position p) {
    int64_t ax = int64_t{a.X} - b.X, ay = int64_t{a.Y} - b.Y, az = int64_t{a.Z} - b.Z;
    // Squares of two 33-bit differences: up to 2^65, so the sums are kept wide.
    Int128 length = Int128{ax} * ax + Int128{ay} * ay;
    // Also guards the division below. Z is not part of length, so a purely vertical segment ends
    // here too.
    if (length == 0) return b;
    Int128 t = Int128{int64_t{p.X} - b.X} * ax + Int128{int64_t{p.Y} - b.Y} * ay;
    // A negative t puts p behind b and a t above length puts it past a; both are pinned to the end
    // point, so the interpolation never leaves the segment.
    if (t < 0) return b;
    if (t > length) return a;
    auto along = [&](int32_t base, int64_t delta) {
        // Multiplying before dividing matters: t / length alone would truncate to 0 everywhere
        // short of a.
        return static_cast<int32_t>(base + static_cast<int64_t>(Int128{delta} * t / length));
    };
    return Int3Position(along(b.X, ax), along(b.Y, ay), along(b.Z, az));
}

std::vector<SimEntity*> FindEntitiesNearWithMargin(const SimulationWorld& world, Int3Position centre,
                                                   WorldLength radius) {
    const OccupancyRadii* radii = RadiiOf(world);
    int32_t margin = radii == nullptr ? 0 : radii->LargestEntityRadius();
    // With a radius of 1000 and a largest entity radius of 600 the world is asked for 1600. No
    // test against each entity's own radius follows, so callers needing an exact hit must make
    // one.
    return world.FindEntitiesInCircle(centre, radius.Length + margin);
}

// Owner and presence are read as the walk reaches each entity, so changes made between two steps
// can affect the entities still to come.
Generator<SimEntity*> EntitiesOwnedBy(const ParticipantObject& participant) {
    for (SimEntity& e : participant.World().Components().EntitiesWith<PositionSource>())
        if (e.Owner() == &participant && e.InWorld()) co_yield &e;
}

bool HasNoQualifyingEntities(const ParticipantObject& participant, bool alternativeSet) {
    for (auto [entity, keeper] : participant.World().Components().All<ParticipantKeeper>()) {
        if (entity->Owner() != &participant) continue;
        if (alternativeSet ? keeper->CountsForAlternative() : entity->InWorld()) return false;
    }
    // Also the answer for a participant that owns no keeper at all.
    return true;
}

std::vector<PackedCell> CellsWithNeighbours(std::span<const PackedCell> cells, bool includeDiagonals) {
    std::vector<PackedCell> all;
    // Room for a cell plus its eight neighbours, or plus the four at its sides.
    all.reserve(cells.size() * (includeDiagonals ? 9 : 5));
    for (PackedCell c : cells)
        for (PackedCell n : CellAndNeighbours(c, includeDiagonals)) all.push_back(n);
    // Neighbourhoods overlap: two cells side by side gather 18 entries with diagonals, of which 12
    // remain.
    return WithoutRepeats(std::move(all));
}

std::vector<PackedCell> CellsAroundTarget(const SimulationWorld& world, const CommandTarget& target) {
    const GridMap& map = EntityQueriesMapOf(world);
    std::vector<PackedCell> cells;
    if (CommandTarget::PositionList positions = target.Positions())
        for (Int3Position p : *positions) cells.push_back(map.CellOfPosition(p));
    // Several positions can fall into one cell; dropping repeats first avoids expanding that cell
    // more than once. A target without positions leads to an empty result.
    cells = WithoutRepeats(std::move(cells));
    return CellsWithNeighbours(cells, true);
}

Generator<CandidateOffsets> QueryEntitiesWith(std::vector<SimEntity*> candidates, const SimEntity& viewer,
                                              OffsetsFunction offsetsOf) {
    // The body runs only once enumeration starts, so this error, like those from Reach, surfaces
    // there and not at the call.
    if (!offsetsOf) throw ArgumentNullError("offsetsOf");
    if (IsExempt(viewer)) {
        // An exempt viewer receives even candidates whose offset list is empty, unlike the
        // filtered path below.
        for (SimEntity* c : candidates) {
            // Named, not a temporary: g++ 12 destroys temporaries in a
            // co_yield operand twice.
            CandidateOffsets pair{c, offsetsOf(*c)};
            co_yield pair;
        }
        co_return;
    }
    const MovementRulesSource* mover = viewer.GetOrDefault<MovementRulesSource>();
    if (mover == nullptr) co_return;
    // The viewer is the mover for every candidate, so one Reach serves the whole enumeration.
    Reach reach(viewer.World(), *mover);
    for (SimEntity* c : candidates) {
        std::vector<Int3Offset> kept;
        for (Int3Offset o : offsetsOf(*c))
            if (reach.Connected(viewer.CenterPosition(), c->CenterPosition() + o)) kept.push_back(o);
        if (kept.empty()) continue;
        CandidateOffsets pair{c, std::move(kept)};
        co_yield pair;
    }
}

Generator<SimEntity*> QueryEntitiesWithDefault(std::vector<SimEntity*> candidates, const SimEntity& viewer) {
    for (const CandidateOffsets& pair : QueryEntitiesWith(std::move(candidates), viewer, CentreOnly))
        co_yield pair.Candidate;
}

// The offsets decide only which candidates count as reached; closeness is then judged without
// them.
SimEntity* QueryEntitiesDefault(std::vector<SimEntity*> candidates, const SimEntity& viewer,
                                OffsetsFunction offsetsOf) {
    // QueryEntitiesWith refuses an empty function, so the default has to be filled in first.
    if (!offsetsOf) offsetsOf = CentreOnly;
    std::vector<SimEntity*> reached;
    for (const CandidateOffsets& pair : QueryEntitiesWith(std::move(candidates), viewer, std::move(offsetsOf)))
        reached.push_back(pair.Candidate);
    return ClosestTo(reached, viewer.CenterPosition());
}

// Here each candidate is the mover, so a Reach is built for each one under its own terrain rules.
Generator<SimEntity*> QueryEntitiesNear(std::vector<SimEntity*> candidates, const SimulationWorld& world,
                                        Int3Position position) {
    for (SimEntity* c : candidates) {
        if (IsExempt(*c)) {
            co_yield c;
            continue;
        }
        const MovementRulesSource* mover = c->GetOrDefault<MovementRulesSource>();
        if (mover != nullptr && Reach(world, *mover).Connected(position, c->CenterPosition())) co_yield c;
    }
}

// Not a coroutine itself: the entity's world and centre are read at the call, so a later move of
// the entity does not shift the position being tested.
Generator<SimEntity*> QueryEntitiesNearEntity(std::vector<SimEntity*> candidates, const SimEntity& entity) {
    return QueryEntitiesNear(std::move(candidates), entity.World(), entity.CenterPosition());
}

SimEntity* NearestToPosition(std::vector<SimEntity*> candidates, const SimulationWorld& world, Int3Position position) {
    std::vector<SimEntity*> reached;
    for (SimEntity* e : QueryEntitiesNear(std::move(candidates), world, position)) reached.push_back(e);
    return ClosestTo(reached, position);
}

SimEntity* NearestToEntity(std::vector<SimEntity*> candidates, const SimEntity& entity) {
    return NearestToPosition(std::move(candidates), entity.World(), entity.CenterPosition());
}

// Each candidate is tested under its own terrain rules, from the offered position to its centre.
Generator<CandidatePositions> QueryEntitiesWithTest(std::vector<SimEntity*> candidates, const SimulationWorld& world,
                                                    PositionsFunction positionsOf) {
    if (!positionsOf) throw ArgumentNullError("positionsOf");
    for (SimEntity* c : candidates) {
        std::vector<Int3Position> kept;
        if (IsExempt(*c)) {
            kept = positionsOf(*c);
        } else if (const MovementRulesSource* mover = c->GetOrDefault<MovementRulesSource>()) {
            Reach reach(world, *mover);
            for (Int3Position p : positionsOf(*c))
                if (reach.Connected(p, c->CenterPosition())) kept.push_back(p);
        }
        // Drops candidates without a mover as well, since nothing was kept for them, and exempt
        // ones that offered no positions.
        if (kept.empty()) continue;
        CandidatePositions pair{c, std::move(kept)};
        co_yield pair;
    }
}

Generator<std::pair<SimEntity*, Int3Position>>
QueryEntityPositions(std::vector<SimEntity*> candidates, const SimulationWorld& world, PositionsFunction positionsOf) {
    for (const CandidatePositions& pair : QueryEntitiesWithTest(std::move(candidates), world, std::move(positionsOf)))
        for (Int3Position p : pair.Positions) {
            // Named for the same reason as the pair in QueryEntitiesWith.
            std::pair<SimEntity*, Int3Position> entry(pair.Candidate, p);
            co_yield entry;
        }
}

std::optional<Int3Position> OptionalPositionForViewer(std::span<const Int3Position> positions,
                                                      const SimEntity& viewer) {
    if (IsExempt(viewer)) {
        // Nothing filters an exempt viewer's positions, so the empty list has to be caught before
        // the closest is sought.
        if (positions.empty()) return std::nullopt;
        return ClosestPositionTo(positions, viewer.CenterPosition());
    }
    const MovementRulesSource* mover = viewer.GetOrDefault<MovementRulesSource>();
    if (mover == nullptr) return std::nullopt;
    Reach reach(viewer.World(), *mover);
    std::vector<Int3Position> reached;
    for (Int3Position p : positions)
        if (reach.Connected(viewer.CenterPosition(), p)) reached.push_back(p);
    // No reachable position is no answer, not the origin.
    if (reached.empty()) return std::nullopt;
    return ClosestPositionTo(reached, viewer.CenterPosition());
}

} // namespace Veltor::Common
