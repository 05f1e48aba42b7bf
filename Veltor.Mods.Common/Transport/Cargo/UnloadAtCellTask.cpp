/*
 * Sets a passenger's place first and adds it to the world second, so that it enters already
 * standing where its carrier chose.
 */
#include "Veltor.Mods.Common/Transport/Cargo/UnloadAtCellTask.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

void UnloadAtCellTask::operator()(SimulationWorld& world) const {
    if (Entity == nullptr) throw NullReferenceError("The unloading task has no entity.");
    if (Entity->Destroyed()) return;
    if (GroundMover* mover = GroundMover::Of(*Entity)) {
        mover->SetLocation(Cell, SubCell);
        mover->SetCenterPosition(Position);
    } else if (auto* placement = dynamic_cast<PassengerPlacement*>(Entity->Position())) {
        placement->PlaceAt(Position);
    }
    // A passenger already in the world is only moved. One with neither a ground mover nor a
    // PassengerPlacement is added with its position untouched.
    if (!Entity->InWorld()) world.AddEntity(*Entity);
}

} // namespace Veltor::Common
