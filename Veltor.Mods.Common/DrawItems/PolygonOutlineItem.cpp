/*
 * Projects a list of world points into view pixels and has the screen drawer outline them. The
 * list is held by shared pointer and is constant, so copies can use the same one without seeing
 * each other change.
 */
#include "Veltor.Mods.Common/DrawItems/PolygonOutlineItem.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {

PolygonOutlineItem::PolygonOutlineItem(std::shared_ptr<const std::vector<Int3Position>> points, Int3Position anchor,
                                       int32_t width, ArgbColor colour)
    : points_(std::move(points)), width_(width), colour_(colour), anchor_(anchor) {
    // The check reads the member because the parameter has already been moved from; the methods
    // rely on it and dereference the list without a test.
    if (points_ == nullptr) throw NullReferenceError("A polygon outline needs a list of points.");
}

PolygonOutlineItem::PolygonOutlineItem(std::vector<Int3Position> points, Int3Position anchor, int32_t width,
                                       ArgbColor colour)
    : PolygonOutlineItem(std::make_shared<const std::vector<Int3Position>>(std::move(points)), anchor, width, colour) {}

// The copy shares the point list, so its cost does not grow with the number of points.
RenderablePtr PolygonOutlineItem::WithZOffset(int32_t) const { return std::make_shared<PolygonOutlineItem>(*this); }

RenderablePtr PolygonOutlineItem::OffsetBy(Int3Offset offset) const {
    std::vector<Int3Position> moved;
    moved.reserve(points_->size());
    // The shared list may belong to other items too, so the moved points go into a new one.
    for (Int3Position p : *points_) moved.push_back(p + offset);
    return std::make_shared<PolygonOutlineItem>(std::move(moved), anchor_ + offset, width_, colour_);
}

void PolygonOutlineItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    std::vector<Float3Vector> pixels;
    pixels.reserve(points_->size());
    for (Int3Position p : *points_) pixels.push_back(ViewPoint(view, p));
    screen.DrawPolygon(pixels, static_cast<float>(width_), colour_);
}

} // namespace Veltor::Common
