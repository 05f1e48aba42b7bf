/*
 * Draws the four corners of a rectangle as separate three-point lines, using the screen drawer
 * only.
 */
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <array>

namespace Veltor::Common {

BoxBracketsItem::BoxBracketsItem(const SimEntity& entity, IntRect screenRectangle, ArgbColor colour)
    : BoxBracketsItem(entity.CenterPosition(), screenRectangle, colour) {}

// Only the world position moves; the rectangle is kept, so the brackets are drawn from the same
// coordinates as before.
RenderablePtr BoxBracketsItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<BoxBracketsItem>(position_ + offset, rectangle_, colour_);
}

void BoxBracketsItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    const Float3Vector tl = ViewPoint(view, Int2Pair(rectangle_.X, rectangle_.Y));
    const Float3Vector br =
        ViewPoint(view, Int2Pair(rectangle_.X + rectangle_.Width, rectangle_.Y + rectangle_.Height));
    // Each row runs from one arm's end through the corner to the other's. The 4 is applied after
    // ViewPoint, so arms do not grow with the rectangle: a top left of (10, 20) gives (14, 20),
    // (10, 20), (10, 24).
    const std::array<std::array<Float3Vector, 3>, 4> brackets{{
        {{{tl.X + 4, tl.Y, 0}, tl, {tl.X, tl.Y + 4, 0}}},
        {{{br.X - 4, tl.Y, 0}, {br.X, tl.Y, 0}, {br.X, tl.Y + 4, 0}}},
        {{{br.X - 4, br.Y, 0}, br, {br.X, br.Y - 4, 0}}},
        {{{tl.X + 4, br.Y, 0}, {tl.X, br.Y, 0}, {tl.X, br.Y - 4, 0}}},
    }};
    for (const auto& bracket : brackets) screen.DrawPolyline(bracket, 1.0f, colour_, true);
}

} // namespace Veltor::Common
