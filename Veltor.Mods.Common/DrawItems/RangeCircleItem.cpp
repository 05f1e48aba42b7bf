/*
 * Draws a circle as separate dashes, each a straight line between two points on the ring. The
 * start and end directions come from two tables built on first use, and DrawCircle needs no item,
 * so other code can draw the same circle directly. Draw passes it the item's own fields.
 */
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {
namespace {

std::array<IntRotation, RangeCircleItem::Dashes> DashTable(int32_t facingOffset) {
    std::array<IntRotation, RangeCircleItem::Dashes> table{};
    for (int32_t i = 0; i < RangeCircleItem::Dashes; ++i)
        table[static_cast<std::size_t>(i)] = IntRotation::FromFacing(8 * i + facingOffset);
    return table;
}

} // namespace

const std::array<IntRotation, RangeCircleItem::Dashes>& RangeCircleItem::DashStarts() {
    static const std::array<IntRotation, Dashes> table = DashTable(0);
    return table;
}

const std::array<IntRotation, RangeCircleItem::Dashes>& RangeCircleItem::DashEnds() {
    // Ends lie 6 facings after their starts and starts are 8 apart, so each dash is followed by a
    // gap of 2: dash 1 runs from facing 8 to 14 and dash 2 starts at 16.
    static const std::array<IntRotation, Dashes> table = DashTable(6);
    return table;
}

void RangeCircleItem::DrawCircle(const WorldDrawView& view, ColourDrawer& screen, Int3Position centre, int32_t radius,
                                 ArgbColor colour, ArgbColor contrastColour, float width, float contrastWidth) {
    const auto& starts = DashStarts();
    const auto& ends = DashEnds();
    const Int3Offset arm(radius, 0, 0);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Float3Vector a = ViewPoint(view, centre + arm.Rotate(starts[i]));
        Float3Vector b = ViewPoint(view, centre + arm.Rotate(ends[i]));
        // The contrast line goes first so that the coloured one lies on top. A width of 0 or less
        // leaves out that line alone.
        if (contrastWidth > 0) screen.DrawLine(a, b, contrastWidth, contrastColour);
        if (width > 0) screen.DrawLine(a, b, width, colour);
    }
}

RenderablePtr RangeCircleItem::WithZOffset(int32_t zOffset) const {
    auto copy = std::make_shared<RangeCircleItem>(*this);
    // The new depth is set on the copy before it is handed out, so this item stays as it was.
    copy->depthOffset_ = zOffset;
    return copy;
}

RenderablePtr RangeCircleItem::OffsetBy(Int3Offset offset) const {
    auto copy = std::make_shared<RangeCircleItem>(*this);
    copy->centre_ = centre_ + offset;
    return copy;
}

void RangeCircleItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    DrawCircle(view, screen, centre_, radius_, colour_, contrastColour_, width_, contrastWidth_);
}

} // namespace Veltor::Common
