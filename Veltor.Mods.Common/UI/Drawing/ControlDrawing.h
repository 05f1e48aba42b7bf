#pragma once

// The drawing helpers of the controls: sprites at a point, stretched,
// centred with a palette or tiled over a rectangle; nine-part panels (named,
// or by the control's state); rectangle outlines, fills and corner-coloured
// quads. Integer rectangles become the renderer's float coordinates here.
// Everything draws through UiDrawTarget::Current().
//
// A nine-part array holds, in this order: top-left corner, top edge,
// top-right corner, left edge, centre, right edge, bottom-left corner,
// bottom edge, bottom-right corner. A null part is not drawn and counts as
// 0 pixels; an array of any other length draws nothing.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace Veltor {
class PaletteReference;
class SpriteFrame;
} // namespace Veltor

namespace Veltor::Common {

using PanelPart = std::shared_ptr<const SpriteFrame>;

void DrawSpriteAt(const SpriteFrame& sprite, float x, float y);
// Stretched to the size, per axis.
void DrawSpriteScaled(const SpriteFrame& sprite, float x, float y, Int2Pair size);
void DrawSpriteScaled(const SpriteFrame& sprite, float x, float y, float width, float height);
// Centred on (x, y) at the scale, through the palette.
void DrawSpriteCentred(const SpriteFrame& sprite, const PaletteReference* palette, float x, float y, float scale);
// Whole copies from the top-left, the last column and row cut to fit (from
// the source's top-left). A sprite without a positive size draws nothing.
void TileSpriteOverRect(const IntRect& rect, const SpriteFrame& sprite);

void DrawNinePartPanel(const IntRect& rect, std::span<const PanelPart> sprites);
// The panel of that name from the interface images; nothing when absent.
void DrawPanel(std::string_view panelName, const IntRect& rect);
// The panel named by the base name, its highlight suffix when emphasised,
// and the state suffix; nothing for an empty base name or a missing panel.
void DrawStatePanel(std::string_view baseName, const IntRect& rect, bool disabled, bool pressed, bool hover,
                    bool emphasised);

// Through the pixel centres of the rectangle's edges, one pixel wide.
void DrawRectOutline(const IntRect& rect, ArgbColor colour);
// Colours from the top-left corner clockwise.
void DrawRectCornerColours(const IntRect& rect, ArgbColor topLeft, ArgbColor topRight, ArgbColor bottomRight,
                           ArgbColor bottomLeft);
void FillRectangle(const IntRect& rect, ArgbColor colour);
// Each edge moved outwards by its amount.
constexpr IntRect ExpandRect(const IntRect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return IntRect::FromEdges(rect.X - left, rect.Y - top, rect.Right() + right, rect.Bottom() + bottom);
}

} // namespace Veltor::Common
