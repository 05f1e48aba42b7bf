/*
 * Finishes a boarding: it checks anew that the passenger still lives, is bound for this carrier
 * and fits, then moves it from the world into the hold.
 */
#include "Veltor.Mods.Common/Movement/LoadPassengerTask.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/PassengerLoadTarget.h"

namespace Veltor::Common {

void LoadPassengerTask::operator()(SimulationWorld& world) const {
    if (Passenger == nullptr || Carrier == nullptr || Hold == nullptr)
        throw NullReferenceError("The loading task is missing its passenger, carrier or hold.");
    if (Passenger->IsDead() || Hold->CarrierRecordedFor(*Passenger) != Carrier.get()) return;
    if (!Hold->CanLoad(*Passenger)) return;
    // Listeners run before the load, while the hold has yet to receive the passenger.
    for (CargoLoadingListener& listener : Carrier->All<CargoLoadingListener>()) listener.OnLoading(*Carrier, *Passenger);
    Hold->Load(*Passenger);
    if (Passenger->InWorld()) world.RemoveEntity(*Passenger);
}

} // namespace Veltor::Common
