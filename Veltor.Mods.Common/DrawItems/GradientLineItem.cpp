/*
 * Projects the two world ends into view pixels and hands them with both colours to the screen
 * drawer; the world drawer is ignored.
 */
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"

#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {

RenderablePtr GradientLineItem::WithZOffset(int32_t) const { return std::make_shared<GradientLineItem>(*this); }

// Both ends move by the same offset, which keeps the line's length and direction.
RenderablePtr GradientLineItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<GradientLineItem>(start_ + offset, end_ + offset, width_, startColour_, endColour_);
}

void GradientLineItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    screen.DrawGradientLine(ViewPoint(view, start_), ViewPoint(view, end_), width_, startColour_, endColour_);
}

} // namespace Veltor::Common
