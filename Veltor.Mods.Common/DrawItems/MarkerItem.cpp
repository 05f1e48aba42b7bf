/*
 * Draws a mark around a world point, either as one filled rectangle or as a ring of lines. The
 * ring scales a table of directions that is built on first use and shared by all markers.
 */
#include "Veltor.Mods.Common/DrawItems/MarkerItem.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {

const std::array<Int3Offset, MarkerItem::CircleSegments>& MarkerItem::CircleTable() {
    // The 32 steps of 8 facings make one full turn, so the last entry stops one step short of the
    // first.
    static const std::array<Int3Offset, CircleSegments> table = [] {
        std::array<Int3Offset, CircleSegments> t{};
        for (int32_t i = 0; i < CircleSegments; ++i)
            t[static_cast<std::size_t>(i)] = Int3Offset(1024, 0, 0).Rotate(IntRotation::FromFacing(8 * i));
        return t;
    }();
    return table;
}

RenderablePtr MarkerItem::WithZOffset(int32_t) const { return std::make_shared<MarkerItem>(*this); }

RenderablePtr MarkerItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<MarkerItem>(centre_ + offset, size_, width_, colour_, filled_);
}

void MarkerItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    if (filled_) {
        Int3Offset corner(size_, size_, 0);
        screen.FillRect(ViewPoint(view, centre_ - corner), ViewPoint(view, centre_ + corner), colour_);
        return;
    }
    std::array<Float3Vector, CircleSegments> points;
    const auto& table = CircleTable();
    // Multiplying by the size before dividing matters in whole numbers: a table component of 724
    // with size 512 gives 362, while dividing first would give 0.
    for (std::size_t k = 0; k < points.size(); ++k) points[k] = ViewPoint(view, centre_ + table[k] * size_ / 1024);
    const float width = static_cast<float>(width_);
    // This line closes the ring; the loop below joins only neighbouring entries.
    screen.DrawLine(points.back(), points.front(), width, colour_);
    for (std::size_t k = 1; k < points.size(); ++k) screen.DrawLine(points[k - 1], points[k], width, colour_);
}

} // namespace Veltor::Common
