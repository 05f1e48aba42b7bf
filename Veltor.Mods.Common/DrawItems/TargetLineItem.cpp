/*
 * Projects two world points to view pixels and joins them with a line, then puts a square on each
 * end in the same colour.
 */
#include "Veltor.Mods.Common/DrawItems/TargetLineItem.h"

#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <memory>

namespace Veltor::Common {

RenderablePtr TargetLineItem::WithZOffset(int32_t) const { return std::make_shared<TargetLineItem>(*this); }

// Both ends are world points, so both must move to keep the segment's direction and length.
RenderablePtr TargetLineItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<TargetLineItem>(start_ + offset, end_ + offset, colour_, thickness_, endSize_);
}

void TargetLineItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    const Float3Vector a = ViewPoint(view, start_), b = ViewPoint(view, end_);
    screen.DrawLine(a, b, static_cast<float>(thickness_), colour_);
    // A size of 0 or less leaves the bare line.
    if (endSize_ <= 0) return;
    // Halved as a float, so a size of 3 reaches 1.5 pixels to each side.
    const float half = static_cast<float>(endSize_) / 2.0f;
    for (const Float3Vector& p : {a, b})
        screen.FillRect(Float3Vector(p.X - half, p.Y - half, p.Z), Float3Vector(p.X + half, p.Y + half, p.Z), colour_);
}

} // namespace Veltor::Common
