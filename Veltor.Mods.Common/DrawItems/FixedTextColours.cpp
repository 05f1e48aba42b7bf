/*
 * Serves the dark and light text contrast colours by comparing keys directly; Default builds its
 * instance on the first call, and later calls return a reference to that same object.
 */
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

const FixedTextColours& FixedTextColours::Default() noexcept {
    static const FixedTextColours colours(ArgbColor(0xFF000000u), ArgbColor(0xFFFFFFFFu));
    return colours;
}

ArgbColor FixedTextColours::Colour(std::string_view key) const {
    if (key == TextContrastDarkKey) return dark_;
    if (key == TextContrastLightKey) return light_;
    throw KeyNotFoundError(fmt::format("The text colours have no colour '{}'.", key));
}

} // namespace Veltor::Common
