/*
 * Narrows the names to those the animation has, keeping their order, then draws one at random.
 */
#include "Veltor.Game/Presentation/RandomSequencePick.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/RandomElement.h"

#include <vector>

namespace Veltor {

std::optional<std::string> PickRandomSequence(const SpriteAnimation& animation, std::span<const std::string> names,
                                              MtRandom& random) {
    std::vector<std::string> present;
    // A name listed twice is kept twice, so it is twice as likely as a single one.
    for (const std::string& name : names)
        if (animation.HasSequence(name)) present.push_back(name);
    return RandomElementOrDefault(present, random);
}

} // namespace Veltor
