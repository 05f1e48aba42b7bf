/*
 * Keeps a ground entity's cells, slots, exact centre and facing, and holds the occupancy map and
 * the world's indexes in step with them. Cell changes go through SetCells, which leaves the map
 * before the fields change and enters it again afterwards; position changes go through
 * SetCenterPosition, which does not touch the cells. Tick compares centre and facing with the tick
 * before to find the movement kinds. Commands and move requests become entity actions, many of
 * them passed through WrapMove. OnCreated supplies the entity and the listener lists; without an
 * entity, the events are still raised but no listener component is told.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Movement/Ground/EntityCreationAction.h"
#include "Veltor.Mods.Common/Movement/Ground/FollowTargetAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveIntoTargetAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetOffsetFacingAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetRangeAction.h"
#include "Veltor.Mods.Common/Movement/Ground/LinearMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideAction.h"
#include "Veltor.Mods.Common/Movement/Ground/ReturnToCellAction.h"
#include "Veltor.Mods.Common/Movement/Cells/CellClearing.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Orders/RuleOffer.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveTargeter.h"
#include "Veltor.Mods.Common/Movement/Cells/MoverIdentityOf.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/SpeedModifierSource.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>

namespace Veltor::Common {

namespace {

// The eight neighbour directions in the order every neighbour scan uses.
constexpr std::array<CellOffset, 8> NeighbourOffsets = {CellOffset(-1, -1), CellOffset(-1, 0), CellOffset(-1, 1),
                                                        CellOffset(0, -1),  CellOffset(0, 1),  CellOffset(1, -1),
                                                        CellOffset(1, 0),   CellOffset(1, 1)};

PackedCell OnGround(PackedCell cell) { return PackedCell(cell.X(), cell.Y(), 0); }

// Sets the cell and facing and leaves the other start values at their defaults, so the constructor
// chooses slot and centre itself.
GroundMoverStart StartAt(PackedCell cell, TurnAngle facing) {
    GroundMoverStart start;
    start.Cell = cell;
    start.Facing = facing;
    return start;
}

} // namespace

GroundMover::GroundMover(const GroundMoverConfig& config, TerrainMovementRules& rules, CellOccupancyMap& occupancy,
                         MoverIdentity identity, PackedCell cell, TurnAngle facing, PathFinderService* pathFinder)
    : GroundMover(config, rules, occupancy, pathFinder, StartAt(cell, facing)) {
    // Set after the delegated constructor, which knows no identity. It stays in force until
    // RefreshIdentity finds an entity to take it from.
    identity_ = identity;
}

GroundMover::GroundMover(const GroundMoverConfig& config, TerrainMovementRules& rules, CellOccupancyMap& occupancy,
                         PathFinderService* pathFinder, const GroundMoverStart& start)
    : TwoConditionComponent(&config), config_(config), rules_(rules), occupancy_(occupancy), fromCell_(start.Cell),
      toCell_(start.Cell), terrainChanges_(rules.TerrainChangeCounter()), pathFinder_(pathFinder) {
    // A mover that shares cells begins in the map's default slot; one that does not holds the
    // whole cell.
    fromSlot_ = toSlot_ = rules.Config().SharesCells ? Map().Shape().DefaultSlot() : WholeCell;
    if (start.Slot) {
        fromSlot_ = toSlot_ = *start.Slot;
        // CreationAction hands this on to the action that returns the mover to its cell, so a slot
        // given by the caller can be told from a default one.
        slotNotGiven_ = false;
    }
    // Centre and previous position start equal, as do the facings below, so the first Tick does
    // not report the placement as movement.
    centre_ = previousPosition_ = Map().SlotCentre(start.Cell, fromSlot_);
    previousFacing_ = start.Facing.value_or(config.InitialFacing);
    facingRotation_ = IntRotation::FromYaw(previousFacing_);
    // An exact centre replaces the slot's centre but not the cell: the mover may start away from
    // its cell. positionGiven_ then makes CreationAction add the way back.
    if (start.CenterPosition) {
        centre_ = previousPosition_ = *start.CenterPosition;
        positionGiven_ = true;
    }
    creationDelay_ = start.CreationDelay;
    initialAction_ = start.InitialAction;
    creationCells_ = start.Cells;
}

GroundMover::~GroundMover() = default;

// The description is built once, on the first call. toCell_ is not among the synced fields, but
// stepCell_ holds it during a step between two cells, and otherwise it equals fromCell_.
const TypeInfo& GroundMover::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GroundMover>("GroundMover")
                                      .Base<TwoConditionComponent>()
                                      .Interface<PositionSource>()
                                      .Interface<OrientationSource>()
                                      .Interface<MovementRulesSource>()
                                      .Interface<FacingMover>()
                                      .Interface<CommandReceiver>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CreationActionSource>()
                                      .Interface<TickingComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<BlockingNotified>()
                                      .Interface<EntityMover>()
                                      .Interface<MovingStateSource>()
                                      .Interface<SyncedComponent>()
                                      .NonPublicField("fromCell", &GroundMover::fromCell_)
                                      .Synced()
                                      .NonPublicField("centre", &GroundMover::centre_)
                                      .Synced()
                                      .NonPublicField("facingRotation", &GroundMover::facingRotation_)
                                      .Synced()
                                      .NonPublicField("stepCell", &GroundMover::stepCell_)
                                      .Synced()
                                      .Property("CurrentActionKind", &GroundMover::CurrentActionKind)
                                      .Synced();
    return info;
}

const GridMap& GroundMover::Map() const { return rules_.Map(); }

int32_t GroundMover::CurrentActionKind() const { return entity_ == nullptr ? 0 : entity_->CurrentActionKind(); }

PathFinderService& GroundMover::PathFinder() const {
    // A mover can be built without a path finder; the error comes only when a search is asked for,
    // as NearestGroundCell does.
    if (pathFinder_ == nullptr) throw NullReferenceError("The ground mover has no path finder.");
    return *pathFinder_;
}

GroundMover* GroundMover::Of(const SimEntity& entity) noexcept {
    // The mover is the entity's position component, so an entity placed by another kind of
    // component gives null here, just as one without a position does.
    PositionSource* position = entity.Position();
    return position == nullptr ? nullptr : dynamic_cast<GroundMover*>(position);
}

GroundMover& GroundMover::Require(const SimEntity& entity) {
    GroundMover* mover = Of(entity);
    if (mover == nullptr)
        throw InvalidCastError(fmt::format("{} moves over the ground but has no ground mover.", entity.ToString()));
    return *mover;
}

// Copies the pairs into a vector that the caller owns; OccupiedCellsInPlace gives the same pairs
// without that allocation.
std::vector<std::pair<PackedCell, uint8_t>> GroundMover::OccupiedCells() const {
    const OccupiedCellPairs pairs = OccupiedCellsInPlace();
    return {pairs.begin(), pairs.end()};
}

GroundMover::OccupiedCellPairs GroundMover::OccupiedCellsInPlace() const noexcept {
    // Standing still, both ends of the step are the same cell, which must be listed just once.
    if (fromCell_ == toCell_) return {{{{fromCell_, fromSlot_}}}, 1};
    // During a step, a mover that shares cells holds only the slot it is heading for, so the slot
    // it leaves is free for others at once.
    if (rules_.Config().SharesCells) return {{{{toCell_, toSlot_}}}, 1};
    // A mover that takes whole cells holds both ends until the step is done: going from A to B it
    // lists A and then B.
    return {{{{fromCell_, fromSlot_}, {toCell_, toSlot_}}}, 2};
}

// Lifecycle ------------------------------------------------------------------

void GroundMover::OnCreated(SimEntity& entity) {
    // Must come before RefreshIdentity, which does nothing without an entity.
    entity_ = &entity;
    RefreshIdentity();
    // The lists are gathered once, so later notices walk them without searching the entity's
    // components again. They hold plain pointers and own nothing.
    for (GroundLayerListener& l : entity.All<GroundLayerListener>()) layerListeners_.push_back(&l);
    for (GroundPositionListener& l : entity.All<GroundPositionListener>()) positionListeners_.push_back(&l);
    for (MovementKindsListener& l : entity.All<MovementKindsListener>()) movementListeners_.push_back(&l);
    for (GroundArrivalListener& l : entity.All<GroundArrivalListener>()) arrivalListeners_.push_back(&l);
    for (MoveWrapper& w : entity.All<MoveWrapper>()) moveWrappers_.push_back(&w);
    for (MoveOrderListener& l : entity.All<MoveOrderListener>()) moveOrderListeners_.push_back(&l);
    TwoConditionComponent::OnCreated(entity);
}

void GroundMover::RefreshIdentity() {
    // Without an entity the identity given to the constructor is kept.
    if (entity_ != nullptr) identity_ = MoverIdentityOf(*entity_);
}

void GroundMover::AddedToWorld(SimEntity& entity) {
    if (entity_ == nullptr) entity_ = &entity;
    // An owner change takes the entity out of the world and back in.
    RefreshIdentity();
    // The world's indexes are entered before the occupancy map; RemovedFromWorld undoes the two in
    // the opposite order.
    entity.World().AddToIndexes(entity, this);
    AddedToWorld();
}

void GroundMover::RemovedFromWorld(SimEntity& entity) {
    RemovedFromWorld();
    entity.World().RemoveFromIndexes(entity, this);
}

void GroundMover::AddedToWorld() {
    // A second call does nothing, so the mover is not entered twice in the occupancy map.
    if (inWorld_) return;
    inWorld_ = true;
    occupancy_.Enter(*this);
}

void GroundMover::RemovedFromWorld() {
    if (!inWorld_) return;
    // Leaves while inWorld_ is still true. Together with AddedToWorld, which sets the flag before
    // entering, this means the map sees a mover that counts as in the world in both calls.
    occupancy_.Leave(*this);
    inWorld_ = false;
}

std::shared_ptr<EntityAction> GroundMover::CreationAction() {
    if (entity_ == nullptr) return nullptr;
    // Nothing to do on creation: no exact position, first action, cells or delay. A delay of 1 is
    // already enough to get an action.
    if (!positionGiven_ && !initialAction_ && !creationCells_ && creationDelay_ < 1) return nullptr;
    // The supplier runs now and not in the constructor, so the first action is made when the
    // entity exists.
    std::shared_ptr<EntityAction> initial = initialAction_ ? initialAction_() : nullptr;
    std::shared_ptr<EntityAction> placement;
    // Only a mover started at an exact position may stand off its cell and need bringing back; the
    // others already sit at a slot's centre.
    if (positionGiven_) placement = std::make_shared<ReturnToCellAction>(*entity_, creationDelay_, slotNotGiven_);
    return std::make_shared<EntityCreationAction>(creationDelay_, std::move(initial), std::move(placement),
                                                  creationCells_);
}

// Adds observers for the two optional conditions to those of the base class. The notifiers write
// to this mover although the method is const, and they keep a plain pointer to it, so they must
// not be called after it is gone.
std::vector<FlagObserver> GroundMover::FlagObservers() const {
    std::vector<FlagObserver> observers = TwoConditionComponent::FlagObservers();
    auto* self = const_cast<GroundMover*>(this);
    if (config_.ForceMoveCondition != nullptr) {
        auto notifier = std::make_shared<const FlagNotifier>([self](SimEntity&, const StateFlagLevels& levels) {
            // MoveCursorFor reads this: while it is true, a move target without the force modifier
            // is refused.
            self->forceMoveRequired_ = self->config_.ForceMoveCondition->Evaluate(levels);
        });
        observers.push_back(FlagObserver{std::move(notifier), config_.ForceMoveCondition->FlagNames()});
    }
    // Without the condition no observer is added, and the immovable state is left as it was.
    if (config_.ImmovableCondition != nullptr) {
        auto notifier = std::make_shared<const FlagNotifier>([self](SimEntity&, const StateFlagLevels& levels) {
            self->SetImmovable(self->config_.ImmovableCondition->Evaluate(levels));
        });
        observers.push_back(FlagObserver{std::move(notifier), config_.ImmovableCondition->FlagNames()});
    }
    return observers;
}

// These four changes can alter what AsOccupant reports as active, so the occupancy map has to take
// the mover's record again.
void GroundMover::OnEnabled(SimEntity&) { RefreshOccupancy(); }
void GroundMover::OnDisabled(SimEntity&) { RefreshOccupancy(); }
void GroundMover::OnSecondConditionMet(SimEntity&) { RefreshOccupancy(); }
void GroundMover::OnSecondConditionLost(SimEntity&) { RefreshOccupancy(); }

void GroundMover::RefreshOccupancy() {
    // Outside the world the mover has no entry to refresh; AddedToWorld enters it later with the
    // state it has then.
    if (inWorld_) occupancy_.Refresh(*this);
}

// Placement --------------------------------------------------------------------

void GroundMover::AddInfluence() {
    // Unlike AddedToWorld this leaves inWorld_ alone. A mover outside the world can so change
    // cells freely without appearing in the map.
    if (inWorld_) occupancy_.Enter(*this);
}

void GroundMover::RemoveInfluence() {
    // Has to run while the cell fields still hold the values the mover was entered with; see
    // SetCells.
    if (inWorld_) occupancy_.Leave(*this);
}

// Moves the mover to a new pair of cells and slots. Equal cells mean it stands; different ones
// mean a step from the first to the second.
void GroundMover::SetCells(PackedCell fromCell, uint8_t fromSlot, PackedCell toCell, uint8_t toSlot) {
    // With nothing changed, the map stays untouched, no layer event is raised and a pending
    // request to make way survives.
    if (fromCell == fromCell_ && fromSlot == fromSlot_ && toCell == toCell_ && toSlot == toSlot_) return;
    // The map is given only the mover itself, so it must leave before the fields below are
    // overwritten; otherwise the old cells would stay occupied.
    RemoveInfluence();
    fromCell_ = fromCell;
    fromSlot_ = fromSlot;
    toCell_ = toCell;
    toSlot_ = toSlot;
    // Holds the destination during a step and a default cell while standing.
    stepCell_ = fromCell_ != toCell_ ? toCell_ : PackedCell();
    AddInfluence();
    // The request concerned the cells held until now, so it ends with them.
    AskedToMakeWay = false;
    // Compares the two ends of the new step, not the old cells with the new. A step from layer 0
    // to layer 1 raises the event; setting both cells to layer 1 afterwards does not raise it
    // again.
    if (fromCell_.Layer() != toCell_.Layer()) {
        LayerChanged.Raise(fromCell_, toCell_);
        if (entity_ != nullptr)
            for (GroundLayerListener* l : layerListeners_) l->LayerChanged(*entity_, fromCell_, toCell_);
    }
}

uint8_t GroundMover::ResolveSlot(uint8_t slot) const noexcept {
    // Resolved first, so that a kept slot also passes the tests below: a sharing mover that keeps
    // WholeCell still ends in the default slot.
    if (slot == KeepSlot) slot = fromSlot_;
    if (!rules_.Config().SharesCells) return WholeCell;
    return slot == WholeCell ? Map().Shape().DefaultSlot() : slot;
}

void GroundMover::SetLocation(PackedCell cell, uint8_t slot) {
    slot = ResolveSlot(slot);
    // The cells change before the centre, because SetCenterPosition passes them to its listeners.
    SetCells(cell, slot, cell, slot);
    Int3Position p = Map().SlotCentre(PackedCell(cell.X(), cell.Y()), slot);
    // Puts the mover on the terrain: a slot centre at height 600 that lies 100 above the terrain
    // becomes 500.
    p = Int3Position(p.X, p.Y, p.Z - Map().HeightAboveTerrain(p));
    SetCenterPosition(p);
    NotifyArrival();
}

// Takes cell and height from the position but not its exact place: X and Y snap to the centre of
// the mover's present slot in that cell.
void GroundMover::SetPosition(Int3Position position) {
    const PackedCell cell = Map().CellOfPosition(position);
    SetCells(cell, fromSlot_, cell, fromSlot_);
    const Int3Position centre = Map().SlotCentre(cell, fromSlot_);
    // The height above the terrain carries over: a position 300 above it gives the slot centre's Z
    // plus 300.
    SetCenterPosition(Int3Position(centre.X, centre.Y, centre.Z + Map().HeightAboveTerrain(position)));
    NotifyArrival();
}

// Changes the centre only. A caller that crosses into another cell must also call SetCells, or the
// occupancy map keeps the old place.
void GroundMover::SetCenterPosition(Int3Position position) {
    centre_ = position;
    // The world's indexes hold the entity only while it is in the world, so there is nothing to
    // update before or after that.
    if (entity_ != nullptr && entity_->InWorld()) entity_->World().UpdateIndexes(*entity_, this);
    // A negative margin switches terrain orientation off, here and in SetTerrainOrientation.
    if (config_.TerrainOrientationMargin >= 0) {
        const PackedCell cell = Map().CellOfPosition(position);
        // Off the map there is no terrain to read, and the last orientation stays.
        if (Map().Contains(cell)) terrainOrientation_ = Map().TerrainOrientation(cell);
    }
    // Raised on every call, even when the position is the same as before.
    PositionChanged.Raise(fromCell_, toCell_);
    if (entity_ != nullptr)
        for (GroundPositionListener* l : positionListeners_) l->PositionChanged(*entity_, fromCell_, toCell_);
}

void GroundMover::SetTerrainOrientation(IntRotation rotation) {
    if (config_.TerrainOrientationMargin >= 0) terrainOrientation_ = rotation;
}

void GroundMover::NotifyStoppingInCell() {
    if (inWorld_) StoppingInCell.Raise(toCell_);
}

void GroundMover::NotifyArrival() {
    // A step between layers is no arrival; SetCells has already reported it as a layer change.
    // SetLocation and SetPosition make both cells equal, so they always pass this test.
    if (fromCell_.Layer() == toCell_.Layer()) {
        Arrived.Raise(fromCell_, toCell_);
        if (entity_ != nullptr)
            for (GroundArrivalListener* l : arrivalListeners_) l->Arrived(*entity_, fromCell_, toCell_);
    }
    // Running over others depends on the height and not on the layers, so it is tested apart from
    // the arrival notice.
    if (entity_ != nullptr && IsEntityAtGroundLevel(*entity_)) NotifyRunOver(true);
}

// The entities standing in the destination cell and slot hear that this
// one drove onto it, where their clearance components let it.
void GroundMover::NotifyRunOver(bool onArrival) {
    // Uses entity_ without a test: both callers make sure that it is set.
    ClearCellOccupants(*entity_,
                       onArrival ? &CellClearanceListener::RunOverOnArrival : &CellClearanceListener::RunOverOnNotice);
}

void GroundMover::ClearCellOccupants(SimEntity& entity, ClearanceNotice notice) {
    const CellIndexService* index = entity.World().CellIndex();
    // Without a cell index there is no way to find the occupants, so no one is told.
    if (index == nullptr) return;
    std::vector<SimEntity*> occupants;
    if (const auto* cells = dynamic_cast<const WorldCellMap*>(index)) {
        // The entity itself is never told: nearly every arrival finds no one
        // else, and then nothing is allocated for the walk, the list and the
        // classes.
        if (!cells->AnyOtherEntityAtSlot(toCell_, toSlot_, &entity)) return;
        // The list is complete before anyone is told, so a listener that changes the cell map
        // cannot disturb this walk.
        for (SimEntity* occupant : cells->EntitiesAtSlot(toCell_, toSlot_))
            if (occupant != &entity) occupants.push_back(occupant);
        if (occupants.empty()) return;
    } else {
        // Another kind of index is asked by cell alone, so the slot does not narrow the list.
        occupants = index->EntitiesAt(toCell_);
    }
    const std::vector<std::string>& names = rules_.Config().ClearanceClasses;
    NotifyCellOccupants(entity, occupants, std::set<std::string>(names.begin(), names.end()), notice);
}

void GroundMover::CellTakenNotice(SimEntity& entity) {
    // Lets the notice work on a mover that has not been given its entity yet, since NotifyRunOver
    // needs one.
    if (entity_ == nullptr) entity_ = &entity;
    if (IsEntityAtGroundLevel(entity)) NotifyRunOver(false);
}

void GroundMover::Tick(SimEntity&) { Tick(); }

// Works out what changed since the last call. Several changes within one tick count as one, and a
// mover that comes back to its old position counts as unmoved.
void GroundMover::Tick() {
    int32_t kinds = 0;
    // The kinds are bits that add up: a mover that climbs a slope while turning gets all three.
    if (centre_.X != previousPosition_.X || centre_.Y != previousPosition_.Y) kinds |= MovedHorizontally;
    if (centre_.Z != previousPosition_.Z) kinds |= MovedVertically;
    if (Facing() != previousFacing_) kinds |= Turned;
    SetMovementKinds(kinds);
    // Stored last, since the comparisons above need the old values.
    previousPosition_ = centre_;
    previousFacing_ = Facing();
}

void GroundMover::SetMovementKinds(int32_t kinds) {
    // Listeners hear changes only: a mover that keeps driving is reported at its first moving tick
    // and again when it stops or the mix of kinds changes.
    if (kinds == movementKinds_) return;
    movementKinds_ = kinds;
    // Refreshed before the event, so that a listener asking the occupancy map finds the new moving
    // state.
    RefreshOccupancy();
    MovementKindsChanged.Raise(kinds);
    if (entity_ != nullptr)
        for (MovementKindsListener* l : movementListeners_) l->MovementKindsChanged(*entity_, kinds);
}

bool GroundMover::IsMovingNow() const noexcept {
    // Purely vertical movement does not count as moving, and a turn counts only when it is made in
    // place.
    if ((movementKinds_ & MovedHorizontally) != 0) return true;
    return (movementKinds_ & Turned) != 0 && TurningInPlace;
}

void GroundMover::SetActivityFlag(bool& flag, bool value) {
    if (flag == value) return;
    // Written before the refresh, so the map sees the new value; setting the same value again
    // costs no refresh.
    flag = value;
    RefreshOccupancy();
}

// Builds a record by value. Later changes to the mover do not reach a copy, which is why the
// methods that change activity or movement call RefreshOccupancy.
CellOccupant GroundMover::AsOccupant() const {
    CellOccupant o;
    o.Entity = identity_.Entity;
    o.OwnerBits = identity_.OwnerBits;
    o.OwnerAllyMask = identity_.OwnerAllyMask;
    o.ActiveGroundMover = IsActive();
    o.MovingHorizontally = (movementKinds_ & MovedHorizontally) != 0;
    return o;
}

// Cell tests ---------------------------------------------------------------------

bool GroundMover::CanEnterCell(PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel) const {
    // Terrain is tested first, so an impassable cell is refused whatever the check level or the
    // ignored entity.
    if (rules_.MovementCost(cell) == TerrainMovementRules::Impassable) return false;
    // Asks for the slot the mover now holds or is heading for, not for any free slot of the cell;
    // AvailableSlot searches with a preferred one.
    return rules_.CanEnter(&identity_, cell, toSlot_, checkLevel, ignoredEntity, false);
}

// Layer 1 is refused whatever the rules say: a mover may pass through there but not stop.
bool GroundMover::CanStayInCell(PackedCell cell) const { return cell.Layer() != 1 && rules_.CanStay(cell); }

// Looks at the terrain only, so an occupied cell still passes.
bool GroundMover::CanExistInCell(PackedCell cell) const {
    return rules_.MovementCost(cell) != TerrainMovementRules::Impassable;
}

uint8_t GroundMover::AvailableSlot(PackedCell cell, uint8_t preferredSlot, const SimEntity* ignoredEntity,
                                   int32_t checkLevel) const {
    return rules_.AvailableSlot(identity_, cell, checkLevel, preferredSlot, ignoredEntity);
}

bool GroundMover::IsLeavingCell(PackedCell cell, uint8_t slot) const noexcept {
    // Leaving means the step starts in this cell and ends in another; a standing mover never is,
    // as both its cells are the same.
    if (toCell_ == cell || fromCell_ != cell) return false;
    if (slot == KeepSlot || slot == WholeCell || slot == fromSlot_) return true;
    // A mover that held the whole cell leaves every slot of it, so any slot asked about is true;
    // one that held a single slot is leaving that slot only.
    return fromSlot_ == WholeCell;
}

bool GroundMover::CanEnterGroundCell(PackedCell cell) const {
    return cell.Layer() == 0 && CanEnterCell(cell, nullptr, 3);
}

bool GroundMover::IsOnEnabledLayer(const SimEntity& entity) {
    // The world keeps no further movement layers, and a missing layer counts
    // as enabled: every layer is.
    (void)entity;
    return true;
}

bool GroundMover::IsIdleActive(const SimEntity& entity) {
    if (!entity.IsIdle()) return false;
    const GroundMover* mover = Of(entity);
    return mover != nullptr && mover->IsActive();
}

// Commands ------------------------------------------------------------------------

bool GroundMover::IsExploredByOwner(PackedCell cell) const { return Common::IsExploredByOwner(entity_, cell); }

void GroundMover::ResolveCommand(SimEntity& entity, const CommandRecord& command) {
    // A disabled mover ignores the stop and make way commands too.
    if (Disabled()) return;
    const std::string& name = command.Name();
    if (name == MoveCommand) {
        const CommandTarget& target = command.Target();
        if (target.Kind() == TargetKind::None || !target.IsValidFor(entity.Owner())) return;
        // A target beyond the map's edge is brought to a cell on the map, so the order still leads
        // somewhere.
        const PackedCell cell = Map().ClampCell(Map().CellOfPosition(target.CenterPosition()));
        const TerrainMovementRulesConfig& rulesConfig = rules_.Config();
        // An order into unexplored ground is dropped without an answer unless the movement class
        // allows it. The test uses the clamped cell, the one the move will go to.
        if (!rulesConfig.MayTargetUnexplored && !IsExploredByOwner(cell)) return;
        // No entity is ignored, and the true allows a nearby cell in place of the ordered one.
        auto move = std::make_shared<GroundMoveAction>(entity, cell, WorldLength(MoveCommandRange), nullptr, true,
                                                       config_.TargetLineColour);
        entity.QueueAction(command.Queued(), WrapMove(std::move(move)));
        // Listeners are told after the move is queued, so they find the action in place.
        for (MoveOrderListener* l : moveOrderListeners_) l->MoveOrdered(entity, cell);
    } else if (name == StopCommand) {
        entity.CancelCurrentAction();
    } else if (name == MoveAsideCommand) {
        // The entity stands in as its own requester here; RequestMakeWay passes the one that asked
        // instead.
        entity.QueueAction(command.Queued(), std::make_shared<MoveAsideAction>(entity.shared_from_this()));
    }
}

std::optional<std::string> GroundMover::VoiceFor(const SimEntity&, const CommandRecord& command) const {
    if (Disabled()) return std::nullopt;
    const std::string& name = command.Name();
    if (name == MoveCommand) {
        const CommandTarget& target = command.Target();
        // An order into hidden ground gets no voice, matching ResolveCommand, which drops it.
        if (!rules_.Config().MayTargetUnexplored && target.Kind() != TargetKind::None &&
            !IsExploredByOwner(Map().CellOfPosition(target.CenterPosition())))
            return std::nullopt;
        return config_.Voice;
    }
    if (name == StopCommand || name == MoveAsideCommand) return config_.Voice;
    return std::nullopt;
}

std::vector<std::shared_ptr<CommandTargetRule>> GroundMover::CommandTargeters() const {
    std::vector<std::shared_ptr<CommandTargetRule>> targeters;
    // Only disabling removes the targeter. A paused mover still offers it, and MoveCursorFor then
    // shows the blocked cursor.
    if (!Disabled()) targeters.push_back(std::make_shared<GroundMoveTargeter>(entity_, *this));
    return targeters;
}

Generator<std::shared_ptr<CommandTargetRule>> GroundMover::GetTargetRules(const SimEntity&) {
    return RuleOffer::Each([this] { return CommandTargeters(); });
}

std::optional<CommandRecord> GroundMover::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                       const CommandTarget& target, bool queued) {
    const auto* own = dynamic_cast<const GroundMoveTargeter*>(&rule);
    // Other components on the entity may offer rules too, even of the same class, so both the type
    // and the mover behind the rule must match.
    if (own == nullptr || &own->Mover() != this) return std::nullopt;
    // The target goes into the command unchecked; ResolveCommand tests and clamps it when the
    // command is carried out.
    return CommandRecord::CreateWithTarget(std::string(MoveCommand), entity.shared_from_this(), target, queued);
}

// No value means the command does not apply to the target, while the blocked cursor means it
// applies but cannot be met there.
std::optional<std::string> GroundMover::MoveCursorFor(const CommandTarget& target, int32_t modifiers) const {
    if (forceMoveRequired_ && (modifiers & ForceMoveModifier) == 0) return std::nullopt;
    if (target.Kind() != TargetKind::Terrain) return std::nullopt;
    const PackedCell cell = Map().CellOfPosition(target.CenterPosition());
    // Comes before the terrain is read, so the lookups below get only cells on the map.
    if (Paused() || !Map().Contains(cell)) return config_.BlockedCursor;
    const bool explored = IsExploredByOwner(cell);
    // Returns before the movement cost is looked up, so the cursor gives nothing away about
    // terrain the owner has not seen.
    if (!explored) return rules_.Config().MayTargetUnexplored ? config_.Cursor : config_.BlockedCursor;
    if (rules_.MovementCost(cell) == TerrainMovementRules::Impassable) return config_.BlockedCursor;
    const uint8_t type = Map().TerrainTypeIndexOfCell(cell);
    // A terrain type without a name or without a cursor of its own falls through to the normal
    // cursor, as does a mover with no names list.
    if (terrainTypeNames_ != nullptr && type < terrainTypeNames_->size())
        if (const std::string* cursor = config_.TerrainCursors.Find((*terrainTypeNames_)[type])) return *cursor;
    return config_.Cursor;
}

void GroundMover::RequestMakeWay(SimEntity& entity, SimEntity& requester) {
    // Only an ally is obeyed, and an entity without an owner neither asks nor gives way.
    if (entity.Owner() == nullptr || requester.Owner() == nullptr || !AppearsAlliedTo(entity, requester)) return;
    // A busy mover just remembers the request until its cells change; an idle one gets an action
    // to move aside.
    if (!entity.IsIdle()) {
        AskedToMakeWay = true;
        return;
    }
    entity.QueueAction(false, std::make_shared<MoveAsideAction>(requester.shared_from_this()));
}

// Move actions ------------------------------------------------------------------------

void GroundMover::NotifyMoveCancelled(SimEntity& entity) {
    for (MoveOrderListener* l : moveOrderListeners_) l->MoveCancelled(entity);
}

std::shared_ptr<EntityAction> GroundMover::WrapMove(std::shared_ptr<EntityAction> action) {
    if (entity_ == nullptr) return action;
    // The first enabled wrapper wins and the rest are not asked, so wrappers do not stack. Their
    // order is the one OnCreated found them in.
    for (MoveWrapper* wrapper : moveWrappers_)
        if (IsComponentEnabled(dynamic_cast<const Object&>(*wrapper))) return wrapper->WrapMove(*entity_, action);
    return action;
}

std::shared_ptr<EntityAction> GroundMover::MoveTo(PackedCell cell, int32_t rangeCells, const SimEntity* ignoredEntity,
                                                  bool evaluateNearest, std::optional<ArgbColor> lineColour) {
    if (entity_ == nullptr) throw NullReferenceError("The ground mover has no entity.");
    // Turns cells into world units at 1024 each: a range of 2 becomes 2048, and 0 means the cell
    // itself.
    return WrapMove(std::make_shared<GroundMoveAction>(*entity_, cell, WorldLength(rangeCells * 1024), ignoredEntity,
                                                       evaluateNearest, lineColour));
}

std::shared_ptr<GroundMoveAction>
GroundMover::MoveAlongPath(std::function<std::pair<bool, std::vector<PackedCell>>(int32_t)> pathSupplier,
                           std::optional<ArgbColor> lineColour) {
    if (entity_ == nullptr) throw NullReferenceError("The ground mover has no entity.");
    // Not passed through WrapMove, so the caller gets the move action itself with its own type.
    return std::make_shared<GroundMoveAction>(*entity_, std::move(pathSupplier), lineColour);
}

std::shared_ptr<EntityAction> GroundMover::MoveWithinRange(SimEntity& entity, const CommandTarget& target,
                                                           WorldLength minRange, WorldLength maxRange,
                                                           std::optional<Int3Position> initialTargetPosition,
                                                           std::optional<ArgbColor> lineColour) {
    return WrapMove(std::make_shared<GroundTargetRangeAction>(entity, target, minRange, maxRange, initialTargetPosition,
                                                              lineColour));
}

std::shared_ptr<EntityAction> GroundMover::Follow(SimEntity& entity, const CommandTarget& target, WorldLength minRange,
                                                  WorldLength maxRange,
                                                  std::optional<Int3Position> initialTargetPosition,
                                                  std::optional<ArgbColor> lineColour) {
    return WrapMove(
        std::make_shared<FollowTargetAction>(entity, target, minRange, maxRange, initialTargetPosition, lineColour));
}

std::shared_ptr<EntityAction> GroundMover::MoveToTarget(SimEntity& entity, const CommandTarget& target,
                                                        std::optional<Int3Position> initialTargetPosition,
                                                        std::optional<ArgbColor> lineColour) {
    // No action for a target that no longer exists, so callers must be ready for null.
    if (target.Kind() == TargetKind::None) return nullptr;
    return WrapMove(std::make_shared<GroundTargetAction>(entity, target, initialTargetPosition, lineColour));
}

std::shared_ptr<EntityAction> GroundMover::MoveIntoTarget(SimEntity& entity, const CommandTarget& target) {
    if (target.Kind() == TargetKind::None) return nullptr;
    // The action gives up once the target has drifted more than 512, half a cell of 1024, and it
    // draws no target line.
    return WrapMove(std::make_shared<GroundMoveIntoTargetAction>(entity, target, WorldLength(512), std::nullopt));
}

std::shared_ptr<EntityAction> GroundMover::MoveToTargetOffset(SimEntity& entity, const CommandTarget& target,
                                                              std::optional<Int3Offset> offset,
                                                              std::optional<TurnAngle> finalFacing,
                                                              std::optional<Int3Position> initialTargetPosition,
                                                              std::optional<ArgbColor> lineColour) {
    return WrapMove(std::make_shared<GroundTargetOffsetFacingAction>(entity, target, offset, finalFacing,
                                                                     initialTargetPosition, lineColour));
}

std::shared_ptr<EntityAction> GroundMover::LocalMove(SimEntity& entity, Int3Position from, Int3Position to) {
    // The speed is that of the cell the entity is in now, not of the cell at the far end.
    return WrapMove(LinearMove(entity, from, to, entity.Location()));
}

std::shared_ptr<EntityAction> GroundMover::LinearMove(SimEntity&, Int3Position from, Int3Position to, PackedCell cell) {
    const int32_t speed = MovementSpeedForCell(cell);
    const Int3Offset delta = to - from;
    // Whole ticks, rounded down: a distance of 1000 at speed 300 takes 3. A speed below 1 gives 0
    // instead of a division by zero.
    const int32_t length = speed < 1 ? 0 : delta.Length() / speed;
    // A purely vertical move has no yaw, so the facing stays.
    const TurnAngle facing = delta.HorizontalLengthSquared() == 0 ? Facing() : delta.Yaw();
    return std::make_shared<LinearMoveAction>(
        [this, facing](SimEntity&, Int3Position p) {
            // The facing is set first, so position listeners already see it. The mover's cells do
            // not change during the move. The callback holds a plain pointer to the mover, which
            // must outlive the action.
            SetFacing(facing);
            SetCenterPosition(p);
        },
        from, to, length);
}

std::shared_ptr<EntityAction> GroundMover::ReturnToCell(SimEntity& entity) {
    // No delay, and the false stands where CreationAction passes slotNotGiven_: the slot the mover
    // has counts as given.
    return std::make_shared<ReturnToCellAction>(entity, 0, false);
}

// Speed and cells ----------------------------------------------------------------------

const std::vector<int32_t>& GroundMover::SpeedModifiers() const {
    // Read from the components once and then kept. A source whose percentage changes has no effect
    // until speedModifiers_ is emptied.
    if (!speedModifiers_) {
        speedModifiers_.emplace();
        if (entity_ != nullptr)
            for (SpeedModifierSource& m : entity_->All<SpeedModifierSource>())
                speedModifiers_->push_back(m.SpeedPercentage());
    }
    return *speedModifiers_;
}

int32_t GroundMover::WorkOutSpeedInToCell() const {
    // The other layers' terrain may change without a cost write.
    if (toCell_.Layer() != 0) return MovementSpeedForCell(toCell_);
    // The speed is stored with the cell and the terrain change count it was worked out for, so it
    // can be seen to be stale once either differs.
    speed_ = MovementSpeedForCell(toCell_);
    speedCell_ = toCell_;
    speedTerrainChanges_ = terrainChanges_;
    return speed_;
}

int32_t GroundMover::MovementSpeedForCell(PackedCell cell) const {
    // Asked every tick of every step: the modifiers and the terrain's speed
    // go into a buffer on the stack unless there are many.
    const std::vector<int32_t>& modifiers = SpeedModifiers();
    std::array<int32_t, 8> buffer;
    // One place is kept for the terrain's speed: seven modifiers and the terrain fill the eight
    // places, and eight modifiers go to the vector below.
    if (modifiers.size() < buffer.size()) {
        std::copy(modifiers.begin(), modifiers.end(), buffer.begin());
        buffer[modifiers.size()] = rules_.TerrainSpeed(cell);
        return ApplyPercentModifiers(config_.Speed, std::span<const int32_t>(buffer.data(), modifiers.size() + 1));
    }
    std::vector<int32_t> percentages = modifiers;
    // Added last, as in the buffer above, so both ways apply the percentages in the same order.
    percentages.push_back(rules_.TerrainSpeed(cell));
    return ApplyPercentModifiers(config_.Speed, percentages);
}

int32_t GroundMover::EstimatedMoveTicks(Int3Position from, Int3Position to) const {
    // Uses the speed of the present cell for the whole distance, so other terrain on the way makes
    // the estimate off: 2048 at speed 100 gives 20.
    const int32_t speed = MovementSpeedForCell(fromCell_);
    if (speed < 1) return 0;
    return (to - from).Length() / speed;
}

PackedCell GroundMover::NearestMoveableCell(PackedCell target, int32_t minRange, int32_t maxRange) const {
    const PackedCell c = OnGround(target);
    auto fits = [&](PackedCell cell) { return CanEnterCell(cell, nullptr, 1) && CanStayInCell(cell); };
    // The mover's own cell needs only the test for staying, as it is already in it.
    if ((c == fromCell_ && CanStayInCell(c)) || fits(c)) return c;
    for (PackedCell cell : Map().CellsInAnnulus(c, minRange, maxRange, false))
        if (fits(cell)) return cell;
    // Nothing fitted, so the target's ground cell comes back although it cannot be entered;
    // callers cannot take the result as proof of a usable cell.
    return c;
}

std::optional<PackedCell> GroundMover::NearestFreeCell(PackedCell cellToAvoid,
                                                       const std::function<bool(PackedCell)>& filter) const {
    std::vector<PackedCell> free, others;
    for (CellOffset offset : NeighbourOffsets) {
        const PackedCell n = toCell_ + offset;
        // An empty filter accepts all cells. cellToAvoid keeps a cell out of the second list only;
        // if it is free, it can still be chosen.
        if (CanEnterCell(n, nullptr, 3) && CanStayInCell(n) && (!filter || filter(n)))
            free.push_back(n);
        else if (n != cellToAvoid && n != toCell_)
            others.push_back(n);
    }
    if (entity_ == nullptr) throw NullReferenceError("The ground mover has no entity.");
    MtRandom& random = entity_->World().SharedRandom();
    // Draws from the world's shared random numbers, so an added or dropped draw shifts the results
    // of everyone who draws later.
    if (!free.empty()) return free[static_cast<std::size_t>(random.Next(static_cast<int32_t>(free.size())))];
    // A neighbour held by an idle mover that can be asked to make way.
    std::vector<PackedCell> held;
    for (PackedCell cell : others)
        for (const CellOccupant& occupant : occupancy_.OccupantsAt(cell, 0))
            if (occupant.Entity != nullptr && IsIdleActive(*occupant.Entity)) held.push_back(cell);
    if (held.empty()) return std::nullopt;
    return held[static_cast<std::size_t>(random.Next(static_cast<int32_t>(held.size())))];
}

std::optional<PackedCell> GroundMover::NearestGroundCell() const {
    const PackedCell c = OnGround(toCell_);
    // The cell right below or at the mover is tried first, which saves the search.
    if (CanEnterCell(c, nullptr, 3)) return c;
    const CellPath path = PathFinder().FindPathToGoal(
        rules_, &identity_, {fromCell_}, [this](PackedCell cell) { return CanEnterGroundCell(cell); }, 3, {}, nullptr,
        true);
    // An empty path means no ground cell can be reached. Otherwise the front of the path is taken
    // as the cell that met the goal.
    if (path.empty()) return std::nullopt;
    return path.front();
}

void GroundMover::EscapeUnfitCell(SimEntity& entity) {
    const PackedCell cell = entity.Location();
    if (cell.Layer() == 0) {
        if (rules_.CanStay(cell)) return;
        // The move is ordered to the very cell it is in, and it relies on evaluateNearest being
        // true to end on a cell where it can stay.
        entity.AppendAction(MoveTo(cell, 0, nullptr, true, std::nullopt));
        return;
    }
    // The world keeps no further movement layers whose state could ask an
    // entity to leave; a custom layer never does.
}

bool GroundMover::IsAtOrNextTo(const SimEntity& entity, const CommandTarget& target) {
    if (target.RawKind() == TargetKind::FrozenImage && target.Kind() == TargetKind::None) return false;
    if (target.Kind() == TargetKind::None) return false;
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw NullReferenceError("The entity's world has no map.");
    const PackedCell here = entity.Location();
    // Standing in the target's own cell counts as well, and it saves listing the cells around the
    // target.
    if (map->CellOfPosition(target.CenterPosition()) == here) return true;
    for (PackedCell cell : CellsAroundTarget(entity.World(), target))
        if (cell == here) return true;
    return false;
}

} // namespace Veltor::Common
