/*
 * Plays out one use of a marker launcher from the component, target and entity stored in the task.
 * The launch effect is added on every run that gets past the first check, while the sound and the
 * marker each depend on a setting being filled in.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/TargetMarkerTask.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Tesk/Effects/LaunchEffect.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/LingeringMarker.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/TargetMarkerLauncher.h"

#include <memory>

namespace Veltor::Tesk {

void TargetMarkerTask::Run(SimulationWorld& world) const {
    if (Component == nullptr || Entity == nullptr) return;
    const TargetMarkerLauncherConfig& c = Component->LauncherConfig();
    Component->AnnounceUse();
    // Read once, so the sound and the marker's cell share one point; the launch effect is given
    // the target itself instead.
    const Int3Position at = Target.CenterPosition();
    if (!c.LaunchSound.empty())
        if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAt(false, c.LaunchSound, at);
    world.AddEffect(std::make_unique<LaunchEffect>(Entity->Owner(), c.LaunchWeapon, world, Entity->CenterPosition(),
                                                   Target, c.LaunchImage, c.LaunchSequence, c.LaunchPalette,
                                                   c.LaunchEffectValue));
    if (!c.MarkerEntity.empty())
        if (const GridMap* map = world.Map())
            PlaceLingeringMarker(world, c.MarkerEntity, map->CellOfPosition(at), Entity->Owner(), c.MarkerDuration);
}

} // namespace Veltor::Tesk
