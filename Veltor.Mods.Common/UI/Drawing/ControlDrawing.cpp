/*
 * Turns integer control rectangles into float draw calls on the current target. A state panel is
 * reduced to a name, the name to nine sprites from the static cache, and those to tiled edges and
 * centre plus four single corners; tiles and corners alike end in DrawSpriteAt. Nothing is stored
 * between calls, and the target is looked up again for each draw, so a newly installed one takes
 * effect at once.
 */
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

namespace {

// A part's width or height in whole pixels; 0 for a missing part.
int32_t PanelPartExtent(const PanelPart& part, bool height) {
    if (part == nullptr) return 0;
    return SaturatingCast<int32_t>(height ? part->Size().Y : part->Size().X);
}

// A width or height of zero or less draws nothing, because the loops in TileSpriteOverRect then
// never start. DrawNinePartPanel relies on this when the rectangle is smaller than its borders.
void TilePanelPart(const PanelPart& part, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (part != nullptr) TileSpriteOverRect(IntRect(x, y, width, height), *part);
}

float PanelFloat(int32_t value) { return static_cast<float>(value); }

} // namespace

void DrawSpriteAt(const SpriteFrame& sprite, float x, float y) {
    UiDrawTarget::Current().DrawSprite(sprite, Float3Vector(x, y, 0.0f), Float3Vector(1.0f, 1.0f, 1.0f));
}

void DrawSpriteScaled(const SpriteFrame& sprite, float x, float y, Int2Pair size) {
    DrawSpriteScaled(sprite, x, y, PanelFloat(size.X), PanelFloat(size.Y));
}

void DrawSpriteScaled(const SpriteFrame& sprite, float x, float y, float width, float height) {
    // The scale is the wanted size over the sprite's own, so a sprite 20 wide stretched to 30 gets
    // 1.5. The sprite's size is the divisor and must not be zero on either axis.
    const Float3Vector scale(width / sprite.Size().X, height / sprite.Size().Y, 1.0f);
    UiDrawTarget::Current().DrawSprite(sprite, Float3Vector(x, y, 0.0f), scale);
}

void DrawSpriteCentred(const SpriteFrame& sprite, const PaletteReference* palette, float x, float y, float scale) {
    // The target wants the top-left, so half of the scaled size is taken off: a 20 by 10 sprite at
    // scale 2 centred on (100, 50) starts at (80, 40). Z is shifted in the same way if the size
    // has depth.
    const Float3Vector position = Float3Vector(x, y, 0.0f) - sprite.Size() * 0.5f * scale;
    UiDrawTarget::Current().DrawPaletteSprite(sprite, palette, position, scale);
}

void TileSpriteOverRect(const IntRect& rect, const SpriteFrame& sprite) {
    const Float3Vector size = sprite.Size();
    // Steps that are not positive would never leave the rectangle.
    if (!(size.X > 0.0f) || !(size.Y > 0.0f)) return;
    const IntRect& source = sprite.Bounds();
    const float right = PanelFloat(rect.X + rect.Width);
    const float bottom = PanelFloat(rect.Y + rect.Height);
    // Drawn pixels per source pixel, taken from the width and used for both axes: a source 32 wide
    // that is drawn 64 wide gives 2.
    const float scale = size.X / PanelFloat(source.Width);
    for (float x = PanelFloat(rect.X); x < right; x += size.X) {
        const float remainingWidth = right - x;
        const int32_t remainingSourceWidth = SaturatingCast<int32_t>(remainingWidth / scale);
        for (float y = PanelFloat(rect.Y); y < bottom; y += size.Y) {
            const float remainingHeight = bottom - y;
            // A tile that overhangs on either axis is replaced by a cut one. In a rectangle 100
            // wide with 64-pixel tiles, the second column has 36 pixels left, which at scale 2 is
            // 18 source pixels.
            if (remainingWidth < size.X || remainingHeight < size.Y) {
                // The minimum keeps the full source extent on an axis that does not overhang, as a
                // tile may need cutting in one direction only.
                const int32_t cutWidth = std::min(source.Width, remainingSourceWidth);
                const int32_t cutHeight = std::min(source.Height, SaturatingCast<int32_t>(remainingHeight / scale));
                const SpriteFrame cut = SpriteFrame::CreateDefaultOffset(
                    sprite.GetSheet(), source.Location(), Int2Pair(cutWidth, cutHeight), sprite.Channel(), scale);
                DrawSpriteAt(cut, x, y);
            } else {
                DrawSpriteAt(sprite, x, y);
            }
            // Far from the origin a float step may vanish.
            if (y + size.Y == y) break;
        }
        if (x + size.X == x) break;
    }
}

void DrawNinePartPanel(const IntRect& rect, std::span<const PanelPart> s) {
    if (s.size() != 9) return;
    // Border thickness comes from the four edge parts, not from the corners. A rectangle 100 wide
    // with edges of 8 and 12 leaves 80 for the centre.
    const int32_t top = PanelPartExtent(s[1], true);
    const int32_t left = PanelPartExtent(s[3], false);
    const int32_t right = PanelPartExtent(s[5], false);
    const int32_t bottom = PanelPartExtent(s[7], true);
    const int32_t innerWidth = rect.Width - left - right;
    const int32_t innerHeight = rect.Height - bottom - top;
    TilePanelPart(s[4], rect.X + left, rect.Y + top, innerWidth, innerHeight);
    TilePanelPart(s[3], rect.X, rect.Y + top, left, innerHeight);
    TilePanelPart(s[5], rect.X + rect.Width - right, rect.Y + top, right, innerHeight);
    TilePanelPart(s[1], rect.X + left, rect.Y, innerWidth, top);
    TilePanelPart(s[7], rect.X + left, rect.Y + rect.Height - bottom, innerWidth, bottom);
    const float x = PanelFloat(rect.X), y = PanelFloat(rect.Y);
    const float farX = PanelFloat(rect.X + rect.Width), farY = PanelFloat(rect.Y + rect.Height);
    // Corners are placed by their own size, not by the edge thickness, so they stay flush with the
    // rectangle's outer corners. They are neither cut nor stretched, and being drawn last they
    // follow any tiles they overlap.
    if (s[0] != nullptr) DrawSpriteAt(*s[0], x, y);
    if (s[2] != nullptr) DrawSpriteAt(*s[2], farX - s[2]->Size().X, y);
    if (s[6] != nullptr) DrawSpriteAt(*s[6], x, farY - s[6]->Size().Y);
    if (s[8] != nullptr) DrawSpriteAt(*s[8], farX - s[8]->Size().X, farY - s[8]->Size().Y);
}

void DrawPanel(std::string_view panelName, const IntRect& rect) {
    // The local shared pointer keeps the sprites alive until the panel is drawn.
    const std::shared_ptr<const StaticGraphicsCache::PanelSprites> sprites =
        StaticGraphicsCache::TryGetPanelImages(panelName);
    if (sprites != nullptr) DrawNinePartPanel(rect, *sprites);
}

void DrawStatePanel(std::string_view baseName, const IntRect& rect, bool disabled, bool pressed, bool hover,
                    bool emphasised) {
    if (baseName.empty()) return;
    std::string name(baseName);
    // The highlight goes before the state suffix, so an emphasised, hovered "button" becomes
    // "button-highlighted-hover".
    if (emphasised) name += StateImageSuffixes::Highlight;
    // Focus is passed as false, so the focused suffix is never chosen here. There is also no
    // second try with the plain panel name, unlike in the caches of CreateStateSpriteCache.
    DrawPanel(StateImageName(name, disabled, pressed, hover, false), rect);
}

void DrawRectOutline(const IntRect& rect, ArgbColor colour) {
    // Both corners move by half a pixel: X 10 with width 5 runs from 9.5 to 14.5.
    UiDrawTarget::Current().DrawRect(
        Float3Vector(PanelFloat(rect.X) - 0.5f, PanelFloat(rect.Y) - 0.5f, 0.0f),
        Float3Vector(PanelFloat(rect.X + rect.Width) - 0.5f, PanelFloat(rect.Y + rect.Height) - 0.5f, 0.0f), 1.0f,
        colour);
}

void DrawRectCornerColours(const IntRect& rect, ArgbColor topLeft, ArgbColor topRight, ArgbColor bottomRight,
                           ArgbColor bottomLeft) {
    const float left = PanelFloat(rect.X) - 0.5f, top = PanelFloat(rect.Y) - 0.5f;
    const float right = PanelFloat(rect.X + rect.Width) - 0.5f, bottom = PanelFloat(rect.Y + rect.Height) - 0.5f;
    // Corners and colours are paired by position, so both lists must keep the same clockwise
    // order.
    UiDrawTarget::Current().FillQuad(Float3Vector(left, top, 0.0f), Float3Vector(right, top, 0.0f),
                                     Float3Vector(right, bottom, 0.0f), Float3Vector(left, bottom, 0.0f), topLeft,
                                     topRight, bottomRight, bottomLeft);
}

void FillRectangle(const IntRect& rect, ArgbColor colour) {
    // No half-pixel shift here, unlike the outline: X 10 with width 5 fills from 10 to 15.
    UiDrawTarget::Current().FillRect(
        Float3Vector(PanelFloat(rect.X), PanelFloat(rect.Y), 0.0f),
        Float3Vector(PanelFloat(rect.X + rect.Width), PanelFloat(rect.Y + rect.Height), 0.0f), colour);
}

} // namespace Veltor::Common
