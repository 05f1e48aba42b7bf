/*
 * Finishes a boarding at the frame end, checking again that passenger and carrier are alive and
 * the hold can still take the passenger.
 */
#include "Veltor.Mods.Common/Transport/Cargo/LoadPassengerTask.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerLoadTarget.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerObserver.h"

namespace Veltor::Common {

void LoadPassengerTask::operator()(SimulationWorld& world) const {
    if (Passenger == nullptr || Carrier == nullptr || Hold == nullptr)
        throw NullReferenceError("The loading task is missing its passenger, carrier or hold.");
    if (Passenger->IsDead() || Passenger->Disposed() || Carrier->IsDead() || Carrier->Disposed()) return;
    // Conditions may have changed since the task was queued. Observers are told only after this
    // test, while the passenger is not yet loaded.
    if (Hold->CarrierRecordedFor(*Passenger) != Carrier.get() || !Hold->CanLoad(*Passenger)) return;
    for (CargoLoadingNotified& notified : Carrier->All<CargoLoadingNotified>())
        notified.OnPassengerBoarding(*Carrier, *Passenger);
    Hold->Load(*Passenger);
    if (Passenger->InWorld()) world.RemoveEntity(*Passenger);
}

} // namespace Veltor::Common
