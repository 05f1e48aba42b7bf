#pragma once

// Where a flying entity is and how it flies: its centre and orientation, the
// speeds the flight actions use, the airborne and cruising flags kept in step
// with the height above the terrain, how it moved in the last tick, and the
// push that keeps flyers at one cruise height apart. It lands, holds landing
// pads, answers the move, land, dock, return, stop and move-aside orders,
// acts on its idle behaviour and makes the flying actions others ask it for.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservationHandle.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"
#include "Veltor.Mods.Common/Movement/Cells/CellClearing.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class EntityInitValues;
class GridMap;
}

namespace Veltor::Common {

class AirMoveTargeter;
class CommandTargeter;
class GroundPositionListener;
class LandingRestriction;
class PositionOffsetProvider;
class RefillHostSource;
class RepairHostSource;
class MovementKindsListener;

// Where a new flyer starts, from its creation parameters. A position wins
// over a cell.
struct AirMoverStart {
    std::optional<Int3Position> Position;
    std::optional<PackedCell> Cell;
    std::optional<TurnAngle> Facing;
    int32_t CreationDelay = 0;
    std::optional<std::vector<PackedCell>> CreationCells;
    bool CreationFlag = false;
};

class AirMover : public TwoConditionComponent,
                 public PositionSource,
                 public OrientationSource,
                 public FacingMover,
                 public CellOccupier,
                 public CellEntryCheck,
                 public EntityMover,
                 public CommandIssuer,
                 public CommandReceiver,
                 public CreationActionSource,
                 public TickingComponent,
                 public IdleTickListener,
                 public AddedToWorldListener,
                 public RemovedFromWorldListener,
                 public SyncedComponent {
public:
    // The commands it answers.
    static constexpr std::string_view MoveCommand = "Move";
    static constexpr std::string_view LandCommand = "Land";
    static constexpr std::string_view StopCommand = "Stop";
    static constexpr std::string_view MoveAsideCommand = "Scatter";
    // Docking at a host: the plain order serves only what is needed (with
    // ServiceOnlyWhenNeeded), the forced one always; the third is issued by
    // other components and acts as the plain one.
    static constexpr std::string_view DockCommand = "Enter";
    static constexpr std::string_view ForcedDockCommand = "ForceEnter";
    static constexpr std::string_view HostEntryCommand = "EnterHost";
    // Back to the nearest host for a refill.
    static constexpr std::string_view ReturnCommand = "ReturnToBase";
    // The forced dock outranks the plain one, which also takes a host with
    // the forcing modifier.
    static constexpr int32_t DockPriority = 5, ForcedDockPriority = 6;
    // The range a move command's flight ends within, in world units.
    static constexpr int32_t MoveCommandRange = 8192;

    // Movement types of the last tick.
    static constexpr int32_t MovedHorizontally = 1, MovedVertically = 2, Turned = 4;

    AirMover(const AirMoverConfig& config, const AirMoverStart& start);
    ~AirMover() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const AirMoverConfig& Config() const noexcept { return config_; }
    // Null until the entity is created.
    SimEntity* Entity() const noexcept { return entity_; }
    // Its rules' planned-placement test in the entity's world: entities are
    // checked at any check level above 0.
    bool CanEnterCell(PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel) const override;
    // The entity's flying mover; null when its position component is another.
    static AirMover* Of(const SimEntity& entity) noexcept;
    // The same; InvalidCastError naming the entity when there is none.
    static AirMover& Require(const SimEntity& entity);

    // Lifecycle ------------------------------------------------------------

    void OnCreated(SimEntity& entity) override;
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    // Runs whether or not the component is disabled or paused.
    void Tick(SimEntity& entity) override;
    std::vector<FlagObserver> FlagObservers() const override;

    // Position and orientation ---------------------------------------------

    PackedCell Location() const override;
    Int3Position CenterPosition() const override { return centre_; }
    // The kind of the entity's current action, 0 when idle or unbuilt.
    int32_t CurrentActionKind() const;
    // Stores the centre and nothing else.
    void SetCenterPosition(Int3Position position) noexcept { centre_ = position; }
    // The centre's height above the terrain.
    int32_t Height() const;
    // The centre moved straight down onto the terrain.
    Int3Position GroundPoint() const;
    // Stores the centre; in the world it also updates the indexes, the
    // airborne and cruising flags and tells the position listeners.
    void SetPosition(SimEntity& entity, Int3Position position);
    // The centre of the cell at the current height.
    void SetPositionAtCell(SimEntity& entity, PackedCell cell);

    IntRotation Orientation() const override { return orientation_; }
    void SetOrientation(IntRotation orientation) noexcept { orientation_ = orientation; }
    TurnAngle Facing() const noexcept override { return orientation_.Yaw(); }
    // Carries the current facing over to an entity made in this one's place.
    void AddFacingParameter(EntityInitValues& inits) const;
    void SetFacing(TurnAngle facing) override { orientation_ = orientation_.WithYaw(facing); }
    TurnAngle Pitch() const noexcept { return orientation_.Pitch(); }
    void SetPitch(TurnAngle pitch) noexcept { orientation_ = orientation_.WithPitch(pitch); }
    TurnAngle Roll() const noexcept { return orientation_.Roll(); }
    void SetRoll(TurnAngle roll) noexcept { orientation_ = orientation_.WithRoll(roll); }

    // Speeds -----------------------------------------------------------------

    bool Disabled() const noexcept { return IsDisabled(); }
    bool Paused() const noexcept { return IsPaused(); }
    // 0 while disabled or paused.
    int32_t MovementSpeed() const;
    int32_t IdleMovementSpeed() const;
    // The turn step per tick: scaled by the speed modifiers and kept within
    // 1..1024, or 0 when the matching speed is 0.
    int32_t TurnStep(bool idle) const;
    // The same as an angle. A full turn would wrap to 0 and stop the
    // turning, so it is held at 1023, which reaches any facing in one step
    // just as well.
    TurnAngle TurnSpeedFor(bool idle) const { return TurnAngle(std::min(TurnStep(idle), 1023)); }
    TurnAngle TurnSpeed() const override { return TurnSpeedFor(false); }
    bool CanTurnNow() const noexcept override { return !Disabled() && !Paused(); }
    TurnAngle TurnSpeedBase() const;
    std::optional<TurnAngle> IdleTurnSpeedBase() const;
    // One tick of straight flight; facing 0 flies toward decreasing Y.
    Int3Offset FlyStep(TurnAngle facing) const { return FlyStepFor(MovementSpeed(), facing); }
    static Int3Offset FlyStepFor(int32_t speed, TurnAngle facing);
    int32_t EstimatedMoveTicks(Int3Position from, Int3Position to) const;

    int32_t MovementTypes() const noexcept { return movementTypes_; }
    void SetMovementTypes(int32_t types);

    // Flight state -----------------------------------------------------------

    bool Airborne() const noexcept { return airborne_; }
    bool Cruising() const noexcept { return cruising_; }
    int32_t AirborneToken() const noexcept { return airborneToken_; }
    int32_t CruisingToken() const noexcept { return cruisingToken_; }
    bool ForceModifierRequired() const noexcept { return forceModifierRequired_; }
    void UpdateForceModifierRequired(const StateFlagLevels& levels);
    int32_t CreationDelay() const noexcept { return creationDelay_; }
    const std::optional<std::vector<PackedCell>>& CreationCells() const noexcept { return creationCells_; }
    bool CreationFlag() const noexcept { return creationFlag_; }

    // Landing ----------------------------------------------------------------

    // The height above the terrain of a landed centre: the configured one
    // less the offsets' heights.
    int32_t LandingHeight() const;
    // The centre plus every offset.
    Int3Position OffsetCentre() const;
    bool IsAtLandingHeight() const;
    // At landing height: the first landing pad in the entity's cell.
    SimEntity* EntityBelow() const;
    // No ignored entity also tests the terrain; with blockedByMovers false an
    // idle allied mover makes way.
    bool CanLandOnCell(PackedCell cell, const SimEntity* ignored, bool blockedByMovers) const;
    bool IsBlockedBy(const SimEntity& entity, const SimEntity& other, const SimEntity* ignored,
                     bool blockedByMovers) const;
    bool CanLandOnAllCells(std::span<const PackedCell> cells, const SimEntity* ignored, bool blockedByMovers) const;
    // The cell itself when landable, else the first landable cell in the
    // map's walk whose centre is nearer than range.
    std::optional<PackedCell> FindLandingCell(PackedCell cell, int32_t range) const;

    // The cells the entity stands in on the ground; empty while airborne.
    const std::vector<PackedCell>& OccupiedCells() const noexcept { return occupiedCells_; }
    bool HasOccupiedCells() const noexcept { return !occupiedCells_.empty(); }
    // InvalidOperationError naming the entity when it already occupies cells.
    void AddOccupiedCells(std::vector<PackedCell> cells);
    void AddOccupiedCell(PackedCell cell) { AddOccupiedCells({cell}); }
    void ClearOccupiedCells();
    // CellOccupier: the occupied cells, whole.
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override;

    // Hosts ------------------------------------------------------------------

    // The modifier bit that forces move and host-entry orders.
    static constexpr int32_t ForceModifier = 4;
    // Not hostile, and listed by the repair or the refill component.
    bool IsHostFor(const SimEntity& host) const;
    bool CanRefillAt(const SimEntity& host) const;
    bool CanRepairAt(const SimEntity& host) const;
    // Forced: any listed host serves, whether or not the entity needs it.
    bool CanServiceAt(const SimEntity& host, bool forced) const;
    bool CanTargetHost(const SimEntity& other, int32_t modifiers) const;
    bool CanTargetHostWithModifier(const SimEntity& other, int32_t modifiers) const;
    bool CanTargetReservedHostForced(const SimEntity& other) const;
    bool CanTargetReservedHost(const SimEntity& other) const;

    // Reservations ---------------------------------------------------------

    // The host the entity holds a reservation for; while it is nearer than
    // HostRepulsionGap the entity is not pushed.
    SimEntity* ReservedHost() const noexcept { return reservedHost_; }
    bool HasReservation() const noexcept { return reservation_.has_value(); }
    // Releases any reservation first; a host without a landing pad leaves
    // the entity without one.
    void MakeReservation(SimEntity& host);
    void ReleaseReservation() noexcept;
    // Lets the next claimant of the pad take it over.
    void MarkReservationYieldable() noexcept {
        if (reservation_) mayYieldReservation_ = true;
    }
    bool MayYieldReservation() const noexcept { return mayYieldReservation_; }
    void SetMayYieldReservation(bool value) noexcept { mayYieldReservation_ = value; }
    bool ForcedLanding() const noexcept { return forcedLanding_; }
    void SetForcedLanding(bool value) noexcept { forcedLanding_ = value; }

    // Cell clearing ----------------------------------------------------------

    // The entities standing at ground level in the flyer's cell whose
    // clearance components accept its clearance classes hear that it lands
    // on them; only while the flyer itself is at ground level.
    void NotifyTouchdown(SimEntity& entity);
    // The same entities are warned that it is about to land.
    void NotifyApproach(SimEntity& entity);
    void ClearCellOccupants(SimEntity& entity, ClearanceNotice notice);

    // Commands and idle behaviour ------------------------------------------

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }
    // Nothing while disabled; a paused mover still takes commands.
    void ResolveCommand(SimEntity& entity, const CommandRecord& command);
    // Null while disabled and for another command; null for a move or land
    // command into unexplored terrain when that is not allowed.
    std::optional<std::string> CommandVoice(const SimEntity& entity, const CommandRecord& command) const;
    // Each frame that starts with an empty chain: land, climb, keep circling
    // or leave the map, as the idle behaviour says. The flying mover is not
    // one of the idle listeners that idle flight tells.
    void IdleTick(SimEntity& entity) override { TickIdle(entity); }
    virtual void TickIdle(SimEntity& entity);

    // The new flyer's first action; null when its creation gives no cells,
    // no delay and no flag.
    std::shared_ptr<EntityAction> CreationAction() override;
    // Move, land and the two dock orders for the target; none for another
    // name or while disabled.
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, std::string_view name, const CommandTarget& target,
                                              bool queued) const;
    // The input layer's targeters, by falling priority: with the forcing
    // modifier a host to be serviced at whether needed or not (6), a host to
    // dock at (5), and terrain (4: move, or land with the forcing modifier).
    // None while disabled. The order of one of them is named as the
    // targeter last decided.
    std::vector<std::shared_ptr<CommandTargetRule>> CommandTargeters() const;
    // CommandIssuer: the rules of CommandTargeters, lazily; the record of
    // one of them (none for another component's rule, or while disabled);
    // the voice of a command; and its resolution.
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity,
                                                  const CommandRecord& command) const override {
        return CommandVoice(entity, command);
    }
    void OnCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }
    // The refill component names some host.
    bool CanIssueReturnCommand() const;
    // The return order; none while disabled or without hosts to return to.
    std::optional<CommandRecord> IssueReturnCommand(SimEntity& entity, bool queued) const;

    // Movement actions (none is queued) ------------------------------------

    std::shared_ptr<EntityAction> MoveWithinRangeOfCell(SimEntity& entity, PackedCell cell, int32_t rangeCells,
                                                        std::optional<ArgbColor> lineColour);
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity& entity, const CommandTarget& target, WorldLength minRange,
                                                  WorldLength maxRange,
                                                  std::optional<Int3Position> initialTargetPosition,
                                                  std::optional<ArgbColor> lineColour) override;
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity& entity, const CommandTarget& target,
                                               std::optional<Int3Position> initialTargetPosition,
                                               std::optional<ArgbColor> lineColour) override;
    // Flies over the target's position.
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity& entity, const CommandTarget& target) override;
    std::shared_ptr<EntityAction> FollowTarget(SimEntity& entity, const CommandTarget& target, WorldLength minRange,
                                               WorldLength maxRange, std::optional<Int3Position> initialTargetPosition,
                                               std::optional<ArgbColor> lineColour);
    std::shared_ptr<EntityAction> LandOnTarget(SimEntity& entity, const CommandTarget& target);
    std::shared_ptr<EntityAction> LandOnTargetWithOffset(SimEntity& entity, const CommandTarget& target,
                                                         Int3Offset offset, std::optional<TurnAngle> facing,
                                                         std::optional<ArgbColor> lineColour);
    bool IsFlying() const noexcept override { return true; }

    // Repulsion --------------------------------------------------------------

    // The sum of the pushes of the cruising flyers around, and toward the
    // map centre when outside the map; zero when it points exactly against
    // the heading (unless the entity can slide).
    virtual Int3Offset RepulsionForce() const;
    // Away from a flyer at or above this one within RepulsionRadius.
    Int3Offset RepulsionFrom(const SimEntity& other) const;

private:
    friend class AirMoveTargeter;

    const GridMap& Map() const;
    bool InWorld() const noexcept;
    bool IsExploredByOwner(PackedCell cell) const;
    void ForceLanding(SimEntity& entity);
    void Repulse(SimEntity& entity);
    void RelaxTowardsLevel();
    void OnAirborneReached();
    void OnAirborneLeft();
    void OnCruisingReached();
    void OnCruisingLeft();
    int32_t GrantToken(const std::string& flag);
    int32_t RevokeToken(int32_t token);

    const AirMoverConfig& config_;
    SimEntity* entity_ = nullptr;
    std::vector<int32_t> speedModifiers_;
    std::vector<MovementKindsListener*> movementTypeListeners_;
    std::vector<GroundPositionListener*> positionListeners_;
    std::vector<PositionOffsetProvider*> offsetProviders_;
    LandingRestriction* landingRestriction_ = nullptr;
    RepairHostSource* repairComponent_ = nullptr;
    RefillHostSource* refillComponent_ = nullptr;
    std::vector<PackedCell> occupiedCells_;
    std::optional<LandingReservationHandle> reservation_;
    SimEntity* reservedHost_ = nullptr;
    bool mayYieldReservation_ = false;
    bool forcedLanding_ = false;
    std::optional<std::vector<PackedCell>> creationCells_;
    // A start cell waits for the map, which is known once the entity is.
    std::optional<PackedCell> startCell_;
    IntRotation orientation_;
    Int3Position centre_;
    bool forceModifierRequired_ = false;
    std::shared_ptr<AirMoveTargeter> moveTargeter_;
    std::shared_ptr<CommandTargeter> dockTargeter_;
    std::shared_ptr<CommandTargeter> forcedDockTargeter_;
    int32_t creationDelay_ = 0;
    bool creationFlag_ = false;
    bool notifyPositionListeners_ = true;
    bool airborne_ = false;
    bool cruising_ = false;
    int32_t airborneToken_ = -1;
    int32_t cruisingToken_ = -1;
    int32_t movementTypes_ = 0;
    Int3Position lastPosition_;
    TurnAngle lastFacing_;
};

} // namespace Veltor::Common
