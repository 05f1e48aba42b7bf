#pragma once

// Plays an entity's sound effect as a world sound (one the world-sound
// switch silences): at the entity's centre, or without a place when the
// entity has no position. Nothing without a sound player. Sound effects
// never touch the world's state.

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"

#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

SoundPlayer::Instance PlayEntitySound(const SimEntity& entity, std::string_view sound, float volume = 1.0f);

} // namespace Veltor::Common
