/*
 * Hands a sound name, the entity's owner and its centre to the current sound player, testing the
 * name first so that an empty one never reaches it.
 */
#include "Veltor.Mods.Common/Combat/Weapons/AmmoSounds.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

void PlayForOwner(const SimEntity& entity, std::string_view sound) {
    if (sound.empty()) return;
    if (SoundPlayer* player = SoundPlayer::Current())
        player->PlayToParticipantAt(false, entity.Owner(), sound, entity.CenterPosition());
}

} // namespace Veltor::Common
