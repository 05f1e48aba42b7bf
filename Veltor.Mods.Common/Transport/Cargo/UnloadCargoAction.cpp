/*
 * Runs a transport's unloading as a chain of child actions around a repeated Tick. OnFirstRun
 * fixes the target and queues the approach and the opening wait; Tick then takes one passenger at
 * a time out of the hold. The passenger leaves the hold during the tick but enters the world only
 * in a frame-end task, through PutOut. The hold and mover pointers are looked up once, at
 * construction, and used for the action's whole life.
 */
#include "Veltor.Mods.Common/Transport/Cargo/UnloadCargoAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerObserver.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"

namespace Veltor::Common {

namespace {

CargoHold& RequireUnloadHold(SimEntity& entity) {
    CargoHold* hold = entity.GetOrDefault<CargoHold>();
    if (hold == nullptr) throw NullReferenceError("An unloading entity needs a cargo hold.");
    return *hold;
}

} // namespace

// Runs at the end of the frame, when the passenger has already left the hold but may have been
// disposed since. The cell is assigned before the entity joins the world.
void UnloadCargoAction::PutOut(SimulationWorld& world, SimEntity& passenger, const SimEntity& transport,
                               PackedCell cell) {
    if (passenger.Disposed()) return;
    std::optional<PassengerCellPlacement> placement = PassengerCellPlacement::Of(passenger);
    if (placement) placement->PlaceInCell(cell, PassengerCellPlacement::AnySubCell);
    // A ground passenger holds the exit cell at once but comes out of the
    // transport: it starts at the transport's centre and drives to its
    // place in the cell before it does anything else.
    GroundMover* ground = GroundMover::Of(passenger);
    // The null test on the transport's position guards the CenterPosition call below. The
    // passenger's own centre is read after PlaceInCell, so it is the place it was given in the
    // cell, and must be saved before the next step overwrites it.
    const bool movesOut = ground != nullptr && transport.Position() != nullptr && passenger.Initialized();
    const Int3Position inCell = movesOut ? ground->CenterPosition() : Int3Position();
    const Int3Position from = movesOut ? transport.CenterPosition() : Int3Position();
    if (movesOut) ground->SetCenterPosition(from);
    if (!passenger.InWorld()) world.AddEntity(passenger);
    // Queued after AddEntity because a passenger returning to the world drops the actions it was
    // given inside, which would take this move with them. With equal positions there is no
    // distance to drive and no move is queued.
    if (movesOut && from != inCell) passenger.QueueAction(false, ground->LocalMove(passenger, from, inCell));
}

UnloadCargoAction::UnloadCargoAction(SimEntity& entity, CommandTarget target, WorldLength range, bool unloadAll)
    : hold_(&RequireUnloadHold(entity)), flyingMover_(AirMover::Of(entity)), mover_(entity.GetOrDefault<EntityMover>()),
      target_(std::move(target)), range_(range), unloadAll_(unloadAll), unloadAtSelf_(false) {}

UnloadCargoAction::UnloadCargoAction(SimEntity& entity, WorldLength range, bool unloadAll)
    : UnloadCargoAction(entity, CommandTarget::None, range, unloadAll) {
    // A delegating constructor cannot initialise members itself, so the flag is set here, over the
    // false from the first constructor.
    unloadAtSelf_ = true;
}

void UnloadCargoAction::OnFirstRun(SimEntity& entity) {
    const GridMap& map = *entity.World().Map();
    // The location is read now and not at construction, as the transport may have moved while this
    // action waited in the queue.
    if (unloadAtSelf_) target_ = CommandTarget::Cell(map, entity.Location(), 0);
    if (flyingMover_ != nullptr) {
        // Remembers that the flyer was above landing height at the start. One that was already
        // down stays down at the end.
        tookOff_ = !flyingMover_->IsAtLandingHeight();
        QueueChild(MoveAction::WithinRange(entity, target_, range_.Length));
    } else if (mover_ != nullptr && target_.Kind() != TargetKind::None) {
        // Clamping gives a cell on the map even for a target position outside it. If the mover
        // then returns no move, the action goes on from where the transport stands.
        const PackedCell cell = map.ClampCell(map.CellOfPosition(target_.CenterPosition()));
        if (std::shared_ptr<EntityAction> move = mover_->MoveWithinRange(
                entity, CommandTarget::Cell(map, cell, 0), WorldLength::Zero, range_, std::nullopt, std::nullopt))
            QueueChild(std::move(move));
    }
    QueueChild(std::make_shared<WaitAction>(hold_->Config().UnloadStartWait));
}

std::optional<PackedCell> UnloadCargoAction::FindExitCell(SimEntity& passenger) const {
    const std::optional<PassengerCellPlacement> placement = PassengerCellPlacement::Of(passenger);
    if (!placement) return std::nullopt;
    // The shuffle draws on the world's SharedRandom, so adding or dropping a search shifts the
    // later draws of everything that shares it.
    for (const PackedCell cell : ShuffleSequence(hold_->ExitCells(), passenger.World().SharedRandom()))
        if (placement->CanEnterCell(cell, 0, nullptr, 3)) return cell;
    return std::nullopt;
}

void UnloadCargoAction::NotifyBlockedExits(SimEntity& entity, SimEntity&) const {
    const std::vector<PackedCell> exits = hold_->ExitCells();
    NotifyBlockingEntitiesAtCells(entity, exits);
}

bool UnloadCargoAction::Tick(SimEntity& entity) {
    // Cancelling, or an empty hold at this point, ends the action without the closing wait or the
    // climb.
    if (IsCanceling() || hold_->IsEmpty()) return true;
    if (hold_->CanUnload(0)) {
        // Sent before an exit is looked for, so listeners hear it again on each blocked retry.
        for (CargoLoadingNotified& n : entity.All<CargoLoadingNotified>()) n.OnPassengerUnloading(entity);
        std::shared_ptr<SimEntity> passenger = hold_->NextToUnload();
        const std::optional<PackedCell> exit = FindExitCell(*passenger);
        if (!exit) {
            NotifyBlockedExits(entity, *passenger);
            QueueChild(std::make_shared<WaitAction>(BlockedRetryTicks));
            return false;
        }
        // The task holds shared pointers to both entities, since the hold has let go of the
        // passenger and either could otherwise be gone by the end of the frame.
        hold_->UnloadOne(passenger.get());
        entity.World().AddFrameEndTask([passenger, transport = entity.shared_from_this(), cell = *exit](
                                           SimulationWorld& world) { PutOut(world, *passenger, *transport, cell); });
        // The next passenger waits for the next tick because the chosen cell is taken only in
        // PutOut; a second search in this tick could pick the same cell.
        if (unloadAll_ && hold_->CanUnload(0)) return false;
    }
    // Finished once the closing children are done.
    if (hold_->Config().UnloadClosingWait >= 1)
        QueueChild(std::make_shared<WaitAction>(hold_->Config().UnloadClosingWait, false));
    if (tookOff_ && flyingMover_ != nullptr) QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
    return true;
}

const TypeInfo& UnloadCargoAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<UnloadCargoAction>("UnloadCargoAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
