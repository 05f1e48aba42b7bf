#pragma once

// Free operations on any palette.

#include "Veltor.Game/Graphics/Palettes/PaletteView.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <memory>

namespace Veltor {

class PaletteOps {
public:
    static ArgbColor ColourOf(const PaletteView& palette, int32_t index) { return ArgbColor(palette.ColourAt(index)); }
    // A FixedPalette as it is (nothing can change it); any other palette
    // wrapped in a ReadOnlyPalette. NullReferenceError for null.
    static std::shared_ptr<const PaletteView> AsReadOnly(std::shared_ptr<const PaletteView> palette);
};

} // namespace Veltor
