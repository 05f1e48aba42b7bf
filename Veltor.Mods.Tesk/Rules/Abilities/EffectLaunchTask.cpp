/*
 * Gives a launcher's use notice and then adds its effect to the world, building the effect from
 * the entity as it stands when the task runs, not when the ability was activated.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLaunchTask.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLauncher.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/LauncherEffect.h"

#include <memory>

namespace Veltor::Tesk {

void EffectLaunchTask::Run(SimulationWorld& world) const {
    if (Component == nullptr || Entity == nullptr) return;
    Component->AnnounceUse();
    world.AddEffect(std::make_unique<LauncherEffect>(*Entity, Component->LauncherConfig()));
}

} // namespace Veltor::Tesk
