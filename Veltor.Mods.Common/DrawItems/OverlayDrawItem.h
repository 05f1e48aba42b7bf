#pragma once

// The common ground of the world view's overlay items (lines, circles,
// outlines, bars, texts): each is an immutable object that is its own
// prepared form, always reports itself marked as an overlay, keeps no
// palette, gives culling and picking no bounds and draws no debug outline
// unless it says otherwise. Drawing goes through two colour drawers, the
// world one (pass pixels with depth) and the screen one (view pixels).

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"

namespace Veltor::Common {

class ColourDrawer;

class OverlayDrawItem : public SelfPreparedRenderable {
public:
    bool Marked() const override { return true; }
    RenderablePtr AsMarked() const override { return Self(); }
    RenderablePtr WithPalette(std::optional<PaletteReference>) const override { return Self(); }
    IntRect ScreenBounds(const WorldDrawView&) const override { return IntRect::Empty; }
    void RenderDebugBounds(const WorldDrawView&) const override {}

    // Draws with the shape drawers of the installed batch renderer
    // (NullReferenceError when none is installed).
    void Render(const WorldDrawView& view) const override;
    // Issues the item's drawing calls.
    virtual void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const = 0;

    // A world point in view pixels (its depth dropped), back as floats.
    static Float3Vector ViewPoint(const WorldDrawView& view, Int3Position position);
    // A pass-pixel point in view pixels, its depth dropped.
    static Float3Vector ViewPoint(const WorldDrawView& view, Float3Vector passPixel);
    // A screen pixel of the world view (a decoration's rectangle or outline
    // point) in view pixels.
    static Float3Vector ViewPoint(const WorldDrawView& view, Int2Pair screenPixel);
    // The pass-pixel length of a world length along X.
    static float PixelLength(const WorldDrawView& view, int32_t worldLength);
};

} // namespace Veltor::Common
