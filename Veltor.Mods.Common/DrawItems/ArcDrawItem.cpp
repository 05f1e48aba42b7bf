/*
 * Samples a parabola between two world points and draws it as one connected line. WorldPoints
 * samples, and Draw projects each point with its depth and hands them all to the world drawer; the
 * screen drawer is unused.
 */
#include "Veltor.Mods.Common/DrawItems/ArcDrawItem.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <memory>

namespace Veltor::Common {

std::vector<Int3Position> ArcDrawItem::WorldPoints() const {
    std::vector<Int3Position> points;
    // Also keeps a zero divisor from the interpolation and a negative count from the size cast.
    if (segments_ < 1) return points;
    points.reserve(static_cast<std::size_t>(segments_) + 1);
    // The bound is inclusive: 4 segments need 5 points, from i = 0 to i = 4.
    for (int32_t i = 0; i <= segments_; ++i)
        points.push_back(Int3Position::LerpQuadratic(start_, end_, angle_, i, segments_));
    return points;
}

RenderablePtr ArcDrawItem::WithZOffset(int32_t zOffset) const {
    return std::make_shared<ArcDrawItem>(start_, end_, zOffset, angle_, width_, segments_, colour_);
}

RenderablePtr ArcDrawItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<ArcDrawItem>(start_ + offset, end_ + offset, zOffset_, angle_, width_, segments_, colour_);
}

void ArcDrawItem::Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer&) const {
    const std::vector<Int3Position> arc = WorldPoints();
    if (arc.empty()) return;
    std::vector<Float3Vector> points;
    points.reserve(arc.size());
    for (const Int3Position& p : arc) points.push_back(view.ScreenPositionWithDepth(p));
    world.DrawPolyline(points, PixelLength(view, width_.Length), colour_, true);
}

} // namespace Veltor::Common
