/*
 * Gives the palette classes one range check and one byte copy, both of which throw before anything
 * is touched, so a refused copy leaves the destination as it was.
 */
#include "Veltor.Game/Graphics/Palettes/PaletteColours.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

void CheckPaletteIndex(int32_t index) {
    if (index < 0 || index >= PaletteView::ColourCount)
        throw IndexOutOfRangeError(fmt::format("The palette index {} is outside 0..255.", index));
}

void CopyPaletteColours(const PaletteColourArray& colours, std::span<uint8_t> destination, int32_t offset) {
    // Widened before multiplying, since an offset from 536870912 up would overflow 32 bits. Offset
    // 256 starts at byte 1024 and needs a destination of at least 2048 bytes.
    int64_t start = int64_t{offset} * 4;
    if (offset < 0 || start + PaletteView::ByteCount > static_cast<int64_t>(destination.size()))
        throw IndexOutOfRangeError(fmt::format("A palette copied to colour {} does not fit a destination of {} bytes.",
                                               offset, destination.size()));
    uint8_t* out = destination.data() + start;
    for (uint32_t colour : colours) {
        out[0] = static_cast<uint8_t>(colour);
        out[1] = static_cast<uint8_t>(colour >> 8);
        out[2] = static_cast<uint8_t>(colour >> 16);
        out[3] = static_cast<uint8_t>(colour >> 24);
        out += 4;
    }
}

} // namespace Veltor
