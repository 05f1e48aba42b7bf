#pragma once

// A palette whose colours can be set: the palette bank's working copy of a
// modifiable palette, which palette modifiers rewrite every frame.

#include "Veltor.Game/Graphics/Palettes/PaletteColours.h"
#include "Veltor.Game/Graphics/Palettes/PaletteView.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <span>

namespace Veltor {

class PaletteRemap;

class EditablePalette final : public PaletteView {
public:
    explicit EditablePalette(const PaletteView& source);

    uint32_t ColourAt(int32_t index) const override;
    void CopyTo(std::span<uint8_t> destination, int32_t offset) const override;

    // IndexOutOfRangeError outside 0..255.
    void Set(int32_t index, uint32_t colour);
    void SetColour(int32_t index, ArgbColor colour) { Set(index, colour.Argb); }
    // Takes every colour of the source.
    void SetFromPalette(const PaletteView& source);
    // Colour i becomes remap.RemapColour(colour i, i).
    void ApplyRemap(const PaletteRemap& remap);

private:
    PaletteColourArray colours_{};
};

} // namespace Veltor
