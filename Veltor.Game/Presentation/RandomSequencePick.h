#pragma once

// A random choice among sequence names for an animation, for cosmetic
// variety (a unit's standing poses): only names the animation's image has
// take part, so a name missing from one image does not fail a frame.

#include <optional>
#include <span>
#include <string>

namespace Veltor {

class MtRandom;
class SpriteAnimation;

// One of the names the image has, drawn uniformly (one draw for two or more
// such names, none for one); none when the image has none of them.
std::optional<std::string> PickRandomSequence(const SpriteAnimation& animation, std::span<const std::string> names,
                                              MtRandom& random);

} // namespace Veltor
