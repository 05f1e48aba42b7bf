/*
 * Draws a line twice on the screen drawer, the black outline first so that the coloured line
 * covers its middle.
 */
#include "Veltor.Mods.Common/DrawItems/OutlinedLineItem.h"

#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {

RenderablePtr OutlinedLineItem::WithZOffset(int32_t) const { return std::make_shared<OutlinedLineItem>(*this); }

RenderablePtr OutlinedLineItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<OutlinedLineItem>(start_ + offset, end_ + offset, outerWidth_, innerWidth_, colour_);
}

void OutlinedLineItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    const Float3Vector a = ViewPoint(view, start_), b = ViewPoint(view, end_);
    // An outline no wider than the inner line would be hidden, so it is skipped. Widths 3 and 1
    // leave one pixel of black on each side.
    if (outerWidth_ > innerWidth_) screen.DrawLine(a, b, outerWidth_, ArgbColor::FromArgb(colour_.A(), 0, 0, 0));
    screen.DrawLine(a, b, innerWidth_, colour_);
}

} // namespace Veltor::Common
