#include "Veltor.Mods.Common/Effects/EffectPalette.h"

#include "Veltor.Game/Presentation/WorldPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"

namespace Veltor::Common {

std::optional<PaletteReference> EffectPalette(WorldRenderer& renderer, std::string_view name) {
    WorldPaletteBank* bank = renderer.Palettes();
    if (name.empty() || bank == nullptr || !bank->Contains(name)) return std::nullopt;
    std::shared_ptr<PaletteReference> reference = renderer.CachedPaletteRef(name);
    if (reference == nullptr) return std::nullopt;
    return *reference;
}

std::optional<PaletteReference> EffectPalette(const WorldDrawView& view, std::string_view name) {
    // The world pass hands effects the presenter as a const view; looking a
    // palette up only fills the presenter's reference cache.
    const auto* renderer = dynamic_cast<const WorldRenderer*>(&view);
    if (renderer == nullptr) return std::nullopt;
    return EffectPalette(const_cast<WorldRenderer&>(*renderer), name);
}

} // namespace Veltor::Common
