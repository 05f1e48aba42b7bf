/*
 * Connects overlay items to the batch renderer and converts their coordinates. Render wraps the
 * two shape drawers and passes them to the item's own Draw; the wrappers are locals, so an item
 * must not keep them after Draw returns.
 */
#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {

void OverlayDrawItem::Render(const WorldDrawView& view) const {
    QuadBatchRenderer& renderer = WorldDrawView::Renderer();
    ShapeColourDrawer world(renderer.WorldShapeDrawer());
    ShapeColourDrawer screen(renderer.ScreenShapeDrawer());
    Draw(view, world, screen);
}

Float3Vector OverlayDrawItem::ViewPoint(const WorldDrawView& view, Int3Position position) {
    return ViewPoint(view, view.ScreenPixelPositionWithDepth(position));
}

Float3Vector OverlayDrawItem::ViewPoint(const WorldDrawView& view, Float3Vector passPixel) {
    // The other two overloads end here, so world points and screen pixels go through the same
    // scaling. The integer pair in between puts the results on whole pixels.
    Int2Pair p = view.WorldToScreenScaledF({passPixel.X, passPixel.Y, 0.0f});
    return {static_cast<float>(p.X), static_cast<float>(p.Y), 0.0f};
}

Float3Vector OverlayDrawItem::ViewPoint(const WorldDrawView& view, Int2Pair screenPixel) {
    return ViewPoint(view, Float3Vector{static_cast<float>(screenPixel.X), static_cast<float>(screenPixel.Y), 0.0f});
}

float OverlayDrawItem::PixelLength(const WorldDrawView& view, int32_t worldLength) {
    return view.ScreenVector(Int3Offset(worldLength, 0, 0)).X;
}

} // namespace Veltor::Common
