#pragma once

// The questions projectiles, the AI and components ask the world: which
// entities lie along a shot or near a point, which cells a target touches,
// and which candidates an entity can reach over the ground (the world
// entity's PathConnectivityService decides, with the mover's terrain rules;
// entities whose descriptor is ReachabilityExempt reach everything).
//
// The Query* sequences are lazy: nothing is tested until enumerated, and each
// candidate is tested when the enumeration reaches it. They keep copies of
// the candidate list; the world, the viewer and the callbacks must outlive
// the enumeration.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Veltor {
class CommandTarget;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

// The entities whose largest hit-shape radius plus width reaches the segment
// horizontally (reaching exactly counts), in the order the cell index gives
// them. The index is asked for one box, widened by the largest blocker
// radius (or, without useBlockerRadius, the largest entity radius).
std::vector<SimEntity*> FindEntitiesOnLine(const SimulationWorld& world, Int3Position start, Int3Position end,
                                           WorldLength width, bool useBlockerRadius = true);

// The point of segment b..a nearest to p in the X/Y plane, Z interpolated
// along; b for a zero-length segment. Exact for every 12-bit map: the
// products are taken in 128 bits.
Int3Position NearestPointOnSegment(Int3Position a, Int3Position b, Int3Position p);

// The world's circle query widened by the largest entity radius, so that
// every shape reaching into the circle is among the results.
std::vector<SimEntity*> FindEntitiesNearWithMargin(const SimulationWorld& world, Int3Position centre,
                                                   WorldLength radius);

// The participant's positioned entities in the world, once each in ID
// order. Lazy; the participant's world must outlive the walk.
Generator<SimEntity*> EntitiesOwnedBy(const ParticipantObject& participant);
// Whether the participant owns no entity that keeps it in the game (a
// ParticipantKeeper): under the alternative rules only the keepers that
// count there, owned whether or not in the world; otherwise owned and in the
// world. Stops at the first that qualifies.
bool HasNoQualifyingEntities(const ParticipantObject& participant, bool alternativeSet);

// Each cell followed by its eight neighbours, concatenated, with repeats
// dropped (the first stays).
std::vector<PackedCell> CellsWithNeighbours(std::span<const PackedCell> cells, bool includeDiagonals);
// The cells of the target's positions and every cell touching them.
std::vector<PackedCell> CellsAroundTarget(const SimulationWorld& world, const CommandTarget& target);

struct CandidateOffsets {
    SimEntity* Candidate = nullptr;
    std::vector<Int3Offset> Offsets;
};
struct CandidatePositions {
    SimEntity* Candidate = nullptr;
    std::vector<Int3Position> Positions;
};
using OffsetsFunction = std::function<std::vector<Int3Offset>(SimEntity&)>;
using PositionsFunction = std::function<std::vector<Int3Position>(SimEntity&)>;

// Each candidate with the offsets from its centre that the viewer can reach;
// candidates with none are left out. An exempt viewer gets every candidate
// with all its offsets; a viewer without a ground mover gets nothing.
Generator<CandidateOffsets> QueryEntitiesWith(std::vector<SimEntity*> candidates, const SimEntity& viewer,
                                              OffsetsFunction offsetsOf);
// The candidates whose centre cell the viewer can reach.
Generator<SimEntity*> QueryEntitiesWithDefault(std::vector<SimEntity*> candidates, const SimEntity& viewer);
// Of the candidates the viewer can reach (at their centres when offsetsOf is
// empty), the nearest to the viewer; null when none.
SimEntity* QueryEntitiesDefault(std::vector<SimEntity*> candidates, const SimEntity& viewer,
                                OffsetsFunction offsetsOf = {});

// The candidates that can reach the position over the ground (exempt ones
// always; ones without a ground mover never).
Generator<SimEntity*> QueryEntitiesNear(std::vector<SimEntity*> candidates, const SimulationWorld& world,
                                        Int3Position position);
Generator<SimEntity*> QueryEntitiesNearEntity(std::vector<SimEntity*> candidates, const SimEntity& entity);
// The nearest of those (squared 3D distance; the first of equally near).
SimEntity* NearestToPosition(std::vector<SimEntity*> candidates, const SimulationWorld& world, Int3Position position);
SimEntity* NearestToEntity(std::vector<SimEntity*> candidates, const SimEntity& entity);

// Each candidate with those of its positions from which it can reach its own
// centre; candidates left with none are dropped.
Generator<CandidatePositions> QueryEntitiesWithTest(std::vector<SimEntity*> candidates, const SimulationWorld& world,
                                                    PositionsFunction positionsOf);
// The same, one (candidate, position) entry per kept position.
Generator<std::pair<SimEntity*, Int3Position>>
QueryEntityPositions(std::vector<SimEntity*> candidates, const SimulationWorld& world, PositionsFunction positionsOf);

// The position nearest to the viewer among those it can reach; none when
// it reaches none (or has no ground mover and is not exempt).
std::optional<Int3Position> OptionalPositionForViewer(std::span<const Int3Position> positions, const SimEntity& viewer);

} // namespace Veltor::Common
