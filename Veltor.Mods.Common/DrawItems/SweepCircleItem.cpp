/*
 * Draws a fading fan of radial lines from a centre and then the dashed range circle over it, all
 * on the screen drawer. The circle shares the fan's radius, colours and widths. Copies duplicate
 * the whole item and change one field.
 */
#include "Veltor.Mods.Common/DrawItems/SweepCircleItem.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"

namespace Veltor::Common {

RenderablePtr SweepCircleItem::WithZOffset(int32_t zOffset) const {
    auto copy = std::make_shared<SweepCircleItem>(*this);
    copy->depthOffset_ = zOffset;
    return copy;
}

RenderablePtr SweepCircleItem::OffsetBy(Int3Offset offset) const {
    auto copy = std::make_shared<SweepCircleItem>(*this);
    copy->centre_ = centre_ + offset;
    return copy;
}

void SweepCircleItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    const Float3Vector centre = ViewPoint(view, view.ScreenPositionWithDepth(centre_));
    const int32_t sense = turn_ >= 513 ? -1 : 1;
    const int32_t alpha = static_cast<int32_t>(colour_.Argb >> 24);
    for (int32_t i = 0; i < lineCount_; ++i) {
        TurnAngle a = angle_ - TurnAngle(sense * i);
        // Multiplies by the radius before dividing by 1024, so a cosine of 512 with radius 2048
        // gives an X of 1024.
        Int3Offset v = Int3Offset(a.Cos(), a.Sin(), 0) * radius_ / 1024;
        Float3Vector end = ViewPoint(view, centre_ + v);
        // Falls in equal steps without reaching zero at the last line: alpha 200 with 4 lines
        // gives 200, 150, 100, 50. A line count of 0 never gets to this division.
        int32_t lineAlpha = alpha - i * alpha / lineCount_;
        screen.DrawLine(centre, end, contrastWidth_, ArgbColor::FromArgb(lineAlpha, contrastColour_));
        screen.DrawLine(centre, end, width_, ArgbColor::FromArgb(lineAlpha, colour_));
    }
    RangeCircleItem::DrawCircle(view, screen, centre_, radius_, colour_, contrastColour_, width_, contrastWidth_);
}

} // namespace Veltor::Common
