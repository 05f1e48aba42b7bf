/*
 * Keeps 256 packed colours that can be rewritten in place, one at a time, from another palette or
 * through a remap. Single-colour access checks its index first, because the array access itself
 * does not.
 */
#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"

#include "Veltor.Game/Graphics/Palettes/PaletteRemap.h"

namespace Veltor {

EditablePalette::EditablePalette(const PaletteView& source) { SetFromPalette(source); }

uint32_t EditablePalette::ColourAt(int32_t index) const {
    CheckPaletteIndex(index);
    return colours_[index];
}

void EditablePalette::CopyTo(std::span<uint8_t> destination, int32_t offset) const {
    CopyPaletteColours(colours_, destination, offset);
}

void EditablePalette::Set(int32_t index, uint32_t colour) {
    CheckPaletteIndex(index);
    colours_[index] = colour;
}

void EditablePalette::SetFromPalette(const PaletteView& source) {
    // The bytes pass through a local buffer and are packed lowest byte first: 10, 20, 30, FF (hex)
    // becomes 0xFF302010.
    uint8_t bytes[PaletteView::ByteCount];
    source.CopyTo(bytes, 0);
    for (int32_t i = 0; i < ColourCount; ++i)
        colours_[i] = uint32_t{bytes[4 * i]} | uint32_t{bytes[4 * i + 1]} << 8 | uint32_t{bytes[4 * i + 2]} << 16 |
                      uint32_t{bytes[4 * i + 3]} << 24;
}

void EditablePalette::ApplyRemap(const PaletteRemap& remap) {
    // The index goes along with the colour so that a remap can leave some indices alone.
    for (int32_t i = 0; i < ColourCount; ++i) colours_[i] = remap.RemapColour(ArgbColor(colours_[i]), i).Argb;
}

} // namespace Veltor
