#pragma once

// Derives one palette from another, colour by colour.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>

namespace Veltor {

class PaletteRemap {
public:
    virtual ~PaletteRemap() = default;
    virtual ArgbColor RemapColour(ArgbColor colour, int32_t index) const = 0;
};

} // namespace Veltor
