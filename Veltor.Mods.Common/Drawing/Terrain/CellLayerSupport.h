#pragma once

// Small steps that the world's per-cell sprite layers share: the palette a
// layer draws with, the fallback sprite of a layer and the check that all
// frames a layer may draw share one blend mode.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"

#include <memory>
#include <span>
#include <string_view>

namespace Veltor {
class EntityInitContext;
class PaletteReference;
class SequenceCache;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

// The sprite sequences of the world entity being built (its
// ImpactSpriteSequences component made before the layer's), or null for a
// world that shows no sprites.
const SequenceCache* EntitySequences(EntityInitContext& context);

// The presenter's cached reference to the named palette; null when the
// presenter keeps no palettes or lacks that one (full-colour frames need
// none).
std::shared_ptr<PaletteReference> CellLayerPalette(WorldRenderer& renderer, std::string_view name);

// An empty sprite on the frame's sheet (channel 3, scale 1), which a layer
// writes into cells that show nothing.
SpriteFrame CellLayerFallbackSprite(const SpriteFrame& first);

// The blend mode of the first frame; ContentError with the message when a
// later frame has another one. The span must not be empty and hold no null.
uint8_t CommonBlendMode(std::span<const SpriteFrame* const> frames, std::string_view message);

} // namespace Veltor::Common
