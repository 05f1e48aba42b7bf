#pragma once

// The sound of a refill step: played at the entity's centre for its owner,
// nothing for an empty name or without a sound player.

#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

void PlayForOwner(const SimEntity& entity, std::string_view sound);

} // namespace Veltor::Common
