/*
 * Creates a marker entity that removes itself: its whole life is two queued actions, so nobody has
 * to track it or clean it up.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/LingeringMarker.h"

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Tesk/Rules/TickDelayAction.h"

namespace Veltor::Tesk {

namespace {

template <class Action>
std::shared_ptr<Action> WithBothBaseFlags(std::shared_ptr<Action> action) {
    // Both flags are set on the action before it is queued.
    action->SetInterruptible(true);
    action->SetChildHasPriority(true);
    return action;
}

} // namespace

std::shared_ptr<SimEntity> PlaceLingeringMarker(SimulationWorld& world, const std::string& descriptor, PackedCell cell,
                                                ParticipantObject* owner, int32_t duration) {
    TypeIndexedSet values;
    values.Add(std::make_shared<Common::LocationInit>(cell));
    // Without an owner the value is left out altogether, as OwnerInit takes a reference and cannot
    // hold null.
    if (owner != nullptr) values.Add(std::make_shared<OwnerInit>(*owner));
    std::shared_ptr<SimEntity> marker = world.CreateEntity(true, descriptor, values);
    // The wait must be queued ahead of the removal; with a duration of 50 the marker stands for 50
    // ticks before the second action takes it away.
    marker->QueueAction(true, WithBothBaseFlags(std::make_shared<TickDelayAction>(duration)));
    marker->QueueAction(true, WithBothBaseFlags(std::make_shared<Common::DisposeEntityAction>()));
    return marker;
}

} // namespace Veltor::Tesk
