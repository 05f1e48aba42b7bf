#pragma once

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"

#include <optional>
#include <string_view>

namespace Veltor {
class WorldDrawView;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

// The presenter's palette of that name for an effect's draw items; none for
// an empty name, a presenter without palettes or a name its bank lacks, so
// that full-colour sprites still draw.
std::optional<PaletteReference> EffectPalette(WorldRenderer& renderer, std::string_view name);
// The same for a world pass that is drawn by a world presenter; none for
// any other view.
std::optional<PaletteReference> EffectPalette(const WorldDrawView& view, std::string_view name);

} // namespace Veltor::Common
