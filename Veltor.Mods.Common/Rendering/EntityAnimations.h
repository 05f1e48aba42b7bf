#pragma once

// What the overlay components of an entity's sprite body share when they
// make their animations: the entity's sprite body (which must come before
// them), a new animation on the entity's world, and the frame function that
// holds an animation on its first frame.

#include "Veltor.Game/Presentation/SpriteAnimation.h"

#include <memory>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class SpriteBody;

// ArgumentError naming the kind and the component when the entity has no
// sprite body.
SpriteBody& RequireSpriteBody(const SimEntity& entity, const char* component);

// An animation of the image on the entity's world. InvalidOperationError
// when the world shows no sprite sequences, NullReferenceError without a map.
std::unique_ptr<SpriteAnimation> MakeEntityAnimation(const SimEntity& entity, std::string image,
                                                     SpriteAnimation::FacingSource facing,
                                                     SpriteAnimation::PauseCheck paused = {});
std::unique_ptr<SpriteAnimation> MakeEntityAnimation(const SimEntity& entity, std::string image);

// One shared frame function that always answers frame 0.
const SpriteAnimation::IndexSource& FrameZero();

} // namespace Veltor::Common
