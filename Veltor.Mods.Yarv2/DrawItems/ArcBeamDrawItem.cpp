/*
 * Samples an arc between two world positions, projects each sample to the screen and draws the
 * result as one open polyline. Copies are new items, so the original stays unchanged.
 */
#include "Veltor.Mods.Yarv2/DrawItems/ArcBeamDrawItem.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <vector>

namespace Veltor::Yarv2 {

RenderablePtr ArcBeamDrawItem::WithZOffset(int32_t) const { return std::make_shared<ArcBeamDrawItem>(*this); }

RenderablePtr ArcBeamDrawItem::OffsetBy(Int3Offset offset) const {
    auto copy = std::make_shared<ArcBeamDrawItem>(*this);
    copy->source_ = source_ + offset;
    copy->target_ = target_ + offset;
    return copy;
}

void ArcBeamDrawItem::Draw(const WorldDrawView& view, Common::ColourDrawer& world, Common::ColourDrawer&) const {
    const float width = PixelLength(view, width_.Length);
    std::vector<Float3Vector> points;
    // Both ends count: 4 segments need 5 points. The fallback of 1 keeps a negative count from
    // turning into a huge unsigned size.
    points.reserve(static_cast<std::size_t>(segments_ > 0 ? segments_ + 1 : 1));
    for (int32_t i = 0; i <= segments_; ++i)
        points.push_back(
            view.ScreenPositionWithDepth(Int3Position::LerpQuadratic(source_, target_, launchAngle_, i, segments_)));
    world.DrawPolyline(points, width, colour_, false);
}

} // namespace Veltor::Yarv2
