#pragma once

// Where a ground entity stands: the cells and sub-cell slots it occupies
// (from and to, equal while it stands), its centre, its facing and the tilt
// of the terrain under it. Every change reaches the occupancy map (while the
// entity is in the world) and the listener components. It answers its
// movement class's cell tests for its own entity, the move, stop and
// move-aside commands, and creates every ground move action of its entity.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Interfaces/Movement/BlockingNotified.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/Movement/MovementRulesSource.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Movement/Cells/CellClearing.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/MovingStateSource.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
class CommandRecord;
class CommandTarget;
class GridMap;
}

namespace Veltor::Common {

class CellClearanceListener;
class CellOccupancyMap;
class GroundArrivalListener;
class GroundLayerListener;
class GroundMoveAction;
class GroundMoveTargeter;
class GroundPositionListener;
class MovementKindsListener;
class MoveOrderListener;
class MoveWrapper;
class PathFinderService;
class TerrainMovementRules;

// Where a new ground entity starts, from its creation parameters.
struct GroundMoverStart {
    PackedCell Cell;
    std::optional<uint8_t> Slot;
    std::optional<Int3Position> CenterPosition;
    std::optional<TurnAngle> Facing;
    int32_t CreationDelay = 0;
    // The cells to visit once placed, in order (may be missing).
    std::optional<std::vector<PackedCell>> Cells;
    // An extra first action.
    std::function<std::shared_ptr<EntityAction>()> InitialAction;
};

class GroundMover : public TwoConditionComponent,
                    public PositionSource,
                    public OrientationSource,
                    public MovementRulesSource,
                    public CommandReceiver,
                    public CommandIssuer,
                    public CreationActionSource,
                    public TickingComponent,
                    public AddedToWorldListener,
                    public RemovedFromWorldListener,
                    public BlockingNotified,
                    public EntityMover,
                    public FacingMover,
                    public MovingStateSource,
                    public SyncedComponent {
public:
    // Movement kinds, recomputed each tick.
    static constexpr int32_t MovedHorizontally = 1, MovedVertically = 2, Turned = 4;
    // Slot values: the whole cell, keep the from-slot, none free.
    static constexpr uint8_t WholeCell = 0, KeepSlot = 254, NoSlot = 255;
    enum class MoveResult : int32_t { None = 0, Stopped = 1, Arrived = 2, GaveUp = 3 };

    // The names of the commands it answers.
    static constexpr std::string_view MoveCommand = CommandNames::Move;
    static constexpr std::string_view StopCommand = CommandNames::Stop;
    static constexpr std::string_view MoveAsideCommand = CommandNames::MoveAside;
    // The range of a move command's destination, in world units.
    static constexpr int32_t MoveCommandRange = 8192;
    // The modifier bit that forces a move.
    static constexpr int32_t ForceMoveModifier = 4;

    // identity: the entity and its owner as the cell tests see them (taken
    // again from the entity once it is known). The path finder may be null
    // for a mover that only stands.
    GroundMover(const GroundMoverConfig& config, TerrainMovementRules& rules, CellOccupancyMap& occupancy,
                MoverIdentity identity, PackedCell cell, TurnAngle facing, PathFinderService* pathFinder = nullptr);
    GroundMover(const GroundMoverConfig& config, TerrainMovementRules& rules, CellOccupancyMap& occupancy,
                PathFinderService* pathFinder, const GroundMoverStart& start);
    ~GroundMover() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // PositionSource
    PackedCell Location() const final { return fromCell_; }
    Int3Position CenterPosition() const final { return centre_; }

    PackedCell FromCell() const noexcept { return fromCell_; }
    PackedCell ToCell() const noexcept { return toCell_; }
    uint8_t FromSlot() const noexcept { return fromSlot_; }
    uint8_t ToSlot() const noexcept { return toSlot_; }
    bool IsMovingBetweenCells() const noexcept { return fromCell_ != toCell_; }
    // The to-cell while the entity steps between cells, else the zero cell:
    // the hash XORs its members, and a to-cell equal to the from-cell would
    // cancel both out.
    PackedCell StepCell() const noexcept { return stepCell_; }
    // The kind of the entity's current action, 0 when idle or unbuilt.
    int32_t CurrentActionKind() const;
    std::vector<std::pair<PackedCell, uint8_t>> OccupiedCells() const;
    // The same one or two pairs in place: the occupancy map asks for them at
    // every cell change of every mover.
    struct OccupiedCellPairs {
        std::array<std::pair<PackedCell, uint8_t>, 2> Pairs;
        std::size_t Count = 0;
        const std::pair<PackedCell, uint8_t>* begin() const noexcept { return Pairs.data(); }
        const std::pair<PackedCell, uint8_t>* end() const noexcept { return Pairs.data() + Count; }
    };
    OccupiedCellPairs OccupiedCellsInPlace() const noexcept;

    // Lifecycle ------------------------------------------------------------

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    void AddedToWorld();
    void RemovedFromWorld();
    bool InWorld() const noexcept { return inWorld_; }
    // The entity's component order decides the listener order.
    void OnCreated(SimEntity& entity) override;
    // Null until the entity is created.
    SimEntity* Entity() const noexcept { return entity_; }
    // Compares the centre and facing with those of the last tick.
    void Tick(SimEntity& entity) override;
    void Tick();
    // Created at a position of its own: the placement into its cell, inside
    // the start-up action; otherwise the start-up action when there is a
    // cell list, a creation delay of 1 or more or an initial action; else null.
    std::shared_ptr<EntityAction> CreationAction() override;
    // The base's observers, then the force-move and the immovable condition's.
    std::vector<FlagObserver> FlagObservers() const override;

    // Placement ------------------------------------------------------------

    void SetCells(PackedCell fromCell, uint8_t fromSlot, PackedCell toCell, uint8_t toSlot);
    // Files / withdraws the occupied cells in the occupancy map, only while
    // the entity is in the world.
    void AddInfluence();
    void RemoveInfluence();
    void SetLocation(PackedCell cell, uint8_t slot);
    // A step runs on through the boundary into the next cell: the arrival
    // listeners and the occupants run over hear it, as for a placement.
    void NotifyEnteringCell() { NotifyArrival(); }
    // A step is about to stop in its to-cell (StoppingInCell, in the world only).
    void NotifyStoppingInCell();
    void SetPosition(Int3Position position);
    void SetCenterPosition(Int3Position position);
    void SetTerrainOrientation(IntRotation rotation);
    IntRotation TerrainOrientation() const noexcept { return terrainOrientation_; }
    IntRotation Orientation() const override { return facingRotation_.Rotate(terrainOrientation_); }
    TurnAngle Facing() const noexcept final { return facingRotation_.Yaw(); }
    // The rotation is only ever made from its angles, so an unchanged yaw
    // leaves it as it is (and spares the trigonometry at every tick of a step).
    void SetFacing(TurnAngle facing) final {
        if (facing != facingRotation_.Yaw()) facingRotation_ = facingRotation_.WithYaw(facing);
    }
    TurnAngle TurnSpeed() const noexcept override { return config_.TurnSpeed; }
    // FacingMover: not while disabled or paused.
    bool CanTurnNow() const noexcept override { return !Disabled() && !Paused(); }

    int32_t MovementKinds() const noexcept { return movementKinds_; }
    void SetMovementKinds(int32_t kinds);
    bool IsMovingNow() const noexcept override;
    bool TurningInPlace = false;

    // Activity ---------------------------------------------------------------

    bool Disabled() const noexcept { return disabled_ || IsDisabled(); }
    bool Paused() const noexcept { return paused_ || IsPaused(); }
    bool Immovable() const noexcept { return immovable_; }
    // Direct switches (tools and tests); the flag conditions drive the same state.
    void SetDisabled(bool value) { SetActivityFlag(disabled_, value); }
    void SetPaused(bool value) { SetActivityFlag(paused_, value); }
    void SetImmovable(bool value) { SetActivityFlag(immovable_, value); }
    bool ForceMoveRequired() const noexcept { return forceMoveRequired_; }
    // Neither disabled nor paused nor immovable: it makes way and counts as
    // a mover in the occupancy summaries.
    bool IsActive() const noexcept { return !Disabled() && !Paused() && !immovable_; }
    // What the occupancy map records of this mover.
    CellOccupant AsOccupant() const;
    const MoverIdentity& Identity() const noexcept { return identity_; }

    // Cleared by every cell change.
    bool AskedToMakeWay = false;
    MoveResult LastMoveResult = MoveResult::None;

    // Cell tests -------------------------------------------------------------

    bool CanEnterCell(PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel) const;
    bool CanStayInCell(PackedCell cell) const;
    bool CanExistInCell(PackedCell cell) const;
    uint8_t AvailableSlot(PackedCell cell, uint8_t preferredSlot, const SimEntity* ignoredEntity,
                          int32_t checkLevel) const;
    bool IsLeavingCell(PackedCell cell, uint8_t slot) const noexcept;
    // Layer 0 only, enterable at level 3.
    bool CanEnterGroundCell(PackedCell cell) const;
    // On layer 0, or on a layer enabled for the class (a missing one counts).
    static bool IsOnEnabledLayer(const SimEntity& entity);
    // No unfinished action, and an active ground mover.
    static bool IsIdleActive(const SimEntity& entity);
    // The entity's ground mover; null when its position component is another.
    static GroundMover* Of(const SimEntity& entity) noexcept;
    // The same; InvalidCastError naming the entity when there is none.
    static GroundMover& Require(const SimEntity& entity);

    const GroundMoverConfig& Config() const noexcept { return config_; }
    TerrainMovementRules& Rules() const noexcept { return rules_; }
    CellOccupancyMap& Occupancy() const noexcept { return occupancy_; }
    // NullReferenceError when the mover was made without one.
    PathFinderService& PathFinder() const;
    PathFinderService* PathFinderIfAny() const noexcept { return pathFinder_; }
    void SetPathFinder(PathFinderService* pathFinder) noexcept { pathFinder_ = pathFinder; }
    // The map tile set's terrain type names in index order, for the cursors
    // per terrain type; they must outlive the mover.
    void SetTerrainTypeNames(const std::vector<std::string>* names) noexcept { terrainTypeNames_ = names; }
    const GridMap& Map() const;
    // MovementRulesSource: what the reachability queries ask of a mover.
    const TerrainMovementRules& MovementRules() const noexcept override { return rules_; }

    // Commands ---------------------------------------------------------------

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }
    void ResolveCommand(SimEntity& entity, const CommandRecord& command);
    // Null for another command, while disabled, or for an unexplored destination.
    std::optional<std::string> VoiceFor(const SimEntity& entity, const CommandRecord& command) const;
    // A new move command targeter, while the mover is not disabled.
    std::vector<std::shared_ptr<CommandTargetRule>> CommandTargeters() const;
    // CommandIssuer: the rules of CommandTargeters, lazily; the record of
    // one of them (none for another component's rule or another mover's);
    // the voice of a command; and its resolution.
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity,
                                                  const CommandRecord& command) const override {
        return VoiceFor(entity, command);
    }
    void OnCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }
    // BlockingNotified: the moving entity asks this one to make way.
    void OnBlocking(SimEntity& blocking, SimEntity& moving) override { RequestMakeWay(blocking, moving); }
    void RequestMakeWay(SimEntity& entity, SimEntity& requester);
    // The cursor of the move command over the target, none when the command
    // refuses it.
    std::optional<std::string> MoveCursorFor(const CommandTarget& target, int32_t modifiers) const;

    // Move actions -----------------------------------------------------------

    std::shared_ptr<EntityAction> WrapMove(std::shared_ptr<EntityAction> action);
    // A move of this mover that had not ended was cancelled: the entity's
    // move order listeners hear it.
    void NotifyMoveCancelled(SimEntity& entity);
    // The move to a cell, for every order and action that walks the entity
    // there; a mover of the rules that does more on each such move (an
    // effect at both ends, say) overrides it.
    virtual std::shared_ptr<EntityAction> MoveTo(PackedCell cell, int32_t rangeCells, const SimEntity* ignoredEntity,
                                                 bool evaluateNearest, std::optional<ArgbColor> lineColour);
    // Not wrapped.
    std::shared_ptr<GroundMoveAction>
    MoveAlongPath(std::function<std::pair<bool, std::vector<PackedCell>>(int32_t)> pathSupplier,
                  std::optional<ArgbColor> lineColour = std::nullopt);
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity& entity, const CommandTarget& target, WorldLength minRange,
                                                  WorldLength maxRange,
                                                  std::optional<Int3Position> initialTargetPosition,
                                                  std::optional<ArgbColor> lineColour) override;
    std::shared_ptr<EntityAction> Follow(SimEntity& entity, const CommandTarget& target, WorldLength minRange,
                                         WorldLength maxRange, std::optional<Int3Position> initialTargetPosition,
                                         std::optional<ArgbColor> lineColour);
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity& entity, const CommandTarget& target,
                                               std::optional<Int3Position> initialTargetPosition,
                                               std::optional<ArgbColor> lineColour) override;
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity& entity, const CommandTarget& target) override;
    std::shared_ptr<EntityAction> MoveToTargetOffset(SimEntity& entity, const CommandTarget& target,
                                                     std::optional<Int3Offset> offset,
                                                     std::optional<TurnAngle> finalFacing,
                                                     std::optional<Int3Position> initialTargetPosition,
                                                     std::optional<ArgbColor> lineColour);
    std::shared_ptr<EntityAction> LocalMove(SimEntity& entity, Int3Position from, Int3Position to);
    // Not wrapped.
    std::shared_ptr<EntityAction> LinearMove(SimEntity& entity, Int3Position from, Int3Position to, PackedCell cell);
    std::shared_ptr<EntityAction> ReturnToCell(SimEntity& entity);

    // Speed and cells --------------------------------------------------------

    int32_t MovementSpeedForCell(PackedCell cell) const;
    // MovementSpeedForCell for the to-cell, worked out again only when the
    // to-cell or the terrain under some cell has changed since it was last
    // asked: both halves of a step ask it on every tick.
    int32_t SpeedInToCell() const {
        if (toCell_.Layer() == 0 && speed_ >= 0 && toCell_ == speedCell_ && terrainChanges_ == speedTerrainChanges_)
            return speed_;
        return WorkOutSpeedInToCell();
    }
    int32_t EstimatedMoveTicks(Int3Position from, Int3Position to) const;
    PackedCell NearestMoveableCell(PackedCell target, int32_t minRange, int32_t maxRange) const;
    std::optional<PackedCell> NearestFreeCell(PackedCell cellToAvoid,
                                              const std::function<bool(PackedCell)>& filter) const;
    std::optional<PackedCell> NearestGroundCell() const;
    // Moves the entity off a ground cell it may not stay in.
    void EscapeUnfitCell(SimEntity& entity);
    // The entity was told its cell is being taken over: the entities in its
    // cell hear that it drives over them, as on arrival (with the notice's
    // own notification).
    void CellTakenNotice(SimEntity& entity);
    // The entities at the destination cell and slot that stand at ground
    // level and whose clearance components accept the movement class's
    // clearance classes hear the notice, once per accepting component.
    void ClearCellOccupants(SimEntity& entity, ClearanceNotice notice);
    static bool IsAtOrNextTo(const SimEntity& entity, const CommandTarget& target);

private:
    // SpeedInToCell when the kept speed does not hold.
    int32_t WorkOutSpeedInToCell() const;

    // What every tick of a moving unit reads comes together, after the
    // bases: with thousands of movers each further cache line a tick touches
    // is a wait on memory. The component tick reads these and nothing else
    // of the mover: they share one line of their own (the mover is aligned
    // to lines).
    alignas(64) Int3Position centre_;
    Int3Position previousPosition_;
    TurnAngle previousFacing_;
    int32_t movementKinds_ = 0;
    IntRotation facingRotation_;
    // The steps' line, with the class and its rules, which every tick of a
    // step reads too (on a line of their own after the bases they cost a
    // line more a tick).
    const GroundMoverConfig& config_;
    TerrainMovementRules& rules_;
    CellOccupancyMap& occupancy_;
    SimEntity* entity_ = nullptr;
    PackedCell fromCell_, toCell_;
    PackedCell stepCell_; // StepCell(), kept with the cells
    uint8_t fromSlot_ = 0, toSlot_ = 0;
    bool disabled_ = false, paused_ = false, immovable_ = false;
    bool forceMoveRequired_ = false;
    bool positionGiven_ = false, slotNotGiven_ = true;
    bool inWorld_ = false;
    mutable PackedCell speedCell_;
    const uint32_t& terrainChanges_; // the rules' count of terrain changes
    mutable uint32_t speedTerrainChanges_ = 0;
    mutable int32_t speed_ = -1; // -1: not worked out yet
    std::vector<GroundPositionListener*> positionListeners_;

public:
    // The events by how often they are raised, each beside the listeners
    // its raise walks: an empty raise reads the event's size word, best on a
    // line that is read anyway. (from cell, to cell) after every centre
    // change, at every tick of a step.
    Event<PackedCell, PackedCell> PositionChanged;
    // At every cell a step reaches or stops in: (to cell) when a step turns
    // to stop in its to-cell, (from cell, to cell) after a placement on one
    // layer.
    Event<PackedCell> StoppingInCell;
    Event<PackedCell, PackedCell> Arrived;

private:
    std::vector<GroundArrivalListener*> arrivalListeners_;
    // The cell tests and the speed of a new to-cell read these.
    MoverIdentity identity_;
    mutable std::optional<std::vector<int32_t>> speedModifiers_;

public:
    // When a unit starts or stops moving or turning.
    Event<int32_t> MovementKindsChanged;

private:
    std::vector<MovementKindsListener*> movementListeners_;

public:
    // (from cell, to cell) when the two come to lie on different layers.
    Event<PackedCell, PackedCell> LayerChanged;

private:
    std::vector<GroundLayerListener*> layerListeners_;
    // Only the classes that tilt with the terrain write it as they move.
    IntRotation terrainOrientation_ = IntRotation::Zero;

protected:
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;
    void OnSecondConditionMet(SimEntity& entity) override;
    void OnSecondConditionLost(SimEntity& entity) override;

private:
    uint8_t ResolveSlot(uint8_t slot) const noexcept;
    void NotifyArrival();
    void NotifyRunOver(bool onArrival);
    void SetActivityFlag(bool& flag, bool value);
    void RefreshOccupancy();
    void RefreshIdentity();
    const std::vector<int32_t>& SpeedModifiers() const;
    bool IsExploredByOwner(PackedCell cell) const;

    PathFinderService* pathFinder_;
    const std::vector<std::string>* terrainTypeNames_ = nullptr;
    std::vector<MoveWrapper*> moveWrappers_;
    std::vector<MoveOrderListener*> moveOrderListeners_;
    std::function<std::shared_ptr<EntityAction>()> initialAction_;
    std::optional<std::vector<PackedCell>> creationCells_;
    int32_t creationDelay_ = 0;
};

} // namespace Veltor::Common
