#pragma once

// A tile of the tile file (see OptionalSourceView).

#include "Veltor.Mods.Tesk/Formats/Frames/OptionalSourceView.h"

namespace Veltor::Tesk {

class OptionalSourceViewB final : public OptionalSourceView {
public:
    OptionalSourceViewB(std::optional<std::vector<uint8_t>> pixels, Int2Pair tileSize)
        : OptionalSourceView(std::move(pixels), tileSize) {}
};

} // namespace Veltor::Tesk
