/*
 * Holds a flyer's centre and orientation, keeps the world's indexes and its airborne and cruising
 * flags in step with its height, and turns commands and idle time into queued actions. OnCreated
 * comes first, because it binds the entity and gathers the components the other methods read. A
 * new place takes effect in SetPosition, which updates cells, indexes, flags and listeners in that
 * order. Tick then compares the place with that of the tick before, reports the kinds of movement
 * and pushes crowded flyers apart. The pad reservation is shared state: commands release it, and
 * repulsion and idling consult it.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Footprints/PassageBarrier.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/AirCreationAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/AirTargetAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Interfaces/StopExemptAction.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandTargeter.h"
#include "Veltor.Mods.Common/Orders/RuleOffer.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoveTargeter.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyFollowTargetAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceHostSources.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"
#include "Veltor.Mods.Common/Movement/SpeedModifierSource.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// One unit of straight flight at facing 0.
constexpr Int3Offset ForwardUnit(0, -1024, 0);
// How many ticks a flyer leaving the map may spend outside it.
constexpr int32_t LeaveMapTicks = 25;

} // namespace

AirMover::AirMover(const AirMoverConfig& config, const AirMoverStart& start)
    : TwoConditionComponent(&config), config_(config) {
    // A position wins over a cell. A cell alone waits in startCell_ until OnCreated, because Map()
    // throws while no entity is bound. The creation flag is taken over only when one of the two is
    // given.
    if (start.Position) {
        creationFlag_ = start.CreationFlag;
        centre_ = *start.Position;
    } else if (start.Cell) {
        creationFlag_ = start.CreationFlag;
    }
    orientation_ = IntRotation::FromYaw(config.InitialFacingFor(start));
    creationDelay_ = start.CreationDelay;
    creationCells_ = start.CreationCells;
    startCell_ = start.Position ? std::nullopt : start.Cell;
    // The three rules are built once and kept, since IssueCommand recognises its own rules by
    // comparing pointers. They refer back to this mover without owning it, so a rule handed out
    // must not be used after the mover is gone.
    moveTargeter_ = std::make_shared<AirMoveTargeter>(*this);
    // A host shows the blocked cursor while its pad is not free for the
    // entity or it would not service it.
    dockTargeter_ = std::make_shared<CommandTargeter>(
        std::string(DockCommand), DockPriority, config.HostCursor, config.BlockedHostCursor,
        [this](const SimEntity& host, int32_t modifiers) { return CanTargetHost(host, modifiers); },
        [this](const SimEntity& host) { return CanTargetReservedHost(host); });
    forcedDockTargeter_ = std::make_shared<CommandTargeter>(
        std::string(ForcedDockCommand), ForcedDockPriority, config.HostCursor, config.BlockedHostCursor,
        [this](const SimEntity& host, int32_t modifiers) { return CanTargetHostWithModifier(host, modifiers); },
        [this](const SimEntity& host) { return CanTargetReservedHostForced(host); });
}

AirMover::~AirMover() = default;

const TypeInfo& AirMover::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AirMover>("AirMover")
                                      .Base<TwoConditionComponent>()
                                      .Interface<PositionSource>()
                                      .Interface<OrientationSource>()
                                      .Interface<FacingMover>()
                                      .Interface<CellOccupier>()
                                      .Interface<CellEntryCheck>()
                                      .Interface<EntityMover>()
                                      .Interface<CommandReceiver>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CreationActionSource>()
                                      .Interface<TickingComponent>()
                                      .Interface<IdleTickListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<SyncedComponent>()
                                      // The cell is the centre's, so the centre covers it.
                                      .NonPublicField("centre", &AirMover::centre_)
                                      .Synced()
                                      .NonPublicField("orientation", &AirMover::orientation_)
                                      .Synced()
                                      .Property("CurrentActionKind", &AirMover::CurrentActionKind)
                                      .Synced();
    return info;
}

// Looks only at the component that gives the entity its position. The result is null when there is
// none or when it is of another kind, as with a ground unit.
AirMover* AirMover::Of(const SimEntity& entity) noexcept {
    PositionSource* position = entity.Position();
    return position == nullptr ? nullptr : dynamic_cast<AirMover*>(position);
}

AirMover& AirMover::Require(const SimEntity& entity) {
    AirMover* mover = Of(entity);
    if (mover == nullptr) throw InvalidCastError(fmt::format("{} flies but has no flying mover.", entity.ToString()));
    return *mover;
}

// Throws until an entity with a map is bound, so height and cell queries that come through here
// need OnCreated to have run. Location tests for this first and answers PackedCell::Zero instead.
const GridMap& AirMover::Map() const {
    if (entity_ == nullptr || entity_->World().Map() == nullptr)
        throw NullReferenceError("The flying mover has no map yet.");
    return *entity_->World().Map();
}

bool AirMover::InWorld() const noexcept { return entity_ != nullptr && entity_->InWorld(); }

bool AirMover::CanEnterCell(PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel) const {
    if (entity_ == nullptr) return false;
    // Only whether checkLevel is above 0 is passed on, so levels 1 and 2 give the same answer.
    return config_.CanEnterCell(entity_->World(), cell, ignoredEntity, checkLevel > 0);
}

// Lifecycle ------------------------------------------------------------------

void AirMover::OnCreated(SimEntity& entity) {
    // Bound before anything else, because resolving the start cell below goes through Map().
    entity_ = &entity;
    if (startCell_) {
        centre_ = Map().CellCentre(*startCell_);
        startCell_.reset();
    }
    repairComponent_ = entity.GetOrDefault<RepairHostSource>();
    refillComponent_ = entity.GetOrDefault<RefillHostSource>();
    speedModifiers_.clear();
    for (SpeedModifierSource& m : entity.All<SpeedModifierSource>()) speedModifiers_.push_back(m.SpeedPercentage());
    // Taken after the start cell has been turned into a centre. Otherwise the first Tick would
    // report the jump to that centre as movement.
    lastPosition_ = centre_;
    lastFacing_ = Facing();
    for (MovementKindsListener& l : entity.All<MovementKindsListener>()) movementTypeListeners_.push_back(&l);
    for (PositionOffsetProvider& p : entity.All<PositionOffsetProvider>()) offsetProviders_.push_back(&p);
    landingRestriction_ = entity.GetOrDefault<LandingRestriction>();
    for (GroundPositionListener& l : entity.All<GroundPositionListener>()) positionListeners_.push_back(&l);
    TwoConditionComponent::OnCreated(entity);
}

void AirMover::AddedToWorld(SimEntity& entity) {
    if (entity_ == nullptr) entity_ = &entity;
    entity.World().AddToIndexes(entity, this);
    // SetPosition skips the flags while the entity is out of the world, so they are worked out
    // here from the height it enters at.
    const int32_t h = Map().HeightAboveTerrain(centre_);
    if (h >= config_.MinAirborneHeight) OnAirborneReached();
    if (h == config_.CruiseHeight) OnCruisingReached();
}

void AirMover::RemovedFromWorld(SimEntity& entity) {
    // Leaving the world frees the pad for others and takes both flags back. AddedToWorld derives
    // the flags anew if the entity returns.
    ReleaseReservation();
    entity.World().RemoveFromIndexes(entity, this);
    OnCruisingLeft();
    OnAirborneLeft();
}

std::vector<FlagObserver> AirMover::FlagObservers() const {
    std::vector<FlagObserver> observers = TwoConditionComponent::FlagObservers();
    if (config_.ForceModifierCondition != nullptr) {
        // The method is const, but the notifier has to write forceModifierRequired_ later, hence
        // the cast. The notifier keeps a bare pointer, so the mover must outlive it.
        auto* self = const_cast<AirMover*>(this);
        auto notifier = std::make_shared<const FlagNotifier>(
            [self](SimEntity&, const StateFlagLevels& levels) { self->UpdateForceModifierRequired(levels); });
        observers.push_back(FlagObserver{std::move(notifier), config_.ForceModifierCondition->FlagNames()});
    }
    return observers;
}

void AirMover::UpdateForceModifierRequired(const StateFlagLevels& levels) {
    // Without a configured condition the modifier is never required. CanTargetHost and
    // AirMoveTargeter::CanTarget read the result.
    forceModifierRequired_ =
        config_.ForceModifierCondition != nullptr && config_.ForceModifierCondition->Evaluate(levels);
}

// Position -------------------------------------------------------------------

int32_t AirMover::CurrentActionKind() const { return entity_ == nullptr ? 0 : entity_->CurrentActionKind(); }

PackedCell AirMover::Location() const {
    if (entity_ == nullptr || entity_->World().Map() == nullptr) return PackedCell::Zero;
    return Map().CellOfPosition(centre_);
}

int32_t AirMover::Height() const { return Map().HeightAboveTerrain(centre_); }

Int3Position AirMover::GroundPoint() const { return centre_ - Int3Offset(0, 0, Map().HeightAboveTerrain(centre_)); }

void AirMover::SetPosition(SimEntity& entity, Int3Position position) {
    centre_ = position;
    // Out of the world only the centre is stored. Indexes, flags and listeners wait until the
    // entity is in it.
    if (!entity.InWorld()) return;
    const int32_t h = Map().HeightAboveTerrain(position);
    // On the ground the occupied cell follows the entity.
    if (!occupiedCells_.empty() && h <= config_.MinAirborneHeight) {
        // CellsTaken answers from occupiedCells_, so the bounds are removed while the list still
        // holds the old cells and added once it holds the new one. A list of several cells shrinks
        // to the single cell under the centre. An empty list stays empty: a flyer that holds no
        // cell does not gain one here.
        const PackedCell here = Location();
        if (occupiedCells_.size() != 1 || occupiedCells_[0] != here) {
            CellIndexService* index = entity.World().CellIndex();
            if (index != nullptr) index->RemoveBounds(entity, this);
            occupiedCells_ = {here};
            if (index != nullptr) index->AddBounds(entity, this);
        }
    }
    entity.World().UpdateIndexes(entity, this);
    // At exactly MinAirborneHeight the flyer counts as airborne, while the test above still lets
    // its occupied cell follow it.
    if (h < config_.MinAirborneHeight) {
        OnAirborneLeft();
    } else {
        OnAirborneReached();
    }
    // Cruising needs the exact height. With a cruise height of 1280, a centre at 1279 or 1281
    // above the terrain loses the flag.
    if (h == config_.CruiseHeight) {
        OnCruisingReached();
    } else {
        OnCruisingLeft();
    }
    // Both cells passed are PackedCell::Zero, so a listener learns that the entity moved but not
    // from where to where. Repulse switches this notice off for its own pushes.
    if (notifyPositionListeners_)
        for (GroundPositionListener* l : positionListeners_)
            l->PositionChanged(entity, PackedCell::Zero, PackedCell::Zero);
    NotifyTouchdown(entity);
}

void AirMover::AddFacingParameter(EntityInitValues& inits) const { inits.Add(std::make_shared<FacingInit>(Facing())); }

void AirMover::SetPositionAtCell(SimEntity& entity, PackedCell cell) {
    const Int3Position c = Map().CellCentre(cell);
    // Keeps the absolute Z of the centre, so the height above the terrain changes when the ground
    // at the new cell is higher or lower.
    SetPosition(entity, Int3Position(c.X, c.Y, centre_.Z));
}

void AirMover::OnAirborneReached() {
    // SetPosition calls this for each change of place at or above the airborne height, and the
    // early return lets only the first one grant the flag. The token is -1 while no flag is held.
    // The state is kept apart from the token, so it is also right when there was no entity to
    // grant to.
    if (airborne_) return;
    airborne_ = true;
    if (airborneToken_ == -1 && entity_ != nullptr) airborneToken_ = GrantToken(config_.AirborneFlag);
}

void AirMover::OnAirborneLeft() {
    if (!airborne_) return;
    airborne_ = false;
    if (airborneToken_ != -1) airborneToken_ = RevokeToken(airborneToken_);
}

void AirMover::OnCruisingReached() {
    if (cruising_) return;
    cruising_ = true;
    if (cruisingToken_ == -1 && entity_ != nullptr) cruisingToken_ = GrantToken(config_.CruisingFlag);
}

void AirMover::OnCruisingLeft() {
    if (!cruising_) return;
    cruising_ = false;
    if (cruisingToken_ != -1) cruisingToken_ = RevokeToken(cruisingToken_);
}

int32_t AirMover::GrantToken(const std::string& flag) { return entity_->GrantFlag(flag); }

int32_t AirMover::RevokeToken(int32_t token) { return entity_->RevokeFlag(token); }

// Landing ----------------------------------------------------------------------

int32_t AirMover::LandingHeight() const {
    // The height at which the plain centre rests, with the offsets' Z taken off. With a configured
    // height of 0 and one offset of Z -50 the result is 50. EntityBelow and TickIdle compare it
    // with Height(), which leaves the offsets out.
    int32_t height = config_.LandingHeight.Length;
    for (const PositionOffsetProvider* p : offsetProviders_) height -= p->PositionOffset().Z;
    return height;
}

Int3Position AirMover::OffsetCentre() const {
    Int3Position centre = centre_;
    for (const PositionOffsetProvider* p : offsetProviders_) centre = centre + p->PositionOffset();
    return centre;
}

bool AirMover::IsAtLandingHeight() const { return Map().HeightAboveTerrain(OffsetCentre()) == LandingHeight(); }

SimEntity* AirMover::EntityBelow() const {
    // Tells whether the flyer stands on a host: it must be at exactly the landing height, and
    // another entity in its cell must have a landing pad. A flyer passing above a host gets null.
    // The stop and return commands and TickIdle rely on this.
    if (entity_ == nullptr || Height() != LandingHeight()) return nullptr;
    const CellIndexService* index = entity_->World().CellIndex();
    if (index == nullptr) return nullptr;
    for (SimEntity* e : index->EntitiesAt(Location()))
        if (e != entity_ && e->GetOrDefault<LandingReservation>() != nullptr) return e;
    return nullptr;
}

// Asks in turn whether the cell is on the map, whether an occupant blocks it and whether its
// terrain will do. Without a cell index the occupants are not asked about.
bool AirMover::CanLandOnCell(PackedCell cell, const SimEntity* ignored, bool blockedByMovers) const {
    const GridMap& map = Map();
    if (!map.Contains(cell)) return false;
    if (const CellIndexService* index = entity_->World().CellIndex())
        for (const SimEntity* other : index->EntitiesAt(cell))
            if (IsBlockedBy(*entity_, *other, ignored, blockedByMovers)) return false;
    // Naming an entity to ignore waives the terrain test as well as that entity's own blocking, so
    // a flyer can come down on a host whose ground is not on the landable list.
    if (ignored != nullptr) return true;
    // A LandingRestriction component replaces the configured terrain list. The two are not merged.
    const std::set<std::string>& landable =
        landingRestriction_ != nullptr ? landingRestriction_->LandableTerrainTypes() : config_.LandableTerrainTypes;
    return config_.IsLandableTerrain(map, cell, landable);
}

bool AirMover::IsBlockedBy(const SimEntity& entity, const SimEntity& other, const SimEntity* ignored,
                           bool blockedByMovers) const {
    // An occupant blocks unless one of the exemptions applies, so the order of the tests affects
    // only the cost. The first exemption covers the flyer itself and the ignored entity.
    if (&other == &entity || &other == ignored) return false;
    // With blockedByMovers false, an allied ground or air mover does not block while it is idle; a
    // busy one still does. ForceLanding and TickIdle pass true, so for them an idle ally is an
    // obstacle too.
    if (!blockedByMovers && entity.Owner() != nullptr && entity.Owner()->IsAlliedWith(other.Owner()) &&
        (GroundMover::Of(other) != nullptr || AirMover::Of(other) != nullptr) && other.IsIdle())
        return false;
    if (entity.World().HasCellBlockers())
        if (const PassageBarrier* barrier = other.GetOrDefault<PassageBarrier>())
            if (barrier->CanClearBlockage(other, entity)) return false;
    // With no clearance classes configured, whatever got this far blocks. Otherwise a single
    // LandingClearance that allows the landing is enough.
    if (config_.ClearanceClasses.empty()) return true;
    for (const LandingClearance& c : other.All<LandingClearance>())
        if (c.AllowsLanding(other, entity, config_.ClearanceClasses)) return false;
    return true;
}

bool AirMover::CanLandOnAllCells(std::span<const PackedCell> cells, const SimEntity* ignored,
                                 bool blockedByMovers) const {
    // An empty list of cells counts as landable.
    for (PackedCell cell : cells)
        if (!CanLandOnCell(cell, ignored, blockedByMovers)) return false;
    return true;
}

std::optional<PackedCell> AirMover::FindLandingCell(PackedCell cell, int32_t range) const {
    // The wanted cell is returned if it can take the flyer, even with a range of 0.
    if (CanLandOnCell(cell, nullptr, false)) return cell;
    const GridMap& map = Map();
    // Rounds up to whole cells so that none within range is missed: 2560 gives (2560 + 1023) /
    // 1024 = 3. The distance test below then trims the surplus.
    const int32_t cellRange = (range + 1023) / 1024;
    const Int3Position centre = map.CellCentre(cell);
    // Squared in 64 bits, since a range of 50000 already gives 2500000000, more than an int32_t
    // holds. The comparison is strict: with a range of 1024, a cell whose centre is exactly 1024
    // away is left out. The first match in the order of CellsInRange wins.
    const int64_t limit = int64_t{range} * range;
    for (PackedCell c : map.CellsInRange(cell, cellRange, false))
        if (CanLandOnCell(c, nullptr, false) && (map.CellCentre(c) - centre).LengthSquared() < limit) return c;
    return std::nullopt;
}

void AirMover::AddOccupiedCells(std::vector<PackedCell> cells) {
    // Callers have to clear the old cells first. Overwriting them would leave their bounds in the
    // index with no list to remove them by.
    if (!occupiedCells_.empty())
        throw InvalidOperationError(fmt::format("{} already occupies cells.",
                                                entity_ == nullptr ? std::string("A flyer") : entity_->ToString()));
    occupiedCells_ = std::move(cells);
    if (InWorld())
        if (CellIndexService* index = entity_->World().CellIndex()) index->AddBounds(*entity_, this);
}

void AirMover::ClearOccupiedCells() {
    if (occupiedCells_.empty()) return;
    // The bounds go before the list is emptied, for the same reason as in SetPosition: the index
    // is handed this mover, whose CellsTaken reads the list.
    if (InWorld())
        if (CellIndexService* index = entity_->World().CellIndex()) index->RemoveBounds(*entity_, this);
    occupiedCells_.clear();
}

std::vector<std::pair<PackedCell, CellSlot>> AirMover::CellsTaken() const {
    std::vector<std::pair<PackedCell, CellSlot>> cells;
    cells.reserve(occupiedCells_.size());
    for (PackedCell cell : occupiedCells_) cells.emplace_back(cell, CellSlot{0});
    return cells;
}

// Hosts ------------------------------------------------------------------------

namespace {

// Hosts are listed by descriptor name, so an entry covers a kind of entity and not a single one.
bool Lists(const std::set<std::string>& hosts, const SimEntity& host) { return hosts.contains(host.DescriptorName()); }

} // namespace

bool AirMover::IsHostFor(const SimEntity& host) const {
    // Asks only whether the host is of a listed kind and not hostile. Need plays no part, so a
    // flyer with nothing to refill or repair still gets true here; CanServiceAt weighs the need.
    if (entity_ == nullptr || AppearsHostileTo(*entity_, host)) return false;
    return (refillComponent_ != nullptr && Lists(refillComponent_->RefillHosts(), host)) ||
           (repairComponent_ != nullptr && Lists(repairComponent_->RepairHosts(), host));
}

bool AirMover::CanRefillAt(const SimEntity& host) const {
    // Unlike CanServiceAt, this and CanRepairAt do not look at hostility and cannot be forced.
    return refillComponent_ != nullptr && Lists(refillComponent_->RefillHosts(), host) &&
           refillComponent_->AnyElementNotFull();
}

bool AirMover::CanRepairAt(const SimEntity& host) const {
    return repairComponent_ != nullptr && Lists(repairComponent_->RepairHosts(), host) && entity_ != nullptr &&
           entity_->DamageState() != 1;
}

bool AirMover::CanServiceAt(const SimEntity& host, bool forced) const {
    if (entity_ == nullptr || AppearsHostileTo(*entity_, host)) return false;
    // Forcing waives the need, not the listing: with full ammunition a listed refill host is
    // refused unless forced, and an unlisted one is refused either way. One of the two services is
    // enough.
    const bool refill = refillComponent_ != nullptr && Lists(refillComponent_->RefillHosts(), host) &&
                        (forced || refillComponent_->AnyElementNotFull());
    const bool repair = repairComponent_ != nullptr && Lists(repairComponent_->RepairHosts(), host) &&
                        (forced || entity_->DamageState() != 1);
    return refill || repair;
}

bool AirMover::CanTargetHost(const SimEntity& other, int32_t modifiers) const {
    // Decides whether the docking rule applies to this entity. Whether the pad is free is left to
    // CanTargetReservedHost, which the constructor hands to the same rule.
    if (forceModifierRequired_ && (modifiers & ForceModifier) == 0) return false;
    return IsHostFor(other);
}

bool AirMover::CanTargetHostWithModifier(const SimEntity& other, int32_t modifiers) const {
    // The forced rule needs the modifier each time, whatever forceModifierRequired_ says, and a
    // kind configured to land on it.
    return config_.ForceLandOnModifier && (modifiers & ForceModifier) != 0 && IsHostFor(other);
}

bool AirMover::CanTargetReservedHostForced(const SimEntity& other) const {
    return entity_ != nullptr && LandingReservation::IsFreeFor(other, *entity_) && CanServiceAt(other, true);
}

bool AirMover::CanTargetReservedHost(const SimEntity& other) const {
    // A kind not limited to service on need is treated as forced. ResolveCommand derives its
    // forced argument in the same way, so the cursor and the command agree.
    return entity_ != nullptr && LandingReservation::IsFreeFor(other, *entity_) &&
           CanServiceAt(other, !config_.ServiceOnlyWhenNeeded);
}

// Reservations -----------------------------------------------------------------

void AirMover::MakeReservation(SimEntity& host) {
    // The old claim goes first, even if the new host turns out to have no pad. The flyer then ends
    // up with no reservation at all.
    ReleaseReservation();
    LandingReservation* pad = host.GetOrDefault<LandingReservation>();
    if (pad == nullptr || entity_ == nullptr) return;
    reservation_.emplace(pad->Claim(host, *entity_, *this));
    reservedHost_ = &host;
}

void AirMover::ReleaseReservation() noexcept {
    if (!reservation_) return;
    // Cleared before the pad is freed, so that the pad sees no holder left.
    std::optional<LandingReservationHandle> reservation = std::move(reservation_);
    // Moving out of an optional leaves it engaged, so this reset is what makes it read as empty. A
    // further call made while the pad is being freed then returns at the top.
    reservation_.reset();
    reservedHost_ = nullptr;
    mayYieldReservation_ = false;
    reservation->Dispose();
}

// Speeds ---------------------------------------------------------------------

int32_t AirMover::MovementSpeed() const {
    // A disabled or paused mover has speed 0. TurnStep and EstimatedMoveTicks take that as unable
    // to move.
    if (Disabled() || Paused()) return 0;
    return ApplyPercentModifiers(config_.Speed, speedModifiers_);
}

int32_t AirMover::IdleMovementSpeed() const {
    // A negative IdleSpeed means that idling uses the normal speed; 0 is a real value and means
    // hovering on the spot.
    if (config_.IdleSpeed < 0) return MovementSpeed();
    if (Disabled() || Paused()) return 0;
    return ApplyPercentModifiers(config_.IdleSpeed, speedModifiers_);
}

TurnAngle AirMover::TurnSpeedBase() const { return Disabled() || Paused() ? TurnAngle(0) : config_.TurnSpeed; }

std::optional<TurnAngle> AirMover::IdleTurnSpeedBase() const {
    if (Disabled() || Paused()) return std::nullopt;
    return config_.IdleTurnSpeed;
}

int32_t AirMover::TurnStep(bool idle) const {
    TurnAngle base;
    if (idle) {
        if (IdleMovementSpeed() == 0 || MovementSpeed() == 0) return 0;
        // Without an idle turn speed of its own, the idling flyer turns at the normal rate.
        base = IdleTurnSpeedBase().value_or(TurnSpeedBase());
    } else {
        if (MovementSpeed() == 0) return 0;
        base = TurnSpeedBase();
    }
    // A flyer that can move turns by at least 1 per tick. If slowing modifiers bring the step down
    // to 0, it becomes 1, so a turn still comes to an end.
    return std::clamp(ApplyPercentModifiers(base.Angle(), speedModifiers_), 1, 1024);
}

Int3Offset AirMover::FlyStepFor(int32_t speed, TurnAngle facing) {
    const Int3Offset v = ForwardUnit.Rotate(IntRotation::FromYaw(facing));
    // The rotated unit is 1024 long, so dividing by 1024 leaves a step as long as the speed: at
    // facing 0 and speed 112 it is (0, -112, 0). Slanted steps lose their fractions towards zero.
    return Int3Offset(v.X * speed / 1024, v.Y * speed / 1024, v.Z * speed / 1024);
}

int32_t AirMover::EstimatedMoveTicks(Int3Position from, Int3Position to) const {
    const int32_t speed = MovementSpeed();
    // A result of 0 can also mean that the flyer cannot move, not just that it is there. Otherwise
    // it is the straight distance rounded down: 1000 units at speed 112 give 8 ticks.
    if (speed < 1) return 0;
    return (to - from).Length() / speed;
}

void AirMover::SetMovementTypes(int32_t types) {
    // The new kinds are stored before the listeners hear of them, so one that asks the mover back
    // sees the current value. An unchanged value is not announced.
    const bool changed = types != movementTypes_;
    movementTypes_ = types;
    if (changed && entity_ != nullptr)
        for (MovementKindsListener* l : movementTypeListeners_) l->MovementKindsChanged(*entity_, types);
}

// Tick -----------------------------------------------------------------------

void AirMover::Tick(SimEntity& entity) {
    if (entity_ == nullptr) entity_ = &entity;
    // The flag keeps a landing that has been queued from being queued again on the following
    // ticks.
    if (!forcedLanding_ && Paused() && airborne_) ForceLanding(entity);
    // Unpaused below cruise height after a forced landing: up again.
    if (forcedLanding_ && !Paused() && !cruising_) {
        const std::shared_ptr<EntityAction> current = entity.CurrentAction();
        if (current == nullptr || !IsOfType<ClimbToCruiseAction>(current.get())) {
            forcedLanding_ = false;
            // With IdleBehaviour 1 no climb is queued, since TickIdle would bring such a flyer
            // down again.
            if (config_.IdleBehaviour != 1) entity.QueueAction(false, std::make_shared<ClimbToCruiseAction>(entity));
        }
    }
    const TurnAngle facing = Facing();
    // Covers what has happened since the last Tick. The push from Repulse at the end of this
    // method comes after lastPosition_ is stored, so it counts as movement in the next tick.
    const Int3Offset moved = lastPosition_ - centre_;
    int32_t types = facing != lastFacing_ ? Turned : 0;
    if (moved.HorizontalLengthSquared() != 0) types |= MovedHorizontally;
    if (moved.Z != 0) types |= MovedVertically;
    lastFacing_ = facing;
    lastPosition_ = centre_;
    SetMovementTypes(types);
    // Roll and pitch are levelled only while the flyer makes no horizontal headway, so a bank in
    // forward flight is left alone.
    if ((types & MovedHorizontally) == 0) RelaxTowardsLevel();
    Repulse(entity);
}

void AirMover::RelaxTowardsLevel() {
    // A configured angle of 0 means that this axis is not managed here. The angle returns to 0 by
    // one step per call.
    if (config_.Roll.Angle() != 0 && Roll().Angle() != 0)
        SetRoll(TurnFacingTowards(Roll(), TurnAngle(0), config_.RollStep.Angle()));
    if (config_.Pitch.Angle() != 0 && Pitch().Angle() != 0)
        SetPitch(TurnFacingTowards(Pitch(), TurnAngle(0), config_.PitchStep.Angle()));
}

void AirMover::Repulse(SimEntity& entity) {
    const Int3Offset force = RepulsionForce();
    if (force == Int3Offset()) return;
    // A RepulsionSpeed of -1 stands for the current movement speed, so a paused flyer of that kind
    // is pushed by 0.
    const int32_t step = config_.RepulsionSpeed == -1 ? MovementSpeed() : config_.RepulsionSpeed;
    // Only the direction of the force counts. A weak and a strong force both move the flyer by
    // step units, and as the unit has no Z, its altitude stays the same.
    const Int3Offset push = ForwardUnit.Rotate(IntRotation::FromYaw(force.Yaw())) * step / 1024;
    // Position listeners are not told of the push. Flags, indexes and the touchdown check in
    // SetPosition still run.
    notifyPositionListeners_ = false;
    SetPosition(entity, centre_ + push);
    notifyPositionListeners_ = true;
}

// Repulsion ------------------------------------------------------------------

Int3Offset AirMover::RepulsionForce() const {
    if (!config_.Repulsable || entity_ == nullptr) return {};
    // Close to the pad it has claimed, the flyer is not pushed, because a push there would work
    // against its approach.
    if (reservedHost_ != nullptr && (reservedHost_->CenterPosition() - centre_).Length() < config_.HostRepulsionGap)
        return {};
    if (!cruising_) return {};
    Int3Offset sum;
    for (SimEntity* other : entity_->World().FindEntitiesInCircle(centre_, config_.RepulsionRadius)) {
        if (other->IsDead()) continue;
        const AirMover* mover = other->GetOrDefault<AirMover>();
        // Only flyers with the same configured cruise height push each other. The search may find
        // this flyer too; RepulsionFrom answers zero for it.
        if (mover == nullptr || !mover->config_.Repulsable || mover->config_.CruiseHeight != config_.CruiseHeight)
            continue;
        sum = sum + RepulsionFrom(*other);
    }
    const GridMap& map = Map();
    // Off the map a pull back is added. The vector is the reverse of ForwardUnit, so turning it by
    // the yaw that leads from the map's centre to the flyer makes it point inwards.
    if (!map.Contains(Location())) {
        const Int3Position a = map.TopLeftBound(), b = map.BottomRightBound();
        const Int3Position mapCentre((a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2);
        sum = sum + Int3Offset(0, 1024, 0).Rotate(IntRotation::FromYaw((centre_ - mapCentre).Yaw()));
    }
    if (!config_.CanSlide) {
        // A kind that cannot slide must not be pushed backwards along its path. The division below
        // drops fractions towards zero, so only a force nearly straight against the flight is
        // refused: a dot of -500 over 1000 gives 0, and the force stays. With no step or no force
        // the product is 0, and nothing is pushed.
        const Int3Offset v = FlyStep(Facing());
        const int32_t p = v.Length() * sum.Length();
        if (p == 0) return {};
        // In 64 bits: the wrapped product may be -1 under a dot of INT32_MIN.
        if (int64_t{Int3Offset::Dot(v, sum)} / p < 0) return {};
    }
    return sum;
}

Int3Offset AirMover::RepulsionFrom(const SimEntity& other) const {
    if (&other == entity_) return {};
    const Int3Position otherCentre = other.CenterPosition();
    // A flyer lower down does not push one above it. At equal height each pushes the other.
    if (otherCentre.Z < centre_.Z) return {};
    const Int3Offset d = centre_ - otherCentre;
    const int64_t h = d.HorizontalLengthSquared();
    const int64_t radius = config_.RepulsionRadius;
    if (h > radius * radius) return {};
    if (h > 0) {
        const int32_t divisor = static_cast<int32_t>(h);
        // Only a radius far beyond any map wraps the square; its push would
        // be meaningless, and 0 or -1 would trap.
        if (divisor < 1) return {};
        // The force fades with distance: 512 units apart along X gives 512 * 8192 / 262144 = 16,
        // and 1024 apart gives 8.
        return Int3Offset(d.X * 1024 * 8 / divisor, d.Y * 1024 * 8 / divisor, d.Z * 1024 * 8 / divisor);
    }
    // Two flyers on exactly the same spot have no direction between them, so one is drawn. The
    // draw comes from the world's shared generator, and an extra or missing call here would shift
    // the numbers later callers get.
    const int32_t r = entity_->World().SharedRandom().Next(0, 1023);
    return Int3Offset(1024, 0, 0).Rotate(IntRotation(TurnAngle(0), TurnAngle(0), TurnAngle(r)));
}

// Cell clearing ----------------------------------------------------------------

void AirMover::ClearCellOccupants(SimEntity& entity, ClearanceNotice notice) {
    const CellIndexService* index = entity.World().CellIndex();
    if (index == nullptr) return;
    // Copied into a local list, so a listener that moves or removes an occupant does not disturb
    // the list being walked.
    const std::vector<SimEntity*> occupants = index->EntitiesAt(Location());
    NotifyCellOccupants(entity, occupants, config_.ClearanceClasses, notice);
}

void AirMover::NotifyTouchdown(SimEntity& entity) {
    // SetPosition calls this for each change of place in the world, so the ground-level test keeps
    // a flyer passing overhead from running anyone over.
    if (IsEntityAtGroundLevel(entity)) ClearCellOccupants(entity, &CellClearanceListener::RunOverOnArrival);
}

void AirMover::NotifyApproach(SimEntity& entity) {
    // Makes no height test, so the caller chooses the moment, before the flyer is down.
    ClearCellOccupants(entity, &CellClearanceListener::RunOverOnNotice);
}

// Forced landing -------------------------------------------------------------

// Paused in the air over a cell it may land on: it comes down, unless it is
// landing or taking off already.
void AirMover::ForceLanding(SimEntity& entity) {
    // While the cell below will not do, forcedLanding_ stays false and Tick tries again from
    // wherever the flyer is by then.
    if (!CanLandOnCell(Location(), nullptr, true)) return;
    const std::shared_ptr<EntityAction> current = entity.CurrentAction();
    if (current != nullptr && (IsOfType<MoveAction>(current.get()) || IsOfType<ClimbToCruiseAction>(current.get())))
        return;
    entity.QueueAction(false, MoveAction::Here(entity));
    forcedLanding_ = true;
}

// Commands -------------------------------------------------------------------

bool AirMover::IsExploredByOwner(PackedCell cell) const { return Common::IsExploredByOwner(entity_, cell); }

void AirMover::ResolveCommand(SimEntity& entity, const CommandRecord& command) {
    if (Disabled()) return;
    if (entity_ == nullptr) entity_ = &entity;
    const std::string& name = command.Name();
    if (name == MoveCommand || name == LandCommand) {
        const CommandTarget& target = command.Target();
        if (target.Kind() == TargetKind::None || !target.IsValidFor(entity.Owner())) return;
        const GridMap& map = Map();
        // Clamped first, so an order beyond the edge becomes one to a cell on the map, and it is
        // that cell which must be explored.
        const PackedCell cell = map.ClampCell(map.CellOfPosition(target.CenterPosition()));
        if (!config_.MoveIntoUnexplored && !IsExploredByOwner(cell)) return;
        // An order that replaces the current one gives up the pad. A queued order leaves the claim
        // alone, because the errand under way may still need it.
        if (!command.Queued()) ReleaseReservation();
        const CommandTarget terrain = CommandTarget::Cell(map, cell, 0);
        if (name == MoveCommand) {
            entity.QueueAction(command.Queued(),
                               MoveWithinRangeAction::WithRange(entity, terrain, MoveCommandRange, std::nullopt,
                                                                config_.TargetLineColour));
        } else {
            entity.QueueAction(command.Queued(),
                               MoveAction::ToTarget(entity, terrain, std::nullopt, config_.TargetLineColour));
        }
        IssueCommandFollowUp(entity);
    } else if (name == DockCommand || name == ForcedDockCommand || name == HostEntryCommand) {
        const CommandTarget& target = command.Target();
        if (target.Kind() != TargetKind::Entity) return;
        SimEntity& host = *target.TargetEntity();
        // HostEntryCommand is handled like DockCommand, though IssueCommand does not create it.
        // Need and reservation are tested here again, as both may have changed since the cursor
        // was shown.
        const bool forced = name == ForcedDockCommand || !config_.ServiceOnlyWhenNeeded;
        if (!CanServiceAt(host, forced) || !LandingReservation::IsFreeFor(host, entity)) return;
        if (!command.Queued()) ReleaseReservation();
        entity.QueueAction(command.Queued(), std::make_shared<DockAtEntityAction>(entity, &host, forced));
        IssueCommandFollowUp(entity);
    } else if (name == StopCommand) {
        const std::shared_ptr<EntityAction> current = entity.CurrentAction();
        // An errand at a host, or the landing on one, finishes first.
        if (current != nullptr && (TypeCast<StopExemptAction>(current.get()) != nullptr ||
                                   (IsOfType<DockAtEntityAction>(current.get()) && EntityBelow() != nullptr)))
            return;
        entity.CancelCurrentAction();
        ReleaseReservation();
    } else if (name == ReturnCommand) {
        // Does nothing for a flyer that already stands on a host or is on its way to one. The null
        // host passed below means that no particular host was named.
        if (!CanIssueReturnCommand() || EntityBelow() != nullptr) return;
        const std::shared_ptr<EntityAction> current = entity.CurrentAction();
        if (current != nullptr && IsOfType<DockAtEntityAction>(current.get())) return;
        if (!command.Queued()) ReleaseReservation();
        entity.QueueAction(command.Queued(),
                           std::make_shared<DockAtEntityAction>(entity, nullptr, !config_.ServiceOnlyWhenNeeded));
        IssueCommandFollowUp(entity);
    } else if (name == MoveAsideCommand) {
        // Stepping aside neither releases the reservation nor issues a follow-up, unlike the other
        // movement commands.
        entity.QueueAction(command.Queued(), std::make_shared<MoveAsideAction>(entity.shared_from_this()));
    }
}

std::shared_ptr<EntityAction> AirMover::CreationAction() {
    // Null when there is neither a delay, nor cells, nor a flag to act on, so an ordinary flyer
    // starts without an extra action.
    if (!creationCells_ && creationDelay_ < 1 && !creationFlag_) return nullptr;
    return std::make_shared<AirCreationAction>(*this, creationCells_, creationDelay_, creationFlag_);
}

std::optional<CommandRecord> AirMover::IssueCommand(SimEntity& entity, std::string_view name,
                                                    const CommandTarget& target, bool queued) const {
    // Other names, among them the stop and return commands, give no command here;
    // IssueReturnCommand creates the return.
    if (Disabled() || (name != MoveCommand && name != LandCommand && name != DockCommand && name != ForcedDockCommand))
        return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(name), entity.shared_from_this(), target, queued);
}

std::vector<std::shared_ptr<CommandTargetRule>> AirMover::CommandTargeters() const {
    if (Disabled()) return {};
    return {forcedDockTargeter_, dockTargeter_, moveTargeter_};
}

Generator<std::shared_ptr<CommandTargetRule>> AirMover::GetTargetRules(const SimEntity&) {
    return RuleOffer::Each([this] { return CommandTargeters(); });
}

std::optional<CommandRecord> AirMover::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                    const CommandTarget& target, bool queued) {
    // Rules of other components are passed over. The name comes from the rule itself, and for
    // terrain that is the move or landing chosen by its last CanTarget, so CanTarget must have run
    // for this target just before.
    if (&rule != moveTargeter_.get() && &rule != dockTargeter_.get() && &rule != forcedDockTargeter_.get())
        return std::nullopt;
    return IssueCommand(entity, std::string_view(rule.CommandName()), target, queued);
}

bool AirMover::CanIssueReturnCommand() const {
    // Refill hosts alone decide. A flyer that can only be repaired has no return command.
    return refillComponent_ != nullptr && !refillComponent_->RefillHosts().empty();
}

std::optional<CommandRecord> AirMover::IssueReturnCommand(SimEntity& entity, bool queued) const {
    if (Disabled() || !CanIssueReturnCommand()) return std::nullopt;
    return CommandRecord::CreateBasic(std::string(ReturnCommand), entity.shared_from_this(), queued);
}

std::optional<std::string> AirMover::CommandVoice(const SimEntity&, const CommandRecord& command) const {
    if (Disabled()) return std::nullopt;
    const std::string& name = command.Name();
    if (name == StopCommand || name == MoveAsideCommand || name == DockCommand || name == ForcedDockCommand)
        return config_.Voice;
    if (name == ReturnCommand)
        return CanIssueReturnCommand() ? std::optional<std::string>(config_.Voice) : std::nullopt;
    if (name == MoveCommand || name == LandCommand) {
        const CommandTarget& target = command.Target();
        // A move or landing onto unexplored ground gets no voice, in line with ResolveCommand
        // turning it down. HostEntryCommand is not listed in this method and so stays silent.
        if (!config_.MoveIntoUnexplored && target.IsValidFor(entity_ == nullptr ? nullptr : entity_->Owner()) &&
            !IsExploredByOwner(Map().CellOfPosition(target.CenterPosition())))
            return std::nullopt;
        return config_.Voice;
    }
    return std::nullopt;
}

void AirMover::TickIdle(SimEntity& entity) {
    if (entity_ == nullptr) entity_ = &entity;
    const GridMap& map = Map();
    // A flyer already on a host falls through to the standing check below and does not dock again.
    if (config_.IdleBehaviour == 2 && EntityBelow() == nullptr) {
        entity.AppendAction(std::make_shared<DockAtEntityAction>(entity, nullptr, !config_.ServiceOnlyWhenNeeded));
        return;
    }
    if (config_.IdleBehaviour == 4) {
        const PackedCell edge = map.NearestEdgeCell(Location());
        // The disposal is appended second, so the entity is removed only after the flight to the
        // edge has ended.
        entity.AppendAction(AirTargetAction::ToTarget(entity, CommandTarget::Cell(map, edge, 0), LeaveMapTicks));
        entity.AppendAction(std::make_shared<DisposeEntityAction>());
        return;
    }
    if (config_.IdleBehaviour == 3) {
        entity.AppendAction(std::make_shared<AirTargetAction>(entity, LeaveMapTicks));
        entity.AppendAction(std::make_shared<DisposeEntityAction>());
        return;
    }
    if (Height() == LandingHeight()) {
        // The host itself would block the cell here, since no entity is ignored, so a claimed pad
        // is accepted separately. Without it, a flyer on a spot it may not keep climbs again, even
        // if only an idle ally is in the way.
        if (CanLandOnCell(Location(), nullptr, true) || reservedHost_ != nullptr) return;
        entity.AppendAction(std::make_shared<ClimbToCruiseAction>(entity));
        return;
    }
    // Without landable terrain of its own, the kind has nowhere to settle and idles in the air.
    if (config_.IdleBehaviour == 1 && !config_.LandableTerrainTypes.empty()) {
        entity.AppendAction(MoveAction::Here(entity));
    } else {
        entity.AppendAction(std::make_shared<FlyIdleAction>(entity, -1, true));
    }
}

// Movement actions -------------------------------------------------------------

std::shared_ptr<EntityAction> AirMover::MoveWithinRangeOfCell(SimEntity& entity, PackedCell cell, int32_t rangeCells,
                                                              std::optional<ArgbColor> lineColour) {
    // Cells become world units at 1024 each, so 3 cells give a range of 3072.
    return MoveWithinRangeAction::WithRange(entity, CommandTarget::Cell(Map(), cell, 0), rangeCells * 1024,
                                            std::nullopt, lineColour);
}

std::shared_ptr<EntityAction> AirMover::MoveWithinRange(SimEntity& entity, const CommandTarget& target,
                                                        WorldLength minRange, WorldLength maxRange,
                                                        std::optional<Int3Position> initialTargetPosition,
                                                        std::optional<ArgbColor> lineColour) {
    return MoveWithinRangeAction::WithBand(entity, target, minRange.Length, maxRange.Length, initialTargetPosition,
                                           lineColour);
}

std::shared_ptr<EntityAction> AirMover::MoveToTarget(SimEntity& entity, const CommandTarget& target,
                                                     std::optional<Int3Position> initialTargetPosition,
                                                     std::optional<ArgbColor> lineColour) {
    // A target of no kind gives a null action, which MoveIntoTarget passes on, so callers of
    // either must expect null.
    if (target.Kind() == TargetKind::None) return nullptr;
    return std::make_shared<MoveWithinRangeAction>(entity, target, initialTargetPosition, lineColour);
}

std::shared_ptr<EntityAction> AirMover::MoveIntoTarget(SimEntity& entity, const CommandTarget& target) {
    return MoveToTarget(entity, target, std::nullopt, std::nullopt);
}

std::shared_ptr<EntityAction> AirMover::FollowTarget(SimEntity& entity, const CommandTarget& target,
                                                     WorldLength minRange, WorldLength maxRange,
                                                     std::optional<Int3Position> initialTargetPosition,
                                                     std::optional<ArgbColor> lineColour) {
    return std::make_shared<FlyFollowTargetAction>(entity, target, minRange.Length, maxRange.Length,
                                                   initialTargetPosition, lineColour);
}

std::shared_ptr<EntityAction> AirMover::LandOnTarget(SimEntity& entity, const CommandTarget& target) {
    return MoveAction::ToTarget(entity, target);
}

std::shared_ptr<EntityAction> AirMover::LandOnTargetWithOffset(SimEntity& entity, const CommandTarget& target,
                                                               Int3Offset offset, std::optional<TurnAngle> facing,
                                                               std::optional<ArgbColor> lineColour) {
    return MoveAction::WithOffset(entity, target, offset, facing, lineColour);
}

} // namespace Veltor::Common
