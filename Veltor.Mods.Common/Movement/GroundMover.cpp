/*
 * Keeps a ground entity's cells, centre and facing in step with the occupancy map and the event
 * listeners. Placements run through SetCells, then SetCenterPosition, then NotifyArrival, so
 * listeners to the later events already see the new cells. Tick derives the movement kinds by
 * comparing the centre and facing with the values it stored last time. The occupancy map is
 * touched only between AddedToWorld and RemovedFromWorld.
 */
#include "Veltor.Mods.Common/Movement/GroundMover.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Mods.Common/Movement/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

namespace Veltor::Common {

GroundMover::GroundMover(const GroundMoverConfig& config, TerrainMovementRules& rules, CellOccupancyMap& occupancy,
                         MoverIdentity identity, PackedCell cell, TurnAngle facing)
    : config_(config), rules_(rules), occupancy_(occupancy), identity_(identity), fromCell_(cell), toCell_(cell),
      facingRotation_(IntRotation::FromYaw(facing)), previousFacing_(facing) {
    fromSlot_ = toSlot_ = rules.Config().SharesCells ? Map().Shape().DefaultSlot() : WholeCell;
    // Equal current and previous values keep the first Tick from reporting a movement that never
    // happened.
    centre_ = previousPosition_ = Map().SlotCentre(cell, fromSlot_);
}

const GridMap& GroundMover::Map() const { return rules_.Map(); }

std::vector<std::pair<PackedCell, uint8_t>> GroundMover::OccupiedCells() const {
    if (fromCell_ == toCell_) return {{fromCell_, fromSlot_}};
    // Between two cells, a class that shares cells holds only its destination slot, while a
    // whole-cell class blocks both cells until the step is over.
    if (rules_.Config().SharesCells) return {{toCell_, toSlot_}};
    return {{fromCell_, fromSlot_}, {toCell_, toSlot_}};
}

void GroundMover::AddedToWorld() {
    if (inWorld_) return;
    inWorld_ = true;
    occupancy_.Enter(*this);
}

void GroundMover::RemovedFromWorld() {
    if (!inWorld_) return;
    occupancy_.Leave(*this);
    inWorld_ = false;
}

void GroundMover::SetCells(PackedCell fromCell, uint8_t fromSlot, PackedCell toCell, uint8_t toSlot) {
    // An unchanged placement returns here, so it neither raises LayerChanged nor clears
    // AskedToMakeWay.
    if (fromCell == fromCell_ && fromSlot == fromSlot_ && toCell == toCell_ && toSlot == toSlot_) return;
    // Leave must run while the mover still reports its old cells, and Enter once it reports the
    // new ones; otherwise the map could keep an entry for a cell already left.
    if (inWorld_) occupancy_.Leave(*this);
    fromCell_ = fromCell;
    fromSlot_ = fromSlot;
    toCell_ = toCell;
    toSlot_ = toSlot;
    if (inWorld_) occupancy_.Enter(*this);
    AskedToMakeWay = false;
    if (fromCell_.Layer() != toCell_.Layer()) LayerChanged.Raise(fromCell_, toCell_);
}

uint8_t GroundMover::ResolveSlot(uint8_t slot) const noexcept {
    // KeepSlot is replaced first so that the kept value passes the same checks. With from-slot 3,
    // KeepSlot gives 3 for a class that shares cells and WholeCell for one that does not.
    if (slot == KeepSlot) slot = fromSlot_;
    if (!rules_.Config().SharesCells) return WholeCell;
    return slot == WholeCell ? Map().Shape().DefaultSlot() : slot;
}

void GroundMover::SetLocation(PackedCell cell, uint8_t slot) {
    slot = ResolveSlot(slot);
    SetCells(cell, slot, cell, slot);
    Int3Position p = Map().SlotCentre(PackedCell(cell.X(), cell.Y()), slot);
    // Subtracting the height above the terrain puts the entity on the surface: a slot centre at Z
    // 100 that lies 30 above the terrain becomes Z 70.
    p = Int3Position(p.X, p.Y, p.Z - Map().HeightAboveTerrain(p));
    SetCenterPosition(p);
    NotifyArrival();
}

void GroundMover::SetPosition(Int3Position position) {
    const PackedCell cell = Map().CellOfPosition(position);
    SetCells(cell, fromSlot_, cell, fromSlot_);
    const Int3Position centre = Map().SlotCentre(cell, fromSlot_);
    // X and Y snap to the slot centre, but the height of the given position above the terrain is
    // kept, so an entity placed in the air stays there.
    SetCenterPosition(Int3Position(centre.X, centre.Y, centre.Z + Map().HeightAboveTerrain(position)));
    NotifyArrival();
}

void GroundMover::SetCenterPosition(Int3Position position) {
    centre_ = position;
    if (config_.TerrainOrientationMargin >= 0) {
        const PackedCell cell = Map().CellOfPosition(position);
        // Off the map the last tilt is kept, as there is no cell to read one from.
        if (Map().Contains(cell)) terrainOrientation_ = Map().TerrainOrientation(cell);
    }
    PositionChanged.Raise(fromCell_, toCell_);
}

void GroundMover::SetTerrainOrientation(IntRotation rotation) {
    if (config_.TerrainOrientationMargin >= 0) terrainOrientation_ = rotation;
}

void GroundMover::NotifyArrival() {
    if (fromCell_.Layer() == toCell_.Layer()) Arrived.Raise(fromCell_, toCell_);
}

void GroundMover::Tick() {
    // The kinds are bits that add up: a mover that changed X and turned since the last tick gets 1
    // + 4 = 5. A placement that shifts the centre counts like ordinary travel.
    int32_t kinds = 0;
    if (centre_.X != previousPosition_.X || centre_.Y != previousPosition_.Y) kinds |= MovedHorizontally;
    if (centre_.Z != previousPosition_.Z) kinds |= MovedVertically;
    if (Facing() != previousFacing_) kinds |= Turned;
    SetMovementKinds(kinds);
    previousPosition_ = centre_;
    previousFacing_ = Facing();
}

void GroundMover::SetMovementKinds(int32_t kinds) {
    if (kinds == movementKinds_) return;
    movementKinds_ = kinds;
    // AsOccupant includes the horizontal movement bit, so the map's record has to be renewed when
    // the kinds change.
    if (inWorld_) occupancy_.Refresh(*this);
    MovementKindsChanged.Raise(kinds);
}

bool GroundMover::IsMovingNow() const noexcept {
    if ((movementKinds_ & MovedHorizontally) != 0) return true;
    // A turn counts only while TurningInPlace is set, and purely vertical movement does not count.
    return (movementKinds_ & Turned) != 0 && TurningInPlace;
}

// The flag is one of the three that IsActive reads, and the occupancy record carries that result,
// hence the refresh on a real change.
void GroundMover::SetActivityFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    if (inWorld_) occupancy_.Refresh(*this);
}

CellOccupant GroundMover::AsOccupant() const {
    CellOccupant o;
    o.Entity = identity_.Entity;
    o.OwnerBits = identity_.OwnerBits;
    o.OwnerAllyMask = identity_.OwnerAllyMask;
    o.ActiveGroundMover = IsActive();
    o.MovingHorizontally = (movementKinds_ & MovedHorizontally) != 0;
    return o;
}

bool GroundMover::CanEnterCell(PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel) const {
    // Impassable terrain refuses the cell before occupants are considered, whatever checkLevel or
    // ignoredEntity say.
    if (rules_.MovementCost(cell) == TerrainMovementRules::Impassable) return false;
    return rules_.CanEnter(&identity_, cell, toSlot_, checkLevel, ignoredEntity, false);
}

bool GroundMover::CanStayInCell(PackedCell cell) const { return cell.Layer() != 1 && rules_.CanStay(cell); }

bool GroundMover::CanExistInCell(PackedCell cell) const {
    return rules_.MovementCost(cell) != TerrainMovementRules::Impassable;
}

uint8_t GroundMover::AvailableSlot(PackedCell cell, uint8_t preferredSlot, const SimEntity* ignoredEntity,
                                   int32_t checkLevel) const {
    return rules_.AvailableSlot(identity_, cell, checkLevel, preferredSlot, ignoredEntity);
}

// For a mover going from cell A, slot 2, to cell B, asking about A with slot 2, KeepSlot or
// WholeCell gives true and slot 3 gives false. A mover that held the whole of A is leaving every
// slot of it.
bool GroundMover::IsLeavingCell(PackedCell cell, uint8_t slot) const noexcept {
    if (toCell_ == cell || fromCell_ != cell) return false;
    if (slot == KeepSlot || slot == WholeCell || slot == fromSlot_) return true;
    return fromSlot_ == WholeCell;
}

} // namespace Veltor::Common
