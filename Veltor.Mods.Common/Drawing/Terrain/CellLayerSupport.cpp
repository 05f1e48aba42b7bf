/*
 * Gives per-cell sprite layers their shared setup steps: finding sequences and a palette, either
 * of which may be missing and then comes back as null, making an empty sprite and checking for one
 * blend mode.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"

#include "Veltor.Game/Presentation/WorldPaletteBank.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"

#include <string>

namespace Veltor::Common {

const SequenceCache* EntitySequences(EntityInitContext& context) {
    const auto* sequences = context.Entity().GetOrDefault<ImpactSpriteSequences>();
    // The pointer leads into the component, which keeps ownership, so it must not be used after
    // that component is gone.
    return sequences != nullptr ? &sequences->Sequences() : nullptr;
}

std::shared_ptr<PaletteReference> CellLayerPalette(WorldRenderer& renderer, std::string_view name) {
    WorldPaletteBank* bank = renderer.Palettes();
    // These tests come before the lookup below, so the renderer is asked only for a palette that
    // the bank holds.
    if (bank == nullptr || name.empty() || !bank->Contains(std::string(name))) return nullptr;
    return renderer.CachedPaletteRef(name);
}

SpriteFrame CellLayerFallbackSprite(const SpriteFrame& first) {
    return SpriteFrame::CreateDefaultOffset(first.GetSheet(), Int2Pair(0, 0), Int2Pair(0, 0), 3, 1.0f);
}

uint8_t CommonBlendMode(std::span<const SpriteFrame* const> frames, std::string_view message) {
    const uint8_t mode = frames.front()->BlendMode();
    for (const SpriteFrame* frame : frames)
        if (frame->BlendMode() != mode) throw ContentError(std::string(message));
    return mode;
}

} // namespace Veltor::Common
