/*
 * Projects a shared list of world points and draws them as one open polyline. The list is read
 * anew at each call, so position and drawing follow its current content.
 */
#include "Veltor.Mods.Yarv2/DrawItems/ZigzagBoltDrawItem.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Yarv2 {

Int3Position ZigzagBoltDrawItem::Position() const {
    // Taking the front of an empty vector is undefined, hence the throw. Draw has no such check
    // and passes on an empty run.
    if (points_->empty()) throw IndexOutOfRangeError("A zigzag bolt without points has no position.");
    return points_->front();
}

RenderablePtr ZigzagBoltDrawItem::WithZOffset(int32_t zOffset) const {
    return std::make_shared<ZigzagBoltDrawItem>(points_, zOffset, width_, colour_);
}

RenderablePtr ZigzagBoltDrawItem::OffsetBy(Int3Offset offset) const {
    // The shared list belongs to the shot as well, so the offset is applied to a fresh copy.
    auto moved = std::make_shared<PointList>(*points_);
    for (Int3Position& point : *moved) point = point + offset;
    return std::make_shared<ZigzagBoltDrawItem>(std::move(moved), depthOffset_, width_, colour_);
}

void ZigzagBoltDrawItem::Draw(const WorldDrawView& view, Common::ColourDrawer& world, Common::ColourDrawer&) const {
    const float width = PixelLength(view, width_.Length);
    std::vector<Float3Vector> screen;
    screen.reserve(points_->size());
    for (const Int3Position& point : *points_) screen.push_back(view.ScreenPositionWithDepth(point));
    world.DrawPolyline(screen, width, colour_, false);
}

} // namespace Veltor::Yarv2
