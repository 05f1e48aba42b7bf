#include "Veltor.Game/Primitives/ColourRange.h"

#include "Veltor.Game/Primitives/MtRandom.h"

namespace Veltor {

ArgbColor ColourRange::RandomBetween(MtRandom& random) const {
    if (First == Second) return First;
    const float t = random.NextFloat();
    // A blend of two bytes stays within 0..255, so truncating is defined.
    auto blend = [t](uint8_t a, uint8_t b) {
        return static_cast<int32_t>(static_cast<float>(a) * (1.0f - t) + static_cast<float>(b) * t);
    };
    return ArgbColor::FromArgb(blend(First.A(), Second.A()), blend(First.R(), Second.R()), blend(First.G(), Second.G()),
                               blend(First.B(), Second.B()));
}

} // namespace Veltor
