#include "Veltor.Mods.Tesk/Drawing/Palettes/PalettePattern.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

ArgbColor PalettePattern::operator()(int32_t index) const {
    // The remainder keeps the sign of the index, so a negative one falls
    // outside the pattern.
    const int32_t slot = index % 8;
    if (slot < 0) throw IndexOutOfRangeError(fmt::format("Palette index {} is outside the colour pattern.", index));
    return Pattern[static_cast<std::size_t>(slot)];
}

} // namespace Veltor::Tesk
