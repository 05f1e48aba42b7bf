#include "Veltor.Mods.Common/Effects/ShowAmountTask.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"

namespace Veltor::Common {

void ShowAmountTask::operator()(SimulationWorld& world) const {
    // An entity gone from the world by now has no place to show it at.
    if (Entity == nullptr || Entity->Position() == nullptr) return;
    const ArgbColor colour = Entity->Owner() != nullptr ? Entity->Owner()->Colour() : ArgbColor(0xFFFFFFFF);
    world.AddEffect(std::make_unique<FloatingTextEffect>(Entity->CenterPosition(), colour, Amount, Ticks));
}

} // namespace Veltor::Common
