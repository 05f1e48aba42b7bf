/*
 * Brings a passenger to a transport and into its hold. On arrival OnReached lets OnTargetReached
 * look up the hold and secure a reservation, then queues the load for the end of the frame. Until
 * the hold is known, target updates have nothing to check; afterwards they cancel the boarding
 * once it is disabled. Failures go through Cancel, which gives the reservation back first.
 */
#include "Veltor.Mods.Common/Transport/Cargo/ChainedAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/LoadPassengerTask.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerComponent.h"

namespace Veltor::Common {

namespace {

PassengerComponent& RequirePassenger(SimEntity& entity) {
    PassengerComponent* passenger = entity.GetOrDefault<PassengerComponent>();
    if (passenger == nullptr) throw NullReferenceError("A boarding entity needs a passenger component.");
    return *passenger;
}

std::optional<ArgbColor> LineFor(int32_t colourFlag, ArgbColor colour) {
    return colourFlag != 0 ? std::optional<ArgbColor>(colour) : std::nullopt;
}

} // namespace

ChainedAction::ChainedAction(SimEntity& entity, CommandTarget target, int32_t colourFlag, ArgbColor lineColour)
    : ApproachTargetAction(entity, std::move(target), 0, LineFor(colourFlag, lineColour)),
      passenger_(&RequirePassenger(entity)) {}

void ChainedAction::OnTargetUpdated(SimEntity& entity, const CommandTarget&, bool) { CheckHold(entity); }

void ChainedAction::CheckHold(SimEntity& entity) {
    // The IsCanceling test keeps later target updates from cancelling again.
    if (hold_ != nullptr && hold_->IsDisabled() && !IsCanceling()) Cancel(entity, true);
}

bool ChainedAction::OnTargetReached(SimEntity& entity, SimEntity& transport) {
    transport_ = transport.shared_from_this();
    hold_ = transport.GetOrDefault<CargoHold>();
    flyingMover_ = AirMover::Of(transport);
    if (hold_ == nullptr || hold_->IsDisabled()) {
        Cancel(entity, true);
        return false;
    }
    // A reservation already held in this hold is kept, so a repeated call while a flyer descends
    // does not reserve twice.
    if (passenger_->ReservedHold() != hold_ && !passenger_->ReserveIn(entity, *hold_)) {
        Cancel(entity, true);
        return false;
    }
    // A transport without an AirMover can be entered at once.
    return flyingMover_ == nullptr || flyingMover_->IsAtLandingHeight();
}

bool ChainedAction::OnReached(SimEntity& entity, SimEntity& target) {
    // False covers two cases: a cancelled boarding goes on ticking its child action, while a
    // passenger waiting for a flyer to land returns false and keeps its room.
    if (!OnTargetReached(entity, target)) return IsCanceling() ? TickChild(entity) : false;
    QueueLoad(entity, target);
    return true;
}

void ChainedAction::QueueLoad(SimEntity& entity, SimEntity& transport) {
    // The task loads only while the passenger still holds its reservation
    // in this transport's hold.
    entity.World().AddFrameEndTask(LoadPassengerTask{entity.shared_from_this(), transport.shared_from_this(), hold_});
}

void ChainedAction::ReleaseReservation(SimEntity& entity) {
    if (passenger_->ReservedHold() != nullptr) passenger_->ReleaseReservation(entity);
}

// Overrides the base cancel so that any route into it frees the room, even before the transport
// was reached.
void ChainedAction::Cancel(SimEntity& entity, bool keepQueue) {
    ReleaseReservation(entity);
    ApproachTargetAction::Cancel(entity, keepQueue);
}

const TypeInfo& ChainedAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChainedAction>("ChainedAction").Base<ApproachTargetAction>();
    return info;
}

} // namespace Veltor::Common
