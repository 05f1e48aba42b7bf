/*
 * Pairs up two index lists into a lookup table and answers colour requests from the base palette
 * through it.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/IndexRemap.h"

#include "Veltor.Game/Graphics/Palettes/PaletteView.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

IndexRemap::IndexRemap(std::span<const int32_t> from, std::span<const int32_t> to, const PaletteView& base)
    : base_(&base) {
    // Checked first, because the loop below indexes both lists by the length of from.
    if (from.size() != to.size())
        throw ArgumentError(fmt::format("An index remap needs as many target indices as source indices ({} and {}).",
                                        from.size(), to.size()),
                            "to");
    for (std::size_t i = 0; i < from.size(); ++i) table_[from[i]] = to[i];
}

ArgbColor IndexRemap::RemapColour(ArgbColor colour, int32_t index) const {
    const auto found = table_.find(index);
    // With the pair (3, 7), index 3 gets the base's colour at 7.
    return found == table_.end() ? colour : ArgbColor(base_->ColourAt(found->second));
}

} // namespace Veltor::Common
