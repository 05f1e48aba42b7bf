/*
 * Picks the sound player's placed or unplaced call by whether the entity has a PositionSource, and
 * returns the instance that call gives, or null when no player is current.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/EntitySound.h"

#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

SoundPlayer::Instance PlayEntitySound(const SimEntity& entity, std::string_view sound, float volume) {
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return nullptr;
    if (entity.GetOrDefault<PositionSource>() == nullptr) return player->PlayWithVolume(false, sound, volume);
    return player->PlayAtWithVolume(false, sound, entity.CenterPosition(), volume);
}

} // namespace Veltor::Common
