/*
 * Turns a chain of world points into screen-space lines and square markers. Points, Position and
 * Render each add offset_ when they read points_, so the stored vector is never changed and moved
 * copies can share it. Render projects each point once and hands the shapes to the renderer's
 * ScreenShapeDrawer.
 */
#include "Veltor.Game/Graphics/Rendering/PolylineRenderable.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"

namespace Veltor {

namespace {

Float3Vector AsPoint(Int2Pair p) { return {static_cast<float>(p.X), static_cast<float>(p.Y), 0.0f}; }

} // namespace

PolylineRenderable::PolylineRenderable(std::vector<Int3Position> points, ArgbColor colour, int32_t lineWidth,
                                       int32_t markerSize)
    : PolylineRenderable(std::make_shared<const std::vector<Int3Position>>(std::move(points)), Int3Offset(), colour,
                         lineWidth, markerSize) {}

PolylineRenderable::PolylineRenderable(std::shared_ptr<const std::vector<Int3Position>> points, Int3Offset offset,
                                       ArgbColor colour, int32_t lineWidth, int32_t markerSize)
    : points_(std::move(points)), offset_(offset), colour_(colour), lineWidth_(lineWidth), markerSize_(markerSize) {}

std::vector<Int3Position> PolylineRenderable::Points() const {
    std::vector<Int3Position> moved;
    moved.reserve(points_->size());
    for (Int3Position p : *points_) moved.push_back(p + offset_);
    return moved;
}

Int3Position PolylineRenderable::Position() const {
    return points_->empty() ? Int3Position() : points_->front() + offset_;
}

// Offsets add up while the points stay put: moving by (1, 0, 0) and then by (2, 0, 0) gives the
// same vector with the offset (3, 0, 0).
RenderablePtr PolylineRenderable::OffsetBy(Int3Offset offset) const {
    return std::make_shared<const PolylineRenderable>(points_, offset_ + offset, colour_, lineWidth_, markerSize_);
}

void PolylineRenderable::Render(const WorldDrawView& view) const {
    if (points_->empty()) return;
    ShapeDrawer& shapes = WorldDrawView::Renderer().ScreenShapeDrawer();
    auto toView = [&](Int3Position p) { return view.WorldToScreenScaledF(view.ScreenPositionWithDepth(p + offset_)); };
    // front() needs the empty check above. With a single point the loop does not run, so neither a
    // line nor a marker is drawn.
    Int2Pair prev = toView(points_->front());
    for (std::size_t i = 1; i < points_->size(); ++i) {
        Int2Pair q = toView((*points_)[i]);
        shapes.DrawLine(AsPoint(prev), AsPoint(q), static_cast<float>(lineWidth_), colour_, 1);
        DrawMarker(colour_, q, markerSize_);
        prev = q;
    }
}

// For a size of 3 around (10, 20) the corners are (7, 17) and (13, 23), so the edge is 6.
void PolylineRenderable::DrawMarker(ArgbColor colour, Int2Pair centre, int32_t size) {
    Int2Pair a = centre - Int2Pair(size, size);
    Int2Pair b = centre + Int2Pair(size, size);
    auto f = [](int32_t v) { return static_cast<float>(v); };
    WorldDrawView::Renderer().ScreenShapeDrawer().FillQuad({f(a.X), f(a.Y), 0.0f}, {f(b.X), f(a.Y), 0.0f},
                                                           {f(b.X), f(b.Y), 0.0f}, {f(a.X), f(b.Y), 0.0f}, colour, 1);
}

} // namespace Veltor
