/*
 * Draws one world-space segment as either a filled quad or a line, both through the world drawer.
 * Copies are made whole, and a moved copy shifts only the anchor, since the vector is relative to
 * it.
 */
#include "Veltor.Mods.Common/DrawItems/SegmentItem.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {

RenderablePtr SegmentItem::WithZOffset(int32_t) const { return std::make_shared<SegmentItem>(*this); }

RenderablePtr SegmentItem::OffsetBy(Int3Offset offset) const {
    auto copy = std::make_shared<SegmentItem>(*this);
    copy->anchor_ = anchor_ + offset;
    return copy;
}

void SegmentItem::Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer&) const {
    int32_t length = vector_.Length();
    // Must come before the band's arithmetic, which divides by the length.
    if (length == 0) return;
    if (mode_ == BandMode) {
        // Multiplying before the integer division keeps the precision: vector (1000, 0, 0) with
        // width 100 gives d = 100000 / 2000 = (50, 0, 0) and w = (0, 50, 0), 50 units to each
        // side.
        Int3Offset d = vector_ * width_ / (2 * length);
        Int3Offset w(-d.Y, d.X, d.Z);
        world.FillQuad(view.ScreenPositionWithDepth(anchor_ - w), view.ScreenPositionWithDepth(anchor_ + w),
                       view.ScreenPositionWithDepth(anchor_ + w + vector_),
                       view.ScreenPositionWithDepth(anchor_ - w + vector_), colour_);
        return;
    }
    world.DrawLine(view.ScreenPositionWithDepth(anchor_), view.ScreenPositionWithDepth(anchor_ + vector_),
                   PixelLength(view, width_), colour_);
}

} // namespace Veltor::Common
