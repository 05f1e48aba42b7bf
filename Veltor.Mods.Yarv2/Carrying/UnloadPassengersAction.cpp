/*
 * Empties a carrier's hold through queued child actions and repeated ticks. The first run queues
 * the approach and the opening wait; each tick then takes at most one passenger out of the hold
 * and leaves its entry into the world to a task at the end of the frame. The hold, the movers and
 * the listeners are looked up once, in the constructor, and used by all later steps. A closing
 * wait and a climb are queued when the unloading ends other than by a cancel or a hold found
 * empty.
 */
#include "Veltor.Mods.Yarv2/Carrying/UnloadPassengersAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerObserver.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

namespace {

// Called from the constructor's first member initialiser, so a carrier without a hold throws
// before its movers are looked up, and the other methods can use hold_ without a null check.
CarrierHold& RequireUnloadingHold(SimEntity& carrier) {
    CarrierHold* hold = carrier.GetOrDefault<CarrierHold>();
    if (hold == nullptr) throw NullReferenceError("An unloading entity needs a carrier hold.");
    return *hold;
}

} // namespace

// A carrier with a flight mover gets a null ground mover, so at most one kind of approach is
// queued; with neither it unloads where it is. The initialiser of groundMover_ reads flightMover_,
// which therefore has to stay declared before it.
UnloadPassengersAction::UnloadPassengersAction(SimEntity& carrier, CommandTarget target, bool unloadAll,
                                               WorldLength range)
    : hold_(&RequireUnloadingHold(carrier)), flightMover_(Common::AirMover::Of(carrier)),
      groundMover_(flightMover_ == nullptr ? carrier.GetOrDefault<Common::EntityMover>() : nullptr),
      target_(std::move(target)), unloadAll_(unloadAll), range_(range) {
    for (Common::CargoLoadingNotified& n : carrier.All<Common::CargoLoadingNotified>()) unloadListeners_.push_back(&n);
}

std::shared_ptr<UnloadPassengersAction> UnloadPassengersAction::ForCarrier(SimEntity& carrier, WorldLength range,
                                                                           bool unloadAll) {
    // The target stays None until the action starts, because the carrier may have moved between
    // the creation of the action and its first run.
    auto action = std::make_shared<UnloadPassengersAction>(carrier, CommandTarget::None, unloadAll, range);
    action->useOwnCell_ = true;
    return action;
}

void UnloadPassengersAction::OnFirstRun(SimEntity& carrier) {
    // Nothing to take out: the action ends on its first tick, without the
    // approach and the waits.
    if (hold_->IsEmpty()) return;
    const GridMap* map = carrier.World().Map();
    // Without a map or a position the target remains None, and a ground carrier then skips the
    // approach and goes straight to the wait.
    if (useOwnCell_ && map != nullptr && carrier.Position() != nullptr)
        target_ = CommandTarget::Cell(*map, carrier.Location(), 0);
    if (flightMover_ != nullptr) {
        // Read before the approach is queued: once the flyer has come down, its height no longer
        // tells whether it was in the air. One that already stood at landing height stays down
        // afterwards.
        takeOffAfterwards_ = !flightMover_->IsAtLandingHeight();
        QueueChild(Common::MoveAction::WithinRange(carrier, target_, range_.Length));
    } else if (groundMover_ != nullptr && map != nullptr && target_.Kind() != TargetKind::None) {
        const PackedCell cell = map->ClampCell(map->CellOfPosition(target_.CenterPosition()));
        // The mover may return no action; then only the wait is queued.
        if (std::shared_ptr<EntityAction> move = groundMover_->MoveWithinRange(
                carrier, CommandTarget::Cell(*map, cell, 0), WorldLength::Zero, range_, std::nullopt, std::nullopt))
            QueueChild(std::move(move));
    }
    // Also a wait of 0 ticks: the first passenger leaves on the tick after.
    QueueChild(std::make_shared<Common::WaitAction>(hold_->Config().UnloadDelay));
}

// Gives nothing for a passenger without a placement or when no adjacent cell has a free place. The
// order comes from the world's shared generator, so call this only from simulation steps that run
// alike on every peer.
std::optional<std::pair<PackedCell, uint8_t>> UnloadPassengersAction::FindExitCell(SimEntity& passenger) const {
    const auto placement = Common::PassengerCellPlacement::Of(passenger);
    if (!placement) return std::nullopt;
    for (const PackedCell cell :
         Common::ShuffleSequence(hold_->CurrentAdjacentCells(), passenger.World().SharedRandom())) {
        const uint8_t slot = placement->FreeSubCell(cell, Common::PassengerCellPlacement::AnySubCell, nullptr, 3);
        if (slot != Common::PassengerCellPlacement::NoSubCell) return std::pair{cell, slot};
    }
    return std::nullopt;
}

// Asks about each cell twice, with only the last argument changed, and keeps those where the
// answers differ. A cell refused both times is left out, since it would stay closed even if the
// entities on it moved away.
std::vector<PackedCell> UnloadPassengersAction::BlockedExitCells(SimEntity& passenger) const {
    std::vector<PackedCell> blocked;
    const auto placement = Common::PassengerCellPlacement::Of(passenger);
    if (!placement) return blocked;
    for (const PackedCell cell : hold_->CurrentAdjacentCells())
        if (placement->CanEnterCell(cell, Common::PassengerCellPlacement::AnySubCell, nullptr, 3) !=
            placement->CanEnterCell(cell, Common::PassengerCellPlacement::AnySubCell, nullptr, 0))
            blocked.push_back(cell);
    return blocked;
}

bool UnloadPassengersAction::Tick(SimEntity& carrier) {
    // Ends at once without EndUnloading, so a cancelled unloading has neither the closing wait nor
    // the take-off.
    if (IsCanceling() || hold_->IsEmpty()) return true;
    if (hold_->CanUnload(0)) {
        std::shared_ptr<SimEntity> p = hold_->Peek();
        // A passenger without a mover could not be placed at the frame end:
        // it stays in the hold and the unloading ends as when it is not
        // possible. The rules refuse such initial passengers; this one came
        // in by an init value.
        if (p->GetOrDefault<Common::EntityMover>() == nullptr) {
            WriteLogLine("debug", fmt::format("{} cannot unload {}: the passenger has no mover to leave with.",
                                              carrier.ToString(), p->ToString()));
            return EndUnloading(carrier);
        }
        // Sent before the exit is looked for, so a listener hears it again on each retry for the
        // same passenger.
        for (Common::CargoLoadingNotified* n : unloadListeners_) n->OnPassengerUnloading(carrier);
        const Int3Position centre = carrier.CenterPosition();
        const auto exit = FindExitCell(*p);
        if (!exit) {
            const std::vector<PackedCell> blocked = BlockedExitCells(*p);
            Common::NotifyBlockingEntitiesAtCells(carrier, blocked);
            // The passenger has not left the hold yet, so the tick after the wait peeks again and
            // searches the exits in a newly shuffled order.
            QueueChild(std::make_shared<Common::WaitAction>(BlockedRetryTicks));
            return false;
        }
        // The passenger leaves the hold now but enters the world only at the end of the frame. The
        // task's copy of the shared pointer keeps it alive in between, and the exit and centre are
        // copied as they are at this moment.
        hold_->UnloadOne(p.get());
        Common::MatchActivity::Note(carrier, Common::MatchActivity::Unload);
        carrier.World().AddFrameEndTask(
            [p, exit = *exit, centre](SimulationWorld& world) { PlaceAtFrameEnd(world, *p, exit, centre); });
        // With three passengers, unloadAll_ set and free exits, the first two ticks return false
        // and the third, which empties the hold, goes on to EndUnloading in the same tick. Without
        // unloadAll_ the first passenger taken out is also the last.
        if (unloadAll_ && hold_->CanUnload(0)) return false;
    }
    return EndUnloading(carrier);
}

// The wait is queued ahead of the climb, so the carrier lingers before it rises. ExtraTicks of 0
// queues no wait at all, unlike UnloadDelay.
bool UnloadPassengersAction::EndUnloading(SimEntity& carrier) {
    if (hold_->Config().ExtraTicks > 0)
        QueueChild(std::make_shared<Common::WaitAction>(hold_->Config().ExtraTicks, false));
    if (takeOffAfterwards_ && flightMover_ != nullptr)
        QueueChild(std::make_shared<Common::ClimbToCruiseAction>(carrier));
    return true;
}

void UnloadPassengersAction::PlaceAtFrameEnd(SimulationWorld& world, SimEntity& passenger,
                                             std::pair<PackedCell, uint8_t> exit, Int3Position centre) {
    if (passenger.Destroyed() || passenger.Disposed()) return;
    // Tick has already turned away passengers without a mover, so this catches one that lost it
    // since, or another caller of this static method.
    if (passenger.GetOrDefault<Common::EntityMover>() == nullptr)
        throw KeyNotFoundError(fmt::format("{} has no mover to leave its carrier with.", passenger.ToString()));
    // Cell and centre are set before the passenger is added, so it enters the world already in its
    // place. The centre follows the cell, so that the carrier's centre is the position that
    // remains.
    if (auto placement = Common::PassengerCellPlacement::Of(passenger)) {
        placement->PlaceInCell(exit.first, exit.second);
        placement->SetCenterPosition(centre);
    }
    passenger.CancelCurrentAction();
    // A passenger that is already in the world is not added a second time.
    if (!passenger.InWorld()) world.AddEntity(passenger);
}

const TypeInfo& UnloadPassengersAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<UnloadPassengersAction>("UnloadPassengersAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Yarv2
