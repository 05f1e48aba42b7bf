/*
 * Hands out a palette in a form without setters, sharing ownership with the caller and adding a
 * wrapper just where the palette's type does not already rule out changes.
 */
#include "Veltor.Game/Graphics/Palettes/PaletteOps.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/ReadOnlyPalette.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

std::shared_ptr<const PaletteView> PaletteOps::AsReadOnly(std::shared_ptr<const PaletteView> palette) {
    if (palette == nullptr) throw NullReferenceError("There is no palette to make read-only.");
    if (dynamic_cast<const FixedPalette*>(palette.get()) != nullptr) return palette;
    return std::make_shared<ReadOnlyPalette>(std::move(palette));
}

} // namespace Veltor
