/*
 * Refuses a null palette at construction, so the forwarding methods can dereference without a
 * check.
 */
#include "Veltor.Game/Graphics/Palettes/ReadOnlyPalette.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

ReadOnlyPalette::ReadOnlyPalette(std::shared_ptr<const PaletteView> palette) : palette_(std::move(palette)) {
    if (palette_ == nullptr) throw NullReferenceError("A read-only palette needs a palette to show.");
}

} // namespace Veltor
