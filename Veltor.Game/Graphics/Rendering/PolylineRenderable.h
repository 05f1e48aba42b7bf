#pragma once

// A line through world positions, drawn in view pixels by the screen shape
// drawer, with a small filled square at every point but the first (a
// waypoint path, say). Immutable; OffsetBy makes a moved copy whose points
// are moved only when they are read, so the points are shared.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <memory>
#include <vector>

namespace Veltor {

class PolylineRenderable final : public SelfPreparedRenderable {
public:
    PolylineRenderable(std::vector<Int3Position> points, ArgbColor colour, int32_t lineWidth, int32_t markerSize);

    // The points, moved by the offsets of the copies that led here.
    std::vector<Int3Position> Points() const;
    ArgbColor Colour() const noexcept { return colour_; }
    int32_t LineWidth() const noexcept { return lineWidth_; }
    int32_t MarkerSize() const noexcept { return markerSize_; }

    // The first point (the origin for an empty line).
    Int3Position Position() const override;
    int32_t ZOffset() const override { return 0; }
    bool Marked() const override { return true; }
    RenderablePtr WithPalette(std::optional<PaletteReference>) const override { return Self(); }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    RenderablePtr AsMarked() const override { return Self(); }

    // Lines from point to point and a square at every point after the
    // first; nothing for fewer than two points.
    void Render(const WorldDrawView& view) const override;
    void RenderDebugBounds(const WorldDrawView&) const override {}
    IntRect ScreenBounds(const WorldDrawView&) const override { return IntRect::Empty; }

    // A filled square of edge 2 size centred on the view pixel, drawn by the
    // screen shape drawer.
    static void DrawMarker(ArgbColor colour, Int2Pair centre, int32_t size);

    // Shared points, read moved by offset.
    PolylineRenderable(std::shared_ptr<const std::vector<Int3Position>> points, Int3Offset offset, ArgbColor colour,
                       int32_t lineWidth, int32_t markerSize);

private:
    std::shared_ptr<const std::vector<Int3Position>> points_;
    Int3Offset offset_;
    ArgbColor colour_;
    int32_t lineWidth_;
    int32_t markerSize_;
};

} // namespace Veltor
