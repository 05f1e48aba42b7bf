#pragma once

// A flyer's take-off and landing sounds: one of the list, drawn from the
// world's local generator (sounds are not part of the shared simulation),
// at the entity's centre. Nothing for an empty list or without a player.

#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

void PlayOneOf(SimEntity& entity, const std::vector<std::string>& sounds);

} // namespace Veltor::Common
