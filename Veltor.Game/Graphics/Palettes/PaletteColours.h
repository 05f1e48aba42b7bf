#pragma once

// The 256-colour array the palette classes keep, with the checked access and
// the byte copy they share.

#include "Veltor.Game/Graphics/Palettes/PaletteView.h"

#include <array>
#include <cstdint>
#include <span>

namespace Veltor {

using PaletteColourArray = std::array<uint32_t, PaletteView::ColourCount>;

// IndexOutOfRangeError naming the index outside 0..255.
void CheckPaletteIndex(int32_t index);
// The colours as little-endian words from byte offset x 4 of the destination.
void CopyPaletteColours(const PaletteColourArray& colours, std::span<uint8_t> destination, int32_t offset);

} // namespace Veltor
