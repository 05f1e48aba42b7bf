#pragma once

// What the previews of the sprite-body configurations share: the animation
// made for a preview, the palette a configuration names for it, and the
// draw items of a kind's whole preview.

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common {

class EntityPreviewValues;
class ModelFrameConfig;
class SpriteBodyConfig;

// A new animation of the image in the preview's world, turned by the facing
// function (the zero facing without one). InvalidOperationError when the
// world offers no sprite sequences.
std::shared_ptr<SpriteAnimation>
MakePreviewAnimation(const EntityPreviewValues& context, const std::string& image,
                     std::shared_ptr<const PreviewSpriteSource::FacingFunction> facing);

// The image an overlay's preview draws: the configured one, else the kind's.
std::string PreviewImage(std::string_view configured, std::string image);

// The sequence's damage-state variant for the preview's health, looping.
void PlayPreviewVariant(SpriteAnimation& animation, const EntityPreviewValues& context, std::string_view sequence);
// The same variant held at its first frame.
void ShowPreviewVariantFirstFrame(SpriteAnimation& animation, const EntityPreviewValues& context,
                                  std::string_view sequence);

// A sprite drawn at the preview's position: the shared zero offset and depth.
PreviewSprite PreviewSpriteAtBody(std::shared_ptr<SpriteAnimation> animation,
                                  std::shared_ptr<PaletteReference> palette);

// The fixed-frame preview of a body: the first frame of the sequence's
// damage-state variant at the body's place; nothing when not enabled.
Generator<PreviewSprite> FixedFrameBodyPreview(bool enabled, const EntityPreviewValues& context, std::string image,
                                               std::string sequence, std::shared_ptr<PaletteReference> palette);

// How the previewed kind's body turns local offsets into world offsets;
// null when the kind has no model frame.
const ModelFrameConfig* PreviewBodyFrame(const EntityPreviewValues& context);

// The owner's internal name as the creation values give it; empty without.
std::string PreviewOwnerName(const EntityPreviewValues& context);
std::string PreviewFaction(const EntityPreviewValues& context);

// A configured palette: the name, followed directly by the owner's internal
// name for a player palette; none when no palette is configured (the
// preview's own is used).
std::optional<std::string> PreviewPaletteName(const EntityPreviewValues& context, std::string_view palette,
                                              bool isPlayerPalette);
// The palette of that name from the preview's world renderer, or the
// fallback when there is no name.
std::shared_ptr<PaletteReference> PreviewPalette(const EntityPreviewValues& context,
                                                 const std::optional<std::string>& name,
                                                 std::shared_ptr<PaletteReference> fallback);
// The two above together: the configured palette (with the owner's name
// after it for a player palette), else the fallback.
std::shared_ptr<PaletteReference> ConfiguredPreviewPalette(const EntityPreviewValues& context, std::string_view palette,
                                                           bool isPlayerPalette,
                                                           std::shared_ptr<PaletteReference> fallback);

// Every sprite the kind's preview-capable configurations give, in
// descriptor order, with the kind's image (faction override, else Image,
// else the kind's name), the sprite body's palette unless a configuration
// names its own, and the preview's facing. Nothing without a sprite body.
Generator<PreviewSprite> KindPreviewSprites(const EntityPreviewValues& context);

// The offset and depth functions of a sprite that sits at a local offset of
// the previewed body: the offset turned by the preview's facing (first
// quantised to that many facings unless the count is 0) and made a world
// offset by the body's model frame; the depth Y + Z + 1 of that offset. The
// frame must outlive the functions.
std::pair<std::shared_ptr<const PreviewSprite::OffsetFunction>, std::shared_ptr<const PreviewSprite::DepthFunction>>
MakeBodyOffsetFunctions(const ModelFrameConfig& frame, Int3Offset localOffset, int32_t facingCount,
                        std::shared_ptr<const PreviewSpriteSource::FacingFunction> facing);
// The depth of a sprite drawn over a footprint: the Y of the kind's
// footprint centre offset plus 512 (512 without a footprint).
std::shared_ptr<const PreviewSprite::DepthFunction> MakeFootprintPreviewDepth(const EntityPreviewValues& context);

// The draw items of one sprite at the position.
std::vector<SpriteDrawItem> RenderPreviewSprite(const PreviewSprite& sprite, Int3Position position);

// The draw items of every sprite the kind's preview-capable configurations
// give, in descriptor order, at the position: the kind's image (faction
// override, else Image, else the kind's name), the sprite body's palette
// unless a configuration names its own, the preview's facing. Nothing when
// the kind has no sprite body.
Generator<SpriteDrawItem> RenderPreview(const EntityPreviewValues& context, Int3Position position);

} // namespace Veltor::Common
