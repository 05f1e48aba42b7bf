/*
 * Deals clips from a bag that is refilled from the full list once empty, so the last clip of one
 * cycle can come up again as the first of the next.
 */
#include "Veltor.Game/Graphics/Sound/SoundDefinition.h"

#include "Veltor.Game/Primitives/MtRandom.h"

namespace Veltor {

MtRandom& SoundDefinition::ClipRandom() {
    static MtRandom random;
    return random;
}

std::optional<std::string> SoundDefinition::NextClip() { return NextClip(ClipRandom()); }

std::optional<std::string> SoundDefinition::NextClip(MtRandom& random) {
    if (remaining_.empty()) remaining_ = clips_;
    const std::size_t n = remaining_.size();
    if (n == 0) return std::nullopt;
    // A lone clip is taken without a draw, which leaves the generator where it was. The unsigned
    // cast keeps a negative draw from giving a bad index.
    const std::size_t index = n == 1 ? 0 : static_cast<uint32_t>(random.Next()) % n;
    std::string clip = std::move(remaining_[index]);
    remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(index));
    return clip;
}

} // namespace Veltor
