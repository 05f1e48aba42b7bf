#pragma once

// A view of another palette without setters; its colours follow the
// palette it wraps. What callers outside the palette bank get for a
// modifiable palette.

#include "Veltor.Game/Graphics/Palettes/PaletteView.h"

#include <memory>

namespace Veltor {

class ReadOnlyPalette final : public PaletteView {
public:
    // NullReferenceError for a null palette.
    explicit ReadOnlyPalette(std::shared_ptr<const PaletteView> palette);

    uint32_t ColourAt(int32_t index) const override { return palette_->ColourAt(index); }
    void CopyTo(std::span<uint8_t> destination, int32_t offset) const override {
        palette_->CopyTo(destination, offset);
    }

private:
    std::shared_ptr<const PaletteView> palette_;
};

} // namespace Veltor
