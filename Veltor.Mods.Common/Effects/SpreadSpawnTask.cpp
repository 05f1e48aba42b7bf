/*
 * Builds a closure that creates one SpreadEffect when run. Offset and facing are fixed when the
 * task is built, but the entity's centre is read when it runs.
 */
#include "Veltor.Mods.Common/Effects/SpreadSpawnTask.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/SpreadEffect.h"

#include <memory>

namespace Veltor::Common {

std::function<void(SimulationWorld&)> SpawnSpreadTask(const SimEntity& entity, const SpreadSpawnSettings& settings,
                                                      Int3Offset spawnOffset, TurnAngle facing,
                                                      const SequenceCache* sequences) {
    // A weak reference lets the entity be destroyed before the task runs; the lock below then
    // yields null and nothing is spawned.
    std::weak_ptr<const SimEntity> source = entity.weak_from_this();
    // The settings are captured by address, not copied, so a temporary must not be passed in.
    return [source, settings = &settings, spawnOffset, facing, sequences](SimulationWorld& world) {
        std::shared_ptr<const SimEntity> from = source.lock();
        if (from == nullptr || !from->InWorld() || sequences == nullptr) return;
        world.AddEffect(std::make_unique<SpreadEffect>(
            *from, *sequences, settings->Image, settings->Sequences, settings->Palette, settings->UsePlayerPalette,
            settings->LifetimeRange, settings->SpeedRange, settings->RiseRange, settings->Spread,
            settings->TurnInterval, from->CenterPosition() + spawnOffset, facing, false));
    };
}

} // namespace Veltor::Common
