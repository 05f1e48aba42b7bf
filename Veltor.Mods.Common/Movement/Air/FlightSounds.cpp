/*
 * Picks one sound name at random and plays it at full volume at the entity's centre.
 */
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

void PlayOneOf(SimEntity& entity, const std::vector<std::string>& sounds) {
    // Must come before the draw, as an empty list has no element to pick.
    if (sounds.empty()) return;
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    player->PlayAtWithVolume(false, RandomElement(sounds, entity.World().LocalRandom()), entity.CenterPosition(), 1.0f);
}

} // namespace Veltor::Common
