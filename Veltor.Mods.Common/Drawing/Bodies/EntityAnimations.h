#pragma once

// A new animation of an image on an entity's world, for the overlay
// components of the entity's sprite body.

#include "Veltor.Game/Presentation/SpriteAnimation.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// Facing the zero angle unless a facing is given. The errors of
// RequireShownSequences, naming the component.
std::unique_ptr<SpriteAnimation> MakeEntityAnimation(const SimEntity& entity, std::string_view component,
                                                     std::string image, SpriteAnimation::FacingSource facing,
                                                     SpriteAnimation::PauseCheck paused = {});
std::unique_ptr<SpriteAnimation> MakeEntityAnimation(const SimEntity& entity, std::string_view component,
                                                     std::string image);

} // namespace Veltor::Common
