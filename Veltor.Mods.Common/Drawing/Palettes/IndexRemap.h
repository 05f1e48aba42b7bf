#pragma once

// A remap that takes, for some indices, the base palette's colour at another
// index: built from pairs (from, to), a later pair for the same index
// replacing an earlier one. Other indices keep their colour.

#include "Veltor.Game/Graphics/Palettes/PaletteRemap.h"

#include <cstdint>
#include <map>
#include <span>

namespace Veltor {
class PaletteView;
}

namespace Veltor::Common {

class IndexRemap final : public PaletteRemap {
public:
    // ArgumentError when the lists differ in length. The base must outlive
    // the remap.
    IndexRemap(std::span<const int32_t> from, std::span<const int32_t> to, const PaletteView& base);
    ArgbColor RemapColour(ArgbColor colour, int32_t index) const override;

private:
    std::map<int32_t, int32_t> table_;
    const PaletteView* base_;
};

} // namespace Veltor::Common
