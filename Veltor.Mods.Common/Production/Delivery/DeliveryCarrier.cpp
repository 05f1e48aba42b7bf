/*
 * Collects the carrier's centre position, owner and facing as creation values and has the world
 * create the entity from them at once, so callers can append actions to the returned carrier
 * straight away.
 */
#include "Veltor.Mods.Common/Production/Delivery/DeliveryCarrier.h"

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"

namespace Veltor::Common {

std::shared_ptr<SimEntity> CreateDeliveryCarrier(SimulationWorld& world, const std::string& name, Int3Position centre,
                                                 ParticipantObject* owner, TurnAngle facing) {
    TypeIndexedSet values;
    values.Add(std::make_shared<CenterPositionInit>(centre));
    // A null owner cannot be dereferenced for OwnerInit, so the value is left out.
    if (owner != nullptr) values.Add(std::make_shared<OwnerInit>(*owner));
    values.Add(std::make_shared<FacingInit>(facing));
    return world.CreateEntity(true, name, values);
}

} // namespace Veltor::Common
