#pragma once

// What the controls' drawing helpers draw through: interface sprites at a
// position and per-axis scale, palette sprites, and coloured rectangles and
// quads in interface pixels. Without an installed target the helpers draw
// through the installed batch renderer's screen batch (NullReferenceError
// when there is none); tests install one that records the calls. Game
// thread only; an installed target must outlive its installation.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <span>

namespace Veltor {
class PaletteReference;
class SpriteFrame;
} // namespace Veltor

namespace Veltor::Common {

class UiDrawTarget {
public:
    virtual ~UiDrawTarget() = default;

    // The sprite's top-left at the position, its size times the scale.
    virtual void DrawSprite(const SpriteFrame& sprite, Float3Vector position, Float3Vector scale) = 0;
    // The same through a palette (null: the sprite's own colours).
    virtual void DrawPaletteSprite(const SpriteFrame& sprite, const PaletteReference* palette, Float3Vector position,
                                   float scale) = 0;
    virtual void DrawRect(Float3Vector topLeft, Float3Vector bottomRight, float width, ArgbColor colour) = 0;
    virtual void FillRect(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour) = 0;
    // Corners and their colours clockwise from the top-left.
    virtual void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colourA,
                          ArgbColor colourB, ArgbColor colourC, ArgbColor colourD) = 0;
    // A line of the width from a to b. The default draws it as a quad.
    virtual void DrawLine(Float3Vector a, Float3Vector b, float width, ArgbColor colour);
    // The open line through the points, of the width. The default draws a
    // line per pair of neighbours.
    virtual void DrawPolyline(std::span<const Float3Vector> points, float width, ArgbColor colour);
    // The closed outline through the points, each edge a band of the width.
    // The default draws each edge as a quad.
    virtual void DrawPolygon(std::span<const Float2Vector> points, float width, ArgbColor colour);
    // Limits what is drawn to the rectangle (within any clip already on),
    // until the matching EndClip. A target that cannot clip draws it all.
    virtual void BeginClip(const IntRect& rect) { (void)rect; }
    virtual void EndClip() {}

    // The installed target, or the one over the batch renderer.
    static UiDrawTarget& Current();
    // Replaces the installed target; null goes back to the renderer.
    static void Install(UiDrawTarget* target) noexcept;

protected:
    UiDrawTarget() = default;
    UiDrawTarget(const UiDrawTarget&) = default;
    UiDrawTarget& operator=(const UiDrawTarget&) = default;
};

} // namespace Veltor::Common
