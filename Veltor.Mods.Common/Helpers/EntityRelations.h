#pragma once

// How entities stand to each other and to the ground: relationship tests
// that honour owner overrides, the ground-level test, cell adjacency, the
// pitch between two points, the midpoint of two cells, telling blocking
// entities that they are in a mover's way, and the nearest of a set of
// cells.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <span>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

// The owner others see: the apparent owner of the entity's first owner
// override while that is active, else the owner (null without one).
ParticipantObject* EffectiveOwnerOf(const SimEntity& entity);

// Real allies always are; otherwise an active owner override makes the
// entity appear allied when its apparent owner is, unless the viewer's
// descriptor reveals overrides. NullReferenceError for a viewer without an
// owner.
bool AppearsAlliedTo(const SimEntity& entity, const SimEntity& viewer);
// A real ally never is; otherwise the apparent owner's relation decides when
// an override is active and not seen through, the real one otherwise.
bool AppearsHostileTo(const SimEntity& entity, const SimEntity& viewer);

// In the world, with a position, on a cell of the map, at height 0 above
// the terrain.
bool IsEntityAtGroundLevel(const SimEntity& entity);
// Layers ignored; a cell is adjacent to itself.
bool AreCellsAdjacent(PackedCell a, PackedCell b) noexcept;
// The yaw of (-dz, -horizontal length, 0) of the vector between the points.
TurnAngle PitchBetween(Int3Position from, Int3Position to);
// Each blocker's blocking-notified components, in registry order, hear
// OnBlocking(blocker, mover).
void NotifyBlockingEntities(SimEntity& mover, std::span<SimEntity* const> blockers);
// The same for the entities the world's cell index lists at the cell(s),
// each cell asked for when the notices reach it.
void NotifyBlockingEntitiesAt(SimEntity& mover, PackedCell cell);
void NotifyBlockingEntitiesAtCells(SimEntity& mover, std::span<const PackedCell> cells);

// The cell nearest the entity's cell (squared X/Y difference, layers
// ignored); the first of equally near cells. ArgumentError for no cells.
PackedCell PickCellFor(const SimEntity& entity, std::span<const PackedCell> cells);

} // namespace Veltor::Common
